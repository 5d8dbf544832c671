#pragma once

#include <QStringList>

// Whether a window could be shown at all. Asked before any application object exists: without a display Qt's
// platform plugin aborts the program, which a script would see as a crash.
class DesktopSession
{
public:
    DesktopSession() = delete;

    // arguments: as in argv; Qt's -platform among them counts as the user's choice of a window system.
    [[nodiscard]] static bool isReachable(const QStringList &arguments);
};
