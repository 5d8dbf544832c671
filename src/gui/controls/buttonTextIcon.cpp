/*
 * Keeps a button's icon, and the colour of its disabled label, in step with the palette. install
 * hangs an event filter on the button and draws the icon once; after that a palette or parent
 * change leads through eventFilter back to _follow. There the disabled label's colour is settled
 * first, because the disabled icon is tinted with it.
 */
#include "gui/controls/buttonTextIcon.h"

#include "gui/controls/theme.h"
#include "gui/controls/tintedIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QIcon>

void ButtonTextIcon::install(QAbstractButton *button, const QString &artwork)
{
    auto *keeper = new ButtonTextIcon(artwork, button);
    button->installEventFilter(keeper);
    keeper->_follow(button);
}

ButtonTextIcon::ButtonTextIcon(const QString &artwork, QAbstractButton *button) : QObject(button), m_artwork(artwork) {}

bool ButtonTextIcon::eventFilter(QObject *watched, QEvent *event)
{
    // A new parent can bring another inherited palette, so it counts as a palette change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            _follow(button);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ButtonTextIcon::_follow(QAbstractButton *button)
{
    // Setting the dim label below sends a PaletteChange of its own.
    if (m_following) {
        return;
    }
    m_following = true;
    // The dim label is judged as the button would inherit it: the one set here last time would hide a new palette's.
    const QWidget *parent = button->parentWidget();
    QPalette inherited = button->palette();
    inherited.setColor(
        QPalette::Disabled, QPalette::ButtonText,
        (parent ? parent->palette() : QApplication::palette(button)).color(QPalette::Disabled, QPalette::ButtonText));
    const QColor dim = readableDisabledButtonText(inherited);
    // Set only on a difference, so a palette that already holds the colour is left alone and sends
    // no further PaletteChange.
    if (button->palette().color(QPalette::Disabled, QPalette::ButtonText) != dim) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
        button->setPalette(palette);
    }
    QIcon icon;
    icon.addPixmap(tintedPixmap(m_artwork, button->palette().color(QPalette::Active, QPalette::ButtonText)),
                   QIcon::Normal);
    icon.addPixmap(tintedPixmap(m_artwork, dim), QIcon::Disabled);
    button->setIcon(icon);
    m_following = false;
}
