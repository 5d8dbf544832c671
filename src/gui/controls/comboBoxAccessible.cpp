/*
 * Presents a combo box that cannot be typed in to assistive technology as read-only text with a
 * popup list. After install has registered the factory, Qt calls it when an object needs an
 * interface. Name, value and the text methods read the current text afresh through chosen(), so no
 * copy can go stale. Requests this class does not handle go on to QAccessibleWidget.
 */
#include "gui/controls/comboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace {

// Null, for editable combo boxes too, lets Qt go on to its other factories.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *comboBox = qobject_cast<QComboBox *>(object);
    if (comboBox && !comboBox->isEditable()) {
        return new ComboBoxAccessible(comboBox);
    }
    return nullptr;
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox *comboBox) : QAccessibleWidget(comboBox, QAccessible::ComboBox)
{
    addControllingSignal(QStringLiteral("activated(int)"));
}

void ComboBoxAccessible::install()
{
    // The static's initialiser runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox *ComboBoxAccessible::comboBox() const
{
    // The cast holds because the constructor takes nothing but a QComboBox.
    return static_cast<QComboBox *>(widget());
}

QString ComboBoxAccessible::chosen() const
{
    return comboBox()->currentText();
}

void *ComboBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class, so the cast must adjust the pointer before it
    // becomes void.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString ComboBoxAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    // As Qt's own interface on Linux: the label names the list through its relation, the name is what is chosen.
    case QAccessible::Name:
    case QAccessible::Value:
        return chosen();
    default:
        return QAccessibleWidget::text(type);
    }
}

// The popup's list is the one child, so that its items, when it is open, stand in the tree under the list.
int ComboBoxAccessible::childCount() const
{
    return comboBox()->view() ? 1 : 0;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index == 0 && comboBox()->view()) {
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child->object() == comboBox()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction()) {
        // Either action toggles: it closes a visible popup and opens a hidden one.
        if (comboBox()->view() && comboBox()->view()->isVisible()) {
            comboBox()->hidePopup();
        } else {
            comboBox()->showPopup();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void ComboBoxAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = chosen();
    const int start = std::clamp(startOffset, 0, int(shown.size()));
    // A negative end means the end of the text. With six characters shown, (2, -1) gives the last
    // four, and (4, 2) gives an empty string, since the end is never let fall below the start.
    const int end = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, start, int(shown.size()));
    return shown.mid(start, end - start);
}

// The whole text counts as one unit, so nothing lies before it; offsets of -1 say so.
QString ComboBoxAccessible::textBeforeOffset(int, QAccessible::TextBoundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    return {};
}

QString ComboBoxAccessible::textAfterOffset(int, QAccessible::TextBoundaryType, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    return {};
}

// The chosen item is read whole, whatever unit is asked for: it is one or two words.
QString ComboBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType, int *startOffset,
                                         int *endOffset) const
{
    const QString shown = chosen();
    // An offset equal to the length is accepted, as the position after the last character; an
    // empty text thus still answers offset 0.
    if (offset < 0 || offset > shown.size()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = int(shown.size());
    return shown;
}

int ComboBoxAccessible::characterCount() const
{
    return int(chosen().size());
}

QString ComboBoxAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
