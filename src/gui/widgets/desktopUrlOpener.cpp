/*
 * Decides whether a web address can be opened in a browser, and hands addresses to Qt. canOpen
 * checks the address first; on Windows and macOS it then needs only a platform with a screen,
 * while elsewhere currentDesktop gathers the clues that canStartBrowser judges. The clues are
 * gathered anew on each call, and open repeats none of these checks.
 */
#include "gui/widgets/desktopUrlOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

bool isHeadless(const QString &platformName)
{
    return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

// QUrl keeps the scheme in lower case, so an address typed with HTTPS passes too; a mailto address
// or one without a host is refused.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

} // namespace

// canStartBrowser spells out these names again, so a launcher added only here would be collected
// but would not count there.
QStringList DesktopUrlOpener::launchers()
{
    return {QStringLiteral("xdg-open"),      QStringLiteral("kfmclient"), QStringLiteral("gnome-open"),
            QStringLiteral("google-chrome"), QStringLiteral("firefox"),   QStringLiteral("mozilla"),
            QStringLiteral("opera")};
}

bool DesktopUrlOpener::canStartBrowser(const Desktop &desktop)
{
    if (isHeadless(desktop.platformName)) {
        return false;
    }
    // Either clue settles it alone: a sandboxed desktop with no executables still gives true.
    if (desktop.sandboxed || !desktop.browserVariable.isEmpty()) {
        return true;
    }
    // With gnome-open as the only executable, the answer is true under GNOME and false under KDE.
    const auto has = [&desktop](const char *name) {
        return desktop.executables.contains(QLatin1String(name));
    };
    // The same order and the same desktop conditions as Qt's own search for a browser.
    return has("xdg-open") || (desktop.desktopEnvironment == QLatin1String("KDE") && has("kfmclient")) ||
           (desktop.desktopEnvironment == QLatin1String("GNOME") && has("gnome-open")) || has("google-chrome") ||
           has("firefox") || has("mozilla") || has("opera");
}

DesktopUrlOpener::Desktop DesktopUrlOpener::currentDesktop()
{
    Desktop desktop;
    desktop.platformName = QGuiApplication::platformName();
    desktop.sandboxed = QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
    // Qt's own order of clues.
    QString current = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    // The session clues count only when XDG_CURRENT_DESKTOP is unset or empty. KDE's are tried
    // first, and with neither found the name stays empty, which rules out kfmclient and
    // gnome-open.
    if (current.isEmpty()) {
        const QString session = qEnvironmentVariable("DESKTOP_SESSION");
        if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION") || session == QLatin1String("kde")) {
            current = QStringLiteral("KDE");
        } else if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID") || session == QLatin1String("gnome")) {
            current = QStringLiteral("GNOME");
        }
    }
    desktop.desktopEnvironment = current;
    // Qt takes the variable only when it names a program it can find.
    QString variable = qEnvironmentVariable("DEFAULT_BROWSER");
    if (variable.isEmpty()) {
        variable = qEnvironmentVariable("BROWSER");
    }
    if (!variable.isEmpty() && !QStandardPaths::findExecutable(variable).isEmpty()) {
        desktop.browserVariable = variable;
    }
    for (const QString &launcher : launchers()) {
        if (!QStandardPaths::findExecutable(launcher).isEmpty()) {
            desktop.executables << launcher;
        }
    }
    return desktop;
}

bool DesktopUrlOpener::canOpen(const QUrl &url)
{
    if (!isWebAddress(url)) {
        return false;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return !isHeadless(QGuiApplication::platformName());
#else
    return canStartBrowser(currentDesktop());
#endif
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
