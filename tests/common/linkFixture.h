#pragma once

// The simulated altimeter, the alarm state and the link that every test connecting through the simulator stands on,
// made afresh for each test. A test class derives from it in place of QObject. Its init() and cleanup() are slots, so
// QTest runs them around every test function; a test class that declares its own init() or cleanup() calls these
// from it. It declares no other slot: QTest would run every one of them as a test of each class that derives.
//
// Link the target `corvane_link_fixture` and give the test LIBSERIALPORT_PATH (see simulatorControl.h).

#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "simulatorControl.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class LinkFixture : public QObject
{
    Q_OBJECT

public:
    LinkFixture(const LinkFixture &) = delete;
    LinkFixture &operator=(const LinkFixture &) = delete;

protected:
    LinkFixture() = default;
    ~LinkFixture() override = default;

protected slots:
    void init();
    void cleanup();

protected:
    // Whatever a failed test left open goes with the link.
    void releaseLink();

    // A port left open keeps the altimeter from every other program until the tool quits, and a library object
    // never freed is a leak the user's session carries: once the link is gone, nothing of either may remain.
    void verifyEverythingReleased() const;

    // A scenario of these ports and nothing else.
    void setPorts(const QList<SimulatorControl::Port> &ports);

    // The device key the tool takes, and with it the simulated altimeter: what a test signs for the simulator to send
    // must carry it, not TestMessage::key, for the link to take the frame as the altimeter's.
    [[nodiscard]] static QByteArray key();

    SimulatorControl m_simulator;
    std::unique_ptr<AlarmProvider> m_alarms;
    std::unique_ptr<SerialPortProvider> m_link;
};
