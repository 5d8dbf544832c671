/*
 * Exercises the serial link end to end: each test describes a set of ports to a simulated
 * libserialport, drives the link through connect, upload, test and disconnect, and then checks
 * both what the link returned and what the simulator recorded. Control goes from the test through
 * the link into the simulated library; the evidence comes back as outcomes, change signals,
 * console text and a log of library calls with the bytes written and read on each port. The
 * environment variable that names the library is shared by the whole process, so it has to point
 * at the simulator before the first library call and again after any test that moves it. Tests
 * that look at one command only clear the record after connecting, because connecting leaves
 * opens, settings and reads of its own in it. Calls that block until cancelled run on a second
 * thread that is joined before its result is read.
 */
#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "core/siphash.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <libserialport.h>

#include <unistd.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

using Behaviour = SimulatorControl::Behaviour;
using Kind = ConnectFailure::Kind;
using Port = SimulatorControl::Port;
using Field = SettingsDifference::Field;
using OutcomeKind = UploadOutcome::Kind;

// The test tables keep their cells as QVariant, and a column of QList<SettingsDifference> needs
// its element type known to Qt's meta-type system. The macro specialises a template, so it has to
// stay outside the unnamed namespace and the functions, ahead of the first use.
Q_DECLARE_METATYPE(SettingsDifference)

namespace {

// What the link prints while it lives.
class ConsoleCapture
{
public:
    // Swaps the buffer behind std::cout and keeps the old one, which rdbuf() returns. This relies
    // on m_buffer being declared before m_previous: members are built in that order, and the
    // initialiser of m_previous already uses the finished stream.
    ConsoleCapture() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    // Runs before m_buffer is destroyed, so std::cout is not left pointing at a dead buffer. When
    // captures overlap they have to end in the reverse order of their start, as nested scopes do,
    // or an older buffer would be put back too early.
    ~ConsoleCapture() { std::cout.rdbuf(m_previous); }
    // A copy would put the old buffer back a second time, at a moment that has nothing to do with
    // the redirection.
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    // Returns all text since construction and clears nothing, so it can be called while the
    // capture is still running and gives the earlier text again the next time.
    [[nodiscard]] QString text() const { return QString::fromStdString(m_buffer.str()); }

private:
    std::ostringstream m_buffer;
    std::streambuf *m_previous;
};

// What the simulated altimeter reports on standard error meanwhile.
class StandardErrorCapture
{
public:
    // Redirects the descriptor and not a stream object, so that anything in this process that
    // writes to standard error is caught, code in a loaded library included. If the temporary file
    // cannot be opened, nothing is redirected and m_saved stays -1.
    StandardErrorCapture()
    {
        if (m_file.open()) {
            // Text buffered before the capture has to go to the real standard error first; flushed
            // later, it would land in the file.
            std::fflush(stderr);
            // dup() keeps the original target reachable under a second number, because the dup2()
            // that follows closes what STDERR_FILENO stood for.
            m_saved = dup(STDERR_FILENO);
            dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    // Ends the capture as well as reading it: anything written to standard error after this call
    // goes to the original target again and is not collected.
    [[nodiscard]] QString text()
    {
        restore();
        // The descriptor made by dup2() shares its file position with the temporary file's handle,
        // so after the redirected writes the position stands at the end of the text. Without going
        // back to 0 nothing would be read.
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    // May run twice, once from text() and once from the destructor. The first run does the work
    // and the second finds m_saved at -1.
    void restore()
    {
        if (m_saved >= 0) {
            // Pushes out what stdio still holds while the descriptor leads to the file. After the
            // dup2() below it would go to the real standard error and be absent from the captured
            // text.
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            // Marks the work as done. The number just closed can be given to another file at once,
            // and a second restore would then copy that file onto standard error.
            m_saved = -1;
        }
    }

    QTemporaryFile m_file;
    // -1 means that there is nothing to put back, either because the redirection was not made or
    // because it has been undone.
    int m_saved = -1;
};

// One source for the key, used to sign frames here and to build the fresh AlarmProvider objects
// below, so that both sides of a MAC check agree.
QByteArray key()
{
    return DeviceKey::fromEnvironment();
}

// Builds a frame the way the altimeter sends it: the message followed by the 8 bytes of its
// SipHash tag. A message of 149 bytes gives a frame of 157.
QByteArray signedFrame(const QByteArray &message)
{
    return message + SipHash_2_4::tagToBytes(SipHash_2_4().hash(key(), message));
}

// A settings message told apart by its serial number, with one alarm.
// Cut short or followed by zeros to the given length.
QByteArray settingsMessage(int serialNumber, int length = AlarmProvider::messageSize)
{
    TestMessage::Header header;
    // The serial number lies in the first two bytes, high byte first, so it survives even the cut
    // to 8 or 9 bytes that some rows below make.
    header.serialNumber = serialNumber;
    header.firmwareId = QByteArray::fromHex("01020304");
    header.jumpCount = 42;
    const QByteArray message = TestMessage::settingsMessage(header, {TestMessage::Slot{1000, 3, 128, 1500}});
    // left() shortens and the second part lengthens; at most one of them has an effect. For a
    // message of 149 bytes, a length of 152 appends 3 zeros, while a length of 9 keeps 9 bytes and
    // asks for max(0, 9 - 149) = 0 zeros.
    return message.left(length) + QByteArray(std::max(0, length - int(message.size())), '\0');
}

} // namespace

// The link, the alarm state and the simulator come from the fixture as m_link, m_alarms and
// m_simulator. Qt Test runs init() and cleanup() around every data row, not only around every
// function, so rows do not build on one another.
class TestSerialLink : public LinkFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so that the fixture already finds the simulator when it
    // makes library calls.
    void initTestCase();
    void init();
    void cleanup();

    void shouldConnectToTheAltimeterOfTheDefaultScenario();
    void shouldConnectToTheUntouchedDefaultScenarioInRealTime();
    void shouldReachTheSameAltimeterAgainAfterItsHandleDied_data();
    void shouldReachTheSameAltimeterAgainAfterItsHandleDied();
    void shouldEndTheReadBackAtOnceWhenCancelled();
    void shouldEndAnUploadWhoseFrameNeverLeavesThePortAsNotConfirmed();
    void shouldProbeOnlyTheFirstAltimeterPort_data();
    void shouldProbeOnlyTheFirstAltimeterPort();
    void shouldSetUpThePortBinarySafeBeforeAsking();
    void shouldGiveFalseWithoutPortsAndOpenNothing();
    void shouldTakeOnlyTheExactManufacturerAsCandidate_data();
    void shouldTakeOnlyTheExactManufacturerAsCandidate();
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
    void shouldProbeAPortThatCannotBeOpenedWithoutFailing();
    void shouldGiveFalseWithTheCauseWhenListingFails_data();
    void shouldGiveFalseWithTheCauseWhenListingFails();
    void shouldGiveFalseWhenTheLibraryCannotBeLoaded();
    void shouldSearchAnewAndCloseTheReplacedPortWhenConnectedAgain();
    void shouldTellWhichPortsItSaw_data();
    void shouldTellWhichPortsItSaw();

    void shouldUploadTheFrameAfterItsCommand();
    void shouldShowUploadedSettingsAtTheNextConnect();
    void shouldReadBackAndCompareWhatItUploaded_data();
    void shouldReadBackAndCompareWhatItUploaded();
    void shouldConfirmEveryUploadInARowToASlowlyStoringAltimeter();
    void shouldReadOnlyItsOwnAnswerAfterOneCameLate_data();
    void shouldReadOnlyItsOwnAnswerAfterOneCameLate();
    void shouldStopAStalledCommandWhenCancelled_data();
    void shouldStopAStalledCommandWhenCancelled();
    void shouldSendTheTestCommandWithLowBitsOnly_data();
    void shouldSendTheTestCommandWithLowBitsOnly();
    void shouldDoNothingWithoutAConnectedPort();
    void shouldReportALibraryErrorDuringACommandWithoutAHalfLine();
    void shouldEndACommandAtAWriteThatTookLessThanGiven_data();
    void shouldEndACommandAtAWriteThatTookLessThanGiven();

    void shouldCloseAndNotifyOnDisconnect();
    void shouldNotifyOnDisconnectWhileDisconnected();
    void shouldDropListenersOnDispose();
    void shouldCloseThePortWhenDestroyed();

private:
    // Within this class the name hides QObject::connect. A test that wants to connect a signal has
    // to write QObject::connect in full.
    [[nodiscard]] bool connect();
};

void TestSerialLink::initTestCase()
{
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    // Drops a library that may already be loaded, so that the next use looks at the variable
    // again.
    SerialPortLibrary::unload();
}

// Several tests stand on the default scenario as the simulator starts with it.
void TestSerialLink::init()
{
    // The simulator goes back to its starting state ahead of the fixture's own set-up, so that
    // ports and faults described by the previous row are gone.
    m_simulator.reset();
    LinkFixture::init();
}

// A test may have pointed the layer at a library that is not there; the next one finds the simulator again.
void TestSerialLink::cleanup()
{
    LinkFixture::cleanup();
    // A failed QVERIFY or QCOMPARE returns from the test at once, so lines at its end that put the
    // variable back may not be reached. cleanup() runs in that case too.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
}

bool TestSerialLink::connect()
{
    // Hands over the alarm state as the receiver of the message, which is why the tests can check
    // m_alarms right after this returns.
    return m_link->connectToDevice(*m_alarms);
}

void TestSerialLink::shouldConnectToTheAltimeterOfTheDefaultScenario()
{
    // The ordinary port is listed first, so the link has to pass over it to reach the altimeter.
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")});
    // Both spies are made before connecting and after the ports are set, so they count the
    // notifications of this one connect.
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QSignalSpy alarmsChanged(m_alarms.get(), &AlarmProvider::changed);
    ConsoleCapture console;

    QVERIFY(connect());

    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(m_link->lastFailures().isEmpty());
    // The link announces a connect exactly once, while the alarm state may notify more than once
    // as it takes the message in; hence the looser check on the next line.
    QCOMPARE(changed.count(), 1);
    QVERIFY(alarmsChanged.count() >= 1);
    // The received message equals the simulator's settings without a tag: the 8 bytes of the MAC
    // are taken off before the message is kept.
    QCOMPARE(m_alarms->receivedMessage().value(), m_simulator.settings("/dev/ttyUSB0"));
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 2417);
    QCOMPARE(m_alarms->alarms()->size(), 4);
    // Connecting prints nothing. The "bytes written" lines belong to the upload and test commands.
    QCOMPARE(console.text(), QString());

    const SimulatorControl::PortRecord altimeter = m_simulator.record().ports.value("/dev/ttyUSB0");
    QVERIFY(altimeter.open);
    QCOMPARE(altimeter.written, QByteArray("1"));
    QCOMPARE(altimeter.reads.size(), 1);
    // The link asks for 164 bytes, a message of up to 156 and its 8-byte tag. This altimeter sends
    // 149 + 8 = 157, so the count is not reached and the read ends at its limit of 200 ms with
    // what has come.
    QCOMPARE(altimeter.reads[0].count, 164);
    QCOMPARE(altimeter.reads[0].timeoutMs, 200);
    QCOMPARE(altimeter.reads[0].result, 157);
}

void TestSerialLink::shouldConnectToTheUntouchedDefaultScenarioInRealTime()
{
    // No ports are set here, so the test runs on those the simulator has after the reset in
    // init().
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    // 275 comes from the simulator's own scenario; messages built by settingsMessage() carry a
    // jump count of 42, so the two cannot be mixed up.
    QCOMPARE(m_alarms->deviceSettings()->jumpCount, 275);
    const SimulatorControl::Record record = m_simulator.record();
    // The access probe opens the altimeter's port only: opening a port resets many a device behind it.
    QCOMPARE(record.ports.value("/dev/ttyS0").opens, 0);
    // value(0) gives a default record if no read was made, so a missing read shows up as a failed
    // comparison and not as an index out of range.
    QCOMPARE(record.ports.value("/dev/ttyUSB0").reads.value(0).result, 157);
}

void TestSerialLink::shouldReachTheSameAltimeterAgainAfterItsHandleDied_data()
{
    QTest::addColumn<QList<Port>>("comeBack"); // the ports after the cable was pulled; empty: the same port again
    QTest::addColumn<OutcomeKind>("kind");
    QTest::addColumn<QString>("reachedOn"); // empty: nothing was uploaded
    QTest::addColumn<qint64>("otherSerial");
    // Serial number 7 is the one the test connects to first. This port differs in its name alone,
    // so finding it shows that the link goes by the altimeter's answer and not by the port name.
    Port sameAltimeterElsewhere = SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(7));
    // Here the name stays and the serial number changes from 7 to 8, the reverse of the case
    // above. The outcome has to report the 8.
    Port otherAltimeter = SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(8));
    Port silent = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::NoReply);
    QTest::newRow("same name") << QList<Port>{} << OutcomeKind::Confirmed << QStringLiteral("/dev/ttyUSB0")
                               << qint64(0);
    QTest::newRow("another name") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), sameAltimeterElsewhere}
                                  << OutcomeKind::Confirmed << QStringLiteral("/dev/ttyUSB1") << qint64(0);
    QTest::newRow("another altimeter") << QList<Port>{otherAltimeter} << OutcomeKind::OtherAltimeter << QString()
                                       << qint64(8);
    QTest::newRow("not answering") << QList<Port>{silent} << OutcomeKind::NotAnswering << QString() << qint64(0);
    // The serial number alone proves nothing: only a right MAC says that the answer is the altimeter's.
    Port impostor = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::WrongMac);
    // Carries the expected serial number 7, so that the wrong MAC is the one thing left that can
    // turn it away.
    impostor.settings = settingsMessage(7);
    QTest::newRow("same serial number, wrong MAC")
        << QList<Port>{impostor} << OutcomeKind::NotAnswering << QString() << qint64(0);
    // Unplugged stands for no altimeter port in the listing at all. A listed one that gives no
    // valid answer counts as NotAnswering, as in the two rows before.
    QTest::newRow("still gone") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0")} << OutcomeKind::Unplugged
                                << QString() << qint64(0);
}

// A pulled cable kills the handle even when the altimeter comes back at once under the same name: the link closes it,
// and the next command opens the port again, reads whose altimeter it is and only then sends.
void TestSerialLink::shouldReachTheSameAltimeterAgainAfterItsHandleDied()
{
    QFETCH(QList<Port>, comeBack);
    QFETCH(OutcomeKind, kind);
    QFETCH(QString, reachedOn);
    QFETCH(qint64, otherSerial);
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(7))});
    QVERIFY(connect());
    // Makes the frame differ from the settings the altimeter already holds. Otherwise the check
    // that they arrived would pass without any upload.
    m_alarms->toggleClimbBeeps();
    const QByteArray frame = m_alarms->createMessageFromSettings();
    // Taken before the cable is pulled, to be compared at the end with the state after the
    // reopened port has answered.
    const std::optional<QByteArray> received = m_alarms->receivedMessage();
    QSignalSpy alarmsChanged(m_alarms.get(), &AlarmProvider::changed);
    m_simulator.unplug("/dev/ttyUSB0");
    // An empty list means that the same port returns under its old name, with its old handle still
    // dead.
    if (comeBack.isEmpty()) {
        m_simulator.plugIn("/dev/ttyUSB0");
    } else {
        setPorts(comeBack);
    }
    // Cleared after the ports have changed, so the record holds only what uploadAlarms() causes.
    m_simulator.clearRecord();

    ConsoleCapture console;
    const UploadOutcome outcome = m_link->uploadAlarms(frame);

    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.otherSerialNumber, otherSerial);
    const SimulatorControl::Record record = m_simulator.record();
    if (reachedOn.isEmpty()) {
        QCOMPARE(console.text(), QString());
        // Asking a port for its settings with "1" is allowed here, but the upload command "3" must
        // not reach a port that has not proved to be the right altimeter, and a port that was
        // tried must not stay open.
        for (const auto &port : record.ports) {
            QVERIFY(!port.written.contains('3'));
            QVERIFY(!port.open);
        }
        QVERIFY(!m_link->isConnected());
    } else {
        QCOMPARE(m_link->connectedPortName(), reachedOn);
        // Set up, asked for its settings, then sent the upload.
        QVERIFY(record.ports.value(reachedOn).written.startsWith(QByteArray("1") + QByteArray("3") + frame));
        // The altimeter stores the message without its tag, so the last 8 bytes of the frame are
        // left out of the comparison.
        QCOMPARE(m_simulator.settings(reachedOn), frame.left(AlarmProvider::messageSize));
    }
    // What the reopened port answered decides nothing on screen.
    QCOMPARE(alarmsChanged.count(), 0);
    // Reopening reads the altimeter's settings to identify it, but they must not replace the
    // user's: a message taken over here would discard the climb beeps toggled above.
    QCOMPARE(m_alarms->receivedMessage(), received);
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
    // The link still remembers the altimeter when the attempt failed, so a later command can look
    // for it again without a new Connect.
    QVERIFY(m_link->knowsAltimeter());
}

// The read-back waits up to two seconds for an altimeter that stores slowly; a cancel must not wait them out.
void TestSerialLink::shouldEndTheReadBackAtOnceWhenCancelled()
{
    Port held = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::StallsReads);
    held.settings = settingsMessage(7);
    setPorts({held});
    QVERIFY(connect());
    const QByteArray frame = m_alarms->createMessageFromSettings();
    m_simulator.clearRecord();
    UploadOutcome outcome;
    ConsoleCapture console;
    // uploadAlarms() blocks until the cancel, so it needs a thread of its own. The lambda holds
    // references to outcome and frame, which therefore have to outlive the join.
    std::thread command([&]() { outcome = m_link->uploadAlarms(frame); });
    // Long enough for the upload to have sent its frame and to be waiting for the answer, and well
    // inside the first request's wait of up to a second.
    QTest::qWait(300);
    m_link->requestCancel();
    command.join();

    // Read only after join(), which orders the other thread's write to outcome before this read.
    QCOMPARE(outcome.kind, OutcomeKind::Cancelled);
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    // A cancel closes the port, unlike an upload that merely stays unconfirmed.
    QVERIFY(!port.open);
    // Stopped during the first request's wait: the second request of the read-back was never made.
    QCOMPARE(port.written, QByteArray("3") + frame + QByteArray("1"));
    // Adds up the time limits asked of the library, not the time that passed, so a slow test
    // machine does not change the result. A wait that ran to its end would reach 1000.
    int waited = 0;
    for (const auto &read : port.reads) {
        waited += read.timeoutMs;
    }
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
}

// Waiting for the frame to leave has no time limit of its own in the library: a port that stopped sending would hold
// the read-back for ever, and with it every exchange after it.
void TestSerialLink::shouldEndAnUploadWhoseFrameNeverLeavesThePortAsNotConfirmed()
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
    // The outcome gives its reason in words; the kind alone could as well mean an altimeter that
    // received the frame and did not answer.
    QVERIFY2(outcome.message.contains(QLatin1String("had not left the port")), qPrintable(outcome.message));
    // Both lines appear because the library took all 1 + 157 bytes. Accepting bytes and having
    // sent them are two different things, and this test turns on that difference.
    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 157\n"));
    const SimulatorControl::Record record = m_simulator.record();
    // No settings request behind output that never leaves, and nothing waits without a limit.
    QCOMPARE(record.ports.value("/dev/ttyUSB0").written, QByteArray("3") + frame);
    // sp_drain waits for as long as it takes. The link asks sp_output_waiting repeatedly instead,
    // which lets it give up.
    QCOMPARE(record.calls.filter(QStringLiteral("sp_drain")), QStringList());
    // Output that does not leave is not taken for a dead handle, so the connection stays.
    QVERIFY(m_link->isConnected());
}

void TestSerialLink::shouldProbeOnlyTheFirstAltimeterPort_data()
{
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QString>("probed"); // empty: the probe opens nothing
    QTest::addColumn<bool>("connected");
    // An ordinary port whose lookup fails. It has no manufacturer to offer either way, so the link
    // has to carry on past the error itself.
    Port vanishing = SimulatorControl::ordinaryPort("/dev/ttyS0");
    vanishing.behaviour = Behaviour::FailingLookup;
    QTest::newRow("an ordinary port first")
        << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")}
        << QStringLiteral("/dev/ttyUSB0") << true;
    // ttyUSB1 is listed before ttyUSB0, which shows that the order of the listing decides and not
    // the order of the names.
    QTest::newRow("two altimeters") << QList<Port>{SimulatorControl::altimeter("/dev/ttyUSB1"),
                                                   SimulatorControl::altimeter("/dev/ttyUSB0")}
                                    << QStringLiteral("/dev/ttyUSB1") << true;
    QTest::newRow("no altimeter") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0")} << QString() << false;
    // Listed, then gone before its lookup: Connect still tries the altimeter behind it.
    QTest::newRow("the first port vanishes") << QList<Port>{vanishing, SimulatorControl::altimeter("/dev/ttyUSB0")}
                                             << QStringLiteral("/dev/ttyUSB0") << true;
}

void TestSerialLink::shouldProbeOnlyTheFirstAltimeterPort()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QString, probed);
    QFETCH(bool, connected);
    setPorts(ports);
    QCOMPARE(connect(), connected);
    const SimulatorControl::Record record = m_simulator.record();
    // The blank after the name keeps out other calls that merely begin with sp_open.
    const QStringList opens = record.calls.filter(QRegularExpression("^sp_open "));
    if (probed.isEmpty()) {
        // Without an altimeter there is no probe and no candidate, so the order checks below have
        // nothing to look at.
        QVERIFY(opens.isEmpty());
        return;
    }
    // The probe opens and closes the first altimeter port, configures nothing and sends nothing, before any
    // candidate is looked at.
    QCOMPARE(opens.value(0), QStringLiteral("sp_open %1 3").arg(probed));
    // indexOf() finds the first close of that port, which is the probe's. The candidate opened
    // afterwards stays open when the connect succeeds.
    const qsizetype probeClosed = record.calls.indexOf(QStringLiteral("sp_close %1").arg(probed));
    QVERIFY(probeClosed >= 0);
    // After the loop candidateOpened is the index of the last sp_open and firstSetUp that of the
    // first sp_set_config. With the probe closed before both, neither the candidate's open nor any
    // configuration overlaps the probe.
    qsizetype candidateOpened = -1;
    qsizetype firstSetUp = -1;
    for (qsizetype i = 0; i < record.calls.size(); ++i) {
        if (record.calls.at(i).startsWith(QLatin1String("sp_open "))) {
            candidateOpened = i;
        }
        if (firstSetUp < 0 && record.calls.at(i).startsWith(QLatin1String("sp_set_config "))) {
            firstSetUp = i;
        }
    }
    // One open belongs to the probe, and a successful connect adds one for the candidate.
    QCOMPARE(opens.size(), connected ? 2 : 1);
    QVERIFY(probeClosed < candidateOpened);
    QVERIFY(firstSetUp < 0 || probeClosed < firstSetUp);
    // No other device is ever opened.
    for (const Port &port : ports) {
        // A port without a manufacturer holds an empty optional, which also compares unequal to
        // "ZELK", so ordinary ports are covered by this check.
        if (port.manufacturer != QByteArray("ZELK")) {
            QCOMPARE(record.ports.value(*port.name).opens, 0);
        }
    }
}

void TestSerialLink::shouldSetUpThePortBinarySafeBeforeAsking()
{
    // The default altimeter's frame holds an XOFF byte, which a tty with XON/XOFF on would swallow.
    const QByteArray frame = signedFrame(m_simulator.settings("/dev/ttyUSB0"));
    // Guards the test's own premise. 0x11 and 0x13 are XON and XOFF; if the default settings
    // changed so that the frame had neither, the test would still pass and prove nothing about
    // flow control.
    QVERIFY(frame.contains('\x11') || frame.contains('\x13'));
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", m_simulator.settings("/dev/ttyUSB0"))});
    QVERIFY(connect());

    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    // Two configurations are written during a connect. The second is the one in force when the
    // settings are requested, so its fields are the ones checked.
    QCOMPARE(port.configs.size(), 2);
    QCOMPARE(port.configs[0].baudrate, 57600);
    const SimulatorControl::PortConfig final = port.configs[1];
    QCOMPARE(final.baudrate, 57600);
    QCOMPARE(final.bits, 8);
    QCOMPARE(final.stopbits, 1);
    QCOMPARE(final.parity, int(SP_PARITY_NONE));
    QCOMPARE(final.xonXoff, int(SP_XONXOFF_DISABLED));
    QCOMPARE(final.cts, int(SP_CTS_IGNORE));
    QCOMPARE(final.dsr, int(SP_DSR_IGNORE));
    // All 149 + 8 bytes arrived, the flow control byte among them.
    QCOMPARE(port.reads.value(0).result, 157);
}

void TestSerialLink::shouldGiveFalseWithoutPortsAndOpenNothing()
{
    setPorts({});
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(!connect());
    QVERIFY(!m_link->isConnected());
    // Finding no port is a normal result and leaves no failure entry behind; a listing that breaks
    // down does.
    QVERIFY(m_link->lastFailures().isEmpty());
    QCOMPARE(changed.count(), 0);
    const QStringList calls = m_simulator.record().calls;
    // The listing has to appear in the record, or the missing opens would only show that connect()
    // did nothing at all.
    QVERIFY(calls.contains(QLatin1String("sp_list_ports")));
    QVERIFY(calls.filter(QLatin1String("sp_open")).isEmpty());
}

void TestSerialLink::shouldTakeOnlyTheExactManufacturerAsCandidate_data()
{
    QTest::addColumn<std::optional<QByteArray>>("manufacturer");
    // An empty optional is a port that reports no manufacturer.
    QTest::newRow("none") << std::optional<QByteArray>();
    QTest::newRow("lower case") << std::optional<QByteArray>("zelk");
    QTest::newRow("mixed case") << std::optional<QByteArray>("Zelk");
    QTest::newRow("blank after") << std::optional<QByteArray>("ZELK ");
    QTest::newRow("blank before") << std::optional<QByteArray>(" ZELK");
    QTest::newRow("longer") << std::optional<QByteArray>("ZELK GmbH");
    QTest::newRow("shorter") << std::optional<QByteArray>("ZEL");
    // A hex escape takes in every hex digit that follows it. It ends here because L is none, and
    // the one in the next row because Z is none; a letter from A to F in that place would change
    // the byte.
    QTest::newRow("latin-1 look-alike") << std::optional<QByteArray>("Z\xC9LK");
    QTest::newRow("byte-order mark before") << std::optional<QByteArray>("\xEF\xBB\xBFZELK");
}

void TestSerialLink::shouldTakeOnlyTheExactManufacturerAsCandidate()
{
    QFETCH(std::optional<QByteArray>, manufacturer);
    // A working altimeter in every other respect, so a refusal can only come from the manufacturer
    // string.
    Port lookalike = SimulatorControl::altimeter("/dev/ttyUSB0");
    lookalike.manufacturer = manufacturer;
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), lookalike});
    QVERIFY(!connect());
    // Not even the access probe may open such a port, and since it was no candidate it leaves no
    // failure entry.
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").opens, 0);
    QVERIFY(m_link->lastFailures().isEmpty());
    QVERIFY(!m_alarms->receivedMessage());
}

void TestSerialLink::shouldTryTheNextCandidateAfterAWrongMac()
{
    Port wrong = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::WrongMac);
    wrong.settings = settingsMessage(1);
    setPorts({wrong, SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(2))});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    // Serial number 2 belongs to the second port. The refused answer of the first one carried a 1,
    // so a value left over from it would show here.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 2);

    const SimulatorControl::Record record = m_simulator.record();
    QCOMPARE(record.ports.value("/dev/ttyUSB0").closes, 2); // probe, then the wrong MAC
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::WrongMac);
    QCOMPARE(m_link->lastFailures()[0].portName, QStringLiteral("/dev/ttyUSB0"));
}

void TestSerialLink::shouldConnectToTheFirstOfTwoGoodCandidates()
{
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0"),
              SimulatorControl::altimeter("/dev/ttyUSB1")});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    const SimulatorControl::PortRecord second = m_simulator.record().ports.value("/dev/ttyUSB1");
    // The search ends at the first good answer: the second altimeter is listed but not looked up,
    // let alone opened.
    QCOMPARE(second.lookups, 0);
    QCOMPARE(second.opens, 0);
}

void TestSerialLink::shouldSplitTheReplyAtItsLastEightBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("lateBytes");
    QTest::addColumn<QByteArray>("expectedMessage");

    // 149 + 8 bytes, the ordinary length.
    const QByteArray exact = settingsMessage(7);
    QTest::newRow("157 bytes") << signedFrame(exact) << 0 << exact;
    // 152 + 8 = 160 bytes. The last 8 are the MAC wherever the frame ends, not at a fixed offset
    // of 149.
    const QByteArray longer = settingsMessage(8, 152);
    QTest::newRow("160 bytes") << signedFrame(longer) << 0 << longer;
    // More than 164 bytes: the MAC is taken from bytes 156 to 163 of what was read.
    const QByteArray longest = settingsMessage(9, 156);
    // 156 + 8 = 164 bytes fill the read completely, and the 40 bytes behind them are not part of
    // it. Were they counted, the last 8 bytes would be 0x55 and the MAC would fail.
    QTest::newRow("more than 164 bytes") << signedFrame(longest) + QByteArray(40, '\x55') << 0 << longest;
    // Still arriving at the time limit: what arrived is used, its last 8 bytes as the MAC.
    const QByteArray early = settingsMessage(10, 100);
    // 100 + 8 = 108 bytes come in time, and the 49 late ones would complete 157. The link has to
    // judge the 108 and not wait for the rest.
    QTest::newRow("still arriving") << signedFrame(early) + QByteArray(49, '\x66') << 49 << early;
    // 9 + 8 = 17 is the shortest reply accepted; the table of replies that are too short ends at
    // 16.
    const QByteArray shortest = settingsMessage(11, 9);
    QTest::newRow("17 bytes") << signedFrame(shortest) << 0 << shortest;
}

void TestSerialLink::shouldSplitTheReplyAtItsLastEightBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, lateBytes);
    QFETCH(QByteArray, expectedMessage);
    Port device = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply);
    device.lateBytes = lateBytes;
    setPorts({device});
    QVERIFY(connect());
    QCOMPARE(m_alarms->receivedMessage().value(), expectedMessage);
    // Decodes the first two bytes, high byte first: 00 07 gives 0 << 8 | 7 = 7. The casts to
    // unsigned char keep a byte of 0x80 or more from becoming negative before the shift.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, qint64(static_cast<unsigned char>(expectedMessage[0]) << 8 |
                                                              static_cast<unsigned char>(expectedMessage[1])));
}

void TestSerialLink::shouldSkipACandidateWhoseReplyIsTooShort_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("no reply") << QByteArray();
    // One byte less than a MAC alone, so the split at the last 8 bytes would not even be possible.
    QTest::newRow("7 bytes") << QByteArray(7, '\x01');
    // Exactly as long as a MAC, which leaves a message of no bytes.
    QTest::newRow("8 bytes") << QByteArray(8, '\x01');
    // 8 + 8 bytes with a correct tag: the length alone is the reason for the refusal, not the MAC.
    QTest::newRow("16 bytes") << signedFrame(settingsMessage(3, 8));
}

void TestSerialLink::shouldSkipACandidateWhoseReplyIsTooShort()
{
    QFETCH(QByteArray, reply);
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, reply),
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(4))});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 4);
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    QCOMPARE(failure.kind, Kind::ReplyTooShort);
    QCOMPARE(failure.portName, QStringLiteral("/dev/ttyUSB0"));
    // The text tells how many bytes came, counted with the MAC, the same number as in replyBytes.
    QVERIFY2(failure.message.contains(QString::number(reply.size())), qPrintable(failure.message));
    QCOMPARE(failure.replyBytes, reply.size());
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

void TestSerialLink::shouldRefuseAShortReplyWhateverTheSinkMakesOfIt()
{
    // A caller on another thread only collects the messages: the link itself tells a short one.
    const QByteArray shortFrame = signedFrame(settingsMessage(3, 8));
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, shortFrame),
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(4))});
    // Collects the messages without judging them. The lambda holds a reference to this list, and
    // connectToDevice() calls it before returning.
    QList<QByteArray> handedOver;
    QVERIFY(m_link->connectToDevice([&handedOver](const QByteArray &message) { handedOver.append(message); }));
    // The short message is handed over as well, with its tag cut off: 16 - 8 = 8 bytes. A caller
    // therefore cannot take the arrival of a message as proof of a connection; the return value
    // and the failures decide that.
    QCOMPARE(handedOver.size(), 2);
    QCOMPARE(handedOver.first(), shortFrame.left(shortFrame.size() - 8));
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::ReplyTooShort);
    QCOMPARE(m_link->lastFailures()[0].replyBytes, shortFrame.size());
}

void TestSerialLink::shouldSkipACandidateWhoseExchangeFails_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    // -1 leaves the choice of error to the simulated behaviour: a port that cannot be opened then
    // fails with 13. The row "busy" overrides it with 16.
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("expectedCode");
    QTest::addColumn<QString>("expectedMessage");
    QTest::newRow("no permission") << Behaviour::CannotOpen << -1 << 13 << QStringLiteral("Permission denied");
    QTest::newRow("busy") << Behaviour::CannotOpen << 16 << 16 << QStringLiteral("Device or resource busy");
    QTest::newRow("failing read") << Behaviour::FailingRead << -1 << 5 << QStringLiteral("Input/output error");
    QTest::newRow("unplugged after listing")
        << Behaviour::FailingLookup << -1 << 2 << QStringLiteral("No such file or directory");
}

void TestSerialLink::shouldSkipACandidateWhoseExchangeFails()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(int, errorCode);
    QFETCH(int, expectedCode);
    QFETCH(QString, expectedMessage);
    Port failing = SimulatorControl::zelkPort("/dev/ttyUSB0", behaviour);
    failing.errorCode = errorCode;
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), failing,
              SimulatorControl::altimeter("/dev/ttyUSB1", settingsMessage(5))});
    // One failing candidate does not end the search; the error is noted and the next port is
    // tried.
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    QCOMPARE(failure.kind, Kind::LibraryError);
    QCOMPARE(failure.portName, QStringLiteral("/dev/ttyUSB0"));
    // The library's error code and text are passed on unchanged, so the user sees the system's own
    // reason.
    QCOMPARE(failure.code, expectedCode);
    QCOMPARE(failure.message, expectedMessage);
}

void TestSerialLink::shouldKeepTheSettingsOfARefusedReplyAndThePort()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(20))});
    QVERIFY(connect());

    Port impostor = SimulatorControl::zelkPort("/dev/ttyUSB1", Behaviour::WrongMac);
    impostor.settings = settingsMessage(21);
    // Unplug the connected altimeter by leaving it out: only the impostor is listed.
    SimulatorControl::Scenario onlyImpostor;
    // The list holds the impostor alone, while the link still has its earlier port open.
    onlyImpostor.ports = {impostor};
    m_simulator.setScenario(onlyImpostor);
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(!connect());
    QCOMPARE(changed.count(), 0);
    // A search that finds nothing leaves the earlier connection in place and announces no change;
    // the old port is given up only when a new one replaces it.
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB0"));
    // 21 and not 20: an answer is handed to the alarm state before its MAC decides about the port.
    // After a failed connect the settings on hand can thus be those of the refused reply, while
    // the open port is still the earlier one.
    QCOMPARE(m_alarms->deviceSettings()->serialNumber, 21);
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::WrongMac);
}

void TestSerialLink::shouldRefuseEverySingleBitFlipOfAFrame()
{
    // A fixed seed gives the same message on each run, so a bit number reported by a failure can
    // be reproduced.
    constexpr quint32 seed = 1256;
    QRandomGenerator random(seed);
    QByteArray message(AlarmProvider::messageSize, '\0');
    for (char &byte : message) {
        byte = static_cast<char>(random.bounded(256));
    }
    const QByteArray frame = signedFrame(message);
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, frame)});
    // The unchanged frame has to be accepted first. If it were refused, the refusals in the loop
    // would say nothing about the flipped bits.
    QVERIFY(connect());
    // Starts the loop without a connection, so that no earlier port is open while the flipped
    // frames are tried.
    m_link->disconnect();

    // Covers the message and the tag: 157 bytes give the bits 0 to 1255, the last being the top
    // bit of byte 156.
    for (int bit = 0; bit < frame.size() * 8; ++bit) {
        const QByteArray where = QStringLiteral("seed %1, bit %2").arg(seed).arg(bit).toUtf8();
        QByteArray flipped = frame;
        // bit / 8 picks the byte and bit % 8 the place in it. Bit 10, for example, is byte 1 with
        // the mask 1 << 2 = 4.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::RawReply, flipped)});
        QVERIFY2(!connect(), where.constData());
        // WrongMac and nothing else: a flipped bit must not change how the length of the reply is
        // judged.
        QVERIFY2(m_link->lastFailures().size() == 1 && m_link->lastFailures()[0].kind == Kind::WrongMac,
                 where.constData());
    }
}

void TestSerialLink::shouldProbeAPortThatCannotBeOpenedWithoutFailing()
{
    // This port is met twice, first by the access probe and then as a candidate. Neither failure
    // may end the search.
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::CannotOpen),
              SimulatorControl::altimeter("/dev/ttyUSB1")});
    QVERIFY(connect());
    QCOMPARE(m_link->connectedPortName(), QStringLiteral("/dev/ttyUSB1"));
}

void TestSerialLink::shouldGiveFalseWithTheCauseWhenListingFails_data()
{
    QTest::addColumn<int>("listingsBeforeError");
    // With 0 the very first listing fails. With 1 the listing of the probe succeeds and the
    // following one, for the candidates, fails.
    QTest::newRow("in the probes") << 0;
    QTest::newRow("after the probes") << 1;
}

void TestSerialLink::shouldGiveFalseWithTheCauseWhenListingFails()
{
    QFETCH(int, listingsBeforeError);
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter("/dev/ttyUSB0")};
    scenario.listingError = 5;
    scenario.listingsBeforeError = listingsBeforeError;
    m_simulator.setScenario(scenario);
    QVERIFY(!connect());
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_link->lastFailures().size(), 1);
    QCOMPARE(m_link->lastFailures()[0].kind, Kind::LibraryError);
    QCOMPARE(m_link->lastFailures()[0].code, 5);
    QCOMPARE(m_link->lastFailures()[0].message, QStringLiteral("Input/output error"));
    // No single port is to blame for a failed listing, so the failure names none.
    QVERIFY(m_link->lastFailures()[0].portName.isEmpty());
    // No list at all is something else than an empty one: without ports to see, the link gives a
    // list with no entries.
    QVERIFY(!m_link->lastPortsSeen());
    // One successful listing leads to one lookup of the altimeter, by the probe, so the two
    // numbers agree: 0 and 0, or 1 and 1.
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").lookups, listingsBeforeError);
}

void TestSerialLink::shouldGiveFalseWhenTheLibraryCannotBeLoaded()
{
    qputenv(SerialPortLibrary::environmentVariable, "/nonexistent/corvane/libserialport.so");
    // A library that is already loaded would go on working whatever the variable says; unloading
    // forces the next call to try the new path.
    SerialPortLibrary::unload();
    QVERIFY(!connect());
    QCOMPARE(m_link->lastFailures().size(), 1);
    const ConnectFailure failure = m_link->lastFailures()[0];
    QCOMPARE(failure.kind, Kind::LibraryNotLoaded);
    // The message names the path that was tried, so that a wrong setting can be recognised from
    // it.
    QVERIFY2(failure.message.contains(QLatin1String("/nonexistent/corvane/libserialport.so")),
             qPrintable(failure.message));

    // The next attempt loads the library again.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    // This test does not call unload() again after putting the variable back, so a failed load
    // must not be remembered as final.
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    // The failures describe the latest attempt only; those of the earlier one are gone.
    QVERIFY(m_link->lastFailures().isEmpty());
}

void TestSerialLink::shouldSearchAnewAndCloseTheReplacedPortWhenConnectedAgain()
{
    setPorts({SimulatorControl::ordinaryPort("/dev/ttyS0"), SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    QVERIFY(connect());
    // Replacing a port counts as one change for the listeners, not as a disconnect followed by a
    // connect.
    QCOMPARE(changed.count(), 1);
    const SimulatorControl::Record record = m_simulator.record();
    QCOMPARE(record.ports.value("/dev/ttyS0").opens, 0);
    // Each Connect probes the altimeter's port, then opens it as a candidate; the second closes the port it
    // replaces.
    const SimulatorControl::PortRecord altimeter = record.ports.value("/dev/ttyUSB0");
    // Two connects with a probe and a candidate each make 4 opens. Closed are the two probes and
    // the replaced port, 3 in all, so exactly one handle is left open.
    QCOMPARE(altimeter.opens, 4);
    QCOMPARE(altimeter.closes, 3);
    QVERIFY(altimeter.open);
    // One port and one configuration still exist in the library, so those of the probes and of the
    // replaced connection have been given back.
    QCOMPARE(record.livePorts, 1);
    QCOMPARE(record.liveConfigs, 1);
}

void TestSerialLink::shouldTellWhichPortsItSaw_data()
{
    // A USB adapter with a manufacturer of its own: it has to appear among the ports seen without
    // being marked as a candidate.
    Port other = SimulatorControl::ordinaryPort("/dev/ttyUSB1");
    other.manufacturer = QByteArray("FTDI");
    QTest::addColumn<QList<Port>>("ports");
    QTest::addColumn<QStringList>("seen"); // name, manufacturer or "-", and "*" for a candidate
    QTest::newRow("no ports") << QList<Port>{} << QStringList{};
    QTest::newRow("no altimeter") << QList<Port>{SimulatorControl::ordinaryPort("/dev/ttyS0"), other}
                                  << QStringList{"/dev/ttyS0 -", "/dev/ttyUSB1 FTDI"};
    QTest::newRow("an altimeter") << QList<Port>{other, SimulatorControl::altimeter("/dev/ttyUSB0")}
                                  << QStringList{"/dev/ttyUSB1 FTDI", "/dev/ttyUSB0 ZELK *"};
}

void TestSerialLink::shouldTellWhichPortsItSaw()
{
    QFETCH(QList<Port>, ports);
    QFETCH(QStringList, seen);
    setPorts(ports);
    // The expected result is read from the table itself: connecting succeeds exactly when one of
    // the listed ports is marked with "*".
    QCOMPARE(connect(), seen.join(' ').contains('*'));
    QVERIFY(m_link->lastPortsSeen());
    QStringList described;
    // The list is compared in order, so it also has to keep the order of the listing.
    for (const SeenPort &port : *m_link->lastPortsSeen()) {
        described << port.name + ' ' + port.manufacturer.value_or("-") + (port.candidate ? " *" : "");
    }
    QCOMPARE(described, seen);
}

void TestSerialLink::shouldUploadTheFrameAfterItsCommand()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    m_alarms->toggleClimbBeeps();
    const QByteArray frame = m_alarms->createMessageFromSettings();
    // 149 bytes of settings and 8 of MAC.
    QCOMPARE(frame.size(), 157);
    m_simulator.clearRecord();

    ConsoleCapture console;
    QCOMPARE(m_link->uploadAlarms(frame).kind, OutcomeKind::Confirmed);

    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 157\n"));
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    // The command and the frame as before, then the settings request of the read-back, not set up again.
    QCOMPARE(port.written, QByteArray("3") + frame + QByteArray("1"));
    QCOMPARE(port.writes, (QList<int>{1, 157, 1}));
    // Three writes were made, but only two of them wait: the request of the read-back goes out
    // through the non-blocking call, so an altimeter that takes nothing cannot hold it there.
    QCOMPARE(m_simulator.record().calls.filter(QLatin1String("sp_blocking_write")).size(), 2);
    QCOMPARE(port.reads.size(), 1);
    // One whole frame, waited for in short slices, so that a cancel ends the wait at once.
    QCOMPARE(port.reads[0].count, 157);
    // The length of the answer is known by now, so the read asks for 157 bytes and not for the 164
    // of a connect, and can end as soon as they are there.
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
    // The request byte and the answer of the read-back depend on this configuration too, since the
    // port is not set up a second time for them.
    QCOMPARE(port.configs[1].xonXoff, int(SP_XONXOFF_DISABLED));
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));
}

void TestSerialLink::shouldShowUploadedSettingsAtTheNextConnect()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0", settingsMessage(30))});
    QVERIFY(connect());
    m_alarms->addAlarm(makeAlarm(800, 2, 200, 2500));
    const QByteArray frame = m_alarms->createMessageFromSettings();
    QByteArray forged = frame;
    // Flips the lowest bit of the frame's last byte, which belongs to the MAC. The settings
    // themselves are intact, so the altimeter can only refuse the frame for its tag.
    forged[156] = char(forged[156] ^ 0x01);
    {
        ConsoleCapture console;
        // The outcome is left aside; what counts is that the simulator still holds the old
        // settings afterwards.
        m_link->uploadAlarms(forged);
    }
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), settingsMessage(30));
    {
        ConsoleCapture console;
        m_link->uploadAlarms(frame);
    }
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));

    // A new alarm state has none of the edits made above, so whatever it shows must have come from
    // the altimeter.
    AlarmProvider fresh(key());
    QVERIFY(m_link->connectToDevice(fresh));
    // One alarm comes from settingsMessage() and the second from addAlarm().
    QCOMPARE(fresh.alarms()->size(), 2);
    QCOMPARE(*fresh.alarms()->at(1), Alarm({800, 2, 200, true, 2500}));
}

void TestSerialLink::shouldReadBackAndCompareWhatItUploaded_data()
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
    // The altimeter changes its key after the connect, so it refuses the frame and signs its
    // answer differently. The answer is still compared, which is why this row has both the wrong
    // MAC and the differences.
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
    // 500 ms of storing fit into the first wait of a second, so one request is enough even though
    // the answer is late.
    QTest::newRow("old settings kept, stored slowly")
        << Behaviour::KeepsOldSettings << QByteArray() << OutcomeKind::NotKept << 0 << false << changed << false << 500
        << 1 << false;
    // Storing outlasts the first wait: the request is asked again, and the first answer to come is the one read.
    QTest::newRow("kept, stored very slowly") << Behaviour::Altimeter << QByteArray() << OutcomeKind::Confirmed << 0
                                              << false << none << true << 1500 << 2 << false;
    // 1500 ms outlast the first wait of 1000 but not both waits together, so the answer comes
    // after the second request.
    QTest::newRow("old settings kept, stored very slowly")
        << Behaviour::KeepsOldSettings << QByteArray() << OutcomeKind::NotKept << 0 << false << changed << false << 1500
        << 2 << false;
}

void TestSerialLink::shouldReadBackAndCompareWhatItUploaded()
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
    // Built before the key is changed below, so the frame carries a tag made with the key of the
    // connect.
    const QByteArray frame = m_alarms->createMessageFromSettings();
    const SharedAlarmList list = m_alarms->alarms();
    const QByteArray received = m_alarms->receivedMessage().value();
    m_simulator.clearRecord();
    // Set up before the variable is touched and run on every way out of the function. A failed
    // comparison would otherwise leave the other key in place for the rows that follow.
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
    // The two decoded settings, sent and held, are there only when a difference has to be shown.
    QCOMPARE(outcome.sent.has_value(), kind == OutcomeKind::NotKept);
    if (kind == OutcomeKind::NotKept) {
        // Tells the two sides apart: what was sent holds the added alarm and so counts 2, while
        // the altimeter still has its single one.
        QCOMPARE(outcome.sent->alarms->size(), 2);
        QCOMPARE(outcome.held->alarms->size(), 1);
    }
    // Failed and Unplugged end before the library has taken a byte, so these rows expect neither
    // console lines nor bytes on the port.
    const bool written = kind != OutcomeKind::Failed && kind != OutcomeKind::Unplugged;
    QCOMPARE(console.text(), written ? QStringLiteral("bytes written: 1\nbytes written: 157\n") : QString());
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    // Each request adds one "1" behind the frame: two requests give "3", the frame and "11".
    QCOMPARE(port.written, written ? QByteArray("3") + frame + QByteArray(requests, '1') : QByteArray());
    // Each request is waited for at most a second, in slices short enough for a cancel.
    int waited = 0;
    for (const auto &read : port.reads) {
        QVERIFY(read.timeoutMs <= 100);
        waited += read.timeoutMs;
    }
    // Adds the limits of all slices. With one request the sum may reach 1000 and with two 2000;
    // rows without a request must not have read at all.
    QVERIFY2(waited <= requests * 1000, qPrintable(QString::number(waited)));
    QCOMPARE(port.reads.isEmpty(), requests == 0);
    // Compares what the altimeter really holds, independently of what the outcome says about it.
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0") == frame.left(149), stored);
    // The read-back is decoded on its own: the alarm state keeps the user's list, order and message.
    QCOMPARE(alarmsChanged.count(), 0);
    QCOMPARE(m_alarms->alarms(), list);
    QCOMPARE(m_alarms->deviceSettings()->alarms, list);
    QCOMPARE(m_alarms->receivedMessage().value(), received);
    QCOMPARE(m_alarms->createMessageFromSettings(), frame);
}

void TestSerialLink::shouldConfirmEveryUploadInARowToASlowlyStoringAltimeter()
{
    Port altimeter = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::SlowStorage);
    altimeter.settings = settingsMessage(7);
    setPorts({altimeter});
    QVERIFY(connect());
    for (int upload = 1; upload <= 3; ++upload) {
        // Switches the setting back and forth, so each frame differs from the one before. An
        // answer left over from the previous upload would therefore show up as a difference and
        // not pass as a confirmation.
        m_alarms->toggleClimbBeeps();
        const QByteArray frame = m_alarms->createMessageFromSettings();
        ConsoleCapture console;
        const UploadOutcome outcome = m_link->uploadAlarms(frame);
        // The message names the round, because the first upload can pass while a later one meets
        // what its predecessor left behind.
        QVERIFY2(outcome.kind == OutcomeKind::Confirmed, qPrintable(QStringLiteral("upload %1").arg(upload)));
        QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), frame.left(149));
    }
}

void TestSerialLink::shouldReadOnlyItsOwnAnswerAfterOneCameLate_data()
{
    QTest::addColumn<bool>("connectFirst"); // what comes after the late answer: a new Connect, or an upload
    QTest::newRow("then Upload") << false;
    QTest::newRow("then Connect") << true;
}

void TestSerialLink::shouldReadOnlyItsOwnAnswerAfterOneCameLate()
{
    QFETCH(bool, connectFirst);
    // The answers to the first upload's read-back come long after it stopped waiting for them.
    Port altimeter = SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::LateAnswer);
    altimeter.settings = settingsMessage(7);
    // Longer than the two waits of at most 1000 ms each, so neither answer arrives while the first
    // upload still listens.
    altimeter.lateAnswerMs = 2500;
    setPorts({altimeter});
    QVERIFY(connect());
    m_alarms->toggleClimbBeeps();
    const QByteArray first = m_alarms->createMessageFromSettings();
    ConsoleCapture console;
    // The frame was stored, but no answer came in time to prove it.
    QCOMPARE(m_link->uploadAlarms(first).kind, OutcomeKind::Unconfirmed);
    // Both answers, holding the first upload's settings, now wait in the port's input.
    m_simulator.passTime(3000);

    // A connect has to empty the input too. It reads up to 164 bytes, so an old frame of 157 in
    // front would be followed by the start of the new one and the MAC would not fit.
    if (connectFirst) {
        AlarmProvider fresh(key());
        QVERIFY(m_link->connectToDevice(fresh));
        QVERIFY(m_link->lastFailures().isEmpty());
        // The settings of the unconfirmed upload had in fact been stored, as this independent
        // reading shows.
        QCOMPARE(fresh.receivedMessage().value(), first.left(149));
    }
    // Makes the second frame differ from the first. If one of the late answers were read for the
    // second upload, the comparison would find the old setting and the result would be NotKept.
    m_alarms->toggleClimbBeeps();
    const QByteArray second = m_alarms->createMessageFromSettings();
    QCOMPARE(m_link->uploadAlarms(second).kind, OutcomeKind::Confirmed);
    QCOMPARE(m_simulator.settings("/dev/ttyUSB0"), second.left(149));
}

void TestSerialLink::shouldStopAStalledCommandWhenCancelled_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("test") << false;
}

// An altimeter that stopped reading holds a waiting write for ever; a cancel from another thread ends it.
void TestSerialLink::shouldStopAStalledCommandWhenCancelled()
{
    QFETCH(bool, upload);
    // The connect still succeeds with this behaviour; it is the waiting writes of the commands
    // that stall.
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::StallsWrites)});
    QVERIFY(connect());
    const QByteArray frame = m_alarms->createMessageFromSettings();
    UploadOutcome outcome;
    ConsoleCapture console;
    // Both commands return the same type, so one thread body serves both rows. The references it
    // holds stay valid because the thread is joined in this function.
    std::thread command([&]() { outcome = upload ? m_link->uploadAlarms(frame) : m_link->testAlarm(3, 1500, 128); });
    QTest::qWait(300);
    m_link->requestCancel();
    command.join();

    QCOMPARE(outcome.kind, OutcomeKind::Cancelled);
    QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
    // Not even the command byte was taken, and no line claims it was.
    QCOMPARE(console.text(), QString());
    // The cancelled write may leave the port in an unknown state, so the link closes it and does
    // not keep it for the next command.
    QVERIFY(!m_link->isConnected());
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    // Looks at the descriptors as well as at the port's state, so one left open by the interrupted
    // write would be noticed.
    QCOMPARE(record.openDescriptors, 0);

    // The next command starts afresh: it opens the port again and asks whose altimeter it is; this one no longer
    // answers, so nothing is written and nothing is cancelled.
    m_link->clearCancel();
    QVERIFY(m_link->knowsAltimeter());
    // The altimeter is remembered, so the result is NotAnswering and not NotConnected, and the
    // port opened for the question is closed again.
    QCOMPARE(m_link->testAlarm(3, 1500, 128).kind, OutcomeKind::NotAnswering);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

void TestSerialLink::shouldSendTheTestCommandWithLowBitsOnly_data()
{
    QTest::addColumn<qint64>("tone");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("report");
    // The four bytes are the tone, the duration in two bytes with the high one first, and the
    // volume: 3 is 03, 1500 is 05dc, 128 is 80.
    QTest::newRow("ordinary") << qint64(3) << qint64(1500) << qint64(128) << QByteArray::fromHex("0305dc80")
                              << QStringLiteral("altimeter: test tone 3, 1500 ms, volume 128\n");
    // Values that are too wide lose their upper bits and are neither refused nor limited: 257
    // becomes 1, 70000 - 65536 = 4464 is 1170 in hex, and 300 - 256 = 44 is 2c.
    QTest::newRow("too wide") << qint64(257) << qint64(70000) << qint64(300) << QByteArray::fromHex("0111702c")
                              << QStringLiteral("altimeter: test tone 1, 4464 ms, volume 44\n");
    // Built by count, because a string literal of zeros would be taken as empty.
    QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(0) << QByteArray(4, '\0')
                          << QStringLiteral("altimeter: test tone 0, 0 ms, volume 0\n");
}

void TestSerialLink::shouldSendTheTestCommandWithLowBitsOnly()
{
    QFETCH(qint64, tone);
    QFETCH(qint64, duration);
    QFETCH(qint64, volume);
    QFETCH(QByteArray, expected);
    QFETCH(QString, report);
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    // Removes the request and the configurations of the connect, so the counts below belong to the
    // test command alone.
    m_simulator.clearRecord();

    StandardErrorCapture altimeter;
    ConsoleCapture console;
    // Sent and not Confirmed: a test tone is not read back, so the link can only say that the
    // bytes were taken.
    QCOMPARE(m_link->testAlarm(tone, duration, volume).kind, OutcomeKind::Sent);

    QCOMPARE(console.text(), QStringLiteral("bytes written: 1\nbytes written: 4\n"));
    // The simulator's own report shows how the receiving side understood the bytes. text() also
    // gives standard error back, ahead of the remaining checks.
    QCOMPARE(altimeter.text(), report);
    const SimulatorControl::PortRecord port = m_simulator.record().ports.value("/dev/ttyUSB0");
    QCOMPARE(port.written, QByteArray("2") + expected);
    QCOMPARE(port.writes, (QList<int>{1, 4}));
    QCOMPARE(m_simulator.record().calls.filter(QRegularExpression("^sp_(flush|.*write)")),
             (QStringList{"sp_flush /dev/ttyUSB0 1", "sp_blocking_write /dev/ttyUSB0 1",
                          "sp_blocking_write /dev/ttyUSB0 4"}));
    // The port is configured again before this command, as it is before an upload.
    QCOMPARE(port.configs.size(), 2);
}

void TestSerialLink::shouldDoNothingWithoutAConnectedPort()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    ConsoleCapture console;
    // The frame is 157 bytes without a valid tag. That does not matter here, because the link
    // refuses before it looks at them.
    QCOMPARE(m_link->uploadAlarms(QByteArray(157, '\x01')).kind, OutcomeKind::NotConnected);
    QCOMPARE(m_link->testAlarm(3, 1500, 128).kind, OutcomeKind::NotConnected);
    QCOMPARE(console.text(), QString());
    // Without an altimeter known from an earlier connect, the commands do not even list the ports.
    QVERIFY(m_simulator.record().calls.isEmpty());
}

void TestSerialLink::shouldReportALibraryErrorDuringACommandWithoutAHalfLine()
{
    setPorts({SimulatorControl::zelkPort("/dev/ttyUSB0", Behaviour::FailingWrite)});
    QVERIFY(connect());
    ConsoleCapture console;
    // The braces run the upload and then the test, both before the loop looks at the first
    // outcome. The test command therefore starts from the state the failed upload left behind.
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
    // Closing the dead handle does not forget the altimeter, so the user need not connect again by
    // hand.
    QVERIFY(m_link->knowsAltimeter());
}

void TestSerialLink::shouldEndACommandAtAWriteThatTookLessThanGiven_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("writeLimit");   // bytes each waiting write takes; -1: all
    QTest::addColumn<int>("failingWrite"); // the waiting write that fails with error code 0; 0: none
    QTest::addColumn<QString>("console");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("message");

    // The first place takes the library's result and the second the number of bytes it was given.
    const QString failed = QStringLiteral("Writing to the port failed: wrote %1 of %2 bytes.");
    // The library's negative result with error code 0 stands as the count; the frame must not follow.
    QTest::newRow("upload, command byte negative") << true << -1 << 1 << "bytes written: -2\n"
                                                   << QByteArray() << failed.arg(-2).arg(1);
    // The command byte went through, so "3" is on the line when the frame fails. The count -2 is
    // measured against 157, the length of the frame alone.
    QTest::newRow("upload, frame negative") << true << -1 << 2 << "bytes written: 1\nbytes written: -2\n"
                                            << QByteArray("3") << failed.arg(-2).arg(157);
    // A limit of 0 is no error for the library, which simply reports 0 bytes. The command has to
    // end there all the same, without sending the frame.
    QTest::newRow("upload, command byte not taken") << true << 0 << 0 << "bytes written: 0\n"
                                                    << QByteArray() << failed.arg(0).arg(1);
    // No read-back after a frame cut short: the altimeter may take the request byte as part of the frame.
    QTest::newRow("upload, frame cut short") << true << 1 << 0 << "bytes written: 1\nbytes written: 1\n"
                                             << QByteArray("3\x01") << failed.arg(1).arg(157);
    // The test command keeps the same rule as the upload: what follows the command byte is not
    // sent once that byte has failed.
    QTest::newRow("test, command byte negative") << false << -1 << 1 << "bytes written: -2\n"
                                                 << QByteArray() << failed.arg(-2).arg(1);
    QTest::newRow("test, arguments negative") << false << -1 << 2 << "bytes written: 1\nbytes written: -2\n"
                                              << QByteArray("2") << failed.arg(-2).arg(4);
    // The limit of 1 lets the command byte pass whole and cuts the four argument bytes after the
    // first, which is the tone 3.
    QTest::newRow("test, arguments cut short") << false << 1 << 0 << "bytes written: 1\nbytes written: 1\n"
                                               << QByteArray("2\x03") << failed.arg(1).arg(4);
}

void TestSerialLink::shouldEndACommandAtAWriteThatTookLessThanGiven()
{
    QFETCH(bool, upload);
    QFETCH(int, writeLimit);
    QFETCH(int, failingWrite);
    QFETCH(QString, console);
    QFETCH(QByteArray, written);
    QFETCH(QString, message);
    Port port = SimulatorControl::altimeter("/dev/ttyUSB0");
    // Set before the connect, which succeeds nevertheless, even with a limit of 0.
    port.blockingWriteLimit = writeLimit;
    setPorts({port});
    QVERIFY(connect());
    m_simulator.clearRecord();
    if (failingWrite > 0) {
        // Asked for after the connect, so that the first waiting write counted is the command byte
        // and the second the frame or the arguments. The last argument is the error code to
        // report, 0.
        m_simulator.failCall(QStringLiteral("sp_blocking_write"), failingWrite, 0);
    }

    ConsoleCapture output;
    const UploadOutcome outcome =
        upload ? m_link->uploadAlarms(QByteArray(157, '\x01')) : m_link->testAlarm(3, 1500, 128);

    QCOMPARE(outcome.kind, OutcomeKind::Failed);
    QCOMPARE(outcome.portName, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(outcome.message, message);
    // The kind is Failed although the code is 0, so a caller has to go by the kind and the message
    // and must not read a code of 0 as success.
    QCOMPARE(outcome.code, 0);
    QCOMPARE(output.text(), console);
    QCOMPARE(m_simulator.record().ports.value("/dev/ttyUSB0").written, written);
    // A short write is no sign of a dead device, so the port stays open, unlike after EIO.
    QVERIFY(m_link->isConnected());
}

void TestSerialLink::shouldCloseAndNotifyOnDisconnect()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->disconnect();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_link->isConnected());
    // The name is cleared together with the connection and does not go on showing the last port.
    QVERIFY(m_link->connectedPortName().isEmpty());
    const SimulatorControl::Record record = m_simulator.record();
    QVERIFY(!record.ports.value("/dev/ttyUSB0").open);
    // The port is given back to the library as well as closed.
    QCOMPARE(record.livePorts, 0);
}

void TestSerialLink::shouldNotifyOnDisconnectWhileDisconnected()
{
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->disconnect();
    // The signal comes even when there was nothing to close, so a listener must not take it as
    // proof that a connection has just ended.
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_simulator.record().calls.filter(QLatin1String("sp_close")).isEmpty());
}

void TestSerialLink::shouldDropListenersOnDispose()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    m_link->dispose();
    // The listeners still hear of the disconnect that dispose() makes and are dropped after it; in
    // the other order the count would be 0.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
    // The link can be used again after dispose(). The count stays at 1 although this connect
    // succeeds, which shows that the spy is no longer attached.
    QVERIFY(connect());
    QCOMPARE(changed.count(), 1);
}

void TestSerialLink::shouldCloseThePortWhenDestroyed()
{
    setPorts({SimulatorControl::altimeter("/dev/ttyUSB0")});
    QVERIFY(connect());
    QSignalSpy changed(m_link.get(), &SerialPortProvider::changed);
    // Destroys the link while the spy is still listening. The signal has to be sent before the
    // QObject part is torn down, because that cuts the connections.
    m_link.reset();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_simulator.record().ports.value("/dev/ttyUSB0").open);
}

// Starts the tests with a QCoreApplication, which gives QTest::qWait() its event loop and needs no
// display.
QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
