#include "gui/link/portFollower.h"

#include "gui/link/portWatch.h"

#include <algorithm>
#include <utility>

PortFollower::PortFollower(PortWatch &watch, QString portName, QObject *parent)
    : QObject(parent), m_watch(watch), m_portName(std::move(portName))
{
    connect(&m_watch, &PortWatch::changed, this, &PortFollower::_portsChanged);
}

void PortFollower::_portsChanged()
{
    // A listing that failed says nothing of where the altimeter is.
    const std::optional<PortListing> &listing = m_watch.listing();
    if (!listing) {
        return;
    }
    if (!m_altimetersWhenUnplugged) {
        if (listing->ports.contains(m_portName)) {
            return;
        }
        m_altimetersWhenUnplugged = listing->altimeters;
        emit unplugged();
        return;
    }
    if (!listing->ports.contains(m_portName)) {
        // While the tool holds the old port open, the kernel gives the altimeter plugged in again a new name.
        const auto isNew = [this](const QString &name) {
            return !m_altimetersWhenUnplugged->contains(name);
        };
        const auto newcomer = std::find_if(listing->altimeters.cbegin(), listing->altimeters.cend(), isNew);
        if (newcomer == listing->altimeters.cend()) {
            return;
        }
        m_portName = *newcomer;
    }
    m_altimetersWhenUnplugged.reset();
    emit pluggedInAgain();
}
