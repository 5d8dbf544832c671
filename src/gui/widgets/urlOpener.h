#pragma once

#include <QUrl>

// Opens web addresses outside the tool. The Upgrade dialog asks through it, so tests can put a recording fake in
// the place of the desktop's browser.
class UrlOpener
{
public:
    UrlOpener() = default;
    UrlOpener(const UrlOpener &) = delete;
    UrlOpener &operator=(const UrlOpener &) = delete;
    virtual ~UrlOpener() = default;

    // False for an address that open() cannot show; true does not promise that it will.
    [[nodiscard]] virtual bool canOpen(const QUrl &url) = 0;
    // Hands the address to an external application. The answer says whether that was started.
    virtual bool open(const QUrl &url) = 0;
};
