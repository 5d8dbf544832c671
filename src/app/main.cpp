#include "app/applicationIdentity.h"
#include "app/commandLine.h"
#include "app/desktopSession.h"
#include "app/deviceKeyCheck.h"
#include "app/uiLanguage.h"
#include "cli/commandSupervisor.h"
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
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    // Help, version, the commands (list, read, write, test) and anything said without a display need no window,
    // so no window system: they run on Qt Core alone, where no display can be reached, and the translations are
    // in before the first word is printed. The standard streams are built only when something is written to them.
    const QStringList arguments = CommandLine::arguments(argc, argv);
    const bool isCommand = HeadlessRequest::isCommand(arguments);
    const bool answersOnly = CommandLine::parse(arguments, false).action() != CommandLine::Action::Start;
    // --json is a promise to a script, which the window cannot keep: without a command it is refused as one would be.
    const bool wantsJson = HeadlessRequest::wantsJson(arguments);
    if (isCommand || answersOnly || wantsJson || !DesktopSession::isReachable(arguments)) {
        if (isCommand && !answersOnly) {
            CommandSupervisor::takeSignals();
        }
        QCoreApplication application(argc, argv);
        applyApplicationNames();
        UiLanguage::install(application);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (answersOnly) {
            // Parsed again now that the help can be in the desktop's language. Qt's own options (-platform,
            // -style, ...) are still among the arguments here, so only --help and --version count.
            return CommandLine::parse(arguments, false)
                .answer(StandardStreams::output(), StandardStreams::errors())
                .value_or(EXIT_FAILURE);
        }
        if (isCommand || wantsJson || HeadlessRequest::hasWord(arguments)) {
            // A mistyped command is refused as the commands refuse a mistake, not by a window that cannot open.
            int status = EXIT_FAILURE;
            const std::unique_ptr<HeadlessCommand> command =
                HeadlessCommand::prepare(arguments, HeadlessConsole::standard(), status);
            return command ? CommandSupervisor::run(*command) : status;
        }
        StandardStreams::errors() << CommandLine::needsDesktopSession().toLocal8Bit().constData() << std::flush;
        return EXIT_FAILURE;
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
