#pragma once

#include "core/alarm.h"
#include "core/providers/uploadOutcome.h"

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
class PortWatch;
class StatusLine;
class SettingsPanel;
class UploadStatus;
class UrlOpener;

// The alarm page: the connected altimeter's settings and alarm list, and everything the user can do with
// them. The settings and alarms are read from the AlarmProvider on each of its notifications; the page itself keeps
// only how it shows them and what it is doing: the sort direction and whether the list is sorted, and the upload under
// way and its confirmed frame.
class HomePage : public QWidget
{
    Q_OBJECT

public:
    // runner: what Upload and the editor's Test go through, off the GUI thread. urlOpener: how the Upgrade dialog
    // reaches the browser. Both must outlive the page.
    HomePage(AlarmProvider &alarms, LinkRunner &runner, UrlOpener &urlOpener, QWidget *parent = nullptr);
    ~HomePage() override;

    // Runs on each Upload before the link writes its first byte, to keep what the altimeter holds. A failure,
    // thrown as SettingsFileError, does not hold the upload back: the status line tells it with the outcome.
    void setBackUpBeforeUpload(std::function<void()> backUp);
    // Tells on the status line when the altimeter's port leaves the list of ports, and when it is back. watch must
    // outlive the page.
    void watchPort(PortWatch &watch, const QString &portName);

    // Tells on the status line where Save Settings... put the file.
    void showSaved(const QString &path);

    // What the altimeter holds as far as the window knows; none before it knows. The page marks what differs.
    void setAltimeterHolds(std::function<std::optional<DeviceSettings>()> holds);
    // Marks again what the altimeter does not hold, after the window learnt that it holds something else.
    void refreshMarks();
    // Undo, Redo, Review Changes… and Revert to the Altimeter's Settings, for the page's menu and shortcuts.
    [[nodiscard]] QList<QAction *> pageActions() const;
    void reviewChanges();
    // Puts back what the altimeter holds, as one step of the history.
    void revertToTheAltimeter();
    // Open Settings…: the file's settings as one step of the history. fileName names the step.
    void applyOpenedFile(const SavedSettings &saved, const QString &fileName);
    // Uploads, and runs next once the altimeter has confirmed what the screen shows; any other outcome stays on the
    // status line and next is dropped.
    void uploadThen(std::function<void()> next);

signals:
    // An upload has ended, with the frame that was handed to the link.
    void uploadFinished(const UploadOutcome &outcome, const QByteArray &frame);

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
    [[nodiscard]] SettingsChanges _unsentChanges() const;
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
    void _upload();
    void _uploadFinished(const UploadOutcome &outcome, const QByteArray &frame);
    void _testFinished(const UploadOutcome &outcome);
    // Upload waits while anything runs on the link; an exchange that takes long can be stopped.
    void _exchangeBusy(bool busy);
    void _rowClicked(int row);

    AlarmProvider &m_alarms;
    LinkRunner &m_runner;
    UrlOpener &m_urlOpener;
    bool _sortAscending = true;
    // The list the page last sorted. Until it sorts the list on show, the rows stand in the altimeter's slot order
    // or in an opened file's, and no arrow claims an order.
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
    QTimer *const m_offerCancel;
    PageHistory *const m_history;
    // Says how many changes the altimeter does not have yet, and opens the review.
    QPushButton *const m_unsentLine;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_reviewAction = nullptr;
    QAction *m_revertAction = nullptr;
    std::function<std::optional<DeviceSettings>()> m_altimeterHolds;
    std::function<void()> m_afterConfirmedUpload;
    std::unique_ptr<OverrideCursorGuard> m_busyCursor;
    // The frame of the upload that the status line calls confirmed; the line goes once the screen differs.
    QByteArray m_confirmedFrame;
    bool m_uploadPending = false;
    std::function<void()> m_backUpBeforeUpload;
    // Why the backup before the present upload could not be made; empty when it was made or not asked for.
    QString m_backupProblem;
    QWidget *m_leftHalf = nullptr;
    QWidget *m_rightHalf = nullptr;
};
