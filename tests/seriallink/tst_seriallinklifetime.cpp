/*
 * Follows a simulated altimeter's connection to its end: by disconnect, dispose, destruction of
 * the link, or a handle that dies before an upload. A test plugs ports into the simulator, ends or
 * breaks the connection, then compares two views: what the link reports and signals, and what the
 * simulator recorded at the library's side. Where a test connects first, its signal spy is made
 * after that, so that only the ending is counted. The last test is table-driven and also checks
 * that reopening a port leaves the user's alarm state alone.
 */
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "serialLinkFixture.h"
#include "simulatorControl.h"

#include <QList>
#include <QSignalSpy>
#include <QTest>

using Behaviour = SimulatorControl::Behaviour;
using Port = SimulatorControl::Port;
using OutcomeKind = UploadOutcome::Kind;

// Qt Test runs each private slot as a test, except a _data slot, which fills the rows for the slot
// it is named after. A column's name and type must match the QFETCH that reads it.
class TestSerialLinkLifetime : public SerialLinkFixture
{
    Q_OBJECT

private slots:
    void shouldCloseAndNotifyOnDisconnect();
    void shouldNotifyOnDisconnectWhileDisconnected();
    void shouldDropListenersOnDispose();
    void shouldCloseThePortWhenDestroyed();
    void shouldReachTheSameAltimeterAgainAfterItsHandleDied_data();
    void shouldReachTheSameAltimeterAgainAfterItsHandleDied();
};

void TestSerialLinkLifetime::shouldCloseAndNotifyOnDisconnect()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->disconnect();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_link->isConnected());
    QVERIFY(m_link->connectedPortName().isEmpty());
    // The link could forget its port and still leave the handle open, so the simulator is asked
    // too.
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    QCOMPARE(record.livePorts, 0);
}

void TestSerialLinkLifetime::shouldNotifyOnDisconnectWhileDisconnected()
{
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->disconnect();
    QCOMPARE(changed.count(), 1);
    // The signal comes even without a connection, but with no handle to close the library must not
    // be called.
    QVERIFY(m_simulator.record().calls.filter(QLatin1String("sp_close")).isEmpty());
}

void TestSerialLinkLifetime::shouldDropListenersOnDispose()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->dispose();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
    // The link can still connect after dispose. The count staying at 1 shows that the spy was cut
    // off after the signal from dispose itself.
    QVERIFY(connect());
    QCOMPARE(changed.count(), 1);
}

void TestSerialLinkLifetime::shouldCloseThePortWhenDestroyed()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    // The spy keeps its own list of signals, so its count can be read after the sender is gone.
    // From here on m_link is null.
    m_link.reset();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

void TestSerialLinkLifetime::shouldReachTheSameAltimeterAgainAfterItsHandleDied_data()
{
    QTest::addColumn<QList<Port>>("comeBack"); // the ports after the cable was pulled; empty: the same port again
    QTest::addColumn<OutcomeKind>("kind");
    QTest::addColumn<QString>("reachedOn"); // empty: nothing was uploaded
    QTest::addColumn<qint64>("otherSerial");
    // The argument ends up as the serial number: the test connects to 7, so 7 under another name
    // is the same altimeter and 8 is a stranger.
    Port sameAltimeterElsewhere = SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(7));
    Port otherAltimeter = SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(8));
    Port silent = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::NoReply);
    // An empty list stands for plugging the same port in again, so it cannot also stand for a
    // machine without ports.
    QTest::newRow("same name") << QList<Port>{} << OutcomeKind::Confirmed << QStringLiteral("/dev/ttyUSB0")
                               << qint64(0);
    QTest::newRow("another name") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), sameAltimeterElsewhere}
                                  << OutcomeKind::Confirmed << QStringLiteral("/dev/ttyUSB1") << qint64(0);
    QTest::newRow("another altimeter") << QList<Port>{otherAltimeter} << OutcomeKind::OtherAltimeter << QString()
                                       << qint64(8);
    QTest::newRow("not answering") << QList<Port>{silent} << OutcomeKind::NotAnswering << QString() << qint64(0);
    // The serial number alone proves nothing: only a right MAC says that the answer is the altimeter's.
    Port impostor = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::WrongMac);
    // With the right serial number but a wrong MAC the outcome is NotAnswering, not
    // OtherAltimeter, and no other serial number is reported.
    impostor.settings = settingsMessage(7);
    QTest::newRow("same serial number, wrong MAC")
        << QList<Port>{impostor} << OutcomeKind::NotAnswering << QString() << qint64(0);
    // An ordinary port fills the list here, because an empty one would bring the altimeter back.
    QTest::newRow("still gone") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0")} << OutcomeKind::Unplugged
                                << QString() << qint64(0);
}

// A pulled cable kills the handle even when the altimeter comes back at once under the same name: the link closes it,
// and the next command opens the port again, reads whose altimeter it is and only then sends.
void TestSerialLinkLifetime::shouldReachTheSameAltimeterAgainAfterItsHandleDied()
{
    QFETCH(QList<Port>, comeBack);
    QFETCH(OutcomeKind, kind);
    QFETCH(QString, reachedOn);
    QFETCH(qint64, otherSerial);
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(7))});
    QVERIFY(connect());
    // Makes the frame differ from the stored settings, so that the check on the simulator cannot
    // pass on old content.
    m_alarms->toggleClimbBeeps();
    const QByteArray frame = m_alarms->createMessageFromSettings();
    const std::optional<QByteArray> received = m_alarms->receivedMessage();
    QSignalSpy alarmsChanged(m_alarms.get(), &AlarmProvider::changed);
    m_simulator.unplug("/dev/ttyUSB0");
    if (comeBack.isEmpty()) {
        m_simulator.plugIn("/dev/ttyUSB0");
    } else {
        setPorts(comeBack);
    }
    // Drops what Connect wrote, including its own settings request, so that the record starts with
    // the upload.
    m_simulator.clearRecord();

    ConsoleCapture console;
    const UploadOutcome outcome = m_link->uploadAlarms(frame);

    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.otherSerialNumber, otherSerial);
    const SimulatorControl::Record record = m_simulator.record();
    if (reachedOn.isEmpty()) {
        QCOMPARE(console.text(), QString());
        for (const auto &port : record.ports) {
            // A port may have been asked for its settings with "1" to learn whose it is; "3"
            // starts an upload and must not have gone out.
            QVERIFY(!port.written.contains('3'));
            QVERIFY(!port.open);
        }
        QVERIFY(!m_link->isConnected());
    } else {
        QCOMPARE(m_link->connectedPortName(), reachedOn);
        // Set up, asked for its settings, then sent the upload.
        QVERIFY(record.ports.value(reachedOn).written.startsWith(QByteArray("1") + QByteArray("3") + frame));
        // The altimeter keeps only the front part of the frame as its settings; the bytes behind
        // it are not stored.
        QCOMPARE(m_simulator.settings(reachedOn), frame.left(AlarmProvider::messageSize));
    }
    // What the reopened port answered decides nothing on screen.
    QCOMPARE(alarmsChanged.count(), 0);
    QCOMPARE(m_alarms->receivedMessage(), received);
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
    // This holds for the failed rows too: losing the port does not make the link forget which
    // altimeter it belongs to.
    QVERIFY(m_link->knowsAltimeter());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSerialLinkLifetime)
#include "tst_seriallinklifetime.moc"
