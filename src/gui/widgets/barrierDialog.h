#pragma once

#include <QDialog>
#include <QPointer>

#include <optional>

class QLabel;

// A dialog that is modal to its parent's window the way the tool's dialogs must be: while it is shown, no input
// reaches that window, and a press anywhere in it dismisses the dialog as Cancel or Close would. Escape does the
// same. The second click of a double click whose first click opened the dialog is not such a press: it is spent
// and the dialog stays. Open it with open(); it deletes itself when it closes, so create it with new.
//
// Qt's own window modality cannot serve here: Qt drops every mouse event of a window that a modal dialog blocks
// before any event filter sees it, so a press outside could never dismiss. The dialog therefore shows without
// Qt modality and keeps the input away from the window itself.
class BarrierDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BarrierDialog(QWidget *parent = nullptr);
    ~BarrierDialog() override;

    void setVisible(bool visible) override;

protected:
    // The bold, larger title line the dialogs show at their top.
    [[nodiscard]] static QLabel *makeHeading(const QString &text, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // A press on the window behind the dialog: it leaves the dialog as Cancel does, unless a dialog holding the
    // user's input asks first.
    virtual void dismissByPressOutside() { reject(); }

private:
    void _stopBlocking();
    // Dismisses the dialog for the press made at pressTimestamp and keeps the rest of its click from the window.
    void _dismissByPress(quint64 pressTimestamp);
    void _dismissByHeldPress();

    QPointer<QWidget> m_blockedWindow;
    // Until a press reaches any window after the dialog shows, a double click's second half may belong to the click
    // that opened the dialog.
    bool m_pressSinceShown = false;
    // The first press in the blocked window, kept back until the toolkit says whether it completes a double click.
    std::optional<quint64> m_heldPress;
};
