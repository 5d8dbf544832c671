#pragma once

#include "gui/widgets/unsentChangesBox.h"

#include <QFileDialog>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class AlarmProvider;
class QAction;
class QWidget;
struct SavedSettings;

// Save Settings… and Open Settings…: the settings on screen to a file and back, through Qt's file dialogs, which
// start in the folder the user took last. Nothing here reaches the altimeter: an opened file changes the screen,
// and Upload sends it as it sends any other change.
class SettingsFileActions : public QObject
{
    Q_OBJECT

public:
    // The preference that holds the folder of the last file saved or opened.
    static constexpr const char *lastFolderKey = "settingsFiles/lastFolder";

    // window: what the dialogs and messages are shown over; it must outlive this object.
    // hasUnsentChanges: whether the screen holds changes the altimeter never got, which an opened file replaces.
    SettingsFileActions(AlarmProvider &alarms, QWidget *window, UnsentChangesCheck hasUnsentChanges,
                        QObject *parent = nullptr);

    // Shortcuts QKeySequence::Save and QKeySequence::Open; they act wherever the actions are added and shown.
    [[nodiscard]] QAction *saveAction() const { return m_saveAction; }
    [[nodiscard]] QAction *openAction() const { return m_openAction; }

    using Apply = std::function<void(const SavedSettings &saved, const QString &fileName)>;
    // How an opened file's settings take their place on screen; by default straight into the alarm state.
    void setApply(Apply apply) { m_apply = std::move(apply); }
    // Whether what the altimeter holds is known, for the question's words; known without it.
    void setAltimeterHolds(std::function<AltimeterHolds()> holds) { m_altimeterHolds = std::move(holds); }
    // How the question before an opened file replaces unsent changes uploads them first; without it, it offers no
    // Upload.
    void setUploadThen(std::function<void(const std::function<void()> &next)> uploadThen)
    {
        m_uploadThen = std::move(uploadThen);
    }

    // Each opens its file dialog with open() and returns at once; the rest happens once a file is chosen.
    void save();
    void open();

    [[nodiscard]] static QString suggestedFileName(std::int64_t serialNumber);

signals:
    // The settings are in the file at path.
    void saved(const QString &path);

private:
    [[nodiscard]] QFileDialog *_fileDialog(const QString &objectName, const QString &title,
                                           QFileDialog::AcceptMode mode, const QString &start) const;
    [[nodiscard]] bool _windowIsBusy() const;
    [[nodiscard]] static QString _startFolder(const QString &fallback);
    static void _rememberFolder(const QString &path);
    void _saveTo(const QString &path);
    void _openFrom(const QString &path);
    void _apply(const SavedSettings &saved, const QString &path);
    void _showError(const QString &title, const QString &message, const QString &consequence);
    void _followSettings();

    AlarmProvider &m_alarms;
    QWidget *const m_window;
    const UnsentChangesCheck m_hasUnsentChanges;
    Apply m_apply;
    std::function<void(const std::function<void()> &next)> m_uploadThen;
    std::function<AltimeterHolds()> m_altimeterHolds;
    QAction *const m_saveAction;
    QAction *const m_openAction;
};
