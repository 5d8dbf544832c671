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
    static constexpr double defaultTimeoutSeconds = 30;
    static constexpr double longestTimeoutSeconds = 86400;

    enum class Command
    {
        List,
        Read,
        Write,
        Test,
    };

    // Whether the first argument that is not an option names a command; then no window is to be made.
    [[nodiscard]] static bool isCommand(const QStringList &arguments);
    // Whether anything but options was given: a command, or a mistyped one.
    [[nodiscard]] static bool hasWord(const QStringList &arguments);
    // Whether --json was asked for, for refusals made before the arguments are parsed whole.
    [[nodiscard]] static bool wantsJson(const QStringList &arguments);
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
    bool quiet = false;
    bool verbose = false;
    // How long the whole command may take.
    double timeoutSeconds = defaultTimeoutSeconds;
    std::optional<QString> serialLibrary;
    std::int64_t tone = 0;
    std::int64_t duration = 0;
    std::int64_t volume = 0;
};
