#pragma once

// The simulated altimeter, the alarm state and the link that the GUI tests stand on, made afresh for each test. A
// test class derives from it next to QObject and calls init() and cleanup() from its own slots of those names.
//
// Link the target `corvane_simulator_control` and give the test LIBSERIALPORT_PATH (see simulatorControl.h).

#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "simulatorControl.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <memory>

class LinkFixture
{
public:
    LinkFixture(const LinkFixture &) = delete;
    LinkFixture &operator=(const LinkFixture &) = delete;

protected:
    LinkFixture() = default;
    ~LinkFixture() = default;

    void init()
    {
        const QByteArray key = DeviceKey::fromEnvironment();
        m_alarms = std::make_unique<AlarmProvider>(key);
        m_link = std::make_unique<SerialPortProvider>(key);
    }

    void cleanup()
    {
        releaseLink();
        verifyEverythingReleased();
    }

    // Whatever a failed test left open goes with the link.
    void releaseLink()
    {
        if (m_link) {
            m_link->dispose();
        }
        m_link.reset();
        m_alarms.reset();
    }

    // A port left open keeps the altimeter from every other program until the tool quits, and a library object
    // never freed is a leak the user's session carries: once the link is gone, nothing of either may remain.
    void verifyEverythingReleased() const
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

    // A scenario of these ports and nothing else.
    void setPorts(const QList<SimulatorControl::Port> &ports)
    {
        SimulatorControl::Scenario scenario;
        scenario.ports = ports;
        m_simulator.setScenario(scenario);
    }

    SimulatorControl m_simulator;
    std::unique_ptr<AlarmProvider> m_alarms;
    std::unique_ptr<SerialPortProvider> m_link;
};
