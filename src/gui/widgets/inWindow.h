#pragma once

class QObject;
class QWidget;

// Whether an event's receiver belongs to window: one of its widgets, or its native window, which receives the
// events Qt has not yet handed to a widget. False when either is missing.
[[nodiscard]] bool isInWindow(const QObject *object, const QWidget *window);
