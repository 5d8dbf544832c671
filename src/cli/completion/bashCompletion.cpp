// Writes the bash completion that the package installs, from the command line's one table of options, so that the
// completion offers exactly what the parser takes.

#include "cli/commandOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// The joined names become a word list for compgen -W, which splits at blanks, so a name with a
// blank in it would be offered as two words.
QString words(const QStringList &list)
{
    return list.join(QLatin1Char(' '));
}

// Builds the pieces from the option table, then fills the template with one arg() call that takes
// all six. Such a call replaces the markers together, so a percent sign inside an inserted piece
// is not mistaken for a marker.
QString script()
{
    QStringList valueSpellings;
    QStringList valueCases;
    for (const CommandOption &option : CommandOption::all()) {
        if (!option.takesValue()) {
            continue;
        }
        // Every spelling is collected, since the scan for the command has to step over an option's
        // value however the option is written: in "--port X read", X is skipped and read is found.
        valueSpellings += option.spellings();
        QString action;
        if (option.completion == QStringLiteral("files")) {
            action = QStringLiteral("_filedir");
        } else if (option.completion == QStringLiteral("ports")) {
            // The altimeters plugged in, as `list` names them; English, so that the words can be picked out.
            action = QStringLiteral("COMPREPLY=($(compgen -W \"$(LC_ALL=C LANGUAGE=C \"${words[0]}\" list 2>/dev/null "
                                    "| sed -n 's/^Altimeter on //p')\" -- \"$cur\"))");
        } else if (!option.completion.isEmpty()) {
            // Any completion text other than the two keywords above is itself the list of words to
            // offer.
            action = QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(option.completion);
        } else {
            // The shell's do-nothing command: no words are offered, yet the return after it still
            // keeps option names from appearing where a value is due.
            action = QStringLiteral(":");
        }
        valueCases.append(QStringLiteral("        %1)\n            %2\n            return\n            ;;")
                              .arg(option.spellings().join(QStringLiteral(" | ")), action));
    }

    const QStringList commands = CommandOption::commandNames();
    // Paired with the command names by index, so the order here must be that of commandNames(),
    // with one bit for each name.
    const unsigned bits[] = {CommandOption::List, CommandOption::Read, CommandOption::Write, CommandOption::Test};
    QStringList commandCases;
    QStringList common;
    for (const CommandOption &option : CommandOption::all()) {
        if (option.commands == CommandOption::All) {
            common.append(QStringLiteral("--") + option.name);
        }
    }
    for (int i = 0; i < commands.size(); ++i) {
        QStringList options;
        for (const CommandOption &option : CommandOption::all()) {
            // An option whose mask holds Read and Write is offered after those two commands and
            // not after list.
            if ((option.commands & bits[i]) != 0) {
                options.append(QStringLiteral("--") + option.name);
            }
        }
        const QString offer = QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(words(options));
        // Only write takes a file as a plain argument, so a word that does not start with a dash
        // is completed to JSON files there.
        commandCases.append(
            commands[i] == QStringLiteral("write")
                ? QStringLiteral("        write)\n            if [[ $cur == -* ]]; then\n                %1\n"
                                 "            else\n                _filedir json\n            fi\n            ;;")
                      .arg(offer)
                : QStringLiteral("        %1)\n            %2\n            ;;").arg(commands[i], offer));
    }

    return QStringLiteral(
               "# bash completion for corvane-classic: its commands, each command's options, the altimeters' ports "
               "for --port\n# (as --port NAME and --port=NAME), files elsewhere. Written at build time from the "
               "program's table of options.\n\n"
               "_corvane_classic()\n{\n"
               "    local cur prev words cword split\n"
               "    _init_completion -s || return\n\n"
               "    case $prev in\n%1\n    esac\n"
               "    $split && return\n\n"
               "    local command=\"\" i\n"
               "    for ((i = 1; i < cword; i++)); do\n"
               "        case ${words[i]} in\n"
               "            %2)\n                ((i++))\n                ;;\n"
               "            %3)\n                command=${words[i]}\n                break\n                ;;\n"
               "        esac\n    done\n\n"
               "    case $command in\n"
               "        \"\")\n            if [[ $cur == -* ]]; then\n"
               "                COMPREPLY=($(compgen -W \"%4\" -- \"$cur\"))\n"
               "            else\n                COMPREPLY=($(compgen -W \"%5\" -- \"$cur\"))\n            fi\n"
               "            ;;\n%6\n    esac\n"
               "} && complete -F _corvane_classic corvane-classic\n")
        .arg(valueCases.join(QLatin1Char('\n')), valueSpellings.join(QStringLiteral(" | ")),
             commands.join(QStringLiteral(" | ")), words(common), words(commands),
             commandCases.join(QLatin1Char('\n')));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argc > 0 ? argv[0] : "corvane_bash_completion");
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    // QFile buffers what is written, so a full disk may show only at the flush. Checking it turns
    // a cut-off script into status 1, which a build can act on. The script is not built unless the
    // file could be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script().toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
