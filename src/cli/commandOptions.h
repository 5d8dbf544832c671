#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The command line's options, listed once: the scan that tells a command from the window, the parser, the help and
// the bash completion all read this table, so that none of them can know an option the others do not.
struct CommandOption
{
    // Which commands take the option; an option for none of them belongs to the window and the program as a whole.
    enum Commands : unsigned
    {
        None = 0,
        List = 1,
        Read = 2,
        Write = 4,
        Test = 8,
        All = List | Read | Write | Test,
        Device = Read | Write | Test,
    };

    QString name;      // the long name, without its dashes
    QString shortName; // one letter, or empty
    QString valueName; // empty for a switch
    unsigned commands = None;
    // What bash offers for the value: a word list, "files", or nothing.
    QString completion;

    [[nodiscard]] bool takesValue() const { return !valueName.isEmpty(); }
    // The names as typed: "--port", and "-o" when there is a short one.
    [[nodiscard]] QStringList spellings() const;

    [[nodiscard]] static const QList<CommandOption> &all();
    // The option a word of the command line names ("--port", "--port=x", "-o"), or none.
    [[nodiscard]] static const CommandOption *named(const QString &word);
    // The commands, in the order help and completion show them.
    [[nodiscard]] static QStringList commandNames();
};
