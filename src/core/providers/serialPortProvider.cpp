#include "core/providers/serialPortProvider.h"

#include "core/protocol.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"
#include "core/providers/portListing.h"
#include "core/providers/serialPort.h"
#include "core/providers/serialPortLibrary.h"
#include "core/settingsCodec.h"
#include "core/standardStreams.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// A frame the altimeter sends is 157 bytes; the margin lets a longer one be seen as such.
constexpr int replyLimit = 164;
constexpr unsigned int replyTimeoutMs = 200;
// After an upload the altimeter stores the frame before it reads the line again: an EEPROM takes about 3 ms a
// byte, so half a second is ordinary. Each of the read-back's two requests waits this long for its answer.
constexpr unsigned int readBackWindowMs = 1000;
// A waiting write has no time limit of its own, but waits in slices of this length, so that a port that stopped
// taking bytes can be given up without waiting for ever.
constexpr unsigned int writeSliceMs = 200;
// The read-back waits in slices of this length, so that a cancel does not wait for the whole window.
constexpr unsigned int readSliceMs = 100;
// A frame takes under 30 ms on the line at 57600 baud. Output that still has not left after this long is stuck (a
// wedged adapter, a flow-control line held): sp_drain would wait for it without a time limit.
constexpr std::chrono::milliseconds sendLimit{1000};
constexpr std::chrono::milliseconds sendPoll{5};
constexpr int shortestUsableReply = SettingsCodec::headerSize + SettingsCodec::macSize;

// Thrown where a command notices that it was asked to stop; never leaves the link.
struct CommandCancelled
{
};

char lowByte(std::int64_t value)
{
    return static_cast<char>(static_cast<unsigned char>(value & 0xFF));
}

} // namespace

SerialPortProvider::SerialPortProvider(QByteArray deviceKey, QObject *parent)
    : QObject(parent), m_deviceKey(std::move(deviceKey))
{
}

SerialPortProvider::~SerialPortProvider()
{
    if (!m_disposed) {
        dispose();
    }
    m_port.reset();
}

bool SerialPortProvider::connectToDevice(AlarmProvider &alarms)
{
    return connectToDevice([&alarms](const QByteArray &message) { alarms.updateReceivedMessage(message); });
}

bool SerialPortProvider::connectToDevice(const MessageSink &sink)
{
    m_lastFailures.clear();
    m_lastPortsSeen.reset();
    m_releasedForConnect = false;
    if (!_hasSerialPortPermission() && !_requestSerialPortPermission()) {
        return _connectFailed();
    }
    try {
        const QStringList names = SerialPortLibrary::listPortNames();
        m_lastPortsSeen.emplace();
        for (const QString &name : names) {
            std::unique_ptr<SerialPort> port;
            try {
                port = std::make_unique<SerialPort>(name);
            } catch (const LibraryError &error) {
                // A port that went away since the listing must not hide the ports after it.
                _addFailure(ConnectFailure::Kind::LibraryError, name, error.message(), error.code());
                continue;
            }
            const std::optional<QString> manufacturer = port->usbManufacturer();
            const bool candidate = isAltimeterManufacturer(manufacturer);
            m_lastPortsSeen->append(SeenPort{name, manufacturer, candidate});
            if (!candidate || (m_onlyPort && name != *m_onlyPort)) {
                continue;
            }
            _releaseIfHeld(name);
            if (_handleSerialPort(*port, sink)) {
                m_altimeter = KnownAltimeter{name, m_answeredSerial};
                m_port = std::move(port);
                emit changed();
                return true;
            }
        }
    } catch (const LibraryLoadError &error) {
        _addFailure(ConnectFailure::Kind::LibraryNotLoaded, {}, error.message());
    } catch (const LibraryError &error) {
        _addFailure(ConnectFailure::Kind::LibraryError, {}, error.message(), error.code());
    } catch (const std::exception &error) {
        _addFailure(ConnectFailure::Kind::LibraryError, {}, QString::fromUtf8(error.what()));
    }
    return _connectFailed();
}

void SerialPortProvider::_releaseIfHeld(const QString &portName)
{
    // The handle held so far would stand in the way of the new one as another program's lock would.
    if (m_port && m_port->name() == portName) {
        m_port->close();
        m_port.reset();
        m_releasedForConnect = true;
    }
}

bool SerialPortProvider::_connectFailed()
{
    if (m_releasedForConnect) {
        emit changed();
    }
    return false;
}

bool SerialPortProvider::_hasSerialPortPermission()
{
    try {
        // Only the altimeter's port: opening a port raises its DTR line, which resets an Arduino-style board or
        // stops a 3D printer. A port that went away since the listing is passed over, as Connect passes it.
        for (const QString &name : SerialPortLibrary::listPortNames()) {
            if (m_onlyPort && name != *m_onlyPort) {
                continue;
            }
            std::optional<SerialPort> port;
            try {
                port.emplace(name);
                if (!isAltimeterManufacturer(port->usbManufacturer())) {
                    continue;
                }
            } catch (const LibraryError &) {
                continue;
            }
            _releaseIfHeld(name);
            // A port another program holds is passed over: it says nothing of this user's access.
            if (!port->open() && port->inUseByAnotherProgram()) {
                continue;
            }
            port->close();
            return true;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool SerialPortProvider::_requestSerialPortPermission()
{
    // Nothing on this system grants a port on request, and probing again would open the altimeter's port a second
    // time. A probe fails only where the listing or the library fails, and Connect's own listing meets the same
    // fault and tells its cause.
    return true;
}

bool SerialPortProvider::_handleSerialPort(SerialPort &port, const MessageSink &sink)
{
    if (!port.open() && port.inUseByAnotherProgram()) {
        _addFailure(ConnectFailure::Kind::InUse, port.name(), QStringLiteral("The port is locked by another program."));
        return false;
    }
    bool passed = false;
    try {
        passed = _exchangeSettings(port, sink);
    } catch (const LibraryError &error) {
        _addFailure(ConnectFailure::Kind::LibraryError, port.name(), error.message(), error.code());
    }
    if (!passed) {
        port.close();
    }
    return passed;
}

bool SerialPortProvider::_exchangeSettings(SerialPort &port, const MessageSink &sink)
{
    _setUpPort(port);
    const SettingsAnswer answer = _readSettingsFrom(port, SettingsWait::Connect, sink);
    switch (answer.verdict) {
    case SettingsAnswer::Verdict::TooShort:
        _addFailure(ConnectFailure::Kind::ReplyTooShort, port.name(),
                    QStringLiteral("The reply held %1 bytes; a settings frame needs at least %2.")
                        .arg(answer.replyBytes)
                        .arg(shortestUsableReply));
        m_lastFailures.last().replyBytes = answer.replyBytes;
        return false;
    case SettingsAnswer::Verdict::WrongMac:
        _addFailure(ConnectFailure::Kind::WrongMac, port.name(),
                    QStringLiteral("The reply's MAC does not match the device key."));
        return false;
    case SettingsAnswer::Verdict::Checked:
        m_answeredSerial = answer.settings.serialNumber;
        return true;
    }
    return false;
}

SerialPortProvider::SettingsAnswer SerialPortProvider::_readSettingsFrom(SerialPort &port, SettingsWait wait,
                                                                         const MessageSink &sink)
{
    const QByteArray reply = _askForSettings(port, wait);
    SettingsAnswer answer;
    answer.replyBytes = int(reply.size());
    if (reply.size() < SettingsCodec::macSize) {
        return answer;
    }
    const QByteArray message = reply.left(reply.size() - SettingsCodec::macSize);
    // The sink sees every message first, a short one too, as the alarm state's updateReceivedMessage would; the
    // link refuses a short one itself, whatever the sink made of it.
    bool refused = false;
    if (sink) {
        try {
            sink(message);
        } catch (const std::out_of_range &) {
            refused = true;
        }
    }
    if (refused || message.size() < SettingsCodec::headerSize) {
        return answer;
    }
    if (!SettingsCodec::hasValidMac(reply, m_deviceKey)) {
        answer.verdict = SettingsAnswer::Verdict::WrongMac;
        return answer;
    }
    // Its header is there: the message is not short.
    answer.settings = SettingsCodec::decode(message);
    answer.verdict = SettingsAnswer::Verdict::Checked;
    return answer;
}

void SerialPortProvider::_setUpPort(SerialPort &port)
{
    (void)port.configuration();
    port.setBaudrate(Protocol::baudrate);
    port.applyConfiguration();
    port.setBits(Protocol::dataBits);
    port.setStopbits(Protocol::stopBits);
    // A new Linux tty has XON/XOFF on: it would swallow the frame's 0x11 and 0x13 bytes, and a received
    // 0x13 would stall the writes that wait without a time limit.
    port.setNoParity();
    port.setNoFlowControl();
    port.applyConfiguration();
}

UploadOutcome SerialPortProvider::uploadAlarms(const QByteArray &frame)
{
    const UploadOutcome written = _sendCommand(Protocol::uploadCommand, frame);
    if (written.kind != UploadOutcome::Kind::Sent) {
        return written;
    }
    UploadOutcome checked = _readBack(frame);
    checked.bytesSent = m_bytesSent;
    return checked;
}

UploadOutcome SerialPortProvider::readSettings()
{
    UploadOutcome outcome;
    if (!m_altimeter) {
        return outcome;
    }
    outcome.portName = m_port ? m_port->name() : m_altimeter->portName;
    try {
        _prepareForCommand(outcome);
        if (!m_port) {
            return outcome;
        }
        outcome.portName = m_port->name();
        const SettingsAnswer answer = _readSettingsFrom(*m_port, SettingsWait::Command);
        // Part of a frame cannot tell what the altimeter holds, whatever its last 8 bytes say.
        if (answer.replyBytes < SettingsCodec::frameSize) {
            outcome.kind = UploadOutcome::Kind::Unconfirmed;
            if (answer.replyBytes > 0) {
                outcome.message = QStringLiteral("The answer held %1 bytes; a settings frame has %2.")
                                      .arg(answer.replyBytes)
                                      .arg(SettingsCodec::frameSize);
                outcome.answerBytes = answer.replyBytes;
            }
            return outcome;
        }
        if (answer.verdict != SettingsAnswer::Verdict::Checked) {
            outcome.kind = UploadOutcome::Kind::NotKept;
            outcome.wrongMac = true;
            return outcome;
        }
        if (answer.settings.serialNumber != m_altimeter->serialNumber) {
            outcome.kind = UploadOutcome::Kind::OtherAltimeter;
            outcome.otherSerialNumber = answer.settings.serialNumber;
            return outcome;
        }
        outcome.kind = UploadOutcome::Kind::Confirmed;
        outcome.held = answer.settings;
    } catch (const CommandCancelled &) {
        return _cancelled(outcome.portName);
    } catch (const LibraryError &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        _recordFailedCall(outcome, error);
    } catch (const std::exception &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        outcome.message = QString::fromUtf8(error.what());
    }
    return outcome;
}

UploadOutcome SerialPortProvider::testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume)
{
    QByteArray arguments;
    arguments.append(lowByte(tone)).append(lowByte(duration >> 8)).append(lowByte(duration)).append(lowByte(volume));
    return _sendCommand(Protocol::testCommand, arguments);
}

UploadOutcome SerialPortProvider::_sendCommand(char command, const QByteArray &arguments)
{
    UploadOutcome outcome;
    m_bytesSent = 0;
    if (!m_altimeter) {
        return outcome;
    }
    outcome.portName = m_port ? m_port->name() : m_altimeter->portName;
    // A failure ends the command: the rest of it is not written.
    try {
        _prepareForCommand(outcome);
        if (!m_port) {
            return outcome;
        }
        outcome.portName = m_port->name();
        _writeAndReport(QByteArray(1, command));
        _writeAndReport(arguments);
        outcome.kind = UploadOutcome::Kind::Sent;
        outcome.bytesSent = m_bytesSent;
    } catch (const CommandCancelled &) {
        return _cancelled(outcome.portName);
    } catch (const LibraryError &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        _recordFailedCall(outcome, error);
    } catch (const std::exception &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        outcome.message = QString::fromUtf8(error.what());
    }
    outcome.bytesSent = m_bytesSent;
    return outcome;
}

void SerialPortProvider::_prepareForCommand(UploadOutcome &outcome)
{
    if (m_port) {
        try {
            _setUpPort(*m_port);
            m_port->flushInput();
            return;
        } catch (const LibraryError &error) {
            // Nothing has been written yet: a handle that died under a wiggled cable is opened afresh at once.
            if (!_isDeadHandle(error.code(), _isGone(m_port->name()))) {
                throw;
            }
            _dropDeadPort();
        }
    }
    if (_reopen(outcome)) {
        m_port->flushInput();
    }
}

bool SerialPortProvider::_reopen(UploadOutcome &outcome)
{
    QStringList names;
    try {
        names = SerialPortLibrary::listPortNames();
    } catch (const LibraryError &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        outcome.message = error.message();
        outcome.code = error.code();
        return false;
    } catch (const std::exception &error) {
        outcome.kind = UploadOutcome::Kind::Failed;
        outcome.message = QString::fromUtf8(error.what());
        return false;
    }
    // Back under its old name first; a kernel that still saw the old handle open gives it a new one.
    if (names.removeOne(m_altimeter->portName)) {
        names.prepend(m_altimeter->portName);
    }
    std::optional<std::int64_t> otherSerial;
    bool silentAltimeter = false;
    bool heldElsewhere = false;
    for (const QString &name : names) {
        std::unique_ptr<SerialPort> port;
        std::optional<std::int64_t> serial;
        try {
            port = std::make_unique<SerialPort>(name);
            if (!isAltimeterManufacturer(port->usbManufacturer())) {
                continue;
            }
            if (!port->open() && port->inUseByAnotherProgram()) {
                heldElsewhere = heldElsewhere || name == m_altimeter->portName;
                continue;
            }
            _setUpPort(*port);
            const SettingsAnswer answer = _readSettingsFrom(*port, SettingsWait::Connect);
            if (answer.verdict == SettingsAnswer::Verdict::Checked) {
                // Read only to know whose it is: the screen keeps the user's settings.
                serial = answer.settings.serialNumber;
            }
        } catch (const std::exception &) {
            // A port that fails now is not the altimeter the user had: the next name may be.
        }
        if (!port) {
            continue;
        }
        if (!serial || *serial != m_altimeter->serialNumber) {
            if (serial) {
                otherSerial = serial;
            } else {
                silentAltimeter = true;
            }
            port->close();
            continue;
        }
        m_port = std::move(port);
        m_altimeter->portName = name;
        outcome.portName = name;
        emit changed();
        return true;
    }
    outcome.kind = heldElsewhere     ? UploadOutcome::Kind::InUse
                   : otherSerial     ? UploadOutcome::Kind::OtherAltimeter
                   : silentAltimeter ? UploadOutcome::Kind::NotAnswering
                                     : UploadOutcome::Kind::Unplugged;
    if (heldElsewhere) {
        outcome.portName = m_altimeter->portName;
    }
    outcome.otherSerialNumber = otherSerial.value_or(0);
    return false;
}

bool SerialPortProvider::_isDeadHandle(int code, bool portGone)
{
    return portGone || code == EIO || code == ENXIO || code == ENODEV;
}

void SerialPortProvider::_recordFailedCall(UploadOutcome &outcome, const LibraryError &error)
{
    outcome.message = error.message();
    outcome.code = error.code();
    outcome.portGone = _isGone(outcome.portName);
    if (_isDeadHandle(outcome.code, outcome.portGone)) {
        _dropDeadPort();
        outcome.portClosed = true;
    }
}

void SerialPortProvider::_dropDeadPort()
{
    if (!m_port) {
        return;
    }
    m_port->close();
    m_port.reset();
    emit changed();
}

void SerialPortProvider::closePortIfGone()
{
    if (m_port && _isGone(m_port->name())) {
        _dropDeadPort();
    }
}

QByteArray SerialPortProvider::_readCancellable(SerialPort &port, int count, unsigned int timeoutMs)
{
    QByteArray bytes;
    unsigned int waited = 0;
    // A read that returns with fewer bytes than asked for has used its whole slice.
    while (bytes.size() < count && waited < timeoutMs) {
        _stopIfCancelled();
        const unsigned int slice = std::min(readSliceMs, timeoutMs - waited);
        bytes += port.blockingRead(count - int(bytes.size()), slice);
        waited += slice;
    }
    _stopIfCancelled();
    return bytes;
}

void SerialPortProvider::_writeAndReport(const QByteArray &bytes)
{
    int written = 0;
    for (;;) {
        const auto started = std::chrono::steady_clock::now();
        const int taken = m_port->blockingWrite(bytes.mid(written), writeSliceMs);
        if (taken < 0) {
            // The library's negative result without an error code stands as the count, as it always did.
            written = written > 0 ? written : taken;
            break;
        }
        written += taken;
        m_bytesSent += taken;
        if (written >= bytes.size()) {
            break;
        }
        // A write that comes back early with bytes left was cut short; one that used its whole slice is waiting
        // for the port, which may never take more.
        if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(writeSliceMs)) {
            break;
        }
        if (m_cancelRequested) {
            throw CommandCancelled{};
        }
    }
    // Printed once the write has returned its count, so a write that fails leaves no half line behind.
    StandardStreams::output() << "bytes written: " << written << std::endl;
    // A negative result without an error code, or a short count, leaves the altimeter with part of a command:
    // writing on would send the frame without its command byte.
    if (written != bytes.size()) {
        throw LibraryError(
            QStringLiteral("Writing to the port failed: wrote %1 of %2 bytes.").arg(written).arg(bytes.size()), 0);
    }
}

UploadOutcome SerialPortProvider::_cancelled(const QString &portName)
{
    // Half a command may be on its way; the next command opens the port afresh and reads the altimeter first.
    _dropDeadPort();
    UploadOutcome outcome;
    outcome.kind = UploadOutcome::Kind::Cancelled;
    outcome.portName = portName;
    outcome.bytesSent = m_bytesSent;
    return outcome;
}

void SerialPortProvider::restrictToPort(std::optional<QString> portName)
{
    m_onlyPort = std::move(portName);
}

void SerialPortProvider::requestCancel()
{
    m_cancelRequested = true;
}

void SerialPortProvider::clearCancel()
{
    m_cancelRequested = false;
}

UploadOutcome SerialPortProvider::_readBack(const QByteArray &frame)
{
    UploadOutcome outcome;
    outcome.portName = m_port->name();
    outcome.kind = UploadOutcome::Kind::Unconfirmed;
    QByteArray reply;
    try {
        // Asked only once the frame is out, so that the request cannot be taken as part of it; a request behind output
        // that never leaves would never be answered.
        if (!_waitUntilSent()) {
            outcome.message = QStringLiteral("The frame had not left the port after %1 ms.").arg(sendLimit.count());
            return outcome;
        }
        _stopIfCancelled();
        reply = _askForSettings(*m_port, SettingsWait::Command);
        _stopIfCancelled();
        if (reply.isEmpty()) {
            // An altimeter busy storing may have lost the request: ask once more, on a clean input.
            reply = _askForSettings(*m_port, SettingsWait::Command);
        } else if (reply.size() < SettingsCodec::frameSize) {
            reply += _readCancellable(*m_port, SettingsCodec::frameSize - int(reply.size()), readBackWindowMs);
        }
        _stopIfCancelled();
    } catch (const CommandCancelled &) {
        return _cancelled(outcome.portName);
    } catch (const LibraryError &error) {
        _recordFailedCall(outcome, error);
        return outcome;
    } catch (const std::exception &error) {
        outcome.message = QString::fromUtf8(error.what());
        return outcome;
    }
    // Part of a frame cannot tell what the altimeter holds: calling it "not kept" would be a false alarm.
    if (reply.size() < SettingsCodec::frameSize) {
        if (!reply.isEmpty()) {
            outcome.message = QStringLiteral("The answer held %1 bytes; a settings frame has %2.")
                                  .arg(reply.size())
                                  .arg(SettingsCodec::frameSize);
            outcome.answerBytes = int(reply.size());
        }
        return outcome;
    }
    const QByteArray message = reply.left(reply.size() - SettingsCodec::macSize);
    DeviceSettings sent;
    try {
        sent = SettingsCodec::decode(frame.left(std::max<qsizetype>(0, frame.size() - SettingsCodec::macSize)));
    } catch (const std::out_of_range &) {
        outcome.message = QStringLiteral("The frame sent held %1 bytes, too few to compare.").arg(frame.size());
        return outcome;
    }
    // Decoded apart from the alarm state: the screen keeps the user's list and order whatever came back.
    const DeviceSettings held = SettingsCodec::decode(message);
    outcome.wrongMac = !SettingsCodec::hasValidMac(reply, m_deviceKey);
    outcome.differences = settingsDifferences(sent, held);
    if (!outcome.wrongMac && outcome.differences.isEmpty()) {
        outcome.kind = UploadOutcome::Kind::Confirmed;
        return outcome;
    }
    outcome.kind = UploadOutcome::Kind::NotKept;
    outcome.sent = sent;
    outcome.held = held;
    return outcome;
}

bool SerialPortProvider::_waitUntilSent()
{
    const auto deadline = std::chrono::steady_clock::now() + sendLimit;
    for (;;) {
        if (m_port->outputWaiting() <= 0) {
            return true;
        }
        _stopIfCancelled();
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(sendPoll);
    }
}

void SerialPortProvider::_stopIfCancelled() const
{
    if (m_cancelRequested) {
        throw CommandCancelled{};
    }
}

QByteArray SerialPortProvider::_askForSettings(SerialPort &port, SettingsWait wait)
{
    // A late answer to an earlier request, or one that came after an earlier attempt stopped waiting, would
    // otherwise be read as this one's.
    port.flushInput();
    port.nonblockingWrite(QByteArray(1, Protocol::settingsRequest));
    if (wait == SettingsWait::Connect) {
        return port.blockingRead(replyLimit, replyTimeoutMs);
    }
    return _readCancellable(port, SettingsCodec::frameSize, readBackWindowMs);
}

void SerialPortProvider::disconnect()
{
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
    m_altimeter.reset();
    emit changed();
}

void SerialPortProvider::dispose()
{
    disconnect();
    QObject::disconnect(this, &SerialPortProvider::changed, nullptr, nullptr);
    m_disposed = true;
}

bool SerialPortProvider::isConnected() const
{
    return m_port != nullptr;
}

QString SerialPortProvider::connectedPortName() const
{
    return m_port ? m_port->name() : QString();
}

void SerialPortProvider::_addFailure(ConnectFailure::Kind kind, const QString &portName, const QString &message,
                                     int code)
{
    ConnectFailure failure{kind, portName, message, code};
    failure.portGone = kind == ConnectFailure::Kind::LibraryError && !portName.isEmpty() && _isGone(portName);
    m_lastFailures.append(failure);
}

bool SerialPortProvider::_isGone(const QString &portName)
{
    // A pulled USB cable takes the port out of the listing at once; an error alone does not tell, as a Linux tty
    // answers EIO both to a pulled cable and to a fault on a port that is still there.
    try {
        return !SerialPortLibrary::listPortNames().contains(portName);
    } catch (const std::exception &) {
        return false;
    }
}
