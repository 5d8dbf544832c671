#pragma once

#include <QAccessible>

#include <functional>

class QObject;

// Tells assistive technology of a change the user did not bring about, such as a line that follows what is plugged
// in: a screen reader says it though the focus is elsewhere.
void announceChange(QObject *object, QAccessible::Event type);

using AnnouncementObserver = std::function<void(QObject *object, QAccessible::Event type)>;

// Hands every announcement from now on to observer as well; none stops it. For tests: where no assistive technology
// is active, Qt passes no accessible event on, not even to its update handler.
void observeAnnouncements(AnnouncementObserver observer);
