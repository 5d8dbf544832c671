/*
 * Filters the key presses of a button: Return or Enter without a modifier clicks it or opens its
 * menu and goes no further, while other events pass on untouched.
 */
#include "gui/controls/returnPressesButton.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolButton>

void ReturnPressesButton::install(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPressesButton(button));
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->isEnabled() || key->modifiers() != Qt::NoModifier ||
        (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) {
        return QObject::eventFilter(watched, event);
    }
    auto *toolButton = qobject_cast<QToolButton *>(button);
    if (toolButton && toolButton->menu()) {
        toolButton->showMenu();
    } else {
        // The click comes a moment later, once the button has been shown pressed, so its handlers
        // run after this filter has returned.
        button->animateClick();
    }
    return true;
}
