/*
 * Watches the whole application's events and swallows those mouse events of one window that still
 * belong to a press already spent. A second press or double click sets m_secondPress, and that
 * flag decides whether a release with no button held ends the guard.
 */
#include "gui/widgets/clickRemainderGuard.h"

#include "gui/widgets/inWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

void ClickRemainderGuard::start(QWidget *window, quint64 pressTimestamp)
{
    if (window) {
        new ClickRemainderGuard(window, pressTimestamp);
    }
}

ClickRemainderGuard::ClickRemainderGuard(QWidget *window, quint64 pressTimestamp)
    : QObject(window), m_window(window), m_pressTimestamp(pressTimestamp)
{
    qApp->installEventFilter(this);
}

ClickRemainderGuard::~ClickRemainderGuard()
{
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

void ClickRemainderGuard::_finish()
{
    // The filter goes at once, but deletion waits for the event loop, because this runs inside the
    // guard's own eventFilter.
    qApp->removeEventFilter(this);
    deleteLater();
}

bool ClickRemainderGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isInWindow(watched, m_window)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The same test the toolkit makes before it reports a double click.
        const auto *press = static_cast<QMouseEvent *>(event);
        const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // With an interval of 400 ms, a press 399 ms after the spent one is swallowed; at 400 ms
        // it passes and ends the guard.
        if (press->timestamp() - m_pressTimestamp >= interval) {
            _finish();
            return false;
        }
        m_secondPress = true;
        return true;
    }
    case QEvent::MouseButtonDblClick:
        m_secondPress = true;
        return true;
    case QEvent::MouseButtonRelease:
        // The spent press's own release comes with m_secondPress still false: it is swallowed, and
        // the guard stays for a possible second click.
        if (m_secondPress && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
            _finish();
        }
        return true;
    case QEvent::MouseMove:
        // Moves with a button held would drag-select on the page; plain hovering may pass.
        return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
