/*
 * Checks how the serial link finds its altimeter among the listed ports. Each test gives the
 * simulator a set of ports, or keeps its default, calls connect() and looks at the chosen port,
 * the settings handed to the alarm provider, the recorded failures and the library calls. For each
 * candidate the link opens and sets up the port, writes the request byte "1", reads a reply and
 * takes its last 8 bytes as the MAC over the rest. A candidate that fails a step is noted in
 * lastFailures() and the search moves on to the next.
 */
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "serialLinkFixture.h"
#include "simulatorControl.h"

#include <QList>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <libserialport.h>

using Behaviour = SimulatorControl::Behaviour;
using Kind = ConnectFailure::Kind;
using Port = SimulatorControl::Port;

// The tests tell altimeters apart by serial number: settingsMessage(n) builds settings with serial
// number n, so the number found afterwards shows whose message arrived last.
class TestSerialLinkConnect : public SerialLinkFixture
{
    Q_OBJECT

private slots:
    void shouldConnectToTheAltimeterOfTheDefaultScenario();
    void shouldConnectToTheUntouchedDefaultScenarioInRealTime();
    void shouldSetUpThePortBinarySafeBeforeAsking();
    void shouldTryTheNextCandidateAfterAWrongMac();
    void shouldConnectToTheFirstOfTwoGoodCandidates();
    void shouldSplitTheReplyAtItsLastEightBytes_data();
    void shouldSplitTheReplyAtItsLastEightBytes();
    void shouldSkipACandidateWhoseReplyIsTooShort_data();
    void shouldSkipACandidateWhoseReplyIsTooShort();
    void shouldRefuseAShortReplyWhateverTheSinkMakesOfIt();
    void shouldSkipACandidateWhoseExchangeFails_data();
    void shouldSkipACandidateWhoseExchangeFails();
    void shouldKeepTheSettingsOfARefusedReplyAndThePort();
    void shouldRefuseEverySingleBitFlipOfAFrame();
    void shouldSearchAnewAndCloseTheReplacedPortWhenConnectedAgain();
};

void TestSerialLinkConnect::shouldConnectToTheAltimeterOfTheDefaultScenario()
{
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")});
    // Both spies are created before connect(), since a spy counts only signals sent after it
    // exists.
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QSignalSpy alarmsChanged(m_alarms.get(), &AlarmProvider::changed);
    ConsoleCapture console;

    QVERIFY(connect());

    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(m_link->lastFailures().isEmpty());
    QCOMPARE(changed.count(), 1);
    // The link must announce a connection exactly once, but the alarm provider may signal more
    // than once while it takes in the settings.
    QVERIFY(alarmsChanged.count() >= 1);
    QCOMPARE(m_alarms->receivedMessage().value(), m_simulator.settings("/dev/ttyUSB0"));
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 2417);
    QCOMPARE(m_alarms->alarms()->size(), 4);
    // Connecting prints nothing, unlike the commands, which report the bytes they write.
    QCOMPARE(console.text(), QString());

    const SimulatorControl::PortRecord altimeter = m_simulator.record().ports.value("/dev/ttyUSB0");
    QVERIFY(altimeter.open);
    QCOMPARE(altimeter.written, QByteArray("1"));
    QCOMPARE(altimeter.reads.size(), 1);
    // The read asks for 164 bytes, more than this altimeter sends, so it ends at the 200 ms limit
    // with the 157 that came: 149 of message and 8 of MAC.
    QCOMPARE(altimeter.reads[0].count, 164);
    QCOMPARE(altimeter.reads[0].timeoutMs, 200);
    QCOMPARE(altimeter.reads[0].result, 157);
}

void TestSerialLinkConnect::shouldConnectToTheUntouchedDefaultScenarioInRealTime()
{
    // No setPorts() here: the link faces the simulator's scenario as the fixture leaves it.
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(m_alarms->deviceSettings()->jumpCount, 275);
    const SimulatorControl::Record record = m_simulator.record();
    // The access probe opens the altimeter's port only: opening a port resets many a device behind it.
    QCOMPARE(record.ports.value("/dev/ttyS0").opens, 0);
    // value(0) yields an empty record when no read took place, so the comparison fails cleanly
    // where an index would run past the end.
    QCOMPARE(record.ports.value("/dev/ttyUSB0").reads.value(0).result, 157);
}

void TestSerialLinkConnect::shouldSetUpThePortBinarySafeBeforeAsking()
{
    // The default altimeter's frame holds an XOFF byte, which a tty with XON/XOFF on would swallow.
    const QByteArray frame = signedFrame(m_simulator.settings("/dev/ttyUSB0"));
    // Guards the premise: without a flow control byte (0x11 is XON, 0x13 XOFF) in the frame, the
    // full reply at the end would prove nothing.
    QVERIFY(frame.contains('\x11') || frame.contains('\x13'));
    // The settings are fetched from the current scenario before setPorts() replaces it, so the
    // frame checked above is the one sent.
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", m_simulator.settings("/dev/ttyUSB0"))});
    QVERIFY(connect());

    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    QCOMPARE(port.configs.size(), 2);
    QCOMPARE(port.configs[0].baudrate, 57600);
    // The later of the two configurations is the one in force during the exchange, so it has to be
    // complete: raw 8N1 with neither software nor hardware flow control.
    const SimulatorControl::PortConfig final = port.configs[1];
    QCOMPARE(final.baudrate, 57600);
    QCOMPARE(final.bits, 8);
    QCOMPARE(final.stopbits, 1);
    // The record keeps plain integers, and QCOMPARE wants the same type on both sides, hence the
    // casts of the library's enum values.
    QCOMPARE(final.parity, int(SP_PARITY_NONE));
    QCOMPARE(final.xonXoff, int(SP_XONXOFF_DISABLED));
    QCOMPARE(final.cts, int(SP_CTS_IGNORE));
    QCOMPARE(final.dsr, int(SP_DSR_IGNORE));
    // All 157 bytes arrived, so the flow control byte was passed on as data.
    QCOMPARE(port.reads.value(0).result, 157);
}

void TestSerialLinkConnect::shouldTryTheNextCandidateAfterAWrongMac()
{
    Port wrong = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::WrongMac);
    wrong.settings = settingsMessage(1);
    setPorts({wrong, SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(2))});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    // Serial number 2 shows that the good altimeter's settings are the ones in place at the end,
    // not those of the refused one.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 2);

    const SimulatorControl::Record record = m_simulator.record();
    QCOMPARE(record.ports.value("/dev/ttyUSB0").closes, 2); // probe, then the wrong MAC
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::WrongMac);
    QCOMPARE(m_link->lastFailures()[0].portName, QStringLiteral("/dev/ttyUSB0"));
}

void TestSerialLinkConnect::shouldConnectToTheFirstOfTwoGoodCandidates()
{
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0"),
              SimulatorControl::altimeter("/dev/ttyUSB1")});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    const SimulatorControl::PortRecord second = m_simulator.record().ports.value("/dev/ttyUSB1");
    // The search stops at the first good reply: the second altimeter is not even looked up, let
    // alone opened and perhaps reset.
    QCOMPARE(second.lookups, 0);
    QCOMPARE(second.opens, 0);
}

void TestSerialLinkConnect::shouldSplitTheReplyAtItsLastEightBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("lateBytes");
    QTest::addColumn<QByteArray>("expectedMessage");

    const QByteArray exact = settingsMessage(7);
    // 149 bytes of message and 8 of MAC, the same length as the default altimeter's reply.
    QTest::newRow("157 bytes") << signedFrame(exact) << 0 << exact;
    const QByteArray longer = settingsMessage(8, 152);
    // A longer message is no error as long as the whole frame fits into the 164 bytes asked for:
    // 152 + 8 = 160.
    QTest::newRow("160 bytes") << signedFrame(longer) << 0 << longer;
    // More than 164 bytes: the MAC is taken from bytes 156 to 163 of what was read.
    const QByteArray longest = settingsMessage(9, 156);
    // The signed frame is 156 + 8 = 164 bytes and fills the read exactly, so the 40 bytes after it
    // play no part in the split.
    QTest::newRow("more than 164 bytes") << signedFrame(longest) + QByteArray(40, '\x55') << 0 << longest;
    // Still arriving at the time limit: what arrived is used, its last 8 bytes as the MAC.
    const QByteArray early = settingsMessage(10, 100);
    // 157 bytes in all, but the last 49 come too late. The read returns 108, which split into 100
    // of message and 8 of MAC.
    QTest::newRow("still arriving") << signedFrame(early) + QByteArray(49, '\x66') << 49 << early;
    // The shortest message accepted is 9 bytes, 17 with its MAC. A signed reply of 16 bytes is
    // refused in the next table, so these two rows mark the limit from both sides.
    const QByteArray shortest = settingsMessage(11, 9);
    QTest::newRow("17 bytes") << signedFrame(shortest) << 0 << shortest;
}

void TestSerialLinkConnect::shouldSplitTheReplyAtItsLastEightBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, lateBytes);
    QFETCH(QByteArray, expectedMessage);
    Port device = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply);
    // Holds back this many bytes from the end of the reply until after the read's time limit; with
    // 0 the reply comes at once.
    device.lateBytes = lateBytes;
    setPorts({device});
    QVERIFY(connect());
    QCOMPARE(m_alarms->receivedMessage().value(), expectedMessage);
    // The serial number is the first two bytes of the message, high byte first. The casts to
    // unsigned keep a byte above 0x7f from turning negative and spoiling the sum.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, qint64(static_cast<unsigned char>(expectedMessage[0]) << 8 |
                                                              static_cast<unsigned char>(expectedMessage[1])));
}

void TestSerialLinkConnect::shouldSkipACandidateWhoseReplyIsTooShort_data()
{
    QTest::addColumn<QByteArray>("reply");
    // The lengths step through the ways to be too short: nothing at all, less than a MAC, a MAC
    // with no message, and a message one byte short.
    QTest::newRow("no reply") << QByteArray();
    QTest::newRow("7 bytes") << QByteArray(7, '\x01');
    QTest::newRow("8 bytes") << QByteArray(8, '\x01');
    // This frame carries a proper MAC over its 8 message bytes, so it must be refused for its
    // length and not for its signature.
    QTest::newRow("16 bytes") << signedFrame(settingsMessage(3, 8));
}

void TestSerialLinkConnect::shouldSkipACandidateWhoseReplyIsTooShort()
{
    QFETCH(QByteArray, reply);
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply),
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(4))});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 4);
    // A successful connect still reports the candidates it skipped on the way.
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    QCOMPARE(failure.kind, Kind::ReplyTooShort);
    QCOMPARE(failure.portName, QStringLiteral("/dev/ttyUSB0"));
    // The text must name the number of bytes received, "0" included; the rest of the wording is
    // left open.
    QVERIFY2(failure.message.contains(QString::number(reply.size())), qPrintable(failure.message));
    QCOMPARE(failure.replyBytes, reply.size());
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

void TestSerialLinkConnect::shouldRefuseAShortReplyWhateverTheSinkMakesOfIt()
{
    // A caller on another thread only collects the messages: the link itself tells a short one.
    const QByteArray shortFrame = signedFrame(settingsMessage(3, 8));
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, shortFrame),
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(4))});
    QList<QByteArray> handedOver;
    // Calls the link directly with a sink that accepts whatever it gets, so the refusal cannot
    // come from the alarm provider.
    QVERIFY(m_link->connectToDevice([&handedOver](const QByteArray &message) { handedOver.append(message); }));
    // The sink receives the short message as well as the good one: being handed a message does not
    // mean that its sender was accepted.
    QCOMPARE(handedOver.size(), 2);
    QCOMPARE(handedOver.first(), shortFrame.left(shortFrame.size() - 8));
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::ReplyTooShort);
    // The count covers the whole reply with its MAC, 16 bytes, although the sink saw only 8.
    QCOMPARE(m_link->lastFailures()[0].replyBytes, shortFrame.size());
}

void TestSerialLinkConnect::shouldSkipACandidateWhoseExchangeFails_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    // -1 keeps the simulator's own code for the behaviour, another value replaces it: CannotOpen
    // gives 13 by itself and 16 in the "busy" row.
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("expectedCode");
    QTest::addColumn<QString>("expectedMessage");
    QTest::newRow("no permission") << Behaviour::CannotOpen << -1 << 13 << QStringLiteral("Permission denied");
    QTest::newRow("busy") << Behaviour::CannotOpen << 16 << 16 << QStringLiteral("Device or resource busy");
    QTest::newRow("failing read") << Behaviour::FailingRead << -1 << 5 << QStringLiteral("Input/output error");
    // The port was in the list but is gone when it is looked up, so this candidate fails before it
    // can be opened.
    QTest::newRow("unplugged after listing")
        << Behaviour::FailingLookup << -1 << 2 << QStringLiteral("No such file or directory");
}

void TestSerialLinkConnect::shouldSkipACandidateWhoseExchangeFails()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(int, errorCode);
    QFETCH(int, expectedCode);
    QFETCH(QString, expectedMessage);
    Port failing = SimulatorControl::zelkPort("/dev/ttyUSB0", behaviour);
    failing.errorCode = errorCode;
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), failing,
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(5))});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    // Whether the lookup, the open or the read failed, the kind is the same; only the code and its
    // text tell them apart.
    QCOMPARE(failure.kind, Kind::LibraryError);
    QCOMPARE(failure.portName, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(failure.code, expectedCode);
    QCOMPARE(failure.message, expectedMessage);
}

void TestSerialLinkConnect::shouldKeepTheSettingsOfARefusedReplyAndThePort()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(20))});
    QVERIFY(connect());

    Port impostor = SimulatorControl::zelkPort("/dev/ttyUSB1", Behaviour::WrongMac);
    impostor.settings = settingsMessage(21);
    // Unplug the connected altimeter by leaving it out: only the impostor is listed.
    SimulatorControl::Scenario onlyImpostor;
    onlyImpostor.ports = {impostor};
    m_simulator.setScenario(onlyImpostor);
    // Created after the first connect, so it counts only what the failed search announces.
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(!connect());
    QCOMPARE(changed.count(), 0);
    // A search that finds nothing leaves the earlier connection as it was, even though its port is
    // no longer listed.
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    // The settings do change: the refused reply's message had already been handed over, so serial
    // number 21 replaces 20 while the link stays on the first altimeter.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 21);
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::WrongMac);
}

void TestSerialLinkConnect::shouldRefuseEverySingleBitFlipOfAFrame()
{
    // A fixed seed gives the same message on each run, so a failure at a given bit can be
    // repeated.
    constexpr quint32 seed = 1256;
    QRandomGenerator random(seed);
    QByteArray message(AlarmProvider::messageSize, '\0');
    for (char &byte : message) {
        byte = static_cast<char>(random.bounded(256));
    }
    const QByteArray frame = signedFrame(message);
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, frame)});
    // The unchanged frame must be accepted first; otherwise the refusals below could have a cause
    // other than the flipped bit.
    QVERIFY(connect());
    m_link->disconnect();

    for (int bit = 0; bit < frame.size() * 8; ++bit) {
        // A named array, because QVERIFY2 is given a pointer into it that has to stay valid.
        const QByteArray where = QStringLiteral("seed %1, bit %2").arg(seed).arg(bit).toUtf8();
        QByteArray flipped = frame;
        // Bit 13, for example, is in byte 1 under the mask 1 << 5. The loop runs over the MAC's
        // bits as well as the message's.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, flipped)});
        QVERIFY2(!connect(), where.constData());
        // The size is tested first, so that the index is reached only when there is an entry. It
        // stays at 1 round after round, since each search starts a new list.
        QVERIFY2(m_link->lastFailures().size() == 1 && m_link->lastFailures()[0].kind == Kind::WrongMac,
                 where.constData());
    }
}

void TestSerialLinkConnect::shouldSearchAnewAndCloseTheReplacedPortWhenConnectedAgain()
{
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(connect());
    // Swapping the old port for the new one is a single change to listeners, with no separate
    // signal for the close.
    QCOMPARE(changed.count(), 1);
    const SimulatorControl::Record record = m_simulator.record();
    QCOMPARE(record.ports.value("/dev/ttyS0").opens, 0);
    // Each Connect probes the altimeter's port, then opens it as a candidate; the second closes the port it
    // replaces.
    const SimulatorControl::PortRecord altimeter = record.ports.value("/dev/ttyUSB0");
    // Two connects with a probe and a candidate each make four opens. Both probes and the replaced
    // port are closed, three in all, which leaves one open.
    QCOMPARE(altimeter.opens, 4);
    QCOMPARE(altimeter.closes, 3);
    QVERIFY(altimeter.open);
    // The library's port and configuration objects must be freed along with the closes: one of
    // each remains, for the port now in use.
    QCOMPARE(record.livePorts, 1);
    QCOMPARE(record.liveConfigs, 1);
}

QTEST_GUILESS_MAIN(TestSerialLinkConnect)
#include "tst_seriallinkconnect.moc"
