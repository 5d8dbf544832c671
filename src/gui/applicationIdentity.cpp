#include "applicationIdentity.h"

#include <QApplication>

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/" CORVANE_APP_ID ".png").arg(size), QSize(size, size));
    }
    return icon;
}

void applyApplicationIdentity()
{
    // The window class on X11 is this name, which the desktop entry's StartupWMClass repeats.
    QApplication::setApplicationName(QStringLiteral("Corvane Classic"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVANE_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
}
