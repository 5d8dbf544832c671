#pragma once

#include "core/providers/uploadOutcome.h"
#include "gui/link/outcomeWording.h"

#include <QLabel>

// The line under the alarm page's buttons that says what the last Upload or Test came to: quietly when it went
// well, on a coloured ground when the altimeter may not hold what the screen shows. Its accessible name is its
// text.
class UploadStatus : public QLabel
{
    Q_OBJECT

public:
    using Command = OutcomeWording::Command;

    // The message's font size and the padding of its ground, in pixels: the status line sizes its place by them.
    static constexpr int fontPixelSize = 14;
    static constexpr int padding = 8;

    // What the message comes to, drawn as a mark beside its words, so that neither its ground's colour nor its
    // words alone must say it.
    enum class Mark
    {
        None,
        Done,
        NotDone,
    };

    explicit UploadStatus(QWidget *parent = nullptr);

    // note: a further line the user must see, however well the command went.
    void showOutcome(const UploadOutcome &outcome, Command command, const QString &note = {});
    void clearOutcome();
    // What the page is doing while the altimeter has not answered yet.
    void showProgress(const QString &text);
    // Something the user must heed, on the warning ground; details go behind "Show Details…".
    void showWarning(const QString &text, const QString &details = {}, Mark mark = Mark::None);
    // An exchange other than an Upload or a Test that went well.
    void showDone(const QString &text);
    // The connected altimeter's port has left the list of serial ports.
    void showUnplugged();
    // After showUnplugged(): the altimeter is back, under its old port name or a new one.
    void showPluggedInAgain();
    // Shows only the message's first paragraph, its headline, while folded; a new message comes unfolded. What a
    // screen reader reads stays the whole message.
    void setFolded(bool folded);
    [[nodiscard]] bool isFolded() const { return m_folded; }
    // The technical account of the outcome shown, for "Show Details…"; empty when there is none.
    [[nodiscard]] const QString &details() const { return m_details; }
    [[nodiscard]] Mark mark() const { return m_mark; }

signals:
    void detailsChanged(const QString &details);
    // Emitted after each new message, or after the line was cleared.
    void statusChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _setStatus(const QString &text, const QString &style, const QString &details = {}, Mark mark = Mark::None);

    QString m_details;
    QString m_message;
    bool m_folded = false;
    Mark m_mark = Mark::None;
};
