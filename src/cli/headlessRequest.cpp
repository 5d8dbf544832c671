/*
 * Turns the words of the command line into a checked request, or refuses them with a sentence for
 * the user. It works in two independent steps: isCommand() scans the raw words and only answers
 * yes or no, while parse() goes through them with QCommandLineParser and fills the request. Both
 * look commands up in the same table, but the scan knows the options only from its own list, which
 * has to agree with those parse() declares. Every refusal leaves as std::invalid_argument, so a
 * returned request has passed all the checks.
 */
#include "cli/headlessRequest.h"

#include "core/deviceLimits.h"
#include "core/units.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>

#include <stdexcept>

namespace {

const QHash<QString, HeadlessRequest::Command> &commandNames()
{
    static const QHash<QString, HeadlessRequest::Command> names{
        {QStringLiteral("list"), HeadlessRequest::Command::List},
        {QStringLiteral("read"), HeadlessRequest::Command::Read},
        {QStringLiteral("write"), HeadlessRequest::Command::Write},
        {QStringLiteral("test"), HeadlessRequest::Command::Test},
    };
    return names;
}

// The options that take a value: the word after them is theirs, not a command.
const QStringList &valueOptions()
{
    // Holds each option that parse() declares with a value name, in every spelling and with its
    // dashes, because isCommand() compares raw words. An option missing here would have its value
    // taken for the command: in "--port list read" the scan would stop at "list".
    static const QStringList options{QStringLiteral("--serial-library"), QStringLiteral("--port"),
                                     QStringLiteral("--output"),         QStringLiteral("-o"),
                                     QStringLiteral("--tone"),           QStringLiteral("--duration"),
                                     QStringLiteral("--volume")};
    return options;
}

// Being [[noreturn]], it lets callers go on after a failed check without a branch of their own.
[[noreturn]] void refuse(const QString &sentence)
{
    throw std::invalid_argument(sentence.toStdString());
}

// Both bounds are included: with 0 and 7, "7" is returned while "8" and "abc" are refused. Having
// no default, it is only for options the command can't do without.
std::int64_t number(const QCommandLineParser &parser, const QCommandLineOption &option, std::int64_t lowest,
                    std::int64_t highest)
{
    // The long name is the last one in each declaration, so this gives "--tone", and would give
    // "--output" rather than "--o".
    const QString name = QStringLiteral("--") + option.names().constLast();
    if (!parser.isSet(option)) {
        refuse(HeadlessRequest::tr("test needs %1.").arg(name));
    }
    const std::optional<std::int64_t> value = Units::parseWholeNumber(parser.value(option));
    // The empty result is tested first, since the comparisons read the value.
    if (!value || *value < lowest || *value > highest) {
        // The user's own text is filled in last, so a "%1" typed by the user is not taken for a
        // placeholder by a later arg().
        refuse(HeadlessRequest::tr("%1 must be a whole number from %2 to %3, not \"%4\".")
                   .arg(name)
                   .arg(lowest)
                   .arg(highest)
                   .arg(parser.value(option)));
    }
    return *value;
}

} // namespace

// Doesn't throw and doesn't judge the options; a line that passes here can still be refused by
// parse().
bool HeadlessRequest::isCommand(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // After "--" the next word is positional whatever it looks like: "-- read" is a command, a
        // lone "--" at the end is not.
        if (argument == QStringLiteral("--")) {
            return i + 1 < arguments.size() && commandNames().contains(arguments[i + 1]);
        }
        if (argument.startsWith(QLatin1Char('-'))) {
            // Only the separate form matches and skips a word. "--port=NAME" carries its value
            // itself, so the next word is still looked at. When the option is the last word, the
            // skip just ends the loop.
            if (valueOptions().contains(argument)) {
                ++i;
            }
            continue;
        }
        // The first bare word decides alone: "foo read" is not a command.
        return commandNames().contains(argument);
    }
    return false;
}

HeadlessRequest HeadlessRequest::parse(const QStringList &arguments)
{
    // parse() reports failure by its return value, where process() would print the error and end
    // the program. Help and version are declared so that the parser accepts them; nothing below
    // acts on them.
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption serialLibrary(QStringLiteral("serial-library"), QString(), QStringLiteral("path"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("name"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QString());
    const QCommandLineOption yes({QStringLiteral("y"), QStringLiteral("yes")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption tone(QStringLiteral("tone"), QString(), QStringLiteral("n"));
    const QCommandLineOption duration(QStringLiteral("duration"), QString(), QStringLiteral("ms"));
    const QCommandLineOption volume(QStringLiteral("volume"), QString(), QStringLiteral("n"));
    parser.addOptions({help, version, serialLibrary, port, output, dryRun, yes, json, tone, duration, volume});
    if (!parser.parse(arguments)) {
        refuse(parser.errorText());
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty() || !commandNames().contains(positional.constFirst())) {
        refuse(tr("Name a command: list, read, write or test."));
    }
    HeadlessRequest request;
    request.command = commandNames().value(positional.constFirst());
    const QString &command = positional.constFirst();
    // The command itself counts: write needs its name and a file, the others their name alone.
    const int wantedPositional = request.command == Command::Write ? 2 : 1;
    // Only write can fall short here, as an empty list was refused above; hence the sentence names
    // it.
    if (positional.size() < wantedPositional) {
        refuse(tr("write needs the settings file to upload."));
    }
    if (positional.size() > wantedPositional) {
        // The index is that of the first surplus word: "read a b" complains about 'a'.
        refuse(tr("Unexpected argument '%1'.").arg(positional.at(wantedPositional)));
    }

    // An option that the command would ignore is a mistake the user should hear about, not a silent no-op.
    const auto only = [&parser, &command](const QCommandLineOption &option, bool allowed) {
        if (parser.isSet(option) && !allowed) {
            refuse(tr("%1 does not take --%2.").arg(command, option.names().constLast()));
        }
    };
    // Options without a line here, such as --json and --serial-library, are accepted with every
    // command.
    only(port, request.command != Command::List);
    only(output, request.command == Command::Read);
    only(dryRun, request.command == Command::Write);
    only(yes, request.command == Command::Write);
    only(tone, request.command == Command::Test);
    only(duration, request.command == Command::Test);
    only(volume, request.command == Command::Test);

    // The optional stays empty unless the option was given, which keeps "not given" apart from
    // "given as an empty string".
    if (parser.isSet(port)) {
        request.port = parser.value(port);
    }
    if (parser.isSet(output)) {
        request.output = parser.value(output);
    }
    if (parser.isSet(serialLibrary)) {
        request.serialLibrary = parser.value(serialLibrary);
    }
    if (request.command == Command::Write) {
        request.file = positional.at(1);
    }
    request.dryRun = parser.isSet(dryRun);
    request.yes = parser.isSet(yes);
    request.json = parser.isSet(json);
    // The other commands keep the zeros; they were refused above if they named one of these
    // options.
    if (request.command == Command::Test) {
        request.tone = number(parser, tone, DeviceLimits::lowestEditorTone, DeviceLimits::highestEditorTone);
        // The upper limit is held in seconds and the option is in milliseconds, hence the factor:
        // 10 seconds become 10000.
        request.duration = number(parser, duration, DeviceLimits::shortestEditorDurationMs,
                                  std::int64_t(DeviceLimits::longestEditorDurationSeconds * 1000));
        request.volume = number(parser, volume, 0, DeviceLimits::highestFrameVolume);
    }
    return request;
}

// Ranges, options and exit statuses are spelled out as text, so a change to the limits or to
// parse() has to be repeated here.
QString HeadlessRequest::usage()
{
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
              "  --json                        One JSON object on standard output instead of sentences.\n") +
           QLatin1Char('\n') +
           tr("Exit status of a command:\n"
              "  0  done; for write, the altimeter confirmed the new settings, or needed none\n"
              "  1  wrong usage, or write without a terminal to ask on and without --yes\n"
              "  2  no altimeter (none, or none that answers as one), or the link to it failed\n"
              "  3  the settings file was refused, or could not be written\n"
              "  4  the upload was not confirmed, or the altimeter did not keep it\n"
              "  5  cancelled: Ctrl+C, or the question before the upload was not answered yes\n");
}
