#pragma once

#include "gui/widgets/urlOpener.h"

// Opens web addresses in the user's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    DesktopUrlOpener() = default;

    // Any web address: whether a browser starts for it only QDesktopServices::openUrl knows, and open() says.
    [[nodiscard]] bool canOpen(const QUrl &url) override;
    bool open(const QUrl &url) override;
};
