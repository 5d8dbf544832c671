#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class UploadStatus;

// The place under the alarm page's buttons where the page says what its commands came to. It keeps its height
// whatever it says, so that the buttons above never move under the pointer: a long message scrolls inside it.
// Under the message, "Show Details..." unfolds the technical account (the port, the library's message, its error
// code) in the same scrolling place, as a message box keeps its details; while they show, the message folds to its
// headline, so that what happened and its details are in sight together on the smallest window.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    // status: the message itself; it moves into this line.
    explicit StatusLine(UploadStatus *status, QWidget *parent = nullptr);

    // A further control beside "Show Details...". The row stays centred on what it shows.
    void addControl(QWidget *control);
    // While the altimeter is at work, a moving bar beside the message says so, to the eye and to a screen reader.
    void setBusy(bool busy);
    // Fewer lines of the message show at once when the window is short.
    void setCompact(bool compact);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _setDetails(const QString &details);
    void _showDetails(bool shown);
    // A line of text that the scrolling place shows only in part is left out until it can show whole.
    void _hidePartialLines();
    // The scrolling place is a tab stop only while it has something to scroll.
    void _followScrollRange(int maximum);
    [[nodiscard]] int _controlsHeight() const;

    UploadStatus *const m_status;
    QScrollArea *const m_scroll;
    QLabel *const m_details;
    QPushButton *const m_detailsButton;
    QHBoxLayout *const m_controls;
    QProgressBar *const m_busy;
    // As wide as the busy bar, on the row's other side, so that what stands between them stays centred.
    QWidget *const m_busyBalance;
    bool m_compact = false;
};
