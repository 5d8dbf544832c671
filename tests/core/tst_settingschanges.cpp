/*
 * Pins down how SettingsChanges::between() turns two DeviceSettings values into option and alarm
 * changes. The tables build both sides with settings() and the expected entries with added(),
 * removed() and changed(). The expectations follow one scheme: equal alarms cancel out, leftovers
 * at the same altitude pair up as a change, and the rest counts as removed or added, with the
 * alarm entries listed from the highest altitude down. Two further tests cover fields that must
 * not count and list orders that must not matter.
 */
#include "core/settingsChanges.h"

#include <QTest>

// DeviceSettings is a column type in the table below, and Qt Test handles column values through
// the metatype system.
Q_DECLARE_METATYPE(DeviceSettings)
Q_DECLARE_METATYPE(SettingsChanges)

namespace {

// The defaults keep the rows short: alarm(2000, 5) differs from a plain alarm(2000) in tone alone,
// and alarm(3000, 3, 90) from alarm(3000) in volume alone.
Alarm alarm(std::int64_t altitude, std::int64_t tone = 3, std::int64_t volume = 128, std::int64_t duration = 1500)
{
    return Alarm{altitude, tone, volume, true, duration};
}

// Rows fill this by position, so the member order matters: {true, true, false} switches on the
// climb beeps and leaves the other two at their defaults.
struct Options
{
    bool metricUnits = true;
    bool climbBeeps = false;
    bool hardDeckSpeedHigh = false;
};

// Each alarm its own object, as decoding and editing make them.
DeviceSettings settings(const QList<Alarm> &alarms, Options options = {})
{
    DeviceSettings settings;
    // These three are the same in every result, so they cannot cause a difference in the table.
    // The test for ignored fields overwrites them on one side.
    settings.serialNumber = 4242;
    settings.firmwareId = QByteArray::fromHex("01020304");
    settings.jumpCount = 17;
    settings.metricUnits = options.metricUnits;
    settings.climbBeeps = options.climbBeeps;
    settings.hardDeckSpeedHigh = options.hardDeckSpeedHigh;
    settings.alarms = std::make_shared<AlarmList>();
    for (const Alarm &each : alarms) {
        // Copying into a new object means two calls with the same list share no pointers.
        // Comparing pointers instead of values would therefore report changes even in the "nothing
        // changed" row.
        settings.alarms->append(std::make_shared<const Alarm>(each));
    }
    return settings;
}

AlarmChange added(const Alarm &after)
{
    return AlarmChange{AlarmChange::Kind::Added, std::nullopt, after};
}

AlarmChange removed(const Alarm &before)
{
    return AlarmChange{AlarmChange::Kind::Removed, before, std::nullopt};
}

AlarmChange changed(const Alarm &before, const Alarm &after)
{
    return AlarmChange{AlarmChange::Kind::Changed, before, after};
}

// Text for failure messages. It leaves out the flag that alarm() sets to true, so two alarms
// differing in that flag alone would print the same.
QByteArray describe(const std::optional<Alarm> &alarm)
{
    if (!alarm) {
        return "none";
    }
    return QStringLiteral("%1 m/tone %2/volume %3/%4 ms")
        .arg(alarm->altitude)
        .arg(alarm->tone)
        .arg(alarm->volume)
        .arg(alarm->duration)
        .toLatin1();
}

} // namespace

// Qt Test finds this overload through the argument's namespace when it prints a failed comparison.
// AlarmChange is global, so the function must be too; inside the unnamed namespace above it would
// not be found.
char *toString(const AlarmChange &change)
{
    // Indexed by the numeric value of the kind, so the names must stay in the order of the enum.
    const char *kinds[] = {"Added", "Removed", "Changed"};
    // Qt Test releases the returned text with delete[], so it has to be a qstrdup copy and not a
    // pointer into the temporary QByteArray.
    return qstrdup(QByteArray(kinds[int(change.kind)]) + " " + describe(change.before) + " -> " +
                   describe(change.after));
}

char *toString(const OptionChange &change)
{
    // As with the kinds above, the order must match the enum, here OptionChange::Option.
    const char *options[] = {"MetricUnits", "ClimbBeeps", "HardDeckSpeed"};
    return qstrdup(QByteArray(options[int(change.option)]) + " " + (change.before ? "true" : "false") + " -> " +
                   (change.after ? "true" : "false"));
}

class TestSettingsChanges : public QObject
{
    Q_OBJECT

private slots:
    void shouldMatchAlarmsByWhatTheyAreNotBySlot_data();
    void shouldMatchAlarmsByWhatTheyAreNotBySlot();
    void shouldIgnoreWhatTheUserCannotChange();
    void shouldReadTheSameWhateverOrderEitherListIsIn();
};

void TestSettingsChanges::shouldMatchAlarmsByWhatTheyAreNotBySlot_data()
{
    using Option = OptionChange::Option;
    QTest::addColumn<DeviceSettings>("before");
    QTest::addColumn<DeviceSettings>("after");
    QTest::addColumn<QList<OptionChange>>("options");
    QTest::addColumn<QList<AlarmChange>>("alarms");
    QTest::addColumn<int>("count");

    // The common starting point of many rows: three different altitudes, with a different tone in
    // each.
    const QList<Alarm> three{alarm(3000), alarm(2000, 5), alarm(1000, 2, 200, 900)};
    QTest::newRow("nothing changed") << settings(three) << settings(three) << QList<OptionChange>{}
                                     << QList<AlarmChange>{} << 0;
    QTest::newRow("re-sorted only") << settings(three)
                                    << settings({alarm(1000, 2, 200, 900), alarm(3000), alarm(2000, 5)})
                                    << QList<OptionChange>{} << QList<AlarmChange>{} << 0;
    QTest::newRow("one added") << settings(three) << settings(three + QList<Alarm>{alarm(1300, 3, 128, 1000)})
                               << QList<OptionChange>{} << QList<AlarmChange>{added(alarm(1300, 3, 128, 1000))} << 1;
    // Taking out the middle alarm moves 1000 m up a slot. A slot-by-slot comparison would see 2000
    // m become 1000 m and the last alarm vanish, where one removal is expected.
    QTest::newRow("one removed") << settings(three) << settings({alarm(3000), alarm(1000, 2, 200, 900)})
                                 << QList<OptionChange>{} << QList<AlarmChange>{removed(alarm(2000, 5))} << 1;
    // Altitude is what identifies an alarm once equal ones are matched, so a move from 2000 m to
    // 2100 m counts as two changes although tone, volume and duration are the same. The higher
    // altitude comes first, here the added one.
    QTest::newRow("one moved to another altitude")
        << settings(three) << settings({alarm(3000), alarm(2100, 5), alarm(1000, 2, 200, 900)}) << QList<OptionChange>{}
        << QList<AlarmChange>{added(alarm(2100, 5)), removed(alarm(2000, 5))} << 2;
    QTest::newRow("one changed tone only")
        << settings(three) << settings({alarm(3000), alarm(2000, 7), alarm(1000, 2, 200, 900)}) << QList<OptionChange>{}
        << QList<AlarmChange>{changed(alarm(2000, 5), alarm(2000, 7))} << 1;
    QTest::newRow("re-sorted and one edited")
        << settings(three) << settings({alarm(1000, 2, 200, 900), alarm(2000, 5), alarm(3000, 3, 90)})
        << QList<OptionChange>{} << QList<AlarmChange>{changed(alarm(3000), alarm(3000, 3, 90))} << 1;
    // Equal alarms are matched one for one, not as a set: two at 1500 m against one leaves a
    // single removal, while a set comparison would find no difference.
    QTest::newRow("two equal alarms, one removed")
        << settings({alarm(1500), alarm(1500), alarm(900)}) << settings({alarm(900), alarm(1500)})
        << QList<OptionChange>{} << QList<AlarmChange>{removed(alarm(1500))} << 1;
    QTest::newRow("an equal alarm added beside its twin")
        << settings({alarm(1500)}) << settings({alarm(1500), alarm(1500)}) << QList<OptionChange>{}
        << QList<AlarmChange>{added(alarm(1500))} << 1;
    // The unchanged twin stays paired with its equal; only the other one was edited.
    QTest::newRow("one of two twins edited")
        << settings({alarm(1500), alarm(1500)}) << settings({alarm(1500, 4), alarm(1500)}) << QList<OptionChange>{}
        << QList<AlarmChange>{changed(alarm(1500), alarm(1500, 4))} << 1;
    // The braces spell out all three options, but the defaults already have the last two false, so
    // just the metric units differ.
    QTest::newRow("metric units") << settings(three) << settings(three, {false, false, false})
                                  << QList<OptionChange>{{Option::MetricUnits, true, false}} << QList<AlarmChange>{}
                                  << 1;
    QTest::newRow("climb beeps") << settings(three) << settings(three, {true, true, false})
                                 << QList<OptionChange>{{Option::ClimbBeeps, false, true}} << QList<AlarmChange>{} << 1;
    QTest::newRow("hard deck speed") << settings(three, {true, false, true}) << settings(three)
                                     << QList<OptionChange>{{Option::HardDeckSpeed, true, false}}
                                     << QList<AlarmChange>{} << 1;
    // The options come in a fixed order: metric units, climb beeps, hard deck speed. The
    // comparison is of lists, so another order would fail.
    QTest::newRow("all three options") << settings(three) << settings(three, {false, true, true})
                                       << QList<OptionChange>{{Option::MetricUnits, true, false},
                                                              {Option::ClimbBeeps, false, true},
                                                              {Option::HardDeckSpeed, false, true}}
                                       << QList<AlarmChange>{} << 3;
    // Both lists have two alarms, yet 2000 m is in slot 1 before and slot 0 after. It is paired by
    // altitude, and 3000 m and 1500 m are left over as one removal and one addition.
    QTest::newRow("same altitude paired, the rest removed and added")
        << settings({alarm(3000), alarm(2000)}) << settings({alarm(2000, 5), alarm(1500)}) << QList<OptionChange>{}
        << QList<AlarmChange>{removed(alarm(3000)), changed(alarm(2000), alarm(2000, 5)), added(alarm(1500))} << 3;
    // Removals and additions are not grouped by kind but interleaved by altitude: 3000 removed,
    // 2500 added, 1000 removed, 900 added.
    QTest::newRow("no altitude in common pairs nothing")
        << settings({alarm(1000), alarm(3000)}) << settings({alarm(900), alarm(2500)}) << QList<OptionChange>{}
        << QList<AlarmChange>{removed(alarm(3000)), added(alarm(2500)), removed(alarm(1000)), added(alarm(900))} << 4;
    QTest::newRow("more removed than added")
        << settings({alarm(1000), alarm(3000), alarm(2000)}) << settings({alarm(2500, 1)}) << QList<OptionChange>{}
        << QList<AlarmChange>{removed(alarm(3000)), added(alarm(2500, 1)), removed(alarm(2000)), removed(alarm(1000))}
        << 4;
    // A file that adds 3000 m and moves 1200 m to 1100 m: no alarm became another.
    QTest::newRow("an added alarm is not the moved one")
        << settings({alarm(1200)}) << settings({alarm(3000), alarm(1100)}) << QList<OptionChange>{}
        << QList<AlarmChange>{added(alarm(3000)), removed(alarm(1200)), added(alarm(1100))} << 3;
    // 600 edited to 650, 2000 added, 650 deleted: 600 went, 2000 came.
    QTest::newRow("an edited then deleted alarm is removed")
        << settings({alarm(600, 4, 255)}) << settings({alarm(2000, 0, 128)}) << QList<OptionChange>{}
        << QList<AlarmChange>{added(alarm(2000, 0, 128)), removed(alarm(600, 4, 255))} << 2;
    // 1000 m and 600 m have equals and drop out. That leaves 4000 added, 3000 removed and 2000
    // changed in tone, which with the climb beeps makes a count of 4.
    QTest::newRow("several at once") << settings({alarm(3000), alarm(2000, 5), alarm(1000), alarm(600)})
                                     << settings({alarm(4000, 9), alarm(600), alarm(2000, 6), alarm(1000)},
                                                 {true, true, false})
                                     << QList<OptionChange>{{Option::ClimbBeeps, false, true}}
                                     << QList<AlarmChange>{added(alarm(4000, 9)), removed(alarm(3000)),
                                                           changed(alarm(2000, 5), alarm(2000, 6))}
                                     << 4;
    // The count adds up both lists: two options and three alarms make 5. The changed alarm at 800
    // m is sorted in between the added ones at 3500 m and 400 m.
    QTest::newRow("added and changed, highest first")
        << settings({alarm(1200), alarm(2500), alarm(800, 1)})
        << settings({alarm(800, 2), alarm(1200), alarm(3500), alarm(400), alarm(2500)}, {false, false, true})
        << QList<OptionChange>{{Option::MetricUnits, true, false}, {Option::HardDeckSpeed, false, true}}
        << QList<AlarmChange>{added(alarm(3500)), changed(alarm(800, 1), alarm(800, 2)), added(alarm(400))} << 5;
    DeviceSettings none = settings({});
    // settings({}) yields an empty list; resetting the pointer makes it no list at all. between()
    // must accept that on either side and treat it like an empty one.
    none.alarms.reset();
    QTest::newRow("no list before") << none << settings({alarm(1300)}) << QList<OptionChange>{}
                                    << QList<AlarmChange>{added(alarm(1300))} << 1;
    QTest::newRow("no list after") << settings({alarm(1300)}) << none << QList<OptionChange>{}
                                   << QList<AlarmChange>{removed(alarm(1300))} << 1;
    QTest::newRow("no list and an empty one")
        << none << settings({}) << QList<OptionChange>{} << QList<AlarmChange>{} << 0;
}

void TestSettingsChanges::shouldMatchAlarmsByWhatTheyAreNotBySlot()
{
    QFETCH(DeviceSettings, before);
    QFETCH(DeviceSettings, after);
    QFETCH(int, count);

    const SettingsChanges changes = SettingsChanges::between(before, after);

    QTEST(changes.options, "options");
    QTEST(changes.alarms, "alarms");
    QCOMPARE(changes.count(), count);
    // Ties isEmpty() to the count, so the two cannot disagree in any row.
    QCOMPARE(changes.isEmpty(), count == 0);
}

void TestSettingsChanges::shouldIgnoreWhatTheUserCannotChange()
{
    const DeviceSettings before = settings({alarm(1000)});
    DeviceSettings after = settings({alarm(1000)});
    // Serial number, firmware id and jump count all differ while the alarms and options are equal,
    // so the result has to be empty.
    after.serialNumber = before.serialNumber + 1;
    after.firmwareId = QByteArray::fromHex("ffffffff");
    after.jumpCount = before.jumpCount + 100;

    const SettingsChanges changes = SettingsChanges::between(before, after);

    QVERIFY(changes.isEmpty());
    QCOMPARE(changes.count(), 0);
}

// The page's list order is the user's to choose; what the changes say must not depend on it.
void TestSettingsChanges::shouldReadTheSameWhateverOrderEitherListIsIn()
{
    // Picked to leave choices open: 2500 m occurs twice on both sides with four different tones,
    // and 2000 m has equal twins of which one stays and one goes to tone 6. A pairing that took
    // the first match in list order would vary with the order.
    const QList<Alarm> before{alarm(3000),    alarm(2500, 1), alarm(2000, 5), alarm(2500, 2),
                              alarm(2000, 5), alarm(1500, 1), alarm(700)};
    const QList<Alarm> after{alarm(2000, 6), alarm(3000), alarm(2500, 4), alarm(1200, 1),
                             alarm(2000, 5), alarm(400),  alarm(2500, 3), alarm(500)};
    const SettingsChanges expected = SettingsChanges::between(settings(before), settings(after));
    // 3000 m and one of the 2000 m twins cancel out. Two changes at 2500 m, one at 2000 m,
    // removals at 1500 m and 700 m, and additions at 1200 m, 500 m and 400 m make 8.
    QCOMPARE(expected.count(), 8);

    QList<Alarm> reversedBefore(before.rbegin(), before.rend());
    // Starts two places into the list, so the first turn already differs from the order behind the
    // expected result.
    QList<Alarm> rotatedAfter = after.mid(2) + after.mid(0, 2);
    // One turn for each of the eight alarms takes the after list through all its rotations,
    // against a before list that stays reversed.
    for (int turn = 0; turn < int(after.size()); ++turn) {
        const SettingsChanges changes = SettingsChanges::between(settings(reversedBefore), settings(rotatedAfter));
        // Compares the entries in sequence, so both the pairing at 2500 m and the order of the
        // output must hold still. Which tone pairs with which is left open; it just has to be the
        // same each time.
        QCOMPARE(changes.alarms, expected.alarms);
        // Moves the first alarm to the end, which makes the next rotation.
        rotatedAfter.move(0, rotatedAfter.size() - 1);
    }
}

QTEST_GUILESS_MAIN(TestSettingsChanges)
#include "tst_settingschanges.moc"
