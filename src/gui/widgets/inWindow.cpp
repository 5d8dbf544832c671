/*
 * Compares a widget's top-level window, or a native window itself, with the given window; any
 * other kind of object yields false.
 */
#include "gui/widgets/inWindow.h"

#include <QWidget>
#include <QWindow>

bool isInWindow(const QObject *object, const QWidget *window)
{
    if (!window || !object) {
        return false;
    }
    if (object->isWidgetType()) {
        return static_cast<const QWidget *>(object)->window() == window;
    }
    if (object->isWindowType()) {
        return object == window->windowHandle();
    }
    return false;
}
