#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

// What the command line asks for. It is read before any window system is touched, so that --help and --version
// answer on a machine without a display.
class CommandLine
{
public:
    enum class Action
    {
        Start,
        ShowHelp,
        ShowVersion,
        Refuse,
    };

    static constexpr const char *serialLibraryOption = "serial-library";

    // arguments: the program name first, as in argv. Qt's own options (-platform, -style, ...) must be gone
    // unless strict is false; then they do not stop --help and --version from being recognised.
    [[nodiscard]] static CommandLine parse(const QStringList &arguments, bool strict = true);
    [[nodiscard]] static QStringList arguments(int argc, const char *const *argv);
    // For standard error, when the window is asked for where no display can be reached.
    [[nodiscard]] static QString needsDesktopSession();

    [[nodiscard]] Action action() const;
    // The help or version text for standard output; for Refuse, the reason and a hint for standard error.
    [[nodiscard]] QString text() const;
    // The value of --serial-library, when it was given: it takes the place of LIBSERIALPORT_PATH.
    [[nodiscard]] std::optional<QString> serialLibrary() const;

    // Writes the help or version text to out, or the refusal to errors, and gives the exit status; nothing when
    // the tool is to start.
    [[nodiscard]] std::optional<int> answer(std::ostream &out, std::ostream &errors) const;

private:
    Action m_action = Action::Start;
    QString m_text;
    std::optional<QString> m_serialLibrary;
};
