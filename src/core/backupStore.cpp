#include "core/backupStore.h"

#include "core/settingsFile.h"
#include "core/settingsFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

// The time first and in UTC, so that the names sort in the order the backups were made, whatever the altimeter
// and wherever the clock's zone; no colons, which some file systems refuse.
QString backupName(const QDateTime &moment, std::int64_t serialNumber)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz'Z'")) + QStringLiteral("-altimeter-") +
           QString::number(serialNumber) + QStringLiteral(".json");
}

const QRegularExpression &backupPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}\\.[0-9]{3}Z-altimeter-[0-9]+\\.json\\z"));
    return pattern;
}

} // namespace

QString BackupStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups");
}

BackupStore::BackupStore(QString folder) : m_folder(std::move(folder)) {}

QString BackupStore::save(const SavedSettings &settings)
{
    if (!QDir().mkpath(m_folder)) {
        throw SettingsFileError(
            tr("Cannot save a backup in \"%1\": the folder cannot be made.").arg(QDir::toNativeSeparators(m_folder)));
    }
    if (!settings.savedAt.isValid()) {
        throw SettingsFileError(tr("Cannot save a backup: the settings carry no time of saving."));
    }

    // Claim the name by creating the file, so that a second backup of the same moment, even from another
    // instance, takes the next millisecond instead of replacing the first; the atomic write then fills it.
    QDateTime moment = settings.savedAt;
    QString path;
    for (;;) {
        path = QDir(m_folder).filePath(backupName(moment, settings.serialNumber));
        QFile claim(path);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            break;
        }
        if (!claim.exists()) {
            throw SettingsFileError(tr("Cannot save \"%1\": %2.").arg(QFileInfo(path).fileName(), claim.errorString()));
        }
        moment = moment.addMSecs(1);
    }
    try {
        SettingsFile::write(path, settings);
    } catch (const SettingsFileError &) {
        QFile::remove(path);
        throw;
    }
    _prune(path);
    return path;
}

QStringList BackupStore::backups() const
{
    QStringList names = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::Reversed);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !backupPattern().match(name).hasMatch(); }),
                names.end());
    QStringList paths;
    for (const QString &name : std::as_const(names)) {
        paths.append(QDir(m_folder).filePath(name));
    }
    return paths;
}

void BackupStore::_prune(const QString &keep) const
{
    const QStringList paths = backups();
    for (int i = keptBackups; i < paths.size(); ++i) {
        // A clock set back can give the new backup an older name; it is still the one just made.
        if (paths[i] != keep) {
            // A backup that cannot be removed only takes room; the one just written is safe either way.
            QFile::remove(paths[i]);
        }
    }
}
