#include "desktopUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

bool isHeadless(const QString &platformName)
{
    return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

} // namespace

bool DesktopUrlOpener::canStartBrowser(const QString &platformName, bool hasXdgOpen, bool hasBrowserVariable)
{
    if (isHeadless(platformName)) {
        return false;
    }
    return hasXdgOpen || hasBrowserVariable;
}

bool DesktopUrlOpener::canOpen(const QUrl &url)
{
    if (!isWebAddress(url)) {
        return false;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return !isHeadless(QGuiApplication::platformName());
#else
    return canStartBrowser(QGuiApplication::platformName(),
                           !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(),
                           !qEnvironmentVariableIsEmpty("BROWSER"));
#endif
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
