/*
 * Checks the settings message that AlarmProvider decodes and encodes: 9 header bytes and 20 alarm
 * slots of 7 bytes, 149 in all, which encoding follows with an 8-byte SipHash tag to make a frame
 * of 157. Tests typically build bytes with the helpers, hand them to updateReceivedMessage, then
 * compare the decoded settings or the frame from createMessageFromSettings. Two-byte numbers stand
 * most significant byte first. The last tests cover decodeMessage, which works without a
 * provider's state, and settingsDifferences, which compares two decoded settings.
 */
#include "core/providers/alarmProvider.h"
#include "core/providers/uploadOutcome.h"
#include "core/siphash.h"
#include "settingsMessage.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

using TestMessage::key;

// Serial 1234, firmware 01 02 03 04, metric on, climb beeps off, hard deck High, 300 jumps, two alarms.
QByteArray workedExampleMessage()
{
    // The 23 bytes written here are the header and slots 0 and 1; the 126 zeros appended below are
    // the other 18 slots of 7 bytes, which gives 149.
    QByteArray message = QByteArray::fromHex("04d2 01020304 05 012c 03e8 03 80 01 05dc 012c 00 ff 01 07d0");
    message.append(126, '\0');
    return message;
}

// Builds one slot: altitude in bytes 0 and 1, tone in 2, volume in 3, the in-use flag in 4,
// duration in 5 and 6. The casts keep the low eight bits, so slot(1000, 3, 128, 1, 1500) gives
// 03e8 03 80 01 05dc. The flag is an int so that tests can write values other than 0 and 1.
QByteArray slot(int altitude, int tone, int volume, int inUse, int duration)
{
    QByteArray bytes;
    bytes.append(char(altitude >> 8)).append(char(altitude)).append(char(tone)).append(char(volume));
    bytes.append(char(inUse)).append(char(duration >> 8)).append(char(duration));
    return bytes;
}

// A bare 9-byte header without slots: serial 1, flags 02 (climb beeps alone) and jump count 16.
// Its values differ from the worked example's, so a test that uses both can tell which one was
// decoded.
QByteArray header()
{
    return QByteArray::fromHex("0001 0a0b0c0d 02 0010");
}

// Copies the alarms out of their pointers, so that lists decoded by different providers are
// compared by field values and not by which objects they hold.
QList<Alarm> valuesOf(const AlarmList &alarms)
{
    QList<Alarm> values;
    for (const AlarmPtr &alarm : alarms) {
        values.append(*alarm);
    }
    return values;
}

// The worked example with the bytes from offset on replaced.
QByteArray workedExampleWith(int offset, const QByteArray &bytes)
{
    // As many bytes are taken out as are put in, so the length stays 149 as long as offset plus
    // the replacement fits. Offset 9 is the start of slot 0, 16 of slot 1 and 23 of slot 2.
    QByteArray message = workedExampleMessage();
    message.replace(offset, bytes.size(), bytes);
    return message;
}

} // namespace

// Lets QtTest carry lists of this type in a data column; it has to stand outside any namespace and
// before the first use as a column type.
Q_DECLARE_METATYPE(SettingsDifference)

class TestSettingsMessage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots. One whose name ends in _data is not a test but fills the rows
    // for the slot of the same name, which then runs once per row, so the two names must stay in
    // step.
    void shouldEncodeTheWorkedExampleToTheExactBytes();
    void shouldDecodeTheWorkedExample();
    void shouldGiveBackWhatItEncoded_data();
    void shouldGiveBackWhatItEncoded();
    void shouldReadOnlySlotsWhoseInUseFlagIsExactlyOne_data();
    void shouldReadOnlySlotsWhoseInUseFlagIsExactlyOne();
    void shouldReadOnlyCompleteSlotsOfAShortMessage_data();
    void shouldReadOnlyCompleteSlotsOfAShortMessage();
    void shouldIgnoreBytesAfterTheTwentiethSlot();
    void shouldIgnoreTheUnusedFlagBits();
    void shouldRefuseAMessageShorterThanTheHeaderAndChangeNothing_data();
    void shouldRefuseAMessageShorterThanTheHeaderAndChangeNothing();
    void shouldNotifyTwicePerReceivedMessage();
    void shouldKeepTheSelectionWhenDecoding();
    void shouldNeverCrashOnAnyBytes();
    void shouldGiveBackRandomSettingsInAFrameThatVerifies();
    void shouldEncodeAnEmptyListAsZeroSlots();
    void shouldWriteOnlyTheFirstTwentyAlarms();
    void shouldCutValuesThatDoNotFitTheirFields();
    void shouldEncodeNothingWithoutSettings();
    void shouldEncodeWithoutChangingOrNotifying();
    void shouldSignWithTheKeyItWasGiven();
    void shouldDecodeApartFromTheStateAsTheStateDecodes();
    void shouldFindEveryDifferenceInMessageOrder_data();
    void shouldFindEveryDifferenceInMessageOrder();
};

void TestSettingsMessage::shouldEncodeTheWorkedExampleToTheExactBytes()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(workedExampleMessage());

    const QByteArray frame = provider.createMessageFromSettings();

    // 9 header bytes + 20 slots of 7 + 8 tag bytes = 157; the tag therefore starts at offset 149.
    QCOMPARE(frame.size(), 157);
    QCOMPARE(frame.left(149).toHex(), workedExampleMessage().toHex());
    SipHash_2_4 calculator;
    const std::uint64_t tag = calculator.hash(key, workedExampleMessage());
    QByteArray mostSignificantFirst;
    // The tag's byte order is spelled out here instead of taken from tagToBytes, so this test pins
    // it independently: shift 56 yields the top byte first, shift 0 the lowest last.
    for (int shift = 56; shift >= 0; shift -= 8) {
        mostSignificantFirst.append(static_cast<char>(tag >> shift));
    }
    QCOMPARE(frame.mid(149).toHex(), mostSignificantFirst.toHex());
}

void TestSettingsMessage::shouldDecodeTheWorkedExample()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(workedExampleMessage());

    const auto settings = provider.deviceSettings();
    QVERIFY(settings);
    QCOMPARE(settings->serialNumber, 1234);
    QCOMPARE(settings->firmwareId, QByteArray::fromHex("01020304"));
    QCOMPARE(settings->metricUnits, true);
    QCOMPARE(settings->climbBeeps, false);
    QCOMPARE(settings->hardDeckSpeedHigh, true);
    QCOMPARE(settings->jumpCount, 300);
    const QList<Alarm> expected{{1000, 3, 128, true, 1500}, {300, 0, 255, true, 2000}};
    QCOMPARE(valuesOf(*provider.alarms()), expected);
    // The settings and the provider must hand out the same list, not two equal ones; otherwise an
    // edit through one would be missed by the other.
    QCOMPARE(settings->alarms, provider.alarms());
    QCOMPARE(provider.receivedMessage(), std::optional<QByteArray>(workedExampleMessage()));
}

void TestSettingsMessage::shouldGiveBackWhatItEncoded_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("alarmCount");
    // Values 0 to 7 are every combination of the three flag bits in use.
    for (int flags = 0; flags < 8; ++flags) {
        QTest::addRow("flags %d, no alarms", flags) << flags << 0;
    }
    QTest::newRow("one alarm") << 3 << 1;
    QTest::newRow("twenty alarms") << 6 << 20;
}

void TestSettingsMessage::shouldGiveBackWhatItEncoded()
{
    QFETCH(int, flags);
    QFETCH(int, alarmCount);

    // Serial 65535 and jump count 65534 have their top bits set, which would show up a field read
    // as a signed number.
    QByteArray message = QByteArray::fromHex("ffff deadbeef");
    message.append(char(flags)).append(QByteArray::fromHex("fffe"));
    for (int i = 0; i < 20; ++i) {
        // Each slot gets different values that still fit: for i = 19 the altitude is 65535 - 18943
        // = 46592 and the duration 62149. Slots beyond alarmCount are all zero because that is how
        // the encoder writes an empty one, and the frame is compared byte for byte.
        message.append(i < alarmCount ? slot(65535 - i * 997, i % 256, 255 - i, 1, i * 3271) : QByteArray(7, '\0'));
    }
    AlarmProvider first(key);
    first.updateReceivedMessage(message);
    const QByteArray frame = first.createMessageFromSettings();
    QCOMPARE(frame.left(149).toHex(), message.toHex());

    AlarmProvider second(key);
    // The message goes in without its tag, as the first 149 bytes of the frame.
    second.updateReceivedMessage(frame.left(149));
    const auto a = first.deviceSettings();
    const auto b = second.deviceSettings();
    QCOMPARE(b->serialNumber, a->serialNumber);
    QCOMPARE(b->firmwareId, a->firmwareId);
    QCOMPARE(b->metricUnits, a->metricUnits);
    QCOMPARE(b->climbBeeps, a->climbBeeps);
    QCOMPARE(b->hardDeckSpeedHigh, a->hardDeckSpeedHigh);
    QCOMPARE(b->jumpCount, a->jumpCount);
    QCOMPARE(valuesOf(*second.alarms()), valuesOf(*first.alarms()));
    // Two empty lists would also compare equal, so the count is checked on its own.
    QCOMPARE(second.alarms()->size(), alarmCount);
}

void TestSettingsMessage::shouldReadOnlySlotsWhoseInUseFlagIsExactlyOne_data()
{
    QTest::addColumn<int>("firstFlag");
    QTest::addColumn<int>("secondFlag");
    QTest::addColumn<QList<int>>("altitudes");
    QTest::newRow("both in use") << 1 << 1 << QList<int>{111, 222};
    QTest::newRow("first empty, second in use") << 0 << 1 << QList<int>{222};
    // Flags 2 and 255 tell a test for exactly one from a test for non-zero or for the lowest bit.
    // The expected lists also show that empty slots leave no gap: 222 from slot 1 becomes the
    // first entry.
    QTest::newRow("flag 2 is empty") << 2 << 1 << QList<int>{222};
    QTest::newRow("flag 255 is empty") << 1 << 255 << QList<int>{111};
}

void TestSettingsMessage::shouldReadOnlySlotsWhoseInUseFlagIsExactlyOne()
{
    QFETCH(int, firstFlag);
    QFETCH(int, secondFlag);
    QFETCH(QList<int>, altitudes);

    QByteArray message = header() + slot(111, 1, 2, firstFlag, 3) + slot(222, 4, 5, secondFlag, 6);
    message.append(18 * 7, '\x33'); // garbage in empty slots must not matter
    for (int i = 2; i < 20; ++i) {
        // Byte 4 of a slot is its in-use flag, so for slot 2 this clears offset 9 + 14 + 4 = 27.
        // The other six bytes keep the garbage.
        message[9 + 7 * i + 4] = 0;
    }
    AlarmProvider provider(key);
    provider.updateReceivedMessage(message);
    QList<int> decoded;
    for (const AlarmPtr &alarm : *provider.alarms()) {
        decoded.append(int(alarm->altitude));
        QVERIFY(alarm->enabled);
    }
    QCOMPARE(decoded, altitudes);
}

void TestSettingsMessage::shouldReadOnlyCompleteSlotsOfAShortMessage_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("alarmCount");
    QTest::newRow("header only") << 9 << 0;
    // A slot counts once all 7 bytes are there. Slot 0 ends at 9 + 7 = 16 bytes, slot 1 at 23 and
    // slot 19 at 149, so the rows sit on both sides of these limits.
    QTest::newRow("15 bytes, slot 0 incomplete") << 15 << 0;
    QTest::newRow("16 bytes, slot 0 complete") << 16 << 1;
    QTest::newRow("22 bytes") << 22 << 1;
    QTest::newRow("23 bytes") << 23 << 2;
    QTest::newRow("148 bytes, slot 19 incomplete") << 148 << 19;
    QTest::newRow("149 bytes") << 149 << 20;
}

void TestSettingsMessage::shouldReadOnlyCompleteSlotsOfAShortMessage()
{
    QFETCH(int, length);
    QFETCH(int, alarmCount);
    QByteArray message = header();
    for (int i = 0; i < 20; ++i) {
        message.append(slot(100 + i, 0, 0, 1, 0));
    }
    AlarmProvider provider(key);
    provider.updateReceivedMessage(message.left(length));
    QVERIFY(provider.deviceSettings());
    QCOMPARE(provider.deviceSettings()->serialNumber, 1);
    QCOMPARE(provider.alarms()->size(), alarmCount);
    for (int i = 0; i < alarmCount; ++i) {
        // Altitudes number the slots, so this also proves that the entries keep slot order.
        QCOMPARE(provider.alarms()->at(i)->altitude, 100 + i);
    }
}

void TestSettingsMessage::shouldIgnoreBytesAfterTheTwentiethSlot()
{
    QByteArray message = workedExampleMessage();
    AlarmProvider plain(key);
    plain.updateReceivedMessage(message);

    AlarmProvider longer(key);
    // The extra slot is marked in use, so a reader that ran past slot 19 would return a third
    // alarm.
    longer.updateReceivedMessage(message + slot(999, 9, 9, 1, 9));

    QCOMPARE(valuesOf(*longer.alarms()), valuesOf(*plain.alarms()));
    QCOMPARE(longer.createMessageFromSettings(), plain.createMessageFromSettings());
}

void TestSettingsMessage::shouldIgnoreTheUnusedFlagBits()
{
    QByteArray message = header();
    // 0xf8 sets the five upper bits, giving 0xfd. Decoding looks at the lower three, and encoding
    // writes just those, so 0x05 comes back and the upper bits are not preserved.
    message[6] = char(0xf8 | 0x05);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(message);
    QCOMPARE(provider.deviceSettings()->metricUnits, true);
    QCOMPARE(provider.deviceSettings()->climbBeeps, false);
    QCOMPARE(provider.deviceSettings()->hardDeckSpeedHigh, true);
    QCOMPARE(provider.createMessageFromSettings().at(6), char(0x05));
}

void TestSettingsMessage::shouldRefuseAMessageShorterThanTheHeaderAndChangeNothing_data()
{
    QTest::addColumn<int>("length");
    // 8 is one byte short of the 9-byte header, and 0 is the empty message.
    for (int length : {0, 1, 5, 8}) {
        QTest::addRow("%d bytes", length) << length;
    }
}

void TestSettingsMessage::shouldRefuseAMessageShorterThanTheHeaderAndChangeNothing()
{
    QFETCH(int, length);
    AlarmProvider provider(key);
    provider.updateReceivedMessage(workedExampleMessage());
    provider.selectAlarm(1);
    const auto settingsBefore = provider.deviceSettings();
    const SharedAlarmList listBefore = provider.alarms();
    // A copy of the entries, taken besides the shared list itself: if a failed decode edited that
    // list in place, comparing the list pointers alone would not reveal it.
    const AlarmList entriesBefore = *listBefore;
    QSignalSpy spy(&provider, &AlarmProvider::changed);

    QVERIFY_THROWS_EXCEPTION(std::out_of_range, provider.updateReceivedMessage(header().left(length)));

    QCOMPARE(spy.count(), 0);
    QCOMPARE(provider.deviceSettings(), settingsBefore);
    QCOMPARE(provider.alarms(), listBefore);
    QCOMPARE(*provider.alarms(), entriesBefore);
    QCOMPARE(provider.selectedAlarmIndex(), std::optional<std::int64_t>(1));
    // The raw message is the one thing that does change: the refused bytes replace the earlier
    // ones although the settings still come from the worked example. After a failure,
    // receivedMessage and deviceSettings therefore do not belong together.
    QCOMPARE(provider.receivedMessage(), std::optional<QByteArray>(header().left(length)));
}

void TestSettingsMessage::shouldNotifyTwicePerReceivedMessage()
{
    AlarmProvider provider(key);
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    provider.updateReceivedMessage(workedExampleMessage());
    // The count is read right after the call without running an event loop, so both signals must
    // be emitted before updateReceivedMessage returns.
    QCOMPARE(spy.count(), 2);
}

void TestSettingsMessage::shouldKeepTheSelectionWhenDecoding()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(workedExampleMessage());
    // Only two alarms exist, yet index 7 is accepted, and it also survives the decode to an empty
    // list below. Code that uses the selection must check it against the list size.
    provider.selectAlarm(7);
    const SharedAlarmList oldList = provider.alarms();
    provider.updateReceivedMessage(header());
    QCOMPARE(provider.selectedAlarmIndex(), std::optional<std::int64_t>(7));
    // Each decode builds a new list instead of clearing the old one, so whoever still holds the
    // old list keeps its two entries.
    QVERIFY(provider.alarms() != oldList);
    QVERIFY(provider.alarms()->isEmpty());
    QCOMPARE(oldList->size(), 2);
}

void TestSettingsMessage::shouldNeverCrashOnAnyBytes()
{
    // A fixed seed, so that a failure can be run again; the failing message is printed.
    QRandomGenerator random(20261216);
    // One random message for each length from 0 to 399, which takes in refused messages, cut-off
    // slots, the exact 149 bytes and trailing bytes.
    for (int length = 0; length < 400; ++length) {
        QByteArray message(length, '\0');
        for (char &byte : message) {
            byte = static_cast<char>(random.bounded(256));
        }
        const QByteArray shown = "message " + message.toHex();
        AlarmProvider provider(key);
        if (length < 9) {
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, provider.updateReceivedMessage(message));
            // The provider is new in each round, so a refused first message must leave it without
            // settings.
            QVERIFY2(!provider.deviceSettings(), shown.constData());
            continue;
        }
        provider.updateReceivedMessage(message);
        QVERIFY2(provider.alarms()->size() <= 20, shown.constData());
        QVERIFY2(provider.createMessageFromSettings().size() == 157, shown.constData());
    }
}

void TestSettingsMessage::shouldGiveBackRandomSettingsInAFrameThatVerifies()
{
    constexpr quint32 seed = 4417;
    QRandomGenerator random(seed);
    for (int round = 0; round < 300; ++round) {
        const QByteArray where = QStringLiteral("seed %1, round %2").arg(seed).arg(round).toUtf8();
        // All header bits are random, the unused flag bits included. Those are not sent back,
        // which is why the fields are compared further down and not the header bytes.
        QByteArray header(AlarmProvider::headerSize, '\0');
        for (char &byte : header) {
            byte = static_cast<char>(random.bounded(256));
        }
        AlarmProvider provider(key);
        provider.updateReceivedMessage(header);
        // The upper bound is exclusive, so adding one allows every count from 0 to a full 20. The
        // alarm values stay within their fields in the same way, so nothing is cut and the round
        // trip must be exact.
        const int alarmCount = int(random.bounded(AlarmProvider::slotCount + 1));
        for (int i = 0; i < alarmCount; ++i) {
            provider.addAlarm(
                makeAlarm(random.bounded(65536), random.bounded(256), random.bounded(256), random.bounded(65536)));
        }
        // These edits come after the decode, so the frame has to be built from the current
        // settings; sending the received bytes again would fail.
        if (random.bounded(2)) {
            provider.toggleUnits();
        }
        if (random.bounded(2)) {
            provider.toggleClimbBeeps();
        }
        provider.toggleHardDeckSpeed(random.bounded(2) == 1);
        const DeviceSettings sent = *provider.deviceSettings();

        const QByteArray frame = provider.createMessageFromSettings();
        QVERIFY2(frame.size() == AlarmProvider::frameSize, where.constData());
        const QByteArray message = frame.left(AlarmProvider::messageSize);
        // The tag covers the message part alone and is checked here, since the receiver below is
        // given the message without it.
        QVERIFY2(SipHash_2_4::tagToBytes(SipHash_2_4().hash(key, message)) == frame.right(AlarmProvider::macSize),
                 where.constData());

        AlarmProvider receiver(key);
        receiver.updateReceivedMessage(message);
        const DeviceSettings received = *receiver.deviceSettings();
        QVERIFY2(received.serialNumber == sent.serialNumber, where.constData());
        QVERIFY2(received.firmwareId == sent.firmwareId, where.constData());
        QVERIFY2(received.metricUnits == sent.metricUnits, where.constData());
        QVERIFY2(received.climbBeeps == sent.climbBeeps, where.constData());
        QVERIFY2(received.hardDeckSpeedHigh == sent.hardDeckSpeedHigh, where.constData());
        QVERIFY2(received.jumpCount == sent.jumpCount, where.constData());
        QVERIFY2(valuesOf(*received.alarms) == valuesOf(*sent.alarms), where.constData());
    }
}

void TestSettingsMessage::shouldEncodeAnEmptyListAsZeroSlots()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(header());
    const QByteArray frame = provider.createMessageFromSettings();
    QCOMPARE(frame.size(), 157);
    QCOMPARE(frame.left(9), header());
    // 20 slots of 7 bytes, all zero: the frame keeps its full length even when there is nothing to
    // send.
    QCOMPARE(frame.mid(9, 140), QByteArray(140, '\0'));
}

void TestSettingsMessage::shouldWriteOnlyTheFirstTwentyAlarms()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(header());
    // Five more than there are slots. The frame must not grow, and the alarms that go in are the
    // first ones in list order, 1000 to 1019.
    for (int i = 0; i < 25; ++i) {
        provider.addAlarm(makeAlarm(1000 + i, 0, 0, 0));
    }
    const QByteArray frame = provider.createMessageFromSettings();
    QCOMPARE(frame.size(), 157);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(frame.mid(9 + 7 * i, 7).toHex(), slot(1000 + i, 0, 0, 1, 0).toHex());
    }
}

void TestSettingsMessage::shouldCutValuesThatDoNotFitTheirFields()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(header());
    provider.addAlarm(makeAlarm(70000, 259, 300, 70000));
    const QByteArray frame = provider.createMessageFromSettings();
    // Values are cut to their low bits, not limited to the maximum: 70000 - 65536 = 4464 = 0x1170,
    // 259 - 256 = 3 and 300 - 256 = 44 = 0x2c.
    QCOMPARE(frame.mid(9, 7), QByteArray::fromHex("1170 03 2c 01 1170"));
}

void TestSettingsMessage::shouldEncodeNothingWithoutSettings()
{
    AlarmProvider provider(key);
    // Parsing before any message has arrived neither throws nor creates settings, and encoding
    // then yields an empty array instead of a frame of zeros.
    provider.parseReceivedMessage();
    QVERIFY(!provider.deviceSettings());
    QCOMPARE(provider.createMessageFromSettings(), QByteArray());
}

void TestSettingsMessage::shouldEncodeWithoutChangingOrNotifying()
{
    AlarmProvider provider(key);
    provider.updateReceivedMessage(workedExampleMessage());
    const auto settings = provider.deviceSettings();
    QSignalSpy spy(&provider, &AlarmProvider::changed);
    (void)provider.createMessageFromSettings();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(provider.deviceSettings(), settings);
}

void TestSettingsMessage::shouldSignWithTheKeyItWasGiven()
{
    const QByteArray otherKey = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
    AlarmProvider provider(otherKey);
    provider.updateReceivedMessage(workedExampleMessage());
    const QByteArray frame = provider.createMessageFromSettings();
    SipHash_2_4 calculator;
    QCOMPARE(frame.mid(149), SipHash_2_4::tagToBytes(calculator.hash(otherKey, workedExampleMessage())));
    // Without this check, a provider that ignored its key could go unnoticed if both keys gave the
    // same tag.
    QVERIFY(frame.mid(149) != SipHash_2_4::tagToBytes(calculator.hash(key, workedExampleMessage())));
}

void TestSettingsMessage::shouldDecodeApartFromTheStateAsTheStateDecodes()
{
    AlarmProvider provider(key);
    // The provider first gets settings of its own, serial 1 against 1234 in the worked example, so
    // that any leak from decodeMessage into it would be seen.
    provider.updateReceivedMessage(header() + slot(500, 1, 2, 1, 900));
    const SharedAlarmList list = provider.alarms();
    QSignalSpy changed(&provider, &AlarmProvider::changed);

    const DeviceSettings decoded = AlarmProvider::decodeMessage(workedExampleMessage());

    QCOMPARE(changed.count(), 0);
    QCOMPARE(provider.alarms(), list);
    QCOMPARE(provider.deviceSettings()->serialNumber, 1);
    QVERIFY(decoded.alarms != list);
    AlarmProvider reference(key);
    reference.updateReceivedMessage(workedExampleMessage());
    const DeviceSettings &expected = *reference.deviceSettings();
    QCOMPARE(decoded.serialNumber, expected.serialNumber);
    QCOMPARE(decoded.firmwareId, expected.firmwareId);
    QCOMPARE(decoded.metricUnits, expected.metricUnits);
    QCOMPARE(decoded.climbBeeps, expected.climbBeeps);
    QCOMPARE(decoded.hardDeckSpeedHigh, expected.hardDeckSpeedHigh);
    QCOMPARE(decoded.jumpCount, expected.jumpCount);
    QCOMPARE(valuesOf(*decoded.alarms), valuesOf(*expected.alarms));
    // The length rule is the same as for updateReceivedMessage: fewer than 9 bytes throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)AlarmProvider::decodeMessage(QByteArray(8, '\0')));
}

void TestSettingsMessage::shouldFindEveryDifferenceInMessageOrder_data()
{
    using Field = SettingsDifference::Field;
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QList<SettingsDifference>>("differences");
    // The swapped alarms have the same contents in each other's place. Comparison goes by
    // position, so both indexes are reported.
    const QByteArray sameAlarmsSwapped = workedExampleWith(9, slot(300, 0, 255, 1, 2000) + slot(1000, 3, 128, 1, 1500));
    QTest::newRow("the same") << workedExampleMessage() << QList<SettingsDifference>{};
    // Every header field is changed at once: serial 1235, another last firmware byte, flags 02
    // against 05, which flips all three bits, and 301 jumps. Header fields carry the index -1, as
    // they belong to no alarm.
    QTest::newRow("every header field") << workedExampleWith(0, QByteArray::fromHex("04d3 01020305 02 012d"))
                                        << QList<SettingsDifference>{
                                               {Field::SerialNumber, -1},  {Field::FirmwareId, -1},
                                               {Field::MetricUnits, -1},   {Field::ClimbBeeps, -1},
                                               {Field::HardDeckSpeed, -1}, {Field::JumpCount, -1}};
    // 0xf5 has the same lower three bits as 05.
    QTest::newRow("unused flag bits only")
        << workedExampleWith(6, QByteArray::fromHex("f5")) << QList<SettingsDifference>{};
    QTest::newRow("the alarms in another order")
        << sameAlarmsSwapped << QList<SettingsDifference>{{Field::Alarm, 0}, {Field::Alarm, 1}};
    QTest::newRow("one field of the second alarm")
        << workedExampleWith(16 + 3, QByteArray::fromHex("fe")) << QList<SettingsDifference>{{Field::Alarm, 1}};
    // Clearing the in-use flag of slot 1 leaves one alarm, so index 1 exists on the sent side
    // alone. In the next row index 2 exists on the held side alone; either way it counts as a
    // difference.
    QTest::newRow("an alarm missing") << workedExampleWith(16 + 4, QByteArray::fromHex("00"))
                                      << QList<SettingsDifference>{{Field::Alarm, 1}};
    QTest::newRow("an alarm more") << workedExampleWith(23, slot(200, 1, 1, 1, 100))
                                   << QList<SettingsDifference>{{Field::Alarm, 2}};
    // Indexes count decoded alarms, not slots: with slot 0 empty and the alarms in slots 1 and 2,
    // the list is the same and nothing is reported.
    QTest::newRow("the same alarms in other slots")
        << workedExampleWith(9, QByteArray(7, '\0') + slot(1000, 3, 128, 1, 1500) + slot(300, 0, 255, 1, 2000))
        << QList<SettingsDifference>{};
}

void TestSettingsMessage::shouldFindEveryDifferenceInMessageOrder()
{
    QFETCH(QByteArray, held);
    QFETCH(QList<SettingsDifference>, differences);
    const DeviceSettings sent = AlarmProvider::decodeMessage(workedExampleMessage());
    // Comparing whole lists makes the order part of the check: header fields in message order,
    // then alarms by index.
    QCOMPARE(settingsDifferences(sent, AlarmProvider::decodeMessage(held)), differences);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestSettingsMessage)
#include "tst_settingsmessage.moc"
