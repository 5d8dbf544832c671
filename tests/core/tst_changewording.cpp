/*
 * Checks the text ChangeWording makes from a SettingsChanges value, both as single lines from
 * describe() and as before/after pairs from rows(). A data slot fills a table for each test, and
 * the test body runs once per row. The changes are put together by hand with alarm(), alarmsOnly()
 * and optionsOnly() instead of being computed from two sets of settings, so these tests do not
 * depend on how changes are found. The second test also ties both forms together by their number
 * of entries.
 */
#include "core/changeWording.h"

#include <QTest>

// Makes the type known to Qt's metatype system, through which addColumn and QFETCH store and check
// table values.
Q_DECLARE_METATYPE(SettingsChanges)

namespace {

Alarm alarm(std::int64_t altitude, std::int64_t tone, std::int64_t volume, std::int64_t duration)
{
    // The braces follow the member order of Alarm, where the flag sits between volume and
    // duration. It is true in every alarm built here, so no row covers the wording of a false one.
    return Alarm{altitude, tone, volume, true, duration};
}

// Leaves the options empty, so a row built with it expects alarm lines and nothing else.
SettingsChanges alarmsOnly(const QList<AlarmChange> &alarms)
{
    SettingsChanges changes;
    changes.alarms = alarms;
    return changes;
}

SettingsChanges optionsOnly(const QList<OptionChange> &options)
{
    SettingsChanges changes;
    changes.options = options;
    return changes;
}

} // namespace

class TestChangeWording : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests and pairs a slot with its table by the _data suffix, so
    // the two names must be renamed together.
    void shouldSayEachChangeInTheUnitsOfThePage_data();
    void shouldSayEachChangeInTheUnitsOfThePage();
    void shouldGiveEachChangeItsTwoSides_data();
    void shouldGiveEachChangeItsTwoSides();
};

void TestChangeWording::shouldSayEachChangeInTheUnitsOfThePage_data()
{
    using Kind = AlarmChange::Kind;
    using Option = OptionChange::Option;
    QTest::addColumn<SettingsChanges>("changes");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("lines");

    // An added alarm has no before and a removed one no after; a changed one carries both, at the
    // same altitude in these rows.
    const AlarmChange added{Kind::Added, std::nullopt, alarm(1300, 3, 128, 1000)};
    const AlarmChange removed{Kind::Removed, alarm(900, 2, 200, 1500), std::nullopt};
    const AlarmChange retoned{Kind::Changed, alarm(1200, 3, 128, 1000), alarm(1200, 5, 128, 1000)};
    const AlarmChange quieter{Kind::Changed, alarm(2000, 4, 128, 1500), alarm(2000, 4, 64, 1250)};

    QTest::newRow("nothing") << SettingsChanges{} << true << QStringList{};
    QTest::newRow("added, metres") << alarmsOnly({added}) << true
                                   << QStringList{"Alarm added: 1300 m, 1.0 s, tone 3, volume 128"};
    // Feet come from a factor of 3.28: 1300 × 3.28 = 4264. The more exact 3.28084 would give 4265
    // and fail this row.
    QTest::newRow("added, feet") << alarmsOnly({added}) << false
                                 << QStringList{"Alarm added: 4264 ft, 1.0 s, tone 3, volume 128"};
    QTest::newRow("removed, metres") << alarmsOnly({removed}) << true
                                     << QStringList{"Alarm removed: 900 m, 1.5 s, tone 2, volume 200"};
    QTest::newRow("removed, feet") << alarmsOnly({removed}) << false
                                   << QStringList{"Alarm removed: 2952 ft, 1.5 s, tone 2, volume 200"};
    // A change names the altitude once to identify the alarm and then lists the fields that
    // differ, so the equal volume and duration stay out of the line.
    QTest::newRow("tone changed, metres")
        << alarmsOnly({retoned}) << true << QStringList{"Alarm at 1200 m changed: tone 3 → 5"};
    QTest::newRow("tone changed, feet") << alarmsOnly({retoned}) << false
                                        << QStringList{"Alarm at 3936 ft changed: tone 3 → 5"};
    // A half of the last digit rounds up, as the table shows it.
    QTest::newRow("duration and volume changed")
        << alarmsOnly({quieter}) << false
        << QStringList{"Alarm at 6560 ft changed: duration 1.5 s → 1.3 s, volume 128 → 64"};
    // The unit of the text comes from the metric argument, not from the option being changed: here
    // the option goes off while metric stays true.
    QTest::newRow("metric units") << optionsOnly({{Option::MetricUnits, true, false}}) << true
                                  << QStringList{"Metric Units: On → Off"};
    QTest::newRow("climb beeps") << optionsOnly({{Option::ClimbBeeps, false, true}}) << true
                                 << QStringList{"Climb Beeps: Off → On"};
    // This option reads as Low and High where the other two read as Off and On: false is Low, true
    // is High.
    QTest::newRow("hard deck speed up") << optionsOnly({{Option::HardDeckSpeed, false, true}}) << true
                                        << QStringList{"Hard Deck Speed: Low → High"};
    QTest::newRow("hard deck speed down")
        << optionsOnly({{Option::HardDeckSpeed, true, false}}) << false << QStringList{"Hard Deck Speed: High → Low"};
    SettingsChanges several = alarmsOnly({quieter, added, retoned, removed});
    // The options are set after the alarms but must be worded before them. Within the alarms, the
    // order of the list is kept.
    several.options = {{Option::MetricUnits, false, true}, {Option::ClimbBeeps, true, false}};
    QTest::newRow("options first, then alarms in their order")
        << several << true
        << QStringList{"Metric Units: Off → On",
                       "Climb Beeps: On → Off",
                       "Alarm at 2000 m changed: duration 1.5 s → 1.3 s, volume 128 → 64",
                       "Alarm added: 1300 m, 1.0 s, tone 3, volume 128",
                       "Alarm at 1200 m changed: tone 3 → 5",
                       "Alarm removed: 900 m, 1.5 s, tone 2, volume 200"};
}

void TestChangeWording::shouldSayEachChangeInTheUnitsOfThePage()
{
    QFETCH(SettingsChanges, changes);
    QFETCH(bool, metric);
    // QTEST fetches the expected value from the named column and compares it with the result,
    // which is why "lines" has no QFETCH of its own.
    QTEST(ChangeWording::describe(changes, metric), "lines");
}

void TestChangeWording::shouldGiveEachChangeItsTwoSides_data()
{
    using Kind = AlarmChange::Kind;
    using Option = OptionChange::Option;
    QTest::addColumn<SettingsChanges>("changes");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const AlarmChange added{Kind::Added, std::nullopt, alarm(1300, 3, 128, 1000)};
    const AlarmChange removed{Kind::Removed, alarm(900, 2, 200, 1500), std::nullopt};
    // Unlike the alarm of the same name in the other table, this one keeps its duration, so the
    // two sides differ in volume alone. Each side still spells out the whole alarm.
    const AlarmChange quieter{Kind::Changed, alarm(2000, 4, 128, 1500), alarm(2000, 4, 64, 1500)};
    QTest::newRow("nothing") << SettingsChanges{} << true << QStringList{} << QStringList{};
    QTest::newRow("an option") << optionsOnly({{Option::ClimbBeeps, true, false}}) << true
                               << QStringList{"Climb Beeps: On"} << QStringList{"Climb Beeps: Off"};
    // The missing side is worded as "No alarm" instead of being left empty, so both columns have
    // an entry for every change.
    QTest::newRow("added") << alarmsOnly({added}) << true << QStringList{"No alarm"}
                           << QStringList{"Alarm 1300 m, 1.0 s, tone 3, volume 128"};
    QTest::newRow("removed, feet") << alarmsOnly({removed}) << false
                                   << QStringList{"Alarm 2952 ft, 1.5 s, tone 2, volume 200"}
                                   << QStringList{"No alarm"};
    SettingsChanges both = alarmsOnly({quieter, added});
    both.options = {{Option::HardDeckSpeed, false, true}};
    QTest::newRow("options first, then alarms in their order")
        << both << true << QStringList{"Hard Deck Speed: Low", "Alarm 2000 m, 1.5 s, tone 4, volume 128", "No alarm"}
        << QStringList{"Hard Deck Speed: High", "Alarm 2000 m, 1.5 s, tone 4, volume 64",
                       "Alarm 1300 m, 1.0 s, tone 3, volume 128"};
}

void TestChangeWording::shouldGiveEachChangeItsTwoSides()
{
    QFETCH(SettingsChanges, changes);
    QFETCH(bool, metric);
    QStringList before;
    QStringList after;
    // Splits the rows into two parallel lists, in which the same index stands for the same change,
    // to match the two table columns.
    for (const ChangeWording::Row &row : ChangeWording::rows(changes, metric)) {
        before.append(row.before);
        after.append(row.after);
    }
    QTEST(before, "before");
    QTEST(after, "after");
    // The lines a screen reader or a terminal gets stand for the same changes, one for one.
    QCOMPARE(ChangeWording::describe(changes, metric).size(), before.size());
}

// The guiless main starts a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestChangeWording)
#include "tst_changewording.moc"
