#include "gui/link/portWatch.h"

#include "gui/link/linkRunner.h"

#include <QTimer>

PortWatch::PortWatch(LinkRunner &runner, QObject *parent) : QObject(parent), m_runner(runner), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &PortWatch::_tick);
    connect(&m_runner, &LinkRunner::portsListed, this, &PortWatch::_listed);
}

void PortWatch::start()
{
    if (m_timer->isActive()) {
        return;
    }
    m_timer->start();
    _tick();
}

void PortWatch::stop()
{
    m_timer->stop();
}

void PortWatch::_tick()
{
    if (m_listingInFlight) {
        if (!m_stillLooking && m_inFlightFor.elapsed() >= stillLookingAfterMs) {
            m_stillLooking = true;
            emit changed();
        }
        return;
    }
    // The exchange under way holds the link's thread; the next tick lists instead.
    if (m_runner.isBusy()) {
        return;
    }
    m_listingInFlight = true;
    m_inFlightFor.start();
    m_runner.listPorts();
}

void PortWatch::_listed(const std::optional<PortListing> &listing, const QString &failure)
{
    m_listingInFlight = false;
    const bool wasStillLooking = m_stillLooking;
    m_stillLooking = false;
    // A listing that keeps failing has been told once: telling it every second would only repeat it.
    const bool unchanged = failure.isEmpty() ? m_failure.isEmpty() && listing == m_listing : !m_failure.isEmpty();
    if (unchanged && !wasStillLooking) {
        return;
    }
    m_listing = listing;
    m_failure = failure;
    emit changed();
}
