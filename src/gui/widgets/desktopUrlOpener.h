#pragma once

#include "gui/widgets/urlOpener.h"

#include <QString>
#include <QStringList>

// Opens web addresses in the user's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    // What decides on a Linux-like desktop whether Qt's opener can start a browser.
    struct Desktop
    {
        QString platformName;
        // Running in a Flatpak or Snap sandbox, where Qt hands the address to the desktop portal.
        bool sandboxed = false;
        // XDG_CURRENT_DESKTOP (or what Qt reads in its place), upper case, such as "KDE" or "GNOME".
        QString desktopEnvironment;
        // DEFAULT_BROWSER, else BROWSER.
        QString browserVariable;
        // Of the launchers Qt tries, those found on the PATH.
        QStringList executables;
    };

    DesktopUrlOpener() = default;

    [[nodiscard]] bool canOpen(const QUrl &url) override;
    bool open(const QUrl &url) override;

    // The launchers Qt's opener looks for, in its order, besides the one the browser variable names.
    [[nodiscard]] static QStringList launchers();
    // Whether QDesktopServices::openUrl can start a browser: never on the platforms without a screen (offscreen,
    // minimal); otherwise through the portal in a sandbox, or with one of the launchers Qt tries.
    [[nodiscard]] static bool canStartBrowser(const Desktop &desktop);
    // The present desktop, read as Qt's opener reads it.
    [[nodiscard]] static Desktop currentDesktop();
};
