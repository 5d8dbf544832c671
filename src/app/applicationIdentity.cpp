#include "app/applicationIdentity.h"

#include "buildConfig.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon applicationIcon()
{
    // Only the sizes window managers draw a window's own icon at: every size given here is decoded and sent to the
    // X server before the window first shows, and the two larger ones alone cost about a tenth of the start-up
    // time. Docks and switchers take the installed theme icon, which has every size and the scalable one.
    // Read as PNG by name: a reader left to find the format asks every image plugin whether it can read the file,
    // which loads them all into memory before the first window.
    QIcon icon;
    for (const int size : {48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/" CORVANE_APP_ID ".png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

void applyApplicationNames()
{
    // The window class on X11 is this name, which the desktop entry's StartupWMClass repeats; the backups' folder
    // is named after it too.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Classic"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
}

void applyApplicationIdentity()
{
    applyApplicationNames();
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVANE_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
}
