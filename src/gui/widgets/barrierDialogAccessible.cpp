/*
 * Takes the state Qt works out for the widget and adds the modal flag to it.
 */
#include "gui/widgets/barrierDialogAccessible.h"

#include "gui/widgets/barrierDialog.h"

BarrierDialogAccessible::BarrierDialogAccessible(QWidget *dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

QAccessible::State BarrierDialogAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = true;
    return state;
}

QAccessibleInterface *BarrierDialogAccessible::factory(const QString &, QObject *object)
{
    if (auto *dialog = qobject_cast<BarrierDialog *>(object)) {
        return new BarrierDialogAccessible(dialog);
    }
    // Null leaves the object to the other factories Qt asks.
    return nullptr;
}
