/*
 * Sends an accessibility event through Qt, then passes the same object and type to one
 * process-wide observer; setting an empty function silences it again.
 */
#include "gui/controls/announcement.h"

#include <utility>

namespace {

AnnouncementObserver &observer()
{
    static AnnouncementObserver instance;
    return instance;
}

} // namespace

void announceChange(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
    if (observer()) {
        observer()(object, type);
    }
}

void observeAnnouncements(AnnouncementObserver announcementObserver)
{
    observer() = std::move(announcementObserver);
}
