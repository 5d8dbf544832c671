#pragma once

#include "core/providers/portListing.h"

#include <QObject>
#include <QString>

#include <optional>

class LinkRunner;
class QTimer;

// Lists the serial ports about once a second while a screen that shows them is on screen, so that the window sees
// the altimeter come and go without a press. A listing opens no port and sends nothing. It waits while the link runs
// an exchange: the library's calls are not made from two threads at once.
class PortWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int intervalMs = 1000;

    // runner: whose exchanges the listing waits for; it must outlive the watch.
    explicit PortWatch(LinkRunner &runner, QObject *parent = nullptr);

    // Lists at once, then on every tick; nothing when already running.
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const;

    // What the last listing found; none before the first one, and while listing fails.
    [[nodiscard]] const std::optional<PortListing> &listing() const { return m_listing; }
    // Why listing fails, in the library's words; empty while it works.
    [[nodiscard]] const QString &failure() const { return m_failure; }

signals:
    // The ports differ from the last listing, or listing has started or stopped failing. A listing that keeps
    // failing says so once, not on every tick.
    void changed();

private:
    void _list();

    LinkRunner &m_runner;
    QTimer *const m_timer;
    std::optional<PortListing> m_listing;
    QString m_failure;
};
