#pragma once

#include <QString>
#include <QStringList>

// The udev rule the package installs, which gives the user logged in at the computer the altimeter's port.
class PortAccessRule
{
public:
    PortAccessRule() = delete;

    [[nodiscard]] static QString fileName();
    // The folders udev reads rules from, the one that wins first.
    [[nodiscard]] static QStringList udevFolders();
    // Whether udev reads the rule: the first folder holding an entry of its name decides, since a file of the
    // same name in /etc replaces the packaged one (and a link to /dev/null switches it off).
    [[nodiscard]] static bool isInstalled(const QStringList &folders = udevFolders());
};
