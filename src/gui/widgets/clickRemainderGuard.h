#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the rest of a click away from a window after its press has been spent elsewhere: the release, a drag with
// the button held, and the second press and release of a double click. It ends, and deletes itself, when a press
// comes after the double-click interval (a new click of its own), after the release that ends a double click,
// or with the window.
class ClickRemainderGuard : public QObject
{
    Q_OBJECT

public:
    // pressTimestamp: the spent press's timestamp, against which a later press counts as part of a double click.
    static void start(QWidget *window, quint64 pressTimestamp);
    ~ClickRemainderGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ClickRemainderGuard(QWidget *window, quint64 pressTimestamp);
    void _finish();

    QPointer<QWidget> m_window;
    const quint64 m_pressTimestamp;
    bool m_secondPress = false;
};
