#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// A command given on the command line (list, read, write, test) with its options, checked whole before anything
// is opened.
class HeadlessRequest
{
    Q_DECLARE_TR_FUNCTIONS(HeadlessRequest)

public:
    enum class Command
    {
        List,
        Read,
        Write,
        Test,
    };

    // Whether the first argument that is not an option names a command; then no window is to be made.
    [[nodiscard]] static bool isCommand(const QStringList &arguments);
    // arguments: the program name first, as in argv. Throws std::invalid_argument with a sentence for the user.
    [[nodiscard]] static HeadlessRequest parse(const QStringList &arguments);
    // The commands, their options and the exit status, for the end of --help.
    [[nodiscard]] static QString usage();

    Command command = Command::List;
    std::optional<QString> port;
    std::optional<QString> output;
    QString file;
    bool dryRun = false;
    bool yes = false;
    bool json = false;
    std::optional<QString> serialLibrary;
    std::int64_t tone = 0;
    std::int64_t duration = 0;
    std::int64_t volume = 0;
};
