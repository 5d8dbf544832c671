#include "gui/widgets/barrierDialog.h"

#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/widgets/barrierDialogAccessible.h"
#include "gui/widgets/clickRemainderGuard.h"
#include "gui/widgets/inWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>

BarrierDialog::BarrierDialog(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    keepOnlyTheCloseButton(this);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&BarrierDialogAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

BarrierDialog::~BarrierDialog()
{
    _stopBlocking();
}

void BarrierDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // open() and exec() ask Qt for modality; the barrier below takes its place.
        setWindowModality(Qt::NonModal);
        m_pressSinceShown = false;
        m_heldPress.reset();
        m_blockedWindow = parentWidget() ? parentWidget()->window() : nullptr;
        if (m_blockedWindow) {
            qApp->installEventFilter(this);
        }
    } else if (!visible) {
        _stopBlocking();
    }
    QDialog::setVisible(visible);
    if (visible) {
        activateWindow();
    }
}

void BarrierDialog::_stopBlocking()
{
    if (m_blockedWindow && qApp) {
        qApp->removeEventFilter(this);
    }
    m_blockedWindow = nullptr;
    m_heldPress.reset();
}

void BarrierDialog::_dismissByPress(quint64 pressTimestamp)
{
    m_heldPress.reset();
    // The press is the user's "leave this dialog"; the page under it must not act on it too, nor on the release,
    // drag or second click that belong to the same gesture and come after the dialog is gone.
    ClickRemainderGuard::start(m_blockedWindow, pressTimestamp);
    dismissByPressOutside();
}

void BarrierDialog::_dismissByHeldPress()
{
    if (m_heldPress) {
        _dismissByPress(*m_heldPress);
    }
}

bool BarrierDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool blocked = isInWindow(watched, m_blockedWindow);
    if (m_heldPress && blocked &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseMove)) {
        // No double click came with the held press: it was a click of its own, made to leave the dialog.
        _dismissByHeldPress();
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (blocked && (m_heldPress || !m_pressSinceShown)) {
            // The first click of this double click came before the dialog, and opened it: its second click is
            // spent, like that first click's release, and the dialog stays.
            m_heldPress.reset();
            m_pressSinceShown = true;
            return true;
        }
        // Any other double click is a press like any other.
        [[fallthrough]];
    case QEvent::MouseButtonPress:
        if (event->type() == QEvent::MouseButtonPress && blocked && !m_pressSinceShown) {
            // The toolkit tells the second press of a double click only by the double-click event it sends straight
            // after it, so the first press after the dialog shows waits for that event (or the next turn of the event
            // loop) before it counts as a dismissal.
            m_pressSinceShown = true;
            m_heldPress = static_cast<QInputEvent *>(event)->timestamp();
            QTimer::singleShot(0, this, &BarrierDialog::_dismissByHeldPress);
            return true;
        }
        [[fallthrough]];
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_pressSinceShown = true;
        if (blocked) {
            _dismissByPress(static_cast<QInputEvent *>(event)->timestamp());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return blocked;
    case QEvent::WindowActivate:
        if (blocked) {
            // Keyboard focus belongs to the dialog while it is open, as it would under Qt's own modality.
            QTimer::singleShot(0, this, [this] { activateWindow(); });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QLabel *BarrierDialog::makeHeading(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("heading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}
