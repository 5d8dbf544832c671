/*
 * Makes a fresh alarm state and serial link over the simulator before each test, then takes them
 * down and checks from the simulator's record that nothing was left open or unfreed.
 */
#include "linkFixture.h"

#include "core/deviceKey.h"

#include <QLatin1String>
#include <QTest>

void LinkFixture::init()
{
    m_alarms = std::make_unique<AlarmProvider>(key());
    m_link = std::make_unique<SerialPortProvider>(key());
}

void LinkFixture::cleanup()
{
    // The link must go first, since its own port and library objects would otherwise still count
    // in the record as left behind.
    releaseLink();
    verifyEverythingReleased();
}

void LinkFixture::releaseLink()
{
    if (m_link) {
        // A link already released is null, so releasing twice does no harm.
        m_link->dispose();
    }
    m_link.reset();
    m_alarms.reset();
}

void LinkFixture::verifyEverythingReleased() const
{
    const SimulatorControl::Record record = m_simulator.record();
    for (auto it = record.ports.cbegin(); it != record.ports.cend(); ++it) {
        QVERIFY2(!it.value().open, qPrintable(it.key() + QLatin1String(" left open")));
    }
    QCOMPARE(record.openDescriptors, 0);
    QCOMPARE(record.livePorts, 0);
    QCOMPARE(record.liveConfigs, 0);
    QCOMPARE(record.livePortLists, 0);
    QCOMPARE(record.liveErrorMessages, 0);
}

QByteArray LinkFixture::key()
{
    return DeviceKey::fromEnvironment();
}

void LinkFixture::setPorts(const QList<SimulatorControl::Port> &ports)
{
    SimulatorControl::Scenario scenario;
    scenario.ports = ports;
    m_simulator.setScenario(scenario);
}
