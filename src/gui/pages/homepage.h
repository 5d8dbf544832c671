#pragma once

#include "core/alarm.h"
#include "core/providers/uploadOutcome.h"
#include "gui/link/altimeterSession.h"
#include "gui/link/outcomeWording.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AlarmDetails;
class AlarmProvider;
class PageHistory;
class QAction;
struct DeviceSettings;
struct SavedSettings;
struct SettingsChanges;
class AlarmTableModel;
class AlarmTableView;
class QLabel;
class QPushButton;
class QTimer;
class LinkRunner;
class OverrideCursorGuard;
class PortFollower;
class PortWatch;
class StatusLine;
class SettingsPanel;
class UploadStatus;
class UrlOpener;

// The alarm page: the connected altimeter's settings and alarm list, and everything the user can do with
// them. The settings and alarms are read from the AlarmProvider on each of its notifications, and what the altimeter
// holds from the AltimeterSession; the page itself keeps only how it shows them: the sort direction and whether the
// list is sorted, and what its status line is about.
class HomePage : public QWidget
{
    Q_OBJECT

public:
    // runner: what the editor's Test and Cancel go through, off the GUI thread. session: what the altimeter holds,
    // and what Upload goes through. urlOpener: how the Upgrade dialog reaches the browser. All must outlive the page.
    HomePage(AlarmProvider &alarms, LinkRunner &runner, AltimeterSession &session, UrlOpener &urlOpener,
             QWidget *parent = nullptr);
    ~HomePage() override;
    // Readies the page for a visit after a Connect as a new page would be: no history, the rows in slot order with
    // no arrow, no message and no dialog of an earlier visit. From then on the status line tells when the
    // altimeter's port leaves the list of ports, and when it is back. watch must outlive the page.
    void startVisit(PortWatch &watch, const QString &portName);
    // The page is left, hidden until the next visit: it stops following the port and the exchanges, and its dialogs
    // go.
    void endVisit();

    // Tells on the status line where Save Settings... put the file.
    void showSaved(const QString &path);

    // Undo, Redo, Review Changes…, Revert to the Altimeter's Settings and Read the Altimeter Again, for the page's
    // menu and shortcuts.
    [[nodiscard]] QList<QAction *> pageActions() const;
    void reviewChanges();
    // Puts back what the altimeter is known to hold, as one step of the history. While that is uncertain there is
    // nothing to put back: the old settings may no longer be the altimeter's.
    void revertToTheAltimeter();
    // Open Settings…: the file's settings as one step of the history. fileName names the step.
    void applyOpenedFile(const SavedSettings &saved, const QString &fileName);
    // Uploads what the screen shows through the session, saying on the status line what it does.
    void upload();
    void readTheAltimeterAgain();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _setUpTable();
    void _setUpLogo();
    // What the settings panel's switches and drop-down do: each a step of the history.
    void _connectSettingsPanel();
    void _connectButtons();

    // The New and Edit flows: each opens the alarm editor and hands it the matching save callback below.
    void _newAlarm();
    void _editAlarm();
    // The editor is over the page's status line: a Test's outcome shows in the editor as well.
    void _followTests(AlarmDetails *editor);
    void _deleteAlarm();
    void _setUpHistory();
    // What the status line says is about: a moment on the screen (a step, a file, a confirmed upload), which goes
    // once the screen changes; an exchange under way; or a state that holds until it passes.
    enum class Message
    {
        None,
        Moment,
        Exchange,
        Problem,
        Uncertain,
        Unplugged,
    };
    // done: the message tells of an exchange that went well, and carries its mark.
    void _say(Message about, const QString &text, bool done = false);
    void _sayOutcome(const UploadOutcome &outcome, OutcomeWording::Command command, const QString &note = {});
    // Drops what no longer describes the screen or the altimeter; while uncertain, says so.
    void _followTheSession();
    void _sessionReported(const AltimeterSession::Report &report);
    [[nodiscard]] QString _uncertainLine() const;
    void _refreshMarks();
    // An alarm's altitude in the page's units, as a step of the history names it.
    [[nodiscard]] QString _altitudeText(const AlarmPtr &alarm) const;
    void _showUpgradeDialog();
    void _showAboutDialog();
    // What the editor's save does after New: the new alarm goes to the end, then the list is sorted highest
    // first.
    void _onNewAlarmSaved(const AlarmPtr &alarm);
    // What the editor's save does after Edit: the alarm replaces the selected one, then the list is sorted in
    // the present direction.
    void _onEditedAlarmSaved(const AlarmPtr &alarm);
    // Altitudes are shown and typed in metres when true, in feet otherwise; metres without settings.
    [[nodiscard]] bool _isMetric() const;

    // Sorts the list in place by the alarms' altitude, the only column that sorts.
    void _sort(bool ascending);

    void _rebuild();
    // The halves stay equal, each as wide as the wider of the two needs, so nothing is ever cut.
    void _keepHalvesWideEnough();
    // Upload waits while anything runs on the link; an exchange that takes long can be stopped.
    void _exchangeBusy(bool busy);
    void _rowClicked(int row);

    AlarmProvider &m_alarms;
    LinkRunner &m_runner;
    AltimeterSession &m_session;
    UrlOpener &m_urlOpener;
    bool _sortAscending = true;
    // The list the page last sorted. Until a header click, New or Edit sorts the list shown, the rows stand in the
    // altimeter's slot order or in an opened file's, and no arrow claims an order.
    std::weak_ptr<AlarmList> m_sortedList;

    AlarmTableModel *const m_model;
    AlarmTableView *const m_table;
    QLabel *const m_logo;
    SettingsPanel *const m_settingsPanel;
    QPushButton *const m_newButton;
    QPushButton *const m_editButton;
    QPushButton *const m_deleteButton;
    QPushButton *const m_uploadButton;
    QPushButton *const m_upgradeButton;
    QPushButton *const m_aboutButton;
    UploadStatus *const m_uploadStatus;
    StatusLine *const m_statusLine;
    QPushButton *const m_cancelExchangeButton;
    QPushButton *const m_readAgainButton;
    QTimer *const m_offerCancel;
    PageHistory *const m_history;
    // Says how many changes the altimeter does not have yet, and opens the review.
    QPushButton *const m_unsentLine;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_reviewAction = nullptr;
    QAction *m_revertAction = nullptr;
    QAction *m_readAgainAction = nullptr;
    std::unique_ptr<OverrideCursorGuard> m_busyCursor;
    Message m_message = Message::None;
    // The screen's settings message when the line's message was said: a moment's message goes once they differ.
    QByteArray m_messageScreen;
    bool m_lastTestWentWell = false;
    QWidget *m_leftHalf = nullptr;
    QWidget *m_rightHalf = nullptr;
    // Follows the port of this visit's altimeter.
    PortFollower *m_portFollower = nullptr;
};
