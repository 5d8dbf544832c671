#pragma once

#include "core/savedSettings.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Settings files kept without asking, the way back when an upload went wrong: one file per altimeter and moment,
// named so that they sort oldest first, the newest ones kept.
class BackupStore
{
    Q_DECLARE_TR_FUNCTIONS(BackupStore)

public:
    static constexpr int keptBackups = 20;

    // A folder of its own inside the application's data folder.
    [[nodiscard]] static QString defaultFolder();

    explicit BackupStore(QString folder = defaultFolder());

    [[nodiscard]] const QString &folder() const { return m_folder; }

    // Writes the settings as a new file named after their serial number and savedAt, never over an earlier
    // backup, then removes the oldest beyond the newest keptBackups. Returns the new file's path.
    // Throws SettingsFileError; nothing is removed then.
    QString save(const SavedSettings &settings);

    // The backups in the folder, newest first; other files in it are left out.
    [[nodiscard]] QStringList backups() const;

private:
    void _prune(const QString &keep) const;

    QString m_folder;
};
