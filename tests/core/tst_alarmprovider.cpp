/*
 * Checks that AlarmProvider keeps the alarm list, the selection, the device settings and the
 * outgoing frame in step. Most tests load a settings message built in memory, perform one
 * operation and compare the state before and after; no port or window takes part. Where
 * notifications are counted, the signal spy is attached after the set-up, so loading and selecting
 * do not count. Alarms, lists and settings are held through pointers, and many checks compare the
 * pointers to tell the very object from an equal one.
 */
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "settingsMessage.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

using TestMessage::key;

// An altimeter's settings message holding the given altitudes, in slot order.
QByteArray messageWithAltitudes(const QList<int> &altitudes)
{
    // Fields not set here keep the defaults of Header: metric units on, climb beeps off, hard deck
    // speed low. The tests of the toggles and of the saved settings build on that start.
    TestMessage::Header header;
    header.serialNumber = 1;
    header.firmwareId = QByteArray::fromHex("0a0b0c0d");
    header.jumpCount = 16;
    QList<TestMessage::Slot> alarmSlots;
    for (int altitude : altitudes) {
        // Tone, volume and duration are the same for every slot, so two alarms of equal altitude
        // are equal in value and differ only as objects.
        alarmSlots.append(TestMessage::Slot{altitude, 2, 100, 1000});
    }
    return TestMessage::settingsMessage(header, alarmSlots);
}

// Gives the altitudes in list order, so one comparison checks the content and the order together.
QList<std::int64_t> altitudesOf(const AlarmProvider &provider)
{
    QList<std::int64_t> altitudes;
    for (const AlarmPtr &alarm : *provider.alarms()) {
        altitudes.append(alarm->altitude);
    }
    return altitudes;
}

using Index = std::optional<std::int64_t>;

} // namespace

class TestAlarmProvider : public QObject
{
    Q_OBJECT

private slots:
    void shouldStartEmpty();
    void shouldCreateDistinctNewAlarmsWithoutChangingAnything();
    void shouldAppendAndSelectTheAddedAlarm();
    void shouldAcceptATwentyFirstAlarm();
    void shouldNotAddWithoutSettings();
    void shouldReplaceTheSelectedAlarmAndSortHighestFirst();
    void shouldReplaceTheVeryEntryAmongEqualAlarms();
    void shouldKeepTheOrderOfManyEqualAltitudes();
    void shouldKeepTheSelectionOnItsAlarmWhenReordered_data();
    void shouldKeepTheSelectionOnItsAlarmWhenReordered();
    void shouldNotModifyOrDeleteWithoutASelectedAlarm_data();
    void shouldNotModifyOrDeleteWithoutASelectedAlarm();
    void shouldDeleteTheSelectedAlarmAndClearTheSelection();
    void shouldDeleteTheVeryEntryOfTwoEqualAlarms();
    void shouldStoreAnySelectionAndAlwaysNotify();
    void shouldClearTheSelectionAndNotifyOnlyWhenThereWasOne_data();
    void shouldClearTheSelectionAndNotifyOnlyWhenThereWasOne();
    void shouldReplaceTheSettingsOnEachToggle_data();
    void shouldReplaceTheSettingsOnEachToggle();
    void shouldNotToggleWithoutSettings();
    void shouldLeaveAltitudesInMetresWhenUnitsToggle();
    void shouldKeepOneAlarmListInTheStateAndTheSettings();
    void shouldEncodeAnAlarmAddedThroughTheState();
    void shouldApplySavedOptionsAndAlarmsButKeepTheAltimetersOwnFields();
    void shouldApplySavedSettingsAsOneChangeOnANewSharedList();
    void shouldNotApplySavedSettingsWithoutSettings();
};

// Before any message there are no settings, but the alarm list is already an empty list and not
// null, so a reader can go through it without a check.
void TestAlarmProvider::shouldStartEmpty()
{
    const AlarmProvider provider(key);
    QVERIFY(!provider.receivedMessage());
    QVERIFY(!provider.deviceSettings());
    QVERIFY(provider.alarms());
    QVERIFY(provider.alarms()->isEmpty());
    QVERIFY(!provider.selectedAlarmIndex());
}

void TestAlarmProvider::shouldCreateDistinctNewAlarmsWithoutChangingAnything()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({1000}));
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    const AlarmPtr first = provider.createNewAlarm();
    const AlarmPtr second = provider.createNewAlarm();

    // This compares the pointers, while the later comparison of *second with *first compares the
    // values: two separate objects with equal content. Sharing one object would let an edit of one
    // new alarm show up in the next.
    QVERIFY(first != second);
    // A new alarm has altitude 0, tone 0, volume 128 and duration 1000.
    QCOMPARE(*first, (Alarm{0, 0, 128, true, 1000}));
    QCOMPARE(*second, *first);
    QCOMPARE(provider.alarms()->size(), 1);
    QCOMPARE(spy.count(), 0);
}

void TestAlarmProvider::shouldAppendAndSelectTheAddedAlarm()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    const auto settingsBefore = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    const AlarmPtr added = makeAlarm(500, 1, 2, 3);

    provider.addAlarm(added);

    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{3000, 2000, 1000, 500}));
    // The list holds the very object passed in, not a copy.
    QCOMPARE(provider.alarms()->at(3), added);
    QCOMPARE(provider.selectedAlarmIndex(), Index(3));
    QCOMPARE(spy.count(), 1);
    // The settings record is replaced, not edited, so whoever kept the earlier pointer can tell
    // that something changed.
    QVERIFY(provider.deviceSettings() != settingsBefore);
}

// The settings message has room for 20 slots, but the list itself takes one more. The test stops
// at the list and does not encode it.
void TestAlarmProvider::shouldAcceptATwentyFirstAlarm()
{
    QList<int> twenty;
    for (int i = 0; i < 20; ++i) {
        twenty.append(100 * (i + 1));
    }
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes(twenty));
    provider.addAlarm(provider.createNewAlarm());
    QCOMPARE(provider.alarms()->size(), 21);
    // Positions count from 0, so the 21st alarm is at 20.
    QCOMPARE(provider.selectedAlarmIndex(), Index(20));
}

// Without a received message the alarm is dropped quietly: no entry, no selection and no signal.
void TestAlarmProvider::shouldNotAddWithoutSettings()
{
    AlarmProvider provider(key);
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    provider.addAlarm(provider.createNewAlarm());
    QVERIFY(provider.alarms()->isEmpty());
    QVERIFY(!provider.selectedAlarmIndex());
    QCOMPARE(spy.count(), 0);
}

void TestAlarmProvider::shouldReplaceTheSelectedAlarmAndSortHighestFirst()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    provider.selectAlarm(0);
    const auto settingsBefore = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    // Lowering the top alarm from 3000 to 500 forces it from position 0 to position 2, so the
    // replacement, the sort and the move of the selection all show in one step.
    const AlarmPtr edited = makeAlarm(500, 0, 0, 0);
    provider.modifySelectedAlarm(edited);

    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{2000, 1000, 500}));
    // The selection goes with the saved alarm, so Edit and Delete keep acting on it.
    QCOMPARE(provider.selectedAlarmIndex(), Index(2));
    QCOMPARE(provider.selectedAlarm(), edited);
    QCOMPARE(spy.count(), 1);
    QVERIFY(provider.deviceSettings() != settingsBefore);
}

void TestAlarmProvider::shouldReplaceTheVeryEntryAmongEqualAlarms()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({1000, 1000, 1000}));
    // Copies the list of pointers, not the alarms, so the comparisons below tell whether the same
    // objects are still in place.
    const AlarmList before = *provider.alarms();
    provider.selectAlarm(1);

    // The altitude stays 1000, so the sort has no reason to move the entry. A provider that looked
    // the alarm up by value would replace position 0 instead of 1.
    const AlarmPtr replacement = makeAlarm(1000, 7, 7, 7);
    provider.modifySelectedAlarm(replacement);

    // Equal altitudes keep their order, so only the middle entry may differ.
    QCOMPARE(provider.alarms()->at(0), before.at(0));
    QCOMPARE(provider.alarms()->at(1), replacement);
    QCOMPARE(provider.alarms()->at(2), before.at(2));
}

void TestAlarmProvider::shouldKeepTheOrderOfManyEqualAltitudes()
{
    // More than 16 entries: below that, std::sort falls back to an insertion sort that keeps equal entries in
    // order by chance.
    QList<int> altitudes;
    for (int i = 0; i < 20; ++i) {
        // Positions 0, 5, 10 and 15 get 2000 and the other sixteen get 1000, so equal altitudes
        // lie both apart and side by side.
        altitudes.append(i % 5 == 0 ? 2000 : 1000);
    }
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes(altitudes));
    const AlarmList before = *provider.alarms();
    provider.selectAlarm(0);

    // 1500 falls between the two groups. With entry 0 replaced, the result must be the old entries
    // 5, 10 and 15, then the replacement at position 3, then the sixteen alarms at 1000 in their
    // old order.
    const AlarmPtr replacement = makeAlarm(1500, 7, 7, 7);
    provider.modifySelectedAlarm(replacement);

    AlarmList expected;
    // Starts at 1 because entry 0 is the one that was replaced.
    for (int i = 1; i < 20; ++i) {
        if (before[i]->altitude == 2000) {
            expected.append(before[i]);
        }
    }
    expected.append(replacement);
    for (int i = 1; i < 20; ++i) {
        if (before[i]->altitude == 1000) {
            expected.append(before[i]);
        }
    }
    QVERIFY(*provider.alarms() == expected);
}

// An empty Index stands for no selection. Each row gives the list as loaded, the selected
// position, the direction of the sort, and the order and position expected afterwards.
void TestAlarmProvider::shouldKeepTheSelectionOnItsAlarmWhenReordered_data()
{
    QTest::addColumn<QList<int>>("altitudes");
    QTest::addColumn<Index>("selection");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<std::int64_t>>("sorted");
    QTest::addColumn<Index>("selectionAfter");

    // The alarm at 1200 starts at position 0 and comes second once 1700 is ahead of it, so the
    // selection must become 1.
    QTest::newRow("highest first") << QList<int>{1200, 1700, 600, 900} << Index(0) << false
                                   << QList<std::int64_t>{1700, 1200, 900, 600} << Index(1);
    // Upwards, 600 and 900 come before 1200, which moves the selection from 1 to 2.
    QTest::newRow("lowest first") << QList<int>{1700, 1200, 900, 600} << Index(1) << true
                                  << QList<std::int64_t>{600, 900, 1200, 1700} << Index(2);
    // The very entry, not the first of equal value.
    QTest::newRow("second of two equal alarms")
        << QList<int>{1000, 2000, 1000} << Index(2) << true << QList<std::int64_t>{1000, 1000, 2000} << Index(1);
    QTest::newRow("no selection") << QList<int>{1000, 2000} << Index() << false << QList<std::int64_t>{2000, 1000}
                                  << Index();
    // Position 5 points at no alarm in a list of two, so there is nothing to follow and the number
    // stays as it is.
    QTest::newRow("selection past the end")
        << QList<int>{1000, 2000} << Index(5) << false << QList<std::int64_t>{2000, 1000} << Index(5);
}

void TestAlarmProvider::shouldKeepTheSelectionOnItsAlarmWhenReordered()
{
    QFETCH(QList<int>, altitudes);
    QFETCH(Index, selection);
    QFETCH(bool, ascending);
    QFETCH(Index, selectionAfter);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes(altitudes));
    if (selection) {
        provider.selectAlarm(*selection);
    }
    // Null in the rows without a selected alarm; the comparison after the sort then checks that it
    // is still null.
    const AlarmPtr picked = provider.selectedAlarm();
    const SharedAlarmList list = provider.alarms();
    const auto settingsBefore = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    // The provider hands its own list to the callback and afterwards finds the selected alarm
    // again, which a caller sorting the list directly would not get.
    provider.reorderAlarms([ascending](AlarmList &alarms) {
        std::stable_sort(alarms.begin(), alarms.end(), [ascending](const AlarmPtr &a, const AlarmPtr &b) {
            // The downward order swaps the operands instead of negating the upward test. A negated
            // test would be true for two equal altitudes, which std::stable_sort does not allow.
            return ascending ? a->altitude < b->altitude : b->altitude < a->altitude;
        });
    });

    // QTEST reads the expected value from the column "sorted" itself, which is why that column is
    // not fetched above.
    QTEST(altitudesOf(provider), "sorted");
    QCOMPARE(provider.selectedAlarmIndex(), selectionAfter);
    QCOMPARE(provider.selectedAlarm(), picked);
    // In place and unannounced, like any sort of the page's.
    QCOMPARE(provider.alarms(), list);
    QCOMPARE(provider.deviceSettings(), settingsBefore);
    QCOMPARE(spy.count(), 0);
}

void TestAlarmProvider::shouldNotModifyOrDeleteWithoutASelectedAlarm_data()
{
    QTest::addColumn<Index>("selection");
    QTest::newRow("no selection") << Index();
    // The list has three alarms, so 3 is the first position past its end and catches a bounds
    // check that is off by one.
    QTest::newRow("selection equal to the length") << Index(3);
    QTest::newRow("selection far past the end") << Index(5);
    QTest::newRow("negative selection") << Index(-1);
}

void TestAlarmProvider::shouldNotModifyOrDeleteWithoutASelectedAlarm()
{
    QFETCH(Index, selection);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    if (selection) {
        provider.selectAlarm(*selection);
    }
    // A copy of the list is needed here: provider.alarms() points at the live list, which would
    // change along with any edit and compare equal to itself.
    const AlarmList before = *provider.alarms();
    const auto settingsBefore = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    provider.modifySelectedAlarm(makeAlarm(5, 5, 5, 5));
    provider.deleteSelectedAlarm();

    QCOMPARE(*provider.alarms(), before);
    QCOMPARE(provider.deviceSettings(), settingsBefore);
    // The unusable position is kept as it was set, neither cleared nor moved into range.
    QCOMPARE(provider.selectedAlarmIndex(), selection);
    QCOMPARE(spy.count(), 0);
}

void TestAlarmProvider::shouldDeleteTheSelectedAlarmAndClearTheSelection()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    provider.selectAlarm(1);
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    // 42 is neither the old selection nor an empty one, so a listener that was never called cannot
    // pass for one that saw the selection cleared.
    Index selectionSeenByListener = 42;
    // The listener reads the provider from inside the signal. The selection must therefore be
    // cleared before the signal goes out, or a page refreshing itself then would take position 1
    // for the alarm at 1000, which has moved up into it.
    connect(&provider, &AlarmProvider::changed, this, [&] { selectionSeenByListener = provider.selectedAlarmIndex(); });

    provider.deleteSelectedAlarm();

    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{3000, 1000}));
    QVERIFY(!provider.selectedAlarmIndex());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(selectionSeenByListener, Index());

    // With the selection gone a second delete does nothing; had position 1 stayed selected, it
    // would remove the alarm at 1000 too.
    provider.deleteSelectedAlarm();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{3000, 1000}));
}

void TestAlarmProvider::shouldDeleteTheVeryEntryOfTwoEqualAlarms()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({1000, 1000}));
    // The two alarms have equal values, so only the pointer shows which one is left. A delete by
    // value would take the first and fail the last check.
    const AlarmPtr kept = provider.alarms()->at(0);
    provider.selectAlarm(1);
    provider.deleteSelectedAlarm();
    QCOMPARE(provider.alarms()->size(), 1);
    QCOMPARE(provider.alarms()->at(0), kept);
}

void TestAlarmProvider::shouldStoreAnySelectionAndAlwaysNotify()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    provider.selectAlarm(5);
    QCOMPARE(provider.selectedAlarmIndex(), Index(5));
    // selectAlarm stores 5 unchecked in a list of three; selectedAlarm() then answers null instead
    // of reading past the end.
    QVERIFY(!provider.selectedAlarm());
    provider.selectAlarm(1);
    provider.selectAlarm(1);
    // Three calls give three signals, although the last one repeats the position already selected.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(provider.selectedAlarm(), provider.alarms()->at(1));
}

void TestAlarmProvider::shouldClearTheSelectionAndNotifyOnlyWhenThereWasOne_data()
{
    QTest::addColumn<Index>("selected");
    QTest::addColumn<int>("notifications");

    QTest::newRow("an alarm in the list") << Index(1) << 1;
    // A stored position counts as a selection even when no alarm lies there, so clearing it still
    // notifies.
    QTest::newRow("a position past the list's end") << Index(7) << 1;
    QTest::newRow("none") << Index() << 0;
}

void TestAlarmProvider::shouldClearTheSelectionAndNotifyOnlyWhenThereWasOne()
{
    QFETCH(Index, selected);
    QFETCH(int, notifications);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    if (selected) {
        provider.selectAlarm(*selected);
    }
    // The frame covers the options and the alarms, so comparing it before and after shows that
    // clearing the selection changes nothing that would be sent.
    const QByteArray frame = provider.createMessageFromSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    provider.clearSelection();

    QCOMPARE(provider.selectedAlarmIndex(), Index());
    QVERIFY(!provider.selectedAlarm());
    QCOMPARE(spy.count(), notifications);
    QCOMPARE(provider.createMessageFromSettings(), frame);
}

void TestAlarmProvider::shouldReplaceTheSettingsOnEachToggle_data()
{
    // The number picks the call in the switch of the test below; the row names say which one it
    // is.
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("climb");
    QTest::addColumn<bool>("high");
    // The message starts with metric on, climb beeps off, hard deck Low.
    QTest::newRow("toggleUnits") << 0 << false << false << false;
    QTest::newRow("toggleClimbBeeps") << 1 << true << true << false;
    // Unlike the two toggles above, this call takes the wanted value and does not flip the current
    // one.
    QTest::newRow("toggleHardDeckSpeed(true)") << 2 << true << false << true;
    // Setting the value it already has still gives a new settings record and one signal, though
    // every field is equal.
    QTest::newRow("toggleHardDeckSpeed(false) when already false") << 3 << true << false << false;
}

void TestAlarmProvider::shouldReplaceTheSettingsOnEachToggle()
{
    QFETCH(int, operation);
    QFETCH(bool, metric);
    QFETCH(bool, climb);
    QFETCH(bool, high);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000}));
    // Keeps the old record alive after the provider lets go of it, so that its fields can be
    // checked at the end.
    const auto before = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    switch (operation) {
    case 0:
        provider.toggleUnits();
        break;
    case 1:
        provider.toggleClimbBeeps();
        break;
    case 2:
        provider.toggleHardDeckSpeed(true);
        break;
    default:
        provider.toggleHardDeckSpeed(false);
        break;
    }

    const auto after = provider.deviceSettings();
    QVERIFY(after != before);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(after->metricUnits, metric);
    QCOMPARE(after->climbBeeps, climb);
    QCOMPARE(after->hardDeckSpeedHigh, high);
    QCOMPARE(after->serialNumber, before->serialNumber);
    QCOMPARE(after->firmwareId, before->firmwareId);
    QCOMPARE(after->jumpCount, before->jumpCount);
    // The new record points at the same alarm list as the old one; a toggle does not copy it.
    QCOMPARE(after->alarms, before->alarms);
    // The record that was replaced is left as it was.
    QCOMPARE(before->metricUnits, true);
    QCOMPARE(before->climbBeeps, false);
    QCOMPARE(before->hardDeckSpeedHigh, false);
}

// There is no record to derive a new one from, so each call returns without creating settings or
// sending a signal.
void TestAlarmProvider::shouldNotToggleWithoutSettings()
{
    AlarmProvider provider(key);
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    provider.toggleUnits();
    provider.toggleClimbBeeps();
    provider.toggleHardDeckSpeed(true);
    QVERIFY(!provider.deviceSettings());
    QCOMPARE(spy.count(), 0);
}

void TestAlarmProvider::shouldLeaveAltitudesInMetresWhenUnitsToggle()
{
    AlarmProvider provider(key);
    // Altitudes converted to feet and back could lose a metre: 25 m is cut to 82 ft, which is
    // 24.99 m and would be cut to 24.
    provider.updateReceivedMessage(messageWithAltitudes({1000, 25}));
    provider.toggleUnits();
    QCOMPARE(provider.deviceSettings()->metricUnits, false);
    provider.toggleUnits();
    QCOMPARE(provider.deviceSettings()->metricUnits, true);
    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{1000, 25}));
}

void TestAlarmProvider::shouldKeepOneAlarmListInTheStateAndTheSettings()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    // Compares the list pointers and fetches both on each call, because an operation may put a new
    // settings record or a new list in place.
    const auto sameList = [&] {
        return provider.deviceSettings()->alarms == provider.alarms();
    };
    QVERIFY(sameList());
    provider.addAlarm(makeAlarm(1, 1, 1, 1));
    QVERIFY(sameList());
    provider.selectAlarm(0);
    // The edited alarm drops from position 0 to 2 and takes the selection with it, so the delete
    // that follows removes this same alarm.
    provider.modifySelectedAlarm(makeAlarm(2, 2, 2, 2));
    QVERIFY(sameList());
    provider.deleteSelectedAlarm();
    QVERIFY(sameList());
    provider.toggleUnits();
    provider.toggleClimbBeeps();
    provider.toggleHardDeckSpeed(true);
    QVERIFY(sameList());

    // An edit through one is seen through the other.
    provider.alarms()->append(makeAlarm(9, 9, 9, 9));
    // Appending straight to the shared list goes round addAlarm, and the settings still see the
    // new entry because they hold the same list.
    QCOMPARE(provider.deviceSettings()->alarms->size(), provider.alarms()->size());
    QCOMPARE(provider.deviceSettings()->alarms->last()->altitude, 9);
}

void TestAlarmProvider::shouldEncodeAnAlarmAddedThroughTheState()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000}));
    // The bytes of the altitude and of the duration differ from each other, so swapped bytes or
    // fields would show in the frame.
    provider.addAlarm(makeAlarm(0x0102, 3, 4, 0x0506));
    // The header takes 9 bytes: 2 for the serial number, 4 for the firmware id, 1 for the flags
    // and 2 for the jump count. Each slot takes 7, so the second begins at 9 + 7 = 16. Within it
    // come the altitude, tone, volume, a byte of 1 and the duration, high byte first.
    QCOMPARE(provider.createMessageFromSettings().mid(16, 7), QByteArray::fromHex("0102 03 04 01 0506"));

    // The page's sort reorders the list in place; the next frame follows it.
    std::reverse(provider.alarms()->begin(), provider.alarms()->end());
    // After the reversal the added alarm is in the first slot, at offset 9.
    QCOMPARE(provider.createMessageFromSettings().mid(9, 7), QByteArray::fromHex("0102 03 04 01 0506"));
}

namespace {

SavedSettings savedFromAnotherAltimeter()
{
    SavedSettings saved;
    // All three options are the opposite of what messageWithAltitudes gives, so an option that was
    // not applied is noticed.
    saved.metricUnits = false;
    saved.climbBeeps = true;
    saved.hardDeckSpeedHigh = true;
    // Not sorted, and a tone only the altimeter itself could have held: both must reach the frame as they are.
    saved.alarms = {Alarm{500, 12, 7, true, 65535}, Alarm{4000, 1, 255, true, 0}};
    // These three belong to the other altimeter and differ from the loaded ones, so any of them
    // leaking into the frame would show.
    saved.serialNumber = 999;
    saved.firmwareId = QByteArray::fromHex("ffffffff");
    saved.jumpCount = 5;
    saved.savedAt = QDateTime::fromString(QStringLiteral("2026-05-01T10:00:00Z"), Qt::ISODate);
    return saved;
}

} // namespace

void TestAlarmProvider::shouldApplySavedOptionsAndAlarmsButKeepTheAltimetersOwnFields()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));

    provider.applySavedSettings(savedFromAnotherAltimeter());

    // Serial number 1, the firmware id and jump count 16 (0010) come from the loaded message. The
    // flags are 06: climb beeps 2 plus high hard deck speed 4, with metric units off. Then come
    // the saved alarms in their saved order, 500 as 01f4 and 4000 as 0fa0.
    QByteArray expected = QByteArray::fromHex("0001 0a0b0c0d 06 0010"
                                              "01f4 0c 07 01 ffff"
                                              "0fa0 01 ff 01 0000");
    // Two of the 20 slots are in use and the other 18 are zero: 9 + 14 + 126 = 149 bytes.
    expected.append(18 * 7, '\0');
    // Cut to the message itself, which leaves out whatever the frame carries after it; hex makes a
    // mismatch readable.
    QCOMPARE(provider.createMessageFromSettings().left(AlarmProvider::messageSize).toHex(), expected.toHex());
    // The message as received is kept, so the altimeter's own state stays known beside the applied
    // one.
    QCOMPARE(provider.receivedMessage(), std::optional<QByteArray>(messageWithAltitudes({3000, 2000, 1000})));
}

void TestAlarmProvider::shouldApplySavedSettingsAsOneChangeOnANewSharedList()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(messageWithAltitudes({3000, 2000, 1000}));
    provider.selectAlarm(2);
    // Holds the old list itself, not a copy, so an edit in place would show in its size below.
    const SharedAlarmList before = provider.alarms();
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    provider.applySavedSettings(savedFromAnotherAltimeter());

    // Options, alarms and the cleared selection arrive in one signal, so no listener is told of a
    // half-applied state.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(altitudesOf(provider), (QList<std::int64_t>{500, 4000}));
    // Whoever still holds the old list, such as a backup in the making, keeps it as it was.
    QCOMPARE(before->size(), 3);
    QCOMPARE(provider.deviceSettings()->alarms, provider.alarms());
    // The selected position pointed at an alarm that is gone.
    QVERIFY(!provider.selectedAlarmIndex());

    // Shows that later edits reach the new list and the frame. The alarm at 100 is appended after
    // 500 and 4000 without sorting, so it is in the third slot, at 9 + 14 = 23.
    provider.addAlarm(makeAlarm(100, 0, 1, 2));
    QCOMPARE(provider.createMessageFromSettings().mid(9 + 2 * 7, 7), QByteArray::fromHex("0064 00 01 01 0002"));
}

void TestAlarmProvider::shouldNotApplySavedSettingsWithoutSettings()
{
    AlarmProvider provider(key);
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    // Saved settings are merged into the altimeter's own serial number, firmware id and jump
    // count. With no message received there are none, so the call changes nothing and stays
    // silent.
    provider.applySavedSettings(savedFromAnotherAltimeter());

    QCOMPARE(spy.count(), 0);
    QVERIFY(!provider.deviceSettings());
    QVERIFY(provider.alarms()->isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestAlarmProvider)
#include "tst_alarmprovider.moc"
