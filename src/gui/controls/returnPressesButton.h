#pragma once

#include <QObject>

class QAbstractButton;

// Return and Enter press the focused button, as Space does, where no dialog's default button claims them: on the
// alarm page and its app bar a keyboard user expects either key to act. A button with a menu opens it.
class ReturnPressesButton : public QObject
{
    Q_OBJECT

public:
    // Watches button from now on; the filter belongs to the button and goes with it.
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
