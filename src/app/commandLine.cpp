/*
 * Turns an argument list into one result: an action, the text that goes with it, and the serial
 * library path if one was given. parse() settles the action in a fixed order, help before version
 * before mistakes, and returns at the first that applies. answer() then sends the text to the
 * stream that suits the action and gives the exit status. main parses leniently before an
 * application object exists, to learn whether help or version is asked for, and strictly once Qt
 * has taken out its own options.
 */
#include "app/commandLine.h"

#include "buildConfig.h"
#include "cli/headlessRequest.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

CommandLine CommandLine::parse(const QStringList &arguments, bool strict)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Reads, edits and uploads the settings of a Corvane audible "
                                                   "altimeter plugged in by USB."));
    // Not addHelpOption(): its --help-all, which lists Qt's own options, works only through process(), which
    // needs the application object.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption serialLibrary(
        QString::fromLatin1(serialLibraryOption),
        QCoreApplication::translate("CommandLine",
                                    "Load the serial library libserialport from <path>: a file, a folder holding "
                                    "it, or a library name. Takes the place of LIBSERIALPORT_PATH, with the same "
                                    "rules."),
        QCoreApplication::translate("CommandLine", "path"));
    parser.addOption(serialLibrary);

    CommandLine result;
    // The outcome is kept rather than acted on at once: a failed parse still records the options
    // it knew, so --help beside an unknown option shows the help even when strict.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        result.m_action = Action::ShowHelp;
        // The parser names the program from the application object, which does not exist yet.
        const QString help = parser.helpText();
        const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
        // helpText() opens with a usage line of its own, so what stands before its first newline
        // is dropped and this one takes its place. Started as /usr/bin/corvane-classic, the text
        // begins "Usage: corvane-classic [options]".
        result.m_text = QCoreApplication::translate("CommandLine", "Usage: %1 [options]")
                            .arg(program.isEmpty() ? QStringLiteral("corvane-classic") : program) +
                        help.mid(help.indexOf(QLatin1Char('\n'))) + QLatin1Char('\n') + HeadlessRequest::usage();
        return result;
    }
    if (parser.isSet(version)) {
        result.m_action = Action::ShowVersion;
        result.m_text = QStringLiteral(CORVANE_VERSION "\n");
        return result;
    }
    // When not strict, unknown options and stray words are passed over and the action stays Start.
    // When strict, a parse error is reported ahead of a stray word.
    if (strict && !parsed) {
        result.m_action = Action::Refuse;
        result.m_text = parser.errorText();
    } else if (strict && !parser.positionalArguments().isEmpty()) {
        result.m_action = Action::Refuse;
        result.m_text = QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                            .arg(parser.positionalArguments().constFirst());
    }
    if (result.m_action == Action::Refuse) {
        result.m_text +=
            QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "Try --help.") + QLatin1Char('\n');
        return result;
    }
    // Left unset without the option, so that main can tell "not given" from a value that is empty.
    if (parser.isSet(serialLibrary)) {
        result.m_serialLibrary = parser.value(serialLibrary);
    }
    return result;
}

CommandLine::Action CommandLine::action() const
{
    return m_action;
}

QString CommandLine::text() const
{
    return m_text;
}

std::optional<QString> CommandLine::serialLibrary() const
{
    return m_serialLibrary;
}

QString CommandLine::needsDesktopSession()
{
    // Carries the program's name itself because main writes it straight to the error stream; for a
    // refusal, answer() adds that prefix.
    return QStringLiteral("corvane-classic: ") +
           QCoreApplication::translate("CommandLine",
                                       "The window needs a desktop session, and none was found (DISPLAY and "
                                       "WAYLAND_DISPLAY are not set). The commands list, read, write and test work "
                                       "without one: see corvane-classic --help.") +
           QLatin1Char('\n');
}

QStringList CommandLine::arguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

std::optional<int> CommandLine::answer(std::ostream &out, std::ostream &errors) const
{
    switch (m_action) {
    case Action::ShowHelp:
    case Action::ShowVersion:
        out << m_text.toLocal8Bit().constData() << std::flush;
        return EXIT_SUCCESS;
    case Action::Refuse:
        errors << "corvane-classic: " << m_text.toLocal8Bit().constData() << std::flush;
        return EXIT_FAILURE;
    // Start has nothing to print: the empty result tells the caller to carry on.
    case Action::Start:
        break;
    }
    return std::nullopt;
}
