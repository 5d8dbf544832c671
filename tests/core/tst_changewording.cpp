/*
 * Checks the text that ChangeWording::describe makes of a set of changes, one line for each alarm
 * or option changed. A table pairs changes and a unit flag with the exact lines expected, and a
 * single test runs through it. The changes are put together by hand, so nothing here depends on
 * how differences between two settings are found.
 */
#include "core/changeWording.h"

#include <QTest>

// Lets QTest carry SettingsChanges in a table column. It has to stand at global scope and before
// the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(SettingsChanges)

namespace {

// Takes altitude in metres, tone, volume and duration in milliseconds; the boolean field, which no
// line mentions, is always true.
Alarm alarm(std::int64_t altitude, std::int64_t tone, std::int64_t volume, std::int64_t duration)
{
    return Alarm{altitude, tone, volume, true, duration};
}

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
    void shouldSayEachChangeInTheUnitsOfThePage_data();
    void shouldSayEachChangeInTheUnitsOfThePage();
};

void TestChangeWording::shouldSayEachChangeInTheUnitsOfThePage_data()
{
    using Kind = AlarmChange::Kind;
    using Option = OptionChange::Option;
    QTest::addColumn<SettingsChanges>("changes");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("lines");

    // The last two members are the alarm before and after. An added alarm has no before and a
    // removed one no after; a changed one has both.
    const AlarmChange added{Kind::Added, std::nullopt, alarm(1300, 3, 128, 1000)};
    const AlarmChange removed{Kind::Removed, alarm(900, 2, 200, 1500), std::nullopt};
    const AlarmChange moved{Kind::Changed, alarm(1200, 3, 128, 1000), alarm(1300, 5, 128, 1000)};
    // Altitude and tone are the same on both sides, so the line must leave them out and name
    // duration and volume only.
    const AlarmChange quieter{Kind::Changed, alarm(2000, 4, 128, 1500), alarm(2000, 4, 64, 1250)};

    QTest::newRow("nothing") << SettingsChanges{} << true << QStringList{};
    QTest::newRow("added, metres") << alarmsOnly({added}) << true
                                   << QStringList{"Alarm added: 1300 m, 1.0 s, tone 3, volume 128"};
    // Feet are metres times 3.28: 1300 gives 4264 and, further down, 900 gives 2952 and 1200 gives
    // 3936. The duration of 1000 reads 1.0 s in either unit.
    QTest::newRow("added, feet") << alarmsOnly({added}) << false
                                 << QStringList{"Alarm added: 4264 ft, 1.0 s, tone 3, volume 128"};
    QTest::newRow("removed, metres") << alarmsOnly({removed}) << true
                                     << QStringList{"Alarm removed: 900 m, 1.5 s, tone 2, volume 200"};
    QTest::newRow("removed, feet") << alarmsOnly({removed}) << false
                                   << QStringList{"Alarm removed: 2952 ft, 1.5 s, tone 2, volume 200"};
    // The alarm is named by its old altitude, the one the reader still knows it by.
    QTest::newRow("altitude and tone changed, metres")
        << alarmsOnly({moved}) << true << QStringList{"Alarm at 1200 m changed: altitude 1200 m → 1300 m, tone 3 → 5"};
    QTest::newRow("altitude and tone changed, feet")
        << alarmsOnly({moved}) << false
        << QStringList{"Alarm at 3936 ft changed: altitude 3936 ft → 4264 ft, tone 3 → 5"};
    // A half of the last digit rounds up, as the table shows it.
    QTest::newRow("duration and volume changed")
        << alarmsOnly({quieter}) << false
        << QStringList{"Alarm at 6560 ft changed: duration 1.5 s → 1.3 s, volume 128 → 64"};
    QTest::newRow("metric units") << optionsOnly({{Option::MetricUnits, true, false}}) << true
                                  << QStringList{"Metric Units: On → Off"};
    QTest::newRow("climb beeps") << optionsOnly({{Option::ClimbBeeps, false, true}}) << true
                                 << QStringList{"Climb Beeps: Off → On"};
    // For this option false reads Low and true High, where the others say Off and On.
    QTest::newRow("hard deck speed up") << optionsOnly({{Option::HardDeckSpeed, false, true}}) << true
                                        << QStringList{"Hard Deck Speed: Low → High"};
    QTest::newRow("hard deck speed down")
        << optionsOnly({{Option::HardDeckSpeed, true, false}}) << false << QStringList{"Hard Deck Speed: High → Low"};
    // The alarms are sorted neither by altitude nor by kind, so the expected lines show that their
    // given order is kept. The options are filled in last and still come first.
    SettingsChanges several = alarmsOnly({quieter, added, moved, removed});
    several.options = {{Option::MetricUnits, false, true}, {Option::ClimbBeeps, true, false}};
    QTest::newRow("options first, then alarms in their order")
        << several << true
        << QStringList{"Metric Units: Off → On",
                       "Climb Beeps: On → Off",
                       "Alarm at 2000 m changed: duration 1.5 s → 1.3 s, volume 128 → 64",
                       "Alarm added: 1300 m, 1.0 s, tone 3, volume 128",
                       "Alarm at 1200 m changed: altitude 1200 m → 1300 m, tone 3 → 5",
                       "Alarm removed: 900 m, 1.5 s, tone 2, volume 200"};
}

void TestChangeWording::shouldSayEachChangeInTheUnitsOfThePage()
{
    QFETCH(SettingsChanges, changes);
    QFETCH(bool, metric);
    // QTEST looks up the "lines" column itself and names the row when a comparison fails.
    QTEST(ChangeWording::describe(changes, metric), "lines");
}

QTEST_GUILESS_MAIN(TestChangeWording)
#include "tst_changewording.moc"
