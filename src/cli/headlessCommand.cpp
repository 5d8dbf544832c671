/*
 * Carries one command from its arguments to an exit status, reporting in sentences or as a single
 * JSON object. prepare() checks the arguments and the key before a command object exists; run()
 * then picks the command's function, and all but the listing connect through _connect(). These
 * functions end in _finish(), directly or by way of _stopped(). Two threads may be inside one
 * object: the one in run() and another that calls requestStop() or abandon(). m_stopReason and
 * m_linkGuard carry a stop across to the link; m_speaking and m_finished keep the report in one
 * piece.
 */
#include "cli/headlessCommand.h"

#include "cli/exitStatus.h"
#include "cli/outputDiversion.h"
#include "core/backupStore.h"
#include "core/changeWording.h"
#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"
#include "core/providers/portListing.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "core/savedSettings.h"
#include "core/settingsChanges.h"
#include "core/settingsFile.h"
#include "core/settingsFileError.h"

#include <QDateTime>
#include <QJsonDocument>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

void writeLine(std::ostream &stream, const QString &text)
{
    stream << text.toLocal8Bit().constData() << '\n' << std::flush;
}

QJsonArray toJsonArray(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts) {
        array.append(text);
    }
    return array;
}

QString commandName(HeadlessRequest::Command command)
{
    switch (command) {
    case HeadlessRequest::Command::List:
        return QStringLiteral("list");
    case HeadlessRequest::Command::Read:
        return QStringLiteral("read");
    case HeadlessRequest::Command::Write:
        return QStringLiteral("write");
    case HeadlessRequest::Command::Test:
        return QStringLiteral("test");
    }
    return {};
}

// The names a script matches on; they follow UploadOutcome::Kind and never change with the language.
QString outcomeName(UploadOutcome::Kind kind)
{
    using Kind = UploadOutcome::Kind;
    switch (kind) {
    case Kind::NotConnected:
        return QStringLiteral("notConnected");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::Sent:
        return QStringLiteral("sent");
    case Kind::Confirmed:
        return QStringLiteral("confirmed");
    case Kind::NotKept:
        return QStringLiteral("notKept");
    case Kind::Unconfirmed:
        return QStringLiteral("unconfirmed");
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    case Kind::Unplugged:
        return QStringLiteral("unplugged");
    case Kind::OtherAltimeter:
        return QStringLiteral("otherAltimeter");
    case Kind::InUse:
        return QStringLiteral("inUse");
    case Kind::NotAnswering:
        return QStringLiteral("notAnswering");
    }
    return {};
}

// A missing alarm becomes JSON null, which tells an added alarm (no before) and a removed one (no
// after) from a changed one. The casts give QJsonValue one definite integer type, whatever type
// the fields have.
QJsonValue alarmJson(const std::optional<Alarm> &alarm)
{
    if (!alarm) {
        return QJsonValue();
    }
    return QJsonObject{{QStringLiteral("altitude"), qint64(alarm->altitude)},
                       {QStringLiteral("duration"), qint64(alarm->duration)},
                       {QStringLiteral("tone"), qint64(alarm->tone)},
                       {QStringLiteral("volume"), qint64(alarm->volume)}};
}

// The differences as data, beside the sentences that word them: the names the settings file uses, metres and
// milliseconds whatever the units shown.
QJsonArray differencesJson(const SettingsChanges &changes)
{
    QJsonArray array;
    for (const OptionChange &change : changes.options) {
        QString field;
        QJsonValue before = change.before;
        QJsonValue after = change.after;
        switch (change.option) {
        case OptionChange::Option::MetricUnits:
            field = QStringLiteral("metricUnits");
            break;
        case OptionChange::Option::ClimbBeeps:
            field = QStringLiteral("climbBeeps");
            break;
        case OptionChange::Option::HardDeckSpeed:
            field = QStringLiteral("hardDeckSpeed");
            before = change.before ? QStringLiteral("high") : QStringLiteral("low");
            after = change.after ? QStringLiteral("high") : QStringLiteral("low");
            break;
        }
        array.append(QJsonObject{{QStringLiteral("field"), field},
                                 {QStringLiteral("alarm"), QJsonValue()},
                                 {QStringLiteral("before"), before},
                                 {QStringLiteral("after"), after}});
    }
    for (const AlarmChange &change : changes.alarms) {
        // The alarm is named by its altitude before the change, as the sentences name it.
        const qint64 altitude = change.before ? change.before->altitude : change.after ? change.after->altitude : 0;
        // A change from 1500 to 1200 is listed under 1500 with both sides filled. A new alarm at
        // 900 has no earlier altitude, so it is listed under 900 with a null before.
        array.append(QJsonObject{{QStringLiteral("field"), QStringLiteral("alarm")},
                                 {QStringLiteral("alarm"), altitude},
                                 {QStringLiteral("before"), alarmJson(change.before)},
                                 {QStringLiteral("after"), alarmJson(change.after)}});
    }
    return array;
}

} // namespace

// m_out is the command's own stream on the caller's buffer: the text goes to the same place, but
// the error state belongs to this object, and _finish() reads it to learn whether the output got
// through.
HeadlessCommand::HeadlessCommand(HeadlessRequest request, HeadlessConsole console, QByteArray deviceKey)
    : m_request(std::move(request)), m_console(console), m_out(console.out.rdbuf()), m_deviceKey(std::move(deviceKey))
{
}

// Returns null after printing why the command is refused; status is then the exit status to use.
// On success status still holds the usage error set at the start, so it means something only
// beside a null result.
std::unique_ptr<HeadlessCommand> HeadlessCommand::prepare(const QStringList &arguments, const HeadlessConsole &console,
                                                          int &status)
{
    status = ExitStatus::usage;
    // Prints every line on standard error but puts only the first in the JSON, which leaves out
    // the hint about the help; lines must not be empty. The object is written here because
    // _finish() needs a command to work on.
    const auto refuse = [&arguments, &console](const QStringList &lines) {
        for (const QString &line : lines) {
            writeLine(console.errors, line);
        }
        // A script that asked for JSON gets its one object whatever went wrong.
        if (HeadlessRequest::wantsJson(arguments)) {
            const QJsonObject json{{QStringLiteral("schema"), jsonSchema},
                                   {QStringLiteral("command"), QJsonValue()},
                                   {QStringLiteral("exitStatus"), ExitStatus::usage},
                                   {QStringLiteral("messages"), toJsonArray(QStringList{lines.constFirst()})}};
            console.out << QJsonDocument(json).toJson(QJsonDocument::Compact).constData() << '\n' << std::flush;
        }
    };
    HeadlessRequest request;
    try {
        request = HeadlessRequest::parse(arguments);
    } catch (const std::invalid_argument &error) {
        refuse({QStringLiteral("corvane-classic: ") + QString::fromStdString(error.what()),
                QCoreApplication::translate("CommandLine", "Try --help.")});
        return nullptr;
    }
    if (request.serialLibrary) {
        SerialPortLibrary::setPath(*request.serialLibrary, QStringLiteral("--serial-library"));
    }
    QByteArray key;
    try {
        key = DeviceKey::fromEnvironment();
    } catch (const DeviceKeyError &error) {
        refuse({QStringLiteral("corvane-classic: ") + QString::fromLocal8Bit(error.what())});
        return nullptr;
    }
    return std::make_unique<HeadlessCommand>(std::move(request), console, std::move(key));
}

// Runs the command on the calling thread with no supervisor beside it, so nothing here watches for
// signals or counts the time limit.
int HeadlessCommand::runArguments(const QStringList &arguments, const HeadlessConsole &console)
{
    int status = ExitStatus::usage;
    const std::unique_ptr<HeadlessCommand> command = prepare(arguments, console, status);
    return command ? command->run() : status;
}

// An object serves one run: m_finished is set at its end and not cleared, and the printing
// functions stay silent after that.
int HeadlessCommand::run()
{
    m_json.insert(QStringLiteral("schema"), jsonSchema);
    m_json.insert(QStringLiteral("command"), commandName(m_request.command));
    switch (m_request.command) {
    case HeadlessRequest::Command::List:
        return _list();
    case HeadlessRequest::Command::Read:
        return _read();
    case HeadlessRequest::Command::Write:
        return _write();
    case HeadlessRequest::Command::Test:
        return _test();
    }
    return ExitStatus::usage;
}

int HeadlessCommand::_list()
{
    PortListing listing;
    try {
        listing = PortListing::take();
        // No link is registered during a listing, so requestStop() can only record its reason,
        // which is noticed here once take() returns. If take() does not return, the supervisor
        // abandons the command after its grace time.
        if (_stopRequested()) {
            return _stopped();
        }
    } catch (const LibraryLoadError &error) {
        _complain(tr("The serial library could not be loaded: %1").arg(error.message()));
        return _finish(ExitStatus::noAltimeter);
    } catch (const LibraryError &error) {
        _complain(tr("The serial ports could not be listed: %1 (error %2).").arg(error.message()).arg(error.code()));
        return _finish(ExitStatus::noAltimeter);
    }
    // Both lists go in before the check for an empty result, so a script sees the other ports even
    // when the command fails with status 2.
    m_json.insert(QStringLiteral("altimeters"), toJsonArray(listing.altimeters));
    m_json.insert(QStringLiteral("ports"), toJsonArray(listing.ports));
    if (listing.altimeters.isEmpty()) {
        _complain(tr("No altimeter is plugged in. Plug it in by USB and try again."));
        return _finish(ExitStatus::noAltimeter);
    }
    for (const QString &port : listing.altimeters) {
        // The bash completion runs this command in the C locale and picks the port names from
        // lines that begin with this sentence's English words. Rewording it breaks the completion
        // of ports unless the sed pattern there changes too.
        _output(tr("Altimeter on %1").arg(port));
    }
    return _finish(ExitStatus::done);
}

int HeadlessCommand::_read()
{
    // With neither --output nor --json, the settings themselves are the standard output. _say()
    // then turns to standard error, so that its sentences cannot get into a redirected file.
    m_outputIsFile = !m_request.output && !m_request.json;
    SerialPortProvider link(m_deviceKey);
    AlarmProvider alarms(m_deviceKey);
    // The lambda limits how long the port is held: its guard closes the port on return, before
    // anything is saved or printed. The settings stay available in alarms.
    const bool connected = [this, &link, &alarms]() {
        const auto watching = _watching(link);
        return _connect(link, alarms);
    }();
    // Tested before connected, since a stop may arrive just after the connection succeeded, and
    // since _connect() gives no message of its own when a stop cut it short.
    if (_stopRequested()) {
        return _stopped();
    }
    if (!connected) {
        return _finish(ExitStatus::noAltimeter);
    }
    const SavedSettings saved =
        SavedSettings::fromDeviceSettings(*alarms.deviceSettings(), QDateTime::currentDateTime());
    try {
        if (m_request.output) {
            SettingsFile::write(*m_request.output, saved);
            m_json.insert(QStringLiteral("output"), *m_request.output);
            _say(tr("Saved the settings of the altimeter on %1 to \"%2\".")
                     .arg(m_json.value(QStringLiteral("port")).toString(), *m_request.output));
        } else if (m_request.json) {
            m_json.insert(QStringLiteral("settings"), QJsonDocument::fromJson(SettingsFile::toJson(saved)).object());
        } else {
            const std::lock_guard<std::mutex> speaking(m_speaking);
            m_out << SettingsFile::toJson(saved).constData() << std::flush;
        }
    } catch (const SettingsFileError &error) {
        _complain(error.message());
        return _finish(ExitStatus::fileRefused);
    }
    return _finish(ExitStatus::done);
}

int HeadlessCommand::_write()
{
    m_json.insert(QStringLiteral("file"), m_request.file);
    m_json.insert(QStringLiteral("dryRun"), m_request.dryRun);
    // Starts as false so that each early return reports it; the value is replaced once the upload
    // has been tried.
    m_json.insert(QStringLiteral("uploaded"), false);
    // The whole file is checked before the altimeter is touched: a refused file must cost nothing.
    SavedSettings fromFile;
    try {
        fromFile = SettingsFile::read(m_request.file);
    } catch (const SettingsFileError &error) {
        _complain(error.message());
        return _finish(ExitStatus::fileRefused);
    }

    SerialPortProvider link(m_deviceKey);
    AlarmProvider alarms(m_deviceKey);
    // The port closes whichever way the command ends, and a late stop no longer reaches the link once it is gone.
    const auto watching = _watching(link);
    const bool connected = _connect(link, alarms);
    if (_stopRequested()) {
        // _stopped() says that the port is closed, so it is closed first. The guard calls
        // dispose() again when the function returns, so dispose() has to bear a second call.
        link.dispose();
        return _stopped();
    }
    if (!connected) {
        return _finish(ExitStatus::noAltimeter);
    }
    const QString port = link.connectedPortName();
    // What the altimeter holds; applying the file makes a new list, so this one stays as read.
    const std::shared_ptr<const DeviceSettings> held = alarms.deviceSettings();
    alarms.applySavedSettings(fromFile);
    const std::shared_ptr<const DeviceSettings> wanted = alarms.deviceSettings();
    const SettingsChanges differences = SettingsChanges::between(*held, *wanted);
    const QStringList changes = ChangeWording::describe(differences, wanted->metricUnits);
    m_json.insert(QStringLiteral("changes"), toJsonArray(changes));
    m_json.insert(QStringLiteral("differences"), differencesJson(differences));
    if (changes.isEmpty()) {
        _say(tr("The altimeter on %1 already holds these settings: nothing was uploaded.").arg(port));
        return _finish(ExitStatus::done);
    }
    _say(tr("Changes for the altimeter on %1 (serial number %2):").arg(port).arg(held->serialNumber));
    for (const QString &change : changes) {
        _say(QStringLiteral("  ") + change);
    }
    if (m_request.dryRun) {
        _say(tr("Dry run: nothing was uploaded."));
        return _finish(ExitStatus::done);
    }
    if (!m_request.yes) {
        // Tested only now, so that a dry run, or a file that changes nothing, needs neither a
        // terminal nor --yes.
        if (!m_console.inputIsTerminal) {
            _complain(tr("Nothing was uploaded: there is no terminal to ask on. Add --yes to upload without "
                         "asking."));
            return _finish(ExitStatus::usage);
        }
        {
            // The question bypasses _say(), so it appears even with --quiet or --json. The lock is
            // dropped before the wait for input, because abandon() needs it to speak while
            // getline() blocks.
            const std::lock_guard<std::mutex> speaking(m_speaking);
            m_console.errors << tr("Upload these changes? [y/N] ").toLocal8Bit().constData() << std::flush;
        }
        std::string answer;
        // While this is true the supervisor does not count time against the limit, and a signal
        // makes it abandon the command at once, since a blocked getline() cannot notice a stop.
        m_asking = true;
        const bool answered = static_cast<bool>(std::getline(m_console.in, answer));
        m_asking = false;
        if (_stopRequested()) {
            link.dispose();
            return _stopped();
        }
        const QString reply = QString::fromLocal8Bit(answer.c_str()).trimmed().toLower();
        // " Y " is trimmed and lowered to y and agrees, as do yes and the translated short answer.
        // An empty line, any other word or the end of input ends the command with status 5.
        const bool agreed = answered && (reply == QStringLiteral("y") || reply == QStringLiteral("yes") ||
                                         reply == tr("y", "the short answer that agrees to the upload"));
        if (!agreed) {
            _complain(tr("Nothing was uploaded."));
            return _finish(ExitStatus::cancelled);
        }
    }

    try {
        // Made from the settings read at connection, and only after consent, so a declined upload
        // leaves no backup behind.
        const QString backup =
            BackupStore().save(SavedSettings::fromDeviceSettings(*held, QDateTime::currentDateTime()));
        m_json.insert(QStringLiteral("backup"), backup);
        _say(tr("What the altimeter held is backed up in \"%1\".").arg(backup));
    } catch (const SettingsFileError &error) {
        // As the window does: a backup that cannot be written must not keep the user's alarms off the altimeter.
        _complain(tr("No backup was made: %1").arg(error.message()));
    }
    // The last look before bytes can go out. From here on it is the link that has to act on a
    // cancel and report how far it got.
    if (_stopRequested()) {
        link.dispose();
        return _stopped();
    }

    _progress(tr("Uploading to the altimeter on %1…").arg(port));
    const QByteArray frame = alarms.createMessageFromSettings();
    // The command byte and the frame.
    const int commandBytes = int(frame.size()) + 1;
    // Kept in a member so that other functions can name the total. For a frame of 40 bytes it is
    // 41: uploaded is true only if 41 bytes were sent, and a cancel after 12 is reported as 12 of
    // 41.
    m_uploadBytes = commandBytes;
    UploadOutcome outcome;
    {
        const OutputDiversion diversion(_linkLines());
        outcome = link.uploadAlarms(frame);
    }
    link.dispose();
    m_json.insert(QStringLiteral("bytesSent"), outcome.bytesSent);
    // Uploaded means the whole frame went out, whatever came of it.
    m_json.insert(QStringLiteral("uploaded"), outcome.bytesSent == commandBytes);
    if (outcome.kind == UploadOutcome::Kind::Cancelled) {
        return _stopped(outcome.bytesSent, commandBytes);
    }
    return _uploadOutcome(outcome);
}

// Shared by write and test, which is why Sent speaks of a tone and Failed picks its status by
// command: 4 for write, 2 for test.
int HeadlessCommand::_uploadOutcome(const UploadOutcome &outcome)
{
    using Kind = UploadOutcome::Kind;
    m_json.insert(QStringLiteral("outcome"), outcomeName(outcome.kind));
    const QString port = outcome.portName;
    switch (outcome.kind) {
    case Kind::Confirmed:
        _say(tr("The altimeter on %1 confirmed the new settings.").arg(port));
        return _finish(ExitStatus::done);
    case Kind::Sent:
        _say(tr("The test tone went to the altimeter on %1.").arg(port));
        return _finish(ExitStatus::done);
    case Kind::NotKept:
        // Without both lists there is nothing to compare, so this test also keeps the dereferences
        // below from meeting an empty value.
        if (outcome.wrongMac || !outcome.sent || !outcome.held) {
            _complain(tr("The altimeter on %1 did not keep the new settings: its answer failed the authenticity "
                         "check.")
                          .arg(port));
        } else {
            _complain(tr("The altimeter on %1 did not keep the new settings. It holds otherwise:").arg(port));
            const SettingsChanges kept = SettingsChanges::between(*outcome.sent, *outcome.held);
            // Replaces the differences that _write() put in earlier: before is now what was sent
            // and after what the altimeter holds. A reader of the JSON needs the outcome to know
            // which pair it has.
            m_json.insert(QStringLiteral("differences"), differencesJson(kept));
            for (const QString &line : ChangeWording::describe(kept, outcome.sent->metricUnits)) {
                _complain(QStringLiteral("  ") + line);
            }
        }
        return _finish(ExitStatus::notConfirmed);
    case Kind::Unconfirmed:
        _complain(tr("The settings were sent, but the altimeter on %1 gave no answer that shows whether it kept "
                     "them. Read it again before you jump.")
                      .arg(port));
        return _finish(ExitStatus::notConfirmed);
    case Kind::Failed:
        _complain(tr("The altimeter on %1 did not take the command: %2 (error %3).")
                      .arg(port, outcome.message)
                      .arg(outcome.code));
        return _finish(m_request.command == HeadlessRequest::Command::Write ? ExitStatus::notConfirmed
                                                                            : ExitStatus::noAltimeter);
    case Kind::Cancelled:
        return _stopped(outcome.bytesSent, m_uploadBytes);
    case Kind::InUse:
        _complain(tr("The altimeter on %1 is in use by another program.").arg(port) + QLatin1Char(' ') +
                  tr("Nothing was sent. Close that program, then try again."));
        return _finish(ExitStatus::noAltimeter);
    case Kind::NotConnected:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
        _complain(tr("The altimeter on %1 could not be reached again: nothing was sent.").arg(port));
        return _finish(ExitStatus::noAltimeter);
    }
    return _finish(ExitStatus::noAltimeter);
}

int HeadlessCommand::_test()
{
    // Put in before connecting, so the JSON shows what was asked for even when no altimeter is
    // found.
    m_json.insert(QStringLiteral("tone"), qint64(m_request.tone));
    m_json.insert(QStringLiteral("duration"), qint64(m_request.duration));
    m_json.insert(QStringLiteral("volume"), qint64(m_request.volume));
    SerialPortProvider link(m_deviceKey);
    AlarmProvider alarms(m_deviceKey);
    const auto watching = _watching(link);
    const bool connected = _connect(link, alarms);
    if (_stopRequested()) {
        link.dispose();
        return _stopped();
    }
    if (!connected) {
        return _finish(ExitStatus::noAltimeter);
    }
    UploadOutcome outcome;
    {
        const OutputDiversion diversion(_linkLines());
        outcome = link.testAlarm(m_request.tone, m_request.duration, m_request.volume);
    }
    link.dispose();
    return _uploadOutcome(outcome);
}

// Returns true with the port and serial number in the JSON, or false after saying why; after a
// stop it leaves the wording to the caller. The causes are tried in a fixed order and the first
// that fits gives the sentence: library not loaded, port in use, named port missing, named port
// not an altimeter, nothing plugged in, nothing answering.
bool HeadlessCommand::_connect(SerialPortProvider &link, AlarmProvider &alarms)
{
    _progress(tr("Looking for the altimeter…"));
    link.restrictToPort(m_request.port);
    bool connected = false;
    {
        const OutputDiversion diversion(_linkLines());
        connected = link.connectToDevice(alarms);
    }
    if (connected) {
        // _read() takes the port name back from this member, after its link is closed.
        m_json.insert(QStringLiteral("port"), link.connectedPortName());
        m_json.insert(QStringLiteral("serialNumber"), qint64(alarms.deviceSettings()->serialNumber));
        return true;
    }

    if (_stopRequested()) {
        return false;
    }
    const QList<ConnectFailure> &failures = link.lastFailures();
    for (const ConnectFailure &failure : failures) {
        if (failure.kind == ConnectFailure::Kind::LibraryNotLoaded) {
            _complain(tr("The serial library could not be loaded: %1").arg(failure.message));
            return false;
        }
    }
    // A port another program holds was left alone: that, not a silent altimeter, is what the user must hear.
    for (const ConnectFailure &failure : failures) {
        if (failure.kind == ConnectFailure::Kind::InUse) {
            _complain(tr("The altimeter on %1 is in use by another program.").arg(failure.portName) + QLatin1Char(' ') +
                      tr("Nothing was sent. Close that program, then try again."));
            m_json.insert(QStringLiteral("port"), failure.portName);
            m_json.insert(QStringLiteral("inUse"), true);
            return false;
        }
    }
    bool sawCandidate = false;
    bool sawPort = false;
    // An empty optional means there is no list of ports to judge by, so the two sentences about a
    // named port are held back below.
    if (const std::optional<QList<SeenPort>> &seen = link.lastPortsSeen()) {
        for (const SeenPort &port : *seen) {
            // With --port B, and ports A (a candidate) and B (not one) seen, sawPort becomes true
            // and sawCandidate stays false: B exists but is not an altimeter. Without --port, A
            // alone makes sawCandidate true.
            sawPort = sawPort || (m_request.port && port.name == *m_request.port);
            sawCandidate = sawCandidate || (port.candidate && (!m_request.port || port.name == *m_request.port));
        }
    }
    if (m_request.port && !sawPort && link.lastPortsSeen()) {
        _complain(
            tr("There is no port %1. \"corvane-classic list\" shows the altimeters plugged in.").arg(*m_request.port));
    } else if (m_request.port && !sawCandidate && link.lastPortsSeen()) {
        _complain(tr("The port %1 is not an altimeter: its USB manufacturer is not \"ZELK\".").arg(*m_request.port));
    } else if (!sawCandidate && failures.isEmpty()) {
        _complain(tr("No altimeter is plugged in. Plug it in by USB and try again."));
    } else {
        _complain(tr("No altimeter answered. Unplug it, plug it in again and try again."));
    }
    // The technical reasons, one a line, for whoever looks further.
    for (const ConnectFailure &failure : failures) {
        QString line =
            failure.portName.isEmpty() ? failure.message : failure.portName + QStringLiteral(": ") + failure.message;
        // A failure on port P with code 13, EACCES on Linux, reads "P: message (13)" and follows
        // the advice about permissions. A code of 0 adds no number.
        if (failure.code != 0) {
            line += QStringLiteral(" (%1)").arg(failure.code);
        }
        if (failure.code == EACCES) {
            _complain(tr("This computer does not let you use the port %1: see \"man corvane-classic\".")
                          .arg(failure.portName));
        } else if (failure.code == EBUSY) {
            _complain(tr("Another program is using the port %1: close it and try again.").arg(failure.portName));
        }
        m_console.errors << line.toLocal8Bit().constData() << '\n';
    }
    m_console.errors << std::flush;
    return false;
}

// Called from a thread other than the one in run(). In m_stopReason 0 means no stop, so the
// exchange lets the first reason in and drops later ones: Ctrl+C after the time limit still
// reports the time limit. The lock keeps the guard from unregistering the link, and then closing
// it, in the middle of requestCancel().
void HeadlessCommand::requestStop(int reason)
{
    int none = 0;
    if (!m_stopReason.compare_exchange_strong(none, reason)) {
        return;
    }
    const std::lock_guard<std::mutex> watching(m_linkGuard);
    if (SerialPortProvider *link = m_link.load()) {
        link->requestCancel();
    }
}

void HeadlessCommand::_watch(SerialPortProvider *link)
{
    // requestStop() stores its reason before it takes this lock, and the link is stored here
    // before the reason is read. Whichever thread locks first, the other sees what it stored, so a
    // stop cannot fall between the two.
    const std::lock_guard<std::mutex> watching(m_linkGuard);
    m_link = link;
    // A stop asked for before the link existed reaches it all the same.
    if (link && _stopRequested()) {
        link->requestCancel();
    }
}

// The guard unregisters the link first and closes the port second, so requestStop() cannot reach
// the link during that closing. It must be declared after the link: locals are destroyed in
// reverse order, and the guard's end still uses the link.
HeadlessCommand::Watching HeadlessCommand::_watching(SerialPortProvider &link)
{
    _watch(&link);
    return Watching(&link, [this](SerialPortProvider *held) {
        _watch(nullptr);
        held->dispose();
    });
}

// A null buffer stands for no --verbose. Callers keep the diversion in a block of its own, so it
// has ended before they report the result.
std::streambuf *HeadlessCommand::_linkLines() const
{
    return m_request.verbose ? m_console.errors.rdbuf() : nullptr;
}

// SIGINT is 2, so Ctrl+C gives 130; SIGTERM is 15 and gives 143. The supervisor then ends the
// program by the signal itself and uses this number only if the signal does not end it. The test
// relies on timeLimit not being above 0.
int HeadlessCommand::_stoppedStatus() const
{
    const int reason = m_stopReason;
    if (reason > 0) {
        // What a shell reports for a program that a signal ended.
        return 128 + reason;
    }
    return m_request.command == HeadlessRequest::Command::Write ? ExitStatus::notConfirmed : ExitStatus::noAltimeter;
}

int HeadlessCommand::_stopped(int bytesSent, int frameBytes)
{
    const int reason = m_stopReason;
    QString why;
    if (reason == timeLimit) {
        why = tr("The time limit ran out (--timeout %1).").arg(m_request.timeoutSeconds);
    } else if (reason == SIGINT) {
        why = tr("Stopped by Ctrl+C.");
    } else if (reason > 0) {
        // sigabbrev_np() gives the name without its prefix, TERM for 15, so SIG is put in front.
        why = tr("Stopped by the signal %1.")
                  .arg(QString::fromLatin1(sigabbrev_np(reason)).prepend(QStringLiteral("SIG")));
    } else {
        why = tr("Stopped.");
    }
    QString what;
    // For 12 of 41 bytes, tr() fills %n with 41 and picks the plural form, and arg() then puts in
    // the 12.
    if (frameBytes > 0 && bytesSent > 0) {
        what = tr("The altimeter's port is closed. %1 of the %n bytes of the upload had been sent: the altimeter may "
                  "hold its old settings, the new ones or part of them. Read it again before you jump.",
                  nullptr, frameBytes)
                   .arg(bytesSent);
    } else if (m_request.command == HeadlessRequest::Command::Write) {
        what = tr("The altimeter's port is closed. Nothing was uploaded.");
    } else if (m_request.command == HeadlessRequest::Command::Test) {
        what = tr("The altimeter's port is closed. No test tone was sent.");
    } else if (m_request.command == HeadlessRequest::Command::Read) {
        what = tr("The altimeter's port is closed. Nothing was saved.");
    }
    _complain(what.isEmpty() ? why : why + QLatin1Char(' ') + what);
    m_json.insert(QStringLiteral("outcome"),
                  reason == timeLimit ? QStringLiteral("timedOut") : QStringLiteral("cancelled"));
    if (reason > 0) {
        m_json.insert(QStringLiteral("signal"), reason);
    }
    m_json.insert(QStringLiteral("bytesSent"), bytesSent);
    return _finish(_stoppedStatus());
}

int HeadlessCommand::abandon()
{
    {
        // The lock is released before _stopped(), whose _complain() and _finish() take it
        // themselves: std::mutex is not recursive, so holding it here would hang. If the command
        // has already finished, its report is complete and only the status is left to give.
        const std::lock_guard<std::mutex> speaking(m_speaking);
        if (m_finished) {
            return _stoppedStatus();
        }
    }
    const int status = _stopped(0, m_uploadBytes);
    const std::lock_guard<std::mutex> speaking(m_speaking);
    m_finished = true;
    return status;
}

// Sentences are kept for the JSON messages even when --json or --quiet stops them from being
// printed. Once m_finished is set nothing is added, so a worker left behind by abandon() says no
// more through here.
void HeadlessCommand::_say(const QString &sentence)
{
    const std::lock_guard<std::mutex> speaking(m_speaking);
    if (m_finished) {
        return;
    }
    m_messages.append(sentence);
    if (!m_request.json && !m_request.quiet) {
        writeLine(m_outputIsFile ? m_console.errors : m_out, sentence);
    }
}

// For lines that are the command's result: unlike _say(), it prints them with --quiet too.
void HeadlessCommand::_output(const QString &line)
{
    const std::lock_guard<std::mutex> speaking(m_speaking);
    if (m_finished) {
        return;
    }
    m_messages.append(line);
    if (!m_request.json) {
        writeLine(m_out, line);
    }
}

// Prints even with --quiet or --json; standard error leaves standard output free for the JSON
// object.
void HeadlessCommand::_complain(const QString &sentence)
{
    const std::lock_guard<std::mutex> speaking(m_speaking);
    if (m_finished) {
        return;
    }
    m_messages.append(sentence);
    writeLine(m_console.errors, sentence);
}

// Stays out of the JSON messages, as it tells of a moment and not of a result. --quiet wins over
// --verbose here.
void HeadlessCommand::_progress(const QString &sentence)
{
    const std::lock_guard<std::mutex> speaking(m_speaking);
    if (m_finished || m_request.quiet) {
        return;
    }
    if (m_request.verbose || m_console.errorsIsTerminal) {
        writeLine(m_console.errors, sentence);
    }
}

// Closes the report once: the first caller sets m_finished under the lock, and a later one, such
// as a worker that returns after being abandoned, gets its status back and prints nothing.
int HeadlessCommand::_finish(int status)
{
    const std::lock_guard<std::mutex> speaking(m_speaking);
    if (m_finished) {
        return status;
    }
    m_finished = true;
    // The output went out whole, or the command failed: a script must not take a cut-off file for a good one.
    m_out.flush();
    // Only success is turned into status 3, since a command that failed already has a status that
    // says more. errno is copied before other calls can change it, and EIO stands in when it is 0.
    if (!m_out && status == ExitStatus::done) {
        const int cause = errno;
        const QString sentence = tr("Standard output could not be written: %1.")
                                     .arg(QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO)));
        m_messages.append(sentence);
        writeLine(m_console.errors, sentence);
        status = ExitStatus::fileRefused;
    }
    if (m_request.json) {
        m_json.insert(QStringLiteral("exitStatus"), status);
        m_json.insert(QStringLiteral("messages"), m_messages);
        // A stream in an error state ignores output, so the state is cleared to let the object be
        // tried even after an earlier write failed.
        m_out.clear();
        m_out << QJsonDocument(m_json).toJson(QJsonDocument::Compact).constData() << '\n' << std::flush;
        // The object already carries its exitStatus, so a failure found here shows only on
        // standard error and in the returned status. One reported above has changed status, which
        // keeps it from being reported twice.
        if (!m_out && status == ExitStatus::done) {
            const int cause = errno;
            writeLine(m_console.errors, tr("Standard output could not be written: %1.")
                                            .arg(QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO))));
            status = ExitStatus::fileRefused;
        }
    }
    return status;
}
