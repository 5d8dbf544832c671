#pragma once

#include "core/providers/portListing.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class LinkRunner;
class QTimer;

// Lists the serial ports about once a second while a screen that shows them is on screen, so that the window sees
// the altimeter come and go without a press. A listing opens no port and sends nothing. It runs on the link's
// thread, like every library call, and waits while the link runs an exchange.
class PortWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int intervalMs = 1000;
    // A listing that has not come back after this long is told as still looking.
    static constexpr int stillLookingAfterMs = 1000;

    // runner: what lists the ports; it must outlive the watch.
    explicit PortWatch(LinkRunner &runner, QObject *parent = nullptr);

    // Lists at once, then on every tick; nothing when already running.
    void start();
    void stop();

    // What the last listing found; none before the first one, and while listing fails.
    [[nodiscard]] const std::optional<PortListing> &listing() const { return m_listing; }
    // Why listing fails, in the library's words; empty while it works.
    [[nodiscard]] const QString &failure() const { return m_failure; }
    // A listing (or the library's loading, which the first one waits for) has been under way for a while.
    [[nodiscard]] bool isStillLooking() const { return m_stillLooking; }

signals:
    // The ports differ from the last listing, listing has started or stopped failing, or a listing has been
    // under way for long. A listing that keeps failing says so once, not on every tick.
    void changed();

private:
    void _tick();
    void _listed(const std::optional<PortListing> &listing, const QString &failure);

    LinkRunner &m_runner;
    QTimer *const m_timer;
    std::optional<PortListing> m_listing;
    QString m_failure;
    // One listing at a time: a hung one is not joined by another every second.
    bool m_listingInFlight = false;
    QElapsedTimer m_inFlightFor;
    bool m_stillLooking = false;
};
