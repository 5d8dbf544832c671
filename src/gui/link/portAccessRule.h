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
    // The rule's file in the source tree this build came from, while it is there; empty for a build elsewhere.
    [[nodiscard]] static QString sourceFile();
};

// How this computer gives the altimeter's port to the user: what the advice on a refused port rests on.
struct PortAccess
{
    bool ruleInstalled = false;
    // The rule's file to install from, for a tool built from source; empty when there is none.
    QString ruleSource;

    [[nodiscard]] static PortAccess ofThisComputer();
};
