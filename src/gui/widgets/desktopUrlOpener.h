#pragma once

#include "urlOpener.h"

#include <QString>

// Opens web addresses in the user's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    DesktopUrlOpener() = default;

    [[nodiscard]] bool canOpen(const QUrl &url) override;
    bool open(const QUrl &url) override;

    // Whether a browser can be started on a Linux-like desktop: never on the platforms without a screen (offscreen,
    // minimal), otherwise when xdg-open is found or BROWSER names one.
    [[nodiscard]] static bool canStartBrowser(const QString &platformName, bool hasXdgOpen, bool hasBrowserVariable);
};
