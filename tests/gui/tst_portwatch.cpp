#include "gui/link/linkRunner.h"
#include "gui/link/portWatch.h"
#include "linkFixture.h"
#include "simulatorControl.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Behaviour = SimulatorControl::Behaviour;

// The port watch over the runner: when it lists the ports.
class TestPortWatch : public LinkFixture
{
    Q_OBJECT

private slots:
    void shouldStartNoListingDuringALongExchange();
};

// A listing asked for during an exchange would wait behind it on the link's thread, and a Connect pressed after the
// exchange would then wait behind the listing.
void TestPortWatch::shouldStartNoListingDuringALongExchange()
{
    setPorts({SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), Behaviour::StallsWrites)});
    QVERIFY(m_link->connectToDevice(*m_alarms));
    const QByteArray frame = m_alarms->createMessageFromSettings();
    auto runner = std::make_unique<LinkRunner>(*m_link);
    auto watch = std::make_unique<PortWatch>(*runner);
    QSignalSpy listed(runner.get(), &LinkRunner::portsListed);
    watch->start();
    QTRY_COMPARE(listed.count(), 1);
    m_simulator.clearRecord();

    runner->uploadAlarms(frame);
    QTRY_VERIFY(!m_simulator.record().calls.filter(QStringLiteral("sp_blocking_write")).isEmpty());
    // Started again while the write stalls, the watch lists at once unless an exchange holds the link.
    watch->stop();
    watch->start();
    QVERIFY(runner->isBusy());
    runner->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!runner->isBusy(), 5000);
    watch.reset();
    // The link's thread takes a listing left waiting as soon as the upload ends; ending it waits for that listing.
    runner.reset();

    QCOMPARE(m_simulator.record().calls.filter(QStringLiteral("sp_list_ports")), QStringList());
    QCOMPARE(listed.count(), 1);
}

QTEST_MAIN(TestPortWatch)
#include "tst_portwatch.moc"
