/*
 * Hands http and https addresses that name a host to the desktop through QDesktopServices, and
 * turns down others beforehand.
 */
#include "gui/widgets/desktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::canOpen(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
