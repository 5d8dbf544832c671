#pragma once

#include "providers/uploadOutcome.h"

#include <QLabel>

// The line under the alarm page's buttons that says what the last Upload or Test came to: quietly when it went
// well, on a coloured ground when the altimeter may not hold what the screen shows. Its accessible name is its
// text.
class UploadStatus : public QLabel
{
    Q_OBJECT

public:
    enum class Command
    {
        Upload,
        Test,
    };

    explicit UploadStatus(QWidget *parent = nullptr);

    // note: a further line the user must see, however well the command went.
    void showOutcome(const UploadOutcome &outcome, Command command, const QString &note = {});
    void clearOutcome();
    // What the page is doing while the altimeter has not answered yet.
    void showProgress(const QString &text);
    // The connected altimeter's port has left the list of serial ports.
    void showUnplugged();
    // After showUnplugged(): the altimeter is back, under its old port name or a new one.
    void showPluggedInAgain();

    // What happened, in the link's own words where it has them, and what the user can do about it.
    [[nodiscard]] static QString describe(const UploadOutcome &outcome, Command command);

private:
    void _setStatus(const QString &text, const QString &style);
};
