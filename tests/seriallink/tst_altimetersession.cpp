/*
 * Drives an AltimeterSession against a simulated altimeter and checks what it claims the device
 * holds: nothing, known settings or something uncertain. The usual path is connectTo(), then an
 * edit to m_alarms, which plays the part of the screen, then an exchange run through finish(),
 * which brings about the trouble asked for, waits for the session's report and returns it. How an
 * exchange ends depends on two things together, the Behaviour of the simulated port and the
 * Trouble added around the exchange. The session and its runner work on the fixture's own link and
 * alarms, so they are built after the base fixture's init() and dropped before its cleanup().
 */
#include "core/settingsCodec.h"
#include "core/settingsFileError.h"
#include "gui/link/altimeterSession.h"
#include "gui/link/linkRunner.h"
#include "linkFixture.h"
#include "settingsMessage.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <memory>

using Behaviour = SimulatorControl::Behaviour;
using Holds = AltimeterSession::Holds;
using Kind = UploadOutcome::Kind;
using Exchange = AltimeterSession::Report::Exchange;

namespace {

// connectTo() plugs the altimeter in under this name and finish() unplugs it by the same one, so
// both have to use this constant.
const QString altimeterPort = QStringLiteral("/dev/ttyUSB0");

// What goes wrong with the exchange a row asks for.
enum class Trouble
{
    None,
    // Waiting for the frame to leave fails as a pulled cable would: everything was written, nothing confirmed, and
    // the port is closed.
    ReadBackFails,
    // The altimeter stops taking bytes and the user cancels.
    Cancelled,
    // The cable is pulled before the exchange starts.
    Unplugged,
};

} // namespace

// Lets a Trouble travel through the test data table, which stores its cells as QVariant. The macro
// has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Trouble)

class TestAltimeterSession : public LinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shouldKnowNothingBeforeTheFirstConnect();
    void shouldFollowWhatEachOutcomeSaysOfTheAltimeter_data();
    void shouldFollowWhatEachOutcomeSaysOfTheAltimeter();
    void shouldSettleWhatIsUncertainByReadingTheAltimeterAgain();
    void shouldGoOnOnlyOnceTheAltimeterConfirmedTheScreen_data();
    void shouldGoOnOnlyOnceTheAltimeterConfirmedTheScreen();
    void shouldSayThatTheBackupFailedAndUploadAllTheSame();
    void shouldCountNothingUnsentAfterARefusedReplyWasDecoded();

private:
    void connectTo(Behaviour behaviour);
    // Runs what start begins on the link and gives what the session said of it.
    AltimeterSession::Report finish(const std::function<void()> &start, Trouble trouble = Trouble::None);

    // Declared before the session, which is built on it, so that it is also destroyed after it.
    std::unique_ptr<LinkRunner> m_runner;
    std::unique_ptr<AltimeterSession> m_session;
};

void TestAltimeterSession::init()
{
    // Qt Test calls the slot of the most derived class only, so the base fixture's set-up has to
    // be called from here, and first, because m_link is used on the next line.
    LinkFixture::init();
    m_runner = std::make_unique<LinkRunner>(*m_link);
    m_session = std::make_unique<AltimeterSession>(*m_alarms, *m_runner);
    // An empty function means no backup is made, so a test that expects no notes gets none from
    // this side.
    m_session->setBackUp({});
}

void TestAltimeterSession::cleanup()
{
    m_session.reset();
    m_runner.reset();
    LinkFixture::cleanup();
}

void TestAltimeterSession::connectTo(Behaviour behaviour)
{
    SimulatorControl::Port port = SimulatorControl::zelkPort(altimeterPort, behaviour);
    port.settings = TestMessage::settingsMessage({}, TestMessage::altitudes({3000, 1000}));
    setPorts({port});
    QVERIFY(m_link->connectToDevice(*m_alarms));
    // From here on the screen is compared with the settings just read: a single toggle afterwards
    // counts as one change.
    m_session->connected();
}

// Failures of the port are set up before the exchange starts, while a cancel needs an exchange
// already running and so follows start(). The exchange reports through a signal, so the wait below
// also runs the event loop that delivers it.
AltimeterSession::Report TestAltimeterSession::finish(const std::function<void()> &start, Trouble trouble)
{
    switch (trouble) {
    case Trouble::None:
    case Trouble::Cancelled:
        break;
    case Trouble::ReadBackFails:
        m_simulator.failCall(QStringLiteral("sp_output_waiting"), 1, EIO);
        break;
    case Trouble::Unplugged:
        m_simulator.unplug(altimeterPort);
        break;
    }
    // Attached before start(), so that a report sent while start() is still running is recorded
    // too.
    QSignalSpy reported(m_session.get(), &AltimeterSession::reported);
    start();
    if (trouble == Trouble::Cancelled) {
        m_runner->cancel();
    }
    // wait() returns true only for a signal that comes during the wait. A report already recorded
    // by then would let it time out with false, and the second condition keeps that from counting
    // as silence.
    if (!reported.wait(5000) && reported.isEmpty()) {
        // QVERIFY returns without a value and cannot be used in a function that returns a report,
        // so silence ends the whole run.
        qFatal("the session said nothing");
    }
    return reported.takeFirst().at(0).value<AltimeterSession::Report>();
}

void TestAltimeterSession::shouldKnowNothingBeforeTheFirstConnect()
{
    QCOMPARE(m_session->holds(), Holds::Nothing);
    QVERIFY(!m_session->settingsOnAltimeter());
    QVERIFY(!m_session->hasUnsentChanges());
    QVERIFY(m_session->changesOnScreen().isEmpty());
}

// The rows pair the state before the upload with the way it ends. Confirmed and NotKept lead to
// Known from either state, Unconfirmed and Cancelled leave Uncertain, and Unplugged leaves the
// state as it was because nothing was sent.
void TestAltimeterSession::shouldFollowWhatEachOutcomeSaysOfTheAltimeter_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<bool>("startUncertain");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<Kind>("outcome");
    QTest::addColumn<Holds>("holds");
    // Known afterwards: whether what the altimeter holds is what the screen shows.
    QTest::addColumn<bool>("holdsTheScreen");

    QTest::newRow("known, confirmed") << Behaviour::Altimeter << false << Trouble::None << Kind::Confirmed
                                      << Holds::Known << true;
    QTest::newRow("known, not confirmed")
        << Behaviour::Altimeter << false << Trouble::ReadBackFails << Kind::Unconfirmed << Holds::Uncertain << false;
    QTest::newRow("known, never answered after storing")
        << Behaviour::SilentAfterUpload << false << Trouble::None << Kind::Unconfirmed << Holds::Uncertain << false;
    QTest::newRow("known, cancelled") << Behaviour::StallsWrites << false << Trouble::Cancelled << Kind::Cancelled
                                      << Holds::Uncertain << false;
    // The answer passed the check: it says what the altimeter holds, the old settings.
    QTest::newRow("known, not kept") << Behaviour::KeepsOldSettings << false << Trouble::None << Kind::NotKept
                                     << Holds::Known << false;
    // The settings read at connect still stand, and the edit on the screen is still to be sent.
    QTest::newRow("known, unplugged, nothing sent")
        << Behaviour::Altimeter << false << Trouble::Unplugged << Kind::Unplugged << Holds::Known << false;
    QTest::newRow("uncertain, confirmed")
        << Behaviour::Altimeter << true << Trouble::None << Kind::Confirmed << Holds::Known << true;
    QTest::newRow("uncertain, not confirmed again")
        << Behaviour::Altimeter << true << Trouble::ReadBackFails << Kind::Unconfirmed << Holds::Uncertain << false;
    QTest::newRow("uncertain, not kept") << Behaviour::KeepsOldSettings << true << Trouble::None << Kind::NotKept
                                         << Holds::Known << false;
    // The doubt comes from the earlier upload, and an exchange that sent nothing cannot settle it.
    QTest::newRow("uncertain, unplugged, nothing sent")
        << Behaviour::Altimeter << true << Trouble::Unplugged << Kind::Unplugged << Holds::Uncertain << false;
}

void TestAltimeterSession::shouldFollowWhatEachOutcomeSaysOfTheAltimeter()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(bool, startUncertain);
    QFETCH(Trouble, trouble);
    QFETCH(Holds, holds);
    QFETCH(bool, holdsTheScreen);
    connectTo(behaviour);
    m_alarms->toggleClimbBeeps();
    QCOMPARE(m_session->changesOnScreen().count(), 1);
    QVERIFY(m_session->hasUnsentChanges());
    // A first upload whose confirmation fails brings the session into doubt before the one under
    // test.
    if (startUncertain) {
        QCOMPARE(finish([this]() { m_session->upload(); }, Trouble::ReadBackFails).outcome.kind, Kind::Unconfirmed);
        QCOMPARE(m_session->holds(), Holds::Uncertain);
        // Makes the second upload differ from the first, so the check of sentWhileUncertain()
        // further down can tell which of the two is remembered.
        m_alarms->toggleUnits();
    }
    const QByteArray sent = m_alarms->createMessageFromSettings();

    const AltimeterSession::Report report = finish([this]() { m_session->upload(); }, trouble);

    QCOMPARE(report.exchange, Exchange::Upload);
    QTEST(report.outcome.kind, "outcome");
    QCOMPARE(report.confirmedTheScreen, report.outcome.kind == Kind::Confirmed);
    QVERIFY(report.notes.isEmpty());
    QCOMPARE(m_session->holds(), holds);
    QVERIFY(!m_session->isUploading());
    if (holds == Holds::Uncertain) {
        // Nothing is claimed of what it holds: no change is counted against the old settings.
        QVERIFY(!m_session->settingsOnAltimeter());
        QVERIFY(m_session->changesOnScreen().isEmpty());
        QVERIFY(m_session->hasUnsentChanges());
        // With the cable out, this upload never left. What was last sent is the first upload, made
        // before the units were toggled, so it would not match sent.
        if (trouble != Trouble::Unplugged) {
            QCOMPARE(SettingsCodec::encode(*m_session->sentWhileUncertain()), sent.left(SettingsCodec::messageSize));
        }
    } else {
        QVERIFY(m_session->settingsOnAltimeter());
        // In a confirmed row the edit has become what the altimeter holds and no change is left;
        // in a row not kept, the edit still differs from the old settings.
        QCOMPARE(m_session->changesOnScreen().isEmpty(), holdsTheScreen);
        QCOMPARE(m_session->hasUnsentChanges(), !holdsTheScreen);
    }
}

void TestAltimeterSession::shouldSettleWhatIsUncertainByReadingTheAltimeterAgain()
{
    connectTo(Behaviour::Altimeter);
    m_alarms->toggleClimbBeeps();
    QVERIFY(finish([this]() { m_session->upload(); }, Trouble::ReadBackFails).outcome.kind == Kind::Unconfirmed);
    QVERIFY(m_session->isUncertain());
    // The port died after the upload: the read opens it afresh, checking whose it is, and asks again.
    QVERIFY(!m_link->isConnected());
    m_alarms->toggleUnits();
    const QByteArray screen = m_alarms->createMessageFromSettings();
    // Created after the toggle above, so that only what the read brings about is counted.
    QSignalSpy changed(m_session.get(), &AltimeterSession::changed);

    const AltimeterSession::Report report = finish([this]() { m_session->readAgain(); });

    QCOMPARE(report.exchange, Exchange::Read);
    QCOMPARE(report.outcome.kind, Kind::Confirmed);
    QCOMPARE(m_session->holds(), Holds::Known);
    QVERIFY(!changed.isEmpty());
    // It stored the upload: what is left to send is what the screen changed since.
    const SettingsChanges left = m_session->changesOnScreen();
    // Two options were toggled since connecting. Compared with the settings read at connect the
    // count would be 2; it is 1 because the read found the climb beeps already stored.
    QCOMPARE(left.count(), 1);
    QCOMPARE(left.options.first().option, OptionChange::Option::MetricUnits);
    // The screen is the user's, as it was.
    QCOMPARE(m_alarms->createMessageFromSettings(), screen);
}

void TestAltimeterSession::shouldGoOnOnlyOnceTheAltimeterConfirmedTheScreen_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<bool>("editWhileUploading");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("confirmed") << Trouble::None << false << true;
    QTest::newRow("confirmed, but the screen changed meanwhile") << Trouble::None << true << false;
    QTest::newRow("not confirmed") << Trouble::ReadBackFails << false << false;
}

void TestAltimeterSession::shouldGoOnOnlyOnceTheAltimeterConfirmedTheScreen()
{
    QFETCH(Trouble, trouble);
    QFETCH(bool, editWhileUploading);
    QFETCH(bool, goesOn);
    connectTo(Behaviour::Altimeter);
    m_alarms->toggleClimbBeeps();
    int wentOn = 0;

    const AltimeterSession::Report report = finish(
        [this, editWhileUploading, &wentOn]() {
            // The function handed over may run only after the altimeter confirmed exactly what the
            // screen shows at that time; wentOn counts its runs.
            QCOMPARE(m_session->uploadThen([&wentOn]() { ++wentOn; }), AltimeterSession::Start::Started);
            // A second press while it runs starts nothing more.
            QCOMPARE(m_session->upload(), AltimeterSession::Start::AlreadyUploading);
            // The upload has begun with the old units, so even a confirmed one no longer matches
            // the screen.
            if (editWhileUploading) {
                m_alarms->toggleUnits();
            }
        },
        trouble);

    QCOMPARE(report.confirmedTheScreen, goesOn);
    QCOMPARE(report.notes.size(), editWhileUploading ? 1 : 0);
    // The step that follows may still be queued when the report arrives. Running the event loop
    // once more makes a count of 0 mean that it was not taken, rather than not taken yet.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(wentOn, goesOn ? 1 : 0);
    QCOMPARE(m_session->hasUnsentChanges(), !goesOn);
}

void TestAltimeterSession::shouldSayThatTheBackupFailedAndUploadAllTheSame()
{
    connectTo(Behaviour::Altimeter);
    std::optional<DeviceSettings> backedUp;
    // The settings are noted before the throw, so the test can see both what was handed over and
    // how the failure is told. The function refers to a local variable while the session lives
    // until cleanup(), so it is replaced before the test ends.
    m_session->setBackUp([&backedUp](const DeviceSettings &held) {
        backedUp = held;
        throw SettingsFileError(QStringLiteral("The disk is full."));
    });
    m_alarms->toggleClimbBeeps();

    const AltimeterSession::Report report = finish([this]() { m_session->upload(); });

    // What it held before, not what the screen shows.
    QVERIFY(backedUp);
    // The toggle switched the beeps on, so a backup taken from the screen would have them set.
    QVERIFY(!backedUp->climbBeeps);
    QCOMPARE(report.outcome.kind, Kind::Confirmed);
    QCOMPARE(report.notes.size(), 1);
    QVERIFY2(report.notes.first().endsWith(QLatin1String("The disk is full.")), qPrintable(report.notes.first()));
    // Said once: the next upload backs up afresh.
    m_session->setBackUp({});
    m_alarms->toggleClimbBeeps();
    QVERIFY(finish([this]() { m_session->upload(); }).notes.isEmpty());
}

void TestAltimeterSession::shouldCountNothingUnsentAfterARefusedReplyWasDecoded()
{
    connectTo(Behaviour::Altimeter);
    m_alarms->toggleClimbBeeps();
    QVERIFY(m_session->hasUnsentChanges());
    // The alarm state took a later reply it then refused: the screen no longer shows the user's settings.
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage({}, TestMessage::altitudes({2500})));
    // The screen now has one alarm at 2500 where 3000 and 1000 were read at connect. A plain
    // comparison would find differences, but none of them is an edit by the user.
    QVERIFY(!m_session->hasUnsentChanges());
    QVERIFY(m_session->changesOnScreen().isEmpty());
}

// Gives the tests an event loop, which the signals and waits need, without needing a display.
QTEST_GUILESS_MAIN(TestAltimeterSession)
#include "tst_altimetersession.moc"
