/*
 * Finds out from the disk whether udev has the altimeter's access rule and where a copy to install
 * lies, and bundles both answers for the advice on a refused port.
 */
#include "gui/link/portAccessRule.h"

#include "buildConfig.h"

#include <QDir>
#include <QFileInfo>

QString PortAccessRule::fileName()
{
    return QStringLiteral(CORVANE_UDEV_RULE);
}

QStringList PortAccessRule::udevFolders()
{
    return {QStringLiteral("/etc/udev/rules.d"), QStringLiteral("/run/udev/rules.d"),
            QStringLiteral("/usr/local/lib/udev/rules.d"), QStringLiteral("/usr/lib/udev/rules.d"),
            QStringLiteral("/lib/udev/rules.d")};
}

bool PortAccessRule::isInstalled(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo entry(QDir(folder).filePath(fileName()));
        // exists() follows links and is false for a dangling one, so isSymLink() is asked too:
        // such a link still decides, as not installed.
        if (entry.exists() || entry.isSymLink()) {
            return entry.isFile() && entry.size() > 0;
        }
    }
    return false;
}

QString PortAccessRule::sourceFile()
{
    const QFileInfo file(QStringLiteral(CORVANE_UDEV_RULE_SOURCE));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

PortAccess PortAccess::ofThisComputer()
{
    // Looked up afresh on each call, so a rule installed meanwhile counts.
    return PortAccess{PortAccessRule::isInstalled(), PortAccessRule::sourceFile()};
}
