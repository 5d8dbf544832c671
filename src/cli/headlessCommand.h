#pragma once

#include "cli/headlessConsole.h"
#include "cli/headlessRequest.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>

class AlarmProvider;
class SerialPortProvider;
struct UploadOutcome;

// One command of the command line, run to its end on the calling thread. Says what happened in sentences, or as
// one JSON object with --json, and gives the exit status. Another thread may ask it to stop (a signal, the time
// limit): the link's waits then end with the port closed, and the command says what it had sent.
class HeadlessCommand
{
    Q_DECLARE_TR_FUNCTIONS(HeadlessCommand)

public:
    // The JSON object's version: a script checks it before it relies on the fields.
    static constexpr int jsonSchema = 1;
    // requestStop()'s reason when the time limit ran out; any other reason is a signal's number.
    static constexpr int timeLimit = -1;

    HeadlessCommand(HeadlessRequest request, HeadlessConsole console, QByteArray deviceKey);

    [[nodiscard]] int run();

    // Parses the command line and reads the device key; on a mistake says why (as JSON too with --json) and gives
    // the exit status instead of a command.
    [[nodiscard]] static std::unique_ptr<HeadlessCommand> prepare(const QStringList &arguments,
                                                                  const HeadlessConsole &console, int &status);
    // The whole command line on the calling thread: prepare(), then run(). Needs the application object.
    [[nodiscard]] static int runArguments(const QStringList &arguments, const HeadlessConsole &console);

    [[nodiscard]] const HeadlessRequest &request() const { return m_request; }
    // Thread-safe: makes the command stop at its next wait. reason: a signal's number, or timeLimit.
    void requestStop(int reason);
    // The reason given to requestStop(), or 0.
    [[nodiscard]] int stopReason() const { return m_stopReason; }
    // Whether the command waits for the user's answer: that time does not count against the time limit.
    [[nodiscard]] bool isAsking() const { return m_asking; }
    // Thread-safe: for a command that did not stop when asked (a library load or a listing that never ends, a
    // question nobody answers), says what happened in its stead and gives the exit status; from then on the
    // command itself says nothing more.
    [[nodiscard]] int abandon();

private:
    [[nodiscard]] int _list();
    [[nodiscard]] int _read();
    [[nodiscard]] int _write();
    [[nodiscard]] int _test();

    // Connects as the window's Connect does, limited to --port when given; on failure says why.
    [[nodiscard]] bool _connect(SerialPortProvider &link, AlarmProvider &alarms);
    [[nodiscard]] int _uploadOutcome(const UploadOutcome &outcome);
    // Says why the command stopped and what it had sent (bytesSent of frameBytes; frameBytes 0: nothing was
    // under way), and gives the exit status.
    [[nodiscard]] int _stopped(int bytesSent = 0, int frameBytes = 0);
    [[nodiscard]] int _stoppedStatus() const;
    void _watch(SerialPortProvider *link);
    // Lets requestStop() reach link until the result goes, then closes the link's port.
    using Watching = std::unique_ptr<SerialPortProvider, std::function<void(SerialPortProvider *)>>;
    [[nodiscard]] Watching _watching(SerialPortProvider &link);
    [[nodiscard]] bool _stopRequested() const { return m_stopReason != 0; }
    // Where the link's "bytes written" lines go: standard error with --verbose, else nowhere.
    [[nodiscard]] std::streambuf *_linkLines() const;

    // A sentence of the outcome: standard output, unless the output is the settings file itself; none with --quiet.
    void _say(const QString &sentence);
    // A line of the output itself, which --quiet keeps.
    void _output(const QString &line);
    // A sentence of what went wrong: standard error.
    void _complain(const QString &sentence);
    void _progress(const QString &sentence);
    [[nodiscard]] int _finish(int status);

    HeadlessRequest m_request;
    HeadlessConsole m_console;
    // Standard output as it was when the command began: the link's lines are turned away from std::cout while it
    // works, and the JSON a stopped command owes must not go with them.
    std::ostream m_out;
    QByteArray m_deviceKey;
    QJsonObject m_json;
    QJsonArray m_messages;
    // Sentences go to standard error while standard output carries a settings file.
    bool m_outputIsFile = false;

    // Held while anything is said, so that abandon() and the command never speak at once.
    std::mutex m_speaking;
    bool m_finished = false;
    std::atomic<int> m_stopReason{0};
    // Held while the link is handed over or asked to stop, so that a stop never reaches a link that has gone.
    std::mutex m_linkGuard;
    std::atomic<SerialPortProvider *> m_link{nullptr};
    std::atomic<bool> m_asking{false};
    // The upload frame's size once its command is on its way; 0 before.
    std::atomic<int> m_uploadBytes{0};
};
