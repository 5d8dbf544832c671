#include "core/providers/alarmProvider.h"
#include "gui/link/linkRunner.h"
#include "linkFixture.h"
#include "settingsMessage.h"
#include "simulatorControl.h"

#include <QStringList>
#include <QTest>

#include <chrono>
#include <thread>

using OutcomeKind = UploadOutcome::Kind;
using TestMessage::Header;

namespace {

const QString altimeter = QStringLiteral("/dev/ttyUSB0");

QString named(OutcomeKind kind)
{
    switch (kind) {
    case OutcomeKind::NotConnected:
        return QStringLiteral("not connected");
    case OutcomeKind::Sent:
        return QStringLiteral("sent");
    case OutcomeKind::Confirmed:
        return QStringLiteral("confirmed");
    case OutcomeKind::Cancelled:
        return QStringLiteral("cancelled");
    default:
        return QString::number(int(kind));
    }
}

} // namespace

// The runner's queue as the altimeter sees it: what reaches the port, in which order, and what a cancel reaches.
class TestLinkRunner : public LinkFixture
{
    Q_OBJECT

private slots:
    void shouldRunTheJobsWaitingBehindTheRunningOneInTheOrderAsked();
    void shouldConfirmAnUploadAfterACancelledOne();
    void shouldLetACancelThatCameTooLateStopNothingElse();

private:
    // The altimeter, behind a listing that really takes its time: whatever runs first holds the link's thread while
    // the test asks for more.
    void useSlowlyListedAltimeter();
    // A frame of the altimeter's own settings with one change of its options, made as the page makes one.
    [[nodiscard]] QByteArray frameWithClimbBeeps(bool on);
    // What the runner delivered, in the order it delivered it.
    void record(LinkRunner &runner);

    QStringList m_delivered;
};

void TestLinkRunner::useSlowlyListedAltimeter()
{
    SimulatorControl::Scenario scenario;
    scenario.ports = {SimulatorControl::altimeter(altimeter, TestMessage::settingsMessage(Header{}, {}))};
    scenario.listingDelayMs = 200;
    m_simulator.setScenario(scenario);
}

QByteArray TestLinkRunner::frameWithClimbBeeps(bool on)
{
    Header header;
    header.climbBeeps = on;
    m_alarms->updateReceivedMessage(TestMessage::settingsMessage(header, TestMessage::altitudes({1200, 800})));
    return m_alarms->createMessageFromSettings();
}

void TestLinkRunner::record(LinkRunner &runner)
{
    m_delivered.clear();
    QObject::connect(&runner, &LinkRunner::connectFinished, this, [this](const ConnectResult &result) {
        m_delivered << (result.connected ? QStringLiteral("connected") : QStringLiteral("not connected"));
    });
    QObject::connect(&runner, &LinkRunner::uploadFinished, this,
                     [this](const UploadOutcome &outcome, const QByteArray &) {
                         m_delivered << QStringLiteral("upload ") + named(outcome.kind);
                     });
    QObject::connect(&runner, &LinkRunner::testFinished, this, [this](const UploadOutcome &outcome) {
        m_delivered << QStringLiteral("test ") + named(outcome.kind);
    });
}

void TestLinkRunner::shouldRunTheJobsWaitingBehindTheRunningOneInTheOrderAsked()
{
    useSlowlyListedAltimeter();
    const QByteArray frame = frameWithClimbBeeps(true);
    LinkRunner runner(*m_link);
    record(runner);

    runner.connectToDevice();
    QTRY_VERIFY(!m_simulator.record().calls.isEmpty());
    runner.testAlarm(3, 1500, 128);
    runner.uploadAlarms(frame);
    runner.testAlarm(5, 700, 40);

    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);
    QCOMPARE(m_delivered, (QStringList{"connected", "test sent", "upload confirmed", "test sent"}));
    // Connect's request, the first tone, the upload with its read-back's request, the second tone.
    QCOMPARE(m_simulator.record().ports.value(altimeter).written,
             QByteArray("1") + QByteArray::fromHex("32 03 05 DC 80") + QByteArray("3") + frame + QByteArray("1") +
                 QByteArray::fromHex("32 05 02 BC 28"));
    QCOMPARE(m_simulator.settings(altimeter), frame.left(AlarmProvider::messageSize));
}

// A cancel reaches the exchange it was asked for and no later one.
void TestLinkRunner::shouldConfirmAnUploadAfterACancelledOne()
{
    useSlowlyListedAltimeter();
    const QByteArray first = frameWithClimbBeeps(true);
    const QByteArray second = frameWithClimbBeeps(false);
    LinkRunner runner(*m_link);
    record(runner);
    runner.connectToDevice();
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);

    // The listing ahead holds the link's thread, so that the cancel is asked for while the upload waits its turn.
    runner.listPorts();
    runner.uploadAlarms(first);
    runner.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);
    QVERIFY(!runner.isCancelling());
    runner.uploadAlarms(second);
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);

    QCOMPARE(m_delivered, (QStringList{"connected", "upload cancelled", "upload confirmed"}));
    QCOMPARE(m_simulator.settings(altimeter), second.left(AlarmProvider::messageSize));
    QVERIFY(m_link->isConnected());
}

// Cancel pressed as the upload ends on the link's thread, before its outcome reaches the window: there is nothing left
// to stop, and the next upload must not take the cancel for its own.
void TestLinkRunner::shouldLetACancelThatCameTooLateStopNothingElse()
{
    useSlowlyListedAltimeter();
    const QByteArray first = frameWithClimbBeeps(true);
    const QByteArray second = frameWithClimbBeeps(false);
    LinkRunner runner(*m_link);
    record(runner);
    runner.connectToDevice();
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);
    m_simulator.clearRecord();

    runner.uploadAlarms(first);
    runner.listPorts();
    // Without the window's events, so that the upload's outcome stays undelivered: the listing behind it has begun, so
    // the upload has ended.
    const auto listing = [this]() {
        return m_simulator.record().calls.contains(QStringLiteral("sp_list_ports"));
    };
    for (int wait = 0; wait < 1000 && !listing(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QVERIFY(listing());
    QCOMPARE(runner.currentExchange(), LinkRunner::Exchange::Upload);
    runner.cancel();
    runner.uploadAlarms(second);
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy(), 10000);

    QCOMPARE(m_delivered, (QStringList{"connected", "upload confirmed", "upload confirmed"}));
    QCOMPARE(m_simulator.settings(altimeter), second.left(AlarmProvider::messageSize));
}

QTEST_MAIN(TestLinkRunner)
#include "tst_linkrunner.moc"
