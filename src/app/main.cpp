#include "app/applicationIdentity.h"
#include "app/commandLine.h"
#include "app/deviceKeyCheck.h"
#include "app/uiLanguage.h"
#include "cli/headlessCommand.h"
#include "cli/headlessConsole.h"
#include "cli/headlessRequest.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "core/standardStreams.h"
#include "gui/myApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <optional>

int main(int argc, char *argv[])
{
    // Help and version go out before the application object exists, since that needs a display. Qt's own options
    // (-platform, -style, ...) are still among the arguments here, so only --help and --version count.
    // The standard streams are built only when something is written to them: a window never needs them.
    const QStringList arguments = CommandLine::arguments(argc, argv);
    if (const CommandLine early = CommandLine::parse(arguments, false); early.action() != CommandLine::Action::Start) {
        return early.answer(StandardStreams::output(), StandardStreams::errors()).value_or(EXIT_FAILURE);
    }
    // A command (list, read, write, test) needs no window, so no window system: it runs where none is reachable.
    if (HeadlessRequest::isCommand(arguments)) {
        QCoreApplication application(argc, argv);
        applyApplicationNames();
        UiLanguage::install(application);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return HeadlessCommand::runArguments(arguments, HeadlessConsole::standard());
    }

    QApplication application(argc, argv);
    applyApplicationIdentity();
    UiLanguage::install(application);
    // The translations follow the desktop's language, the numbers do not: the tool shows and reads a point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    const CommandLine commandLine = CommandLine::parse(QApplication::arguments());
    if (commandLine.action() != CommandLine::Action::Start) {
        return commandLine.answer(StandardStreams::output(), StandardStreams::errors()).value_or(EXIT_FAILURE);
    }
    if (const std::optional<QString> serialLibrary = commandLine.serialLibrary()) {
        SerialPortLibrary::setPath(*serialLibrary,
                                   QStringLiteral("--%1").arg(QLatin1String(CommandLine::serialLibraryOption)));
    }

    const std::optional<QByteArray> key = deviceKeyOrReport(StandardStreams::errors);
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
