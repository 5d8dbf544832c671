#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "serialLinkFixture.h"
#include "simulatorControl.h"

#include <QList>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <libserialport.h>
#include <thread>

using Behaviour = SimulatorControl::Behaviour;
using Port = SimulatorControl::Port;
using Field = SettingsDifference::Field;
using OutcomeKind = UploadOutcome::Kind;

Q_DECLARE_METATYPE(SettingsDifference)

class TestSerialLinkUpload : public SerialLinkFixture
{
    Q_OBJECT

private slots:
    void shouldUploadTheFrameAfterItsCommand();
    void shouldShowUploadedSettingsAtTheNextConnect();
    void shouldReadBackAndCompareWhatItUploaded_data();
    void shouldReadBackAndCompareWhatItUploaded();
    void shouldConfirmEveryUploadInARowToASlowlyStoringAltimeter();
    void shouldReadOnlyItsOwnAnswerAfterOneCameLate_data();
    void shouldReadOnlyItsOwnAnswerAfterOneCameLate();
    void shouldEndTheReadBackAtOnceWhenCancelled();
    void shouldEndAnUploadWhoseFrameNeverLeavesThePortAsNotConfirmed();
};

void TestSerialLinkUpload::shouldUploadTheFrameAfterItsCommand()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    m_alarms->toggleClimbBeeps();
    const QByteArray frame = m_alarms->createMessageFromSettings();
    QCOMPARE(frame.size(), 157);
    m_simulator.clearRecord();

    ConsoleCapture console;
    QCOMPARE(m_link->uploadAlarms(frame).kind, OutcomeKind::Confirmed);

    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 157\n"));
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    // The command and the frame as before, then the settings request of the read-back, not set up again.
    QCOMPARE(port.written, QByteArray("3") + frame + QByteArray("1"));
    QCOMPARE(port.writes, (QList<int>{1, 157, 1}));
    QCOMPARE(m_simulator.record().calls.filter(QLatin1String("sp_blocking_write")).size(), 2);
    QCOMPARE(port.reads.size(), 1);
    // One whole frame, waited for in short slices, so that a cancel ends the wait at once.
    QCOMPARE(port.reads[0].count, 157);
    QCOMPARE(port.reads[0].timeoutMs, 100);
    QCOMPARE(port.reads[0].result, 157);
    // Every request on an emptied input, and the read-back's only once the frame has left the port: the first look
    // finds it still on the line, the second finds the line empty.
    const QStringList calls =
        m_simulator.record().calls.filter(QRegularExpression("^sp_(flush|drain|output_waiting|.*write)"));
    QCOMPARE(calls, (QStringList{"sp_flush /dev/ttyUSB0 1", "sp_blocking_write /dev/ttyUSB0 1",
                                 "sp_blocking_write /dev/ttyUSB0 157", "sp_output_waiting /dev/ttyUSB0",
                                 "sp_output_waiting /dev/ttyUSB0", "sp_flush /dev/ttyUSB0 1",
                                 "sp_nonblocking_write /dev/ttyUSB0 1"}));
    // Set up again before writing, and still binary safe.
    QCOMPARE(port.configs.size(), 2);
    QCOMPARE(port.configs[1].xonXoff, int(SP_XONXOFF_DISABLED));
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));
}

void TestSerialLinkUpload::shouldShowUploadedSettingsAtTheNextConnect()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(30))});
    QVERIFY(connect());
    m_alarms->addAlarm(makeAlarm(800, 2, 200, 2500));
    const QByteArray frame = m_alarms->createMessageFromSettings();
    QByteArray forged = frame;
    forged[156] = char(forged[156] ^ 0x01);
    {
        ConsoleCapture console;
        m_link->uploadAlarms(forged);
    }
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), settingsMessage(30));
    {
        ConsoleCapture console;
        m_link->uploadAlarms(frame);
    }
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));

    AlarmProvider fresh(key());
    QVERIFY(m_link->connectToDevice(fresh));
    QCOMPARE(fresh.alarms()->size(), 2);
    QCOMPARE(*fresh.alarms()->at(1), Alarm({800, 2, 200, true, 2500}));
}

void TestSerialLinkUpload::shouldReadBackAndCompareWhatItUploaded_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QByteArray>("keyAfterConnect"); // the altimeter's key from the upload on; empty: unchanged
    QTest::addColumn<OutcomeKind>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("wrongMac");
    QTest::addColumn<QList<SettingsDifference>>("differences");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("storageMs"); // how long the altimeter stores an upload before it reads again
    QTest::addColumn<int>("requests");  // settings requests of the read-back
    QTest::addColumn<bool>("portGone"); // the port left the listing: its cable was pulled

    // The upload turns climb beeps on and adds a second alarm.
    const QList<SettingsDifference> changed{{Field::ClimbBeeps, -1}, {Field::Alarm, 1}};
    const QList<SettingsDifference> none;
    QTest::newRow("kept") << Behaviour::Altimeter << QByteArray() << OutcomeKind::Confirmed << 0 << false << none
                          << true << 0 << 1 << false;
    QTest::newRow("old settings kept") << Behaviour::KeepsOldSettings << QByteArray() << OutcomeKind::NotKept << 0
                                       << false << changed << false << 0 << 1 << false;
    QTest::newRow("another key") << Behaviour::Altimeter << QByteArray("00112233445566778899aabbccddeeff")
                                 << OutcomeKind::NotKept << 0 << true << changed << false << 0 << 1 << false;
    // Asked once more in case the request was lost, then given up within the time limit.
    QTest::newRow("silent after the upload") << Behaviour::SilentAfterUpload << QByteArray() << OutcomeKind::Unconfirmed
                                             << 0 << false << none << true << 0 << 2 << false;
    QTest::newRow("writes fail") << Behaviour::FailingWrite << QByteArray() << OutcomeKind::Failed << 5 << false << none
                                 << false << 0 << 0 << false;
    // The dead handle fails as the port is set up; no port answers as the altimeter, so nothing is written.
    QTest::newRow("unplugged after Connect")
        << Behaviour::UnpluggedAfterConnect << QByteArray() << OutcomeKind::Unplugged << 0 << false << none << false
        << 0 << 0 << false;
    // An EEPROM takes about 3 ms a byte: the request waits in the altimeter's UART until the frame is stored.
    QTest::newRow("kept, stored slowly") << Behaviour::Altimeter << QByteArray() << OutcomeKind::Confirmed << 0 << false
                                         << none << true << 500 << 1 << false;
    QTest::newRow("old settings kept, stored slowly")
        << Behaviour::KeepsOldSettings << QByteArray() << OutcomeKind::NotKept << 0 << false << changed << false << 500
        << 1 << false;
    // Storing outlasts the first wait: the request is asked again, and the first answer to come is the one read.
    QTest::newRow("kept, stored very slowly") << Behaviour::Altimeter << QByteArray() << OutcomeKind::Confirmed << 0
                                              << false << none << true << 1500 << 2 << false;
    QTest::newRow("old settings kept, stored very slowly")
        << Behaviour::KeepsOldSettings << QByteArray() << OutcomeKind::NotKept << 0 << false << changed << false << 1500
        << 2 << false;
}

void TestSerialLinkUpload::shouldReadBackAndCompareWhatItUploaded()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QByteArray, keyAfterConnect);
    QFETCH(OutcomeKind, kind);
    QFETCH(int, code);
    QFETCH(bool, wrongMac);
    QFETCH(QList<SettingsDifference>, differences);
    QFETCH(bool, stored);
    QFETCH(int, storageMs);
    QFETCH(int, requests);
    QFETCH(bool, portGone);
    Port altimeter = SimulatorControl::zelkPort("/dev/ttyUSB0", behaviour);
    altimeter.settings = settingsMessage(7);
    altimeter.storageMs = storageMs;
    setPorts({altimeter});
    QVERIFY(connect());
    m_alarms->toggleClimbBeeps();
    m_alarms->addAlarm(makeAlarm(800, 2, 200, 2500));
    const QByteArray frame = m_alarms->createMessageFromSettings();
    const SharedAlarmList list = m_alarms->alarms();
    const QByteArray received = m_alarms->receivedMessage().value();
    m_simulator.clearRecord();
    const auto restoreKey = qScopeGuard([] { qunsetenv(DeviceKey::environmentVariable); });
    if (!keyAfterConnect.isEmpty()) {
        qputenv(DeviceKey::environmentVariable, keyAfterConnect);
    }
    QSignalSpy alarmsChanged(m_alarms.get(), &AlarmProvider::changed);

    ConsoleCapture console;
    const UploadOutcome outcome = m_link->uploadAlarms(frame);

    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.wrongMac, wrongMac);
    QCOMPARE(outcome.differences, differences);
    QCOMPARE(outcome.portGone, portGone);
    QCOMPARE(outcome.sent.has_value(), kind == OutcomeKind::NotKept);
    if (kind == OutcomeKind::NotKept) {
        QCOMPARE(outcome.sent->alarms->size(), 2);
        QCOMPARE(outcome.held->alarms->size(), 1);
    }
    const bool written = kind != OutcomeKind::Failed && kind != OutcomeKind::Unplugged;
    QCOMPARE(console.text(), written ? QStringLiteral("bytes written: 1\nbytes written: 157\n") : QString());
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    QCOMPARE(port.written, written ? QByteArray("3") + frame + QByteArray(requests, '1') : QByteArray());
    // Each request is waited for at most a second, in slices short enough for a cancel.
    int waited = 0;
    for (const auto &read : port.reads) {
        QVERIFY(read.timeoutMs <= 100);
        waited += read.timeoutMs;
    }
    QVERIFY2(waited <= requests * 1000, qPrintable(QString::number(waited)));
    QCOMPARE(port.reads.isEmpty(), requests == 0);
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0") == frame.left(149), stored);
    // The read-back is decoded on its own: the alarm state keeps the user's list, order and message.
    QCOMPARE(alarmsChanged.count(), 0);
    QCOMPARE(m_alarms->alarms(), list);
    QCOMPARE(m_alarms->deviceSettings()->alarms, list);
    QCOMPARE(m_alarms->receivedMessage().value(), received);
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
}

void TestSerialLinkUpload::shouldConfirmEveryUploadInARowToASlowlyStoringAltimeter()
{
    Port altimeter = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::SlowStorage);
    altimeter.settings = settingsMessage(7);
    setPorts({altimeter});
    QVERIFY(connect());
    for (int upload = 1; upload <= 3; ++upload) {
        m_alarms->toggleClimbBeeps();
        const QByteArray frame = m_alarms->createMessageFromSettings();
        ConsoleCapture console;
        const UploadOutcome outcome = m_link->uploadAlarms(frame);
        QVERIFY2(outcome.kind == OutcomeKind::Confirmed, qPrintable(QStringLiteral("upload %1").arg(upload)));
        QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));
    }
}

void TestSerialLinkUpload::shouldReadOnlyItsOwnAnswerAfterOneCameLate_data()
{
    QTest::addColumn<bool>("connectFirst"); // what comes after the late answer: a new Connect, or an upload
    QTest::newRow("then Upload") << false;
    QTest::newRow("then Connect") << true;
}

void TestSerialLinkUpload::shouldReadOnlyItsOwnAnswerAfterOneCameLate()
{
    QFETCH(bool, connectFirst);
    // The answers to the first upload's read-back come long after it stopped waiting for them.
    Port altimeter = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::LateAnswer);
    altimeter.settings = settingsMessage(7);
    altimeter.lateAnswerMs = 2500;
    setPorts({altimeter});
    QVERIFY(connect());
    m_alarms->toggleClimbBeeps();
    const QByteArray first = m_alarms->createMessageFromSettings();
    ConsoleCapture console;
    QCOMPARE(m_link->uploadAlarms(first).kind, OutcomeKind::Unconfirmed);
    // Both answers, holding the first upload's settings, now wait in the port's input.
    m_simulator.passTime(3000);

    if (connectFirst) {
        AlarmProvider fresh(key());
        QVERIFY(m_link->connectToDevice(fresh));
        QVERIFY(m_link->lastFailures().isEmpty());
        QCOMPARE(fresh.receivedMessage().value(), first.left(149));
    }
    m_alarms->toggleClimbBeeps();
    const QByteArray second = m_alarms->createMessageFromSettings();
    QCOMPARE(m_link->uploadAlarms(second).kind, OutcomeKind::Confirmed);
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), second.left(149));
}

// The read-back waits up to two seconds for an altimeter that stores slowly; a cancel must not wait them out.
void TestSerialLinkUpload::shouldEndTheReadBackAtOnceWhenCancelled()
{
    Port held = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::StallsReads);
    held.settings = settingsMessage(7);
    setPorts({held});
    QVERIFY(connect());
    const QByteArray frame = m_alarms->createMessageFromSettings();
    m_simulator.clearRecord();
    UploadOutcome outcome;
    ConsoleCapture console;
    std::thread command([&]() { outcome = m_link->uploadAlarms(frame); });
    QTest::qWait(300);
    m_link->requestCancel();
    command.join();

    QCOMPARE(outcome.kind, OutcomeKind::Cancelled);
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    QVERIFY(!port.open);
    // Stopped during the first request's wait: the second request of the read-back was never made.
    QCOMPARE(port.written, QByteArray("3") + frame + QByteArray("1"));
    int waited = 0;
    for (const auto &read : port.reads) {
        waited += read.timeoutMs;
    }
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
}

// Waiting for the frame to leave has no time limit of its own in the library: a port that stopped sending would hold
// the read-back for ever, and with it every exchange after it.
void TestSerialLinkUpload::shouldEndAnUploadWhoseFrameNeverLeavesThePortAsNotConfirmed()
{
    Port stuck = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::NeverDrains);
    stuck.settings = settingsMessage(7);
    setPorts({stuck});
    QVERIFY(connect());
    const QByteArray frame = m_alarms->createMessageFromSettings();
    m_simulator.clearRecord();
    ConsoleCapture console;

    const UploadOutcome outcome = m_link->uploadAlarms(frame);

    QCOMPARE(outcome.kind, OutcomeKind::Unconfirmed);
    QVERIFY2(outcome.message.contains(QLatin1String("had not left the port")), qPrintable(outcome.message));
    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 157\n"));
    const SimulatorControl::Record record = m_simulator.record();
    // No settings request behind output that never leaves, and nothing waits without a limit.
    QCOMPARE(record.ports.value("/dev/ttyUSB0").written, QByteArray("3") + frame);
    QCOMPARE(record.calls.filter(QStringLiteral("sp_drain")), QStringList());
    QVERIFY(m_link->isConnected());
}

QTEST_GUILESS_MAIN(TestSerialLinkUpload)
#include "tst_seriallinkupload.moc"
