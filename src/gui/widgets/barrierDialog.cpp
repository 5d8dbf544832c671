#include "barrierDialog.h"

#include "barrierDialogAccessible.h"
#include "clickRemainderGuard.h"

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
}

bool BarrierDialog::_isInBlockedWindow(const QObject *object) const
{
    if (!m_blockedWindow || !object) {
        return false;
    }
    if (object->isWidgetType()) {
        return static_cast<const QWidget *>(object)->window() == m_blockedWindow;
    }
    if (object->isWindowType()) {
        return object == m_blockedWindow->windowHandle();
    }
    return false;
}

bool BarrierDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (_isInBlockedWindow(watched)) {
            // The press is the user's "leave this dialog"; the page under it must not act on it too, nor on the
            // release, drag or second click that belong to the same gesture and come after the dialog is gone.
            ClickRemainderGuard::start(m_blockedWindow, static_cast<QInputEvent *>(event)->timestamp());
            reject();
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
        return _isInBlockedWindow(watched);
    case QEvent::WindowActivate:
        if (_isInBlockedWindow(watched)) {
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
