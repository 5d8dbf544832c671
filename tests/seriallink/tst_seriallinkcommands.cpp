/*
 * Checks how the serial link sends its two commands, the alarm upload and the test tone, to a
 * simulated altimeter. A test lists ports in the simulator, connects as a rule, runs a command and
 * then compares the returned outcome, the console lines and the simulator's record of library
 * calls. Both commands write one command byte first, "3" for an upload and "2" for a test, and
 * their data second. The cases cover a full send, no connection, a cancelled stall, a library
 * error and a write that takes too little.
 */
#include "core/providers/serialPortProvider.h"
#include "serialLinkFixture.h"
#include "simulatorControl.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <thread>

using Behaviour = SimulatorControl::Behaviour;
using Port = SimulatorControl::Port;
using OutcomeKind = UploadOutcome::Kind;

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two names must stay in step.
class TestSerialLinkCommands : public SerialLinkFixture
{
    Q_OBJECT

private slots:
    void shouldSendTheTestCommandWithLowBitsOnly_data();
    void shouldSendTheTestCommandWithLowBitsOnly();
    void shouldDoNothingWithoutAConnectedPort();
    void shouldStopAStalledCommandWhenCancelled_data();
    void shouldStopAStalledCommandWhenCancelled();
    void shouldReportALibraryErrorDuringACommandWithoutAHalfLine();
    void shouldEndACommandAtAWriteThatTookLessThanGiven_data();
    void shouldEndACommandAtAWriteThatTookLessThanGiven();
};

void TestSerialLinkCommands::shouldSendTheTestCommandWithLowBitsOnly_data()
{
    // The arguments are 64-bit but travel in four bytes: one for the tone, two for the duration
    // with the high byte first, one for the volume.
    QTest::addColumn<qint64>("tone");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("report");
    QTest::newRow("ordinary") << qint64(3) << qint64(1500) << qint64(128) << QByteArray::fromHex("0305dc80")
                              << QStringLiteral("altimeter: test tone 3, 1500 ms, volume 128\n");
    // Only the low bits survive: 257 is 0x101 and leaves 01, 70000 is 0x11170 and leaves 1170
    // (4464), 300 is 0x12c and leaves 2c (44).
    QTest::newRow("too wide") << qint64(257) << qint64(70000) << qint64(300) << QByteArray::fromHex("0111702c")
                              << QStringLiteral("altimeter: test tone 1, 4464 ms, volume 44\n");
    // The size is given explicitly because four zero bytes cannot come from a plain string
    // literal, which would end at the first of them.
    QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(0) << QByteArray(4, '\0')
                          << QStringLiteral("altimeter: test tone 0, 0 ms, volume 0\n");
}

void TestSerialLinkCommands::shouldSendTheTestCommandWithLowBitsOnly()
{
    QFETCH(qint64, tone);
    QFETCH(qint64, duration);
    QFETCH(qint64, volume);
    QFETCH(QByteArray, expected);
    QFETCH(QString, report);
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    // Connecting writes a request byte of its own; without this the written bytes below would not
    // start at the command.
    m_simulator.clearRecord();

    // Two streams are checked apart: the altimeter's report of what it decoded goes to standard
    // error, the link's own progress lines to the console.
    StandardErrorCapture altimeter;
    ConsoleCapture console;
    QCOMPARE(m_link->testAlarm(tone, duration, volume).kind, OutcomeKind::Sent);

    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 4\n"));
    QCOMPARE(altimeter.text(), report);
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    QCOMPARE(port.written, QByteArray("2") + expected);
    QCOMPARE(port.writes, (QList<int>{1, 4}));
    // The flush has to come before the command byte, and the command byte and its arguments go out
    // as two separate waiting writes.
    QCOMPARE(m_simulator.record().calls.filter(QRegularExpression("^sp_(flush|.*write)")),
             (QStringList{"sp_flush /dev/ttyUSB0 1", "sp_blocking_write /dev/ttyUSB0 1",
                          "sp_blocking_write /dev/ttyUSB0 4"}));
    QCOMPARE(port.configs.size(), 2);
}

void TestSerialLinkCommands::shouldDoNothingWithoutAConnectedPort()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    ConsoleCapture console;
    // The altimeter is listed but connect() was not called. A command does not search for it by
    // itself: it returns before making a library call, as the empty record below shows.
    QCOMPARE(m_link->uploadAlarms(QByteArray(157, '\x01')).kind, OutcomeKind::NotConnected);
    QCOMPARE(m_link->testAlarm(3, 1500, 128).kind, OutcomeKind::NotConnected);
    QCOMPARE(console.text(), QString());
    QVERIFY(m_simulator.record().calls.isEmpty());
}

void TestSerialLinkCommands::shouldStopAStalledCommandWhenCancelled_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("test") << false;
}

// An altimeter that stopped reading holds a waiting write for ever; a cancel from another thread ends it.
void TestSerialLinkCommands::shouldStopAStalledCommandWhenCancelled()
{
    QFETCH(bool, upload);
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::StallsWrites)});
    QVERIFY(connect());
    const QByteArray frame = m_alarms->createMessageFromSettings();
    UploadOutcome outcome;
    ConsoleCapture console;
    // The thread writes outcome through a reference, so it may be read only after join().
    std::thread command([&]() { outcome = upload ? m_link->uploadAlarms(frame) : m_link->testAlarm(3, 1500, 128); });
    // Gives the command time to get stuck in its first write, so that the cancel meets a write in
    // progress.
    QTest::qWait(300);
    m_link->requestCancel();
    // No check may stand between starting the thread and this line: a failing QVERIFY or QCOMPARE
    // returns from the test, and destroying a thread that was not joined ends the whole program.
    command.join();

    QCOMPARE(outcome.kind, OutcomeKind::Cancelled);
    QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
    // Not even the command byte was taken, and no line claims it was.
    QCOMPARE(console.text(), QString());
    // A cancelled command gives its port up: the link counts as disconnected and no descriptor
    // stays open.
    QVERIFY(!m_link->isConnected());
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    QCOMPARE(record.openDescriptors, 0);

    // The next command starts afresh: it opens the port again and asks whose altimeter it is; this one no longer
    // answers, so nothing is written and nothing is cancelled.
    m_link->clearCancel();
    // The link still remembers the altimeter although its port is closed. That is why the next
    // command tries it and ends as NotAnswering, not as NotConnected like a link that has never
    // connected.
    QVERIFY(m_link->knowsAltimeter());
    QCOMPARE(m_link->testAlarm(3, 1500, 128).kind, OutcomeKind::NotAnswering);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

void TestSerialLinkCommands::shouldReportALibraryErrorDuringACommandWithoutAHalfLine()
{
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::FailingWrite)});
    QVERIFY(connect());
    ConsoleCapture console;
    // Both commands run, upload first, before the loop body checks either outcome. The second
    // therefore starts after the first has lost its port, and must report the same error.
    for (const UploadOutcome &outcome :
         {m_link->uploadAlarms(QByteArray(157, '\x01')), m_link->testAlarm(3, 1500, 128)}) {
        QCOMPARE(outcome.kind, OutcomeKind::Failed);
        QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(outcome.code, 5);
        QCOMPARE(outcome.message, QStringLiteral("Input/output error"));
    }
    // The failing write is the first one: not even "bytes written: " reached the console.
    QCOMPARE(console.text(), QString());
    // EIO tells a handle that died with its device: closed, to be opened afresh by the next command.
    QVERIFY(!m_link->isConnected());
    QVERIFY(m_link->knowsAltimeter());
}

void TestSerialLinkCommands::shouldEndACommandAtAWriteThatTookLessThanGiven_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("writeLimit");   // bytes each waiting write takes; -1: all
    QTest::addColumn<int>("failingWrite"); // the waiting write that fails with error code 0; 0: none
    QTest::addColumn<QString>("console");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("message");

    // The first placeholder is the count the write returned, the second the count it was given, so
    // a refused frame reads "wrote -2 of 157 bytes".
    const QString failed = QStringLiteral("Writing to the port failed: wrote %1 of %2 bytes.");
    // The library's negative result with error code 0 stands as the count; the frame must not follow.
    QTest::newRow("upload, command byte negative") << true << -1 << 1 << "bytes written: -2\n"
                                                   << QByteArray() << failed.arg(-2).arg(1);
    // The second write is the frame: the command byte has already arrived when it fails, so the
    // altimeter holds just "3".
    QTest::newRow("upload, frame negative") << true << -1 << 2 << "bytes written: 1\nbytes written: -2\n"
                                            << QByteArray("3") << failed.arg(-2).arg(157);
    QTest::newRow("upload, command byte not taken") << true << 0 << 0 << "bytes written: 0\n"
                                                    << QByteArray() << failed.arg(0).arg(1);
    // No read-back after a frame cut short: the altimeter may take the request byte as part of the frame.
    QTest::newRow("upload, frame cut short") << true << 1 << 0 << "bytes written: 1\nbytes written: 1\n"
                                             << QByteArray("3\x01") << failed.arg(1).arg(157);
    QTest::newRow("test, command byte negative") << false << -1 << 1 << "bytes written: -2\n"
                                                 << QByteArray() << failed.arg(-2).arg(1);
    QTest::newRow("test, arguments negative") << false << -1 << 2 << "bytes written: 1\nbytes written: -2\n"
                                              << QByteArray("2") << failed.arg(-2).arg(4);
    // With a limit of one byte the command byte still passes whole, while only 03, the tone, gets
    // through of the arguments 03 05 dc 80.
    QTest::newRow("test, arguments cut short") << false << 1 << 0 << "bytes written: 1\nbytes written: 1\n"
                                               << QByteArray("2\x03") << failed.arg(1).arg(4);
}

void TestSerialLinkCommands::shouldEndACommandAtAWriteThatTookLessThanGiven()
{
    QFETCH(bool, upload);
    QFETCH(int, writeLimit);
    QFETCH(int, failingWrite);
    QFETCH(QString, console);
    QFETCH(QByteArray, written);
    QFETCH(QString, message);
    Port port = SimulatorControl::altimeter("/dev/ttyUSB0");
    port.blockingWriteLimit = writeLimit;
    setPorts({port});
    QVERIFY(connect());
    m_simulator.clearRecord();
    // Set up after connecting, so that write 1 is the command byte and write 2 what follows it.
    // Rows with 0 rely on the write limit alone.
    if (failingWrite > 0) {
        m_simulator.failCall(QStringLiteral("sp_blocking_write"), failingWrite, 0);
    }

    ConsoleCapture output;
    const UploadOutcome outcome =
        upload ? m_link->uploadAlarms(QByteArray(157, '\x01')) : m_link->testAlarm(3, 1500, 128);

    QCOMPARE(outcome.kind, OutcomeKind::Failed);
    QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.code, 0);
    QCOMPARE(output.text(), console);
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").written, written);
    // Unlike after an input/output error, a short count with code 0 leaves the port open and the
    // link connected.
    QVERIFY(m_link->isConnected());
}

QTEST_GUILESS_MAIN(TestSerialLinkCommands)
#include "tst_seriallinkcommands.moc"
