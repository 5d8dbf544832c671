#pragma once

#include <QAccessibleWidget>

// What a screen reader learns of the tool's dialogs: a modal dialog. Qt would call them dialogs, but not modal,
// because they keep the page's input away by themselves instead of through Qt's modality.
class BarrierDialogAccessible : public QAccessibleWidget
{
public:
    explicit BarrierDialogAccessible(QWidget *dialog);

    [[nodiscard]] QAccessible::State state() const override;

    // Registered once with QAccessible; answers for BarrierDialog and the classes built on it.
    static QAccessibleInterface *factory(const QString &className, QObject *object);
};
