/*
 * Turns the command line into a checked request, or throws std::invalid_argument carrying a
 * sentence for the user. Two stages share the table of options: a light scan finds the first real
 * word without validating anything, so a caller can tell early whether a command was meant, and
 * the full parse then checks options, arguments and ranges. The parse refuses at the first
 * mistake, so a request that is returned has passed every check here. Nothing is opened on the
 * way: a settings file or port is only carried along as text.
 */
#include "cli/headlessRequest.h"

#include "cli/commandOptions.h"
#include "core/deviceLimits.h"
#include "core/units.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QLocale>

#include <stdexcept>

namespace {

const QHash<QString, HeadlessRequest::Command> &commandNames()
{
    // Built once, on first use. The lookup is case-sensitive, so "List" is not a command.
    static const QHash<QString, HeadlessRequest::Command> names{
        {QStringLiteral("list"), HeadlessRequest::Command::List},
        {QStringLiteral("read"), HeadlessRequest::Command::Read},
        {QStringLiteral("write"), HeadlessRequest::Command::Write},
        {QStringLiteral("test"), HeadlessRequest::Command::Test},
    };
    return names;
}

unsigned commandBit(HeadlessRequest::Command command)
{
    switch (command) {
    case HeadlessRequest::Command::List:
        return CommandOption::List;
    case HeadlessRequest::Command::Read:
        return CommandOption::Read;
    case HeadlessRequest::Command::Write:
        return CommandOption::Write;
    case HeadlessRequest::Command::Test:
        return CommandOption::Test;
    }
    // Reached only by a value outside the enum. With no bit set, the check in parse() would then
    // refuse every option given.
    return CommandOption::None;
}

// The first word that is not an option or an option's value, or none.
std::optional<QString> firstWord(const QStringList &arguments)
{
    // Starts at 1 because the program name comes first. For "app --port X list", the option at 1
    // takes a value, so X at 2 is skipped and "list" is returned.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--")) {
            // After "--" the next argument is a word even if it begins with a dash; a trailing
            // "--" gives none.
            return i + 1 < arguments.size() ? std::optional<QString>(arguments[i + 1]) : std::nullopt;
        }
        // A lone "-" counts as a word, not as an option.
        if (argument.startsWith(QLatin1Char('-')) && argument != QStringLiteral("-")) {
            const CommandOption *option = CommandOption::named(argument);
            // With "--port=X" the value is in the same argument, so skipping another would swallow
            // the command. An option the table does not know skips nothing either: the word after
            // it is taken as the first word.
            if (option && option->takesValue() && !argument.contains(QLatin1Char('='))) {
                ++i;
            }
            continue;
        }
        return argument;
    }
    return std::nullopt;
}

[[noreturn]] void refuse(const QString &sentence)
{
    // The sentence travels as UTF-8, so whoever catches it must read what() as UTF-8 to keep
    // translated text intact.
    throw std::invalid_argument(sentence.toStdString());
}

std::int64_t number(const QCommandLineParser &parser, const QString &option, std::int64_t lowest, std::int64_t highest)
{
    const QString name = QStringLiteral("--") + option;
    if (!parser.isSet(option)) {
        refuse(HeadlessRequest::tr("test needs %1.").arg(name));
    }
    const std::optional<std::int64_t> value = Units::parseWholeNumber(parser.value(option));
    // Both bounds are allowed values. Text that is no whole number gives an empty optional, which
    // must be tested before it is dereferenced.
    if (!value || *value < lowest || *value > highest) {
        // What the user typed is put in last, so that a "%2" inside it is not taken for a
        // placeholder.
        refuse(HeadlessRequest::tr("%1 must be a whole number from %2 to %3, not \"%4\".")
                   .arg(name)
                   .arg(lowest)
                   .arg(highest)
                   .arg(parser.value(option)));
    }
    return *value;
}

} // namespace

bool HeadlessRequest::isCommand(const QStringList &arguments)
{
    // True says only that a command was named: "read" with a bad option still passes here and is
    // refused by parse().
    const std::optional<QString> word = firstWord(arguments);
    return word && commandNames().contains(*word);
}

bool HeadlessRequest::hasWord(const QStringList &arguments)
{
    return firstWord(arguments).has_value();
}

bool HeadlessRequest::wantsJson(const QStringList &arguments)
{
    // Works on the raw arguments so that it can answer even when parse() would throw. After "--"
    // the text "--json" is a plain argument and does not count.
    for (int i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        if (arguments[i] == QStringLiteral("--json")) {
            return true;
        }
    }
    return false;
}

HeadlessRequest HeadlessRequest::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    for (const CommandOption &entry : CommandOption::all()) {
        QStringList names;
        if (!entry.shortName.isEmpty()) {
            names.append(entry.shortName);
        }
        names.append(entry.name);
        // A non-empty value name is what makes the parser expect a value. The description stays
        // empty because the help text comes from usage().
        parser.addOption(QCommandLineOption(names, QString(), entry.valueName));
    }
    // The parser knows an option by any of its names.
    const auto isSet = [&parser](const QString &name) {
        return parser.isSet(name);
    };
    const auto value = [&parser](const QString &name) {
        return parser.value(name);
    };
    // parse() rather than process(), which would print the error and exit by itself; here the
    // caller decides how to report it.
    if (!parser.parse(arguments)) {
        refuse(parser.errorText());
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        refuse(tr("Name a command: list, read, write or test."));
    }
    if (!commandNames().contains(positional.constFirst())) {
        refuse(tr("There is no command '%1'. Name a command: list, read, write or test.").arg(positional.constFirst()));
    }
    HeadlessRequest request;
    request.command = commandNames().value(positional.constFirst());
    const QString &command = positional.constFirst();
    // The count includes the command itself: "write a.json b.json" has three where two are wanted,
    // so the argument at index 2, b.json, is the one reported.
    const int wantedPositional = request.command == Command::Write ? 2 : 1;
    // The list is not empty here, so only write without its file can fall short.
    if (positional.size() < wantedPositional) {
        refuse(tr("write needs the settings file to upload."));
    }
    if (positional.size() > wantedPositional) {
        refuse(tr("Unexpected argument '%1'.").arg(positional.at(wantedPositional)));
    }

    // An option that the command would ignore is a mistake the user should hear about, not a silent no-op.
    for (const CommandOption &entry : CommandOption::all()) {
        if ((entry.commands & commandBit(request.command)) == 0 && parser.isSet(entry.name)) {
            refuse(tr("%1 does not take --%2.").arg(command, entry.name));
        }
    }

    if (isSet(QStringLiteral("port"))) {
        request.port = value(QStringLiteral("port"));
    }
    // "-", as for most tools, is standard output.
    if (isSet(QStringLiteral("output")) && value(QStringLiteral("output")) != QStringLiteral("-")) {
        request.output = value(QStringLiteral("output"));
    }
    if (isSet(QStringLiteral("serial-library"))) {
        request.serialLibrary = value(QStringLiteral("serial-library"));
    }
    if (request.command == Command::Write) {
        request.file = positional.at(1);
    }
    if (isSet(QStringLiteral("timeout"))) {
        bool isNumber = false;
        const double seconds = QLocale::c().toDouble(value(QStringLiteral("timeout")), &isNumber);
        // Written as !(seconds > 0) so that NaN, for which every comparison is false, is refused
        // too. The C locale reads "2.5" alike whatever the user's language.
        if (!isNumber || !(seconds > 0) || seconds > longestTimeoutSeconds) {
            refuse(tr("--timeout must be a number of seconds above 0 and at most %1, not \"%2\".")
                       .arg(longestTimeoutSeconds)
                       .arg(value(QStringLiteral("timeout"))));
        }
        request.timeoutSeconds = seconds;
    }
    if (isSet(QStringLiteral("quiet")) && isSet(QStringLiteral("verbose"))) {
        refuse(tr("--quiet and --verbose cannot go together."));
    }
    request.quiet = isSet(QStringLiteral("quiet"));
    request.verbose = isSet(QStringLiteral("verbose"));
    request.dryRun = isSet(QStringLiteral("dry-run"));
    request.yes = isSet(QStringLiteral("yes"));
    request.json = isSet(QStringLiteral("json"));
    // All three numbers are mandatory for test; for the other commands they stay 0.
    if (request.command == Command::Test) {
        request.tone =
            number(parser, QStringLiteral("tone"), DeviceLimits::lowestEditorTone, DeviceLimits::highestEditorTone);
        // The limit is held in seconds but the option is in milliseconds, hence the factor of
        // 1000.
        request.duration = number(parser, QStringLiteral("duration"), DeviceLimits::shortestEditorDurationMs,
                                  std::int64_t(DeviceLimits::longestEditorDurationSeconds * 1000));
        request.volume = number(parser, QStringLiteral("volume"), 0, DeviceLimits::highestFrameVolume);
    }
    return request;
}
QString HeadlessRequest::usage()
{
    // The ranges and the 30-second default are plain text here, so a change to the limits or to
    // defaultTimeoutSeconds must be repeated by hand.
    return tr("Commands (no window; they work without a display):\n"
              "  list                          The altimeters plugged in, found without opening any port.\n"
              "  read [--port NAME] [--output FILE]\n"
              "                                Reads the altimeter's settings into FILE, or to standard output,\n"
              "                                as Save Settings... writes them.\n"
              "  write FILE [--port NAME] [--dry-run] [--yes]\n"
              "                                Shows how FILE differs from the altimeter, asks, backs up what the\n"
              "                                altimeter holds, uploads FILE's options and alarms and checks that\n"
              "                                the altimeter kept them. --dry-run stops after the differences;\n"
              "                                --yes uploads without asking, as a script must.\n"
              "  test --tone N --duration MS --volume N [--port NAME]\n"
              "                                Plays a tone on the altimeter: tone 0 to 7, duration 1 to 10000 ms,\n"
              "                                volume 0 to 255.\n"
              "  --port NAME                   Only the altimeter on the port NAME.\n"
              "  --json                        One JSON object on standard output instead of sentences, errors\n"
              "                                included; \"schema\" gives its version.\n"
              "  --timeout SECONDS             Gives up after SECONDS (30 unless given): the port is closed and\n"
              "                                the command says what it had sent.\n"
              "  -q, --quiet                   Only the output and the errors.\n"
              "  --verbose                     Also the progress and the link's byte counts, on\n"
              "                                standard error.\n"
              "  -o -                          Standard output, as without --output.\n") +
           QLatin1Char('\n') +
           tr("Exit status of a command:\n"
              "  0  done; for write, the altimeter confirmed the new settings, or needed none\n"
              "  1  wrong usage, or write without a terminal to ask on and without --yes\n"
              "  2  no altimeter (none, or none that answers as one), or the link to it failed\n"
              "  3  the settings file was refused, or could not be written\n"
              "  4  the upload was not confirmed, or the altimeter did not keep it\n"
              "  5  the question before the upload was not answered yes\n"
              "  Ctrl+C, SIGTERM or SIGHUP close the port, say what had happened and end the command by that\n"
              "  signal: a shell sees 128 and the signal's number (130 for Ctrl+C).\n");
}
