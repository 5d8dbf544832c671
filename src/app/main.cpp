#include "deviceKeyCheck.h"
#include "myApp.h"
#include "providers/alarmProvider.h"
#include "providers/serialPortProvider.h"

#include <QApplication>
#include <QLocale>

#include <cstdlib>
#include <iostream>
#include <optional>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Classic"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const std::optional<QByteArray> key = deviceKeyOrReport(std::cerr);
    if (!key) {
        return EXIT_FAILURE;
    }

    AlarmProvider alarms(*key);
    SerialPortProvider link(*key);
    int status = EXIT_SUCCESS;
    {
        MyApp window(alarms, link);
        window.show();
        status = QApplication::exec();
    }
    // Disposing the link closes the altimeter's port; the window, which may still hold pages, is gone by now.
    link.dispose();
    return status;
}
