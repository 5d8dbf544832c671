#pragma once

#include "cli/headlessConsole.h"
#include "cli/headlessRequest.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class AlarmProvider;
class SerialPortProvider;
struct UploadOutcome;

// One command of the command line, run to its end on the calling thread: the link's waits are short and bounded,
// or ended by Ctrl+C, and there is no window to keep alive meanwhile. Says what happened in sentences, or as one
// JSON object with --json, and gives the exit status.
class HeadlessCommand
{
    Q_DECLARE_TR_FUNCTIONS(HeadlessCommand)

public:
    HeadlessCommand(HeadlessRequest request, HeadlessConsole console, QByteArray deviceKey);

    [[nodiscard]] int run();

    // The whole command line: parses it, reads the device key, runs the command. Needs the application object.
    [[nodiscard]] static int runArguments(const QStringList &arguments, const HeadlessConsole &console);

private:
    [[nodiscard]] int _list();
    [[nodiscard]] int _read();
    [[nodiscard]] int _write();
    [[nodiscard]] int _test();

    // Connects as the window's Connect does, limited to --port when given; on failure says why.
    [[nodiscard]] bool _connect(SerialPortProvider &link, AlarmProvider &alarms);
    [[nodiscard]] int _uploadOutcome(const UploadOutcome &outcome);
    [[nodiscard]] int _stopped();

    // A sentence of the outcome: standard output, unless the output is the settings file itself.
    void _say(const QString &sentence);
    // A sentence of what went wrong: standard error.
    void _complain(const QString &sentence);
    void _progress(const QString &sentence);
    [[nodiscard]] int _finish(int status);

    HeadlessRequest m_request;
    HeadlessConsole m_console;
    QByteArray m_deviceKey;
    QJsonObject m_json;
    QJsonArray m_messages;
    // Sentences go to standard error while standard output carries a settings file.
    bool m_outputIsFile = false;
};
