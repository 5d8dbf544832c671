#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "core/deviceSettings.h"
#include "core/providers/uploadOutcome.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AlarmProvider;
class LibraryError;
class SerialPort;

// What went wrong with one port, or with the attempt as a whole, during the last connectToDevice.
struct ConnectFailure
{
    enum class Kind
    {
        LibraryNotLoaded, // the serial library could not be loaded; message says where it was looked for
        LibraryError,     // a library call failed; message and code are the library's
        ReplyTooShort,    // the reply could not be split or decoded (fewer than 17 bytes)
        WrongMac,         // the reply's MAC did not match the device key
        InUse,            // another program holds the port's lock: nothing was sent to it
    };

    Kind kind = Kind::LibraryError;
    QString portName; // empty when the failure is not tied to one port (loading, listing)
    QString message;
    int code = 0;
    // LibraryError on a port: the listing no longer held it right after the failure, as when its cable is pulled.
    bool portGone = false;
    // ReplyTooShort: how many bytes the reply held.
    int replyBytes = 0;
};

// A serial port that the last connectToDevice listed and looked up, as the library described it.
struct SeenPort
{
    QString name;
    std::optional<QString> manufacturer; // none: the port reported no USB manufacturer
    bool candidate = false;              // its manufacturer is the altimeter's
};

// The serial link to the altimeter. Its calls block while the library waits for the port, so a window runs them
// on a thread of their own, one at a time; only requestCancel() may be called while another call runs.
class SerialPortProvider : public QObject
{
    Q_OBJECT

public:
    // Takes each settings message a candidate port answered with, before its MAC is checked, as the alarm state's
    // updateReceivedMessage does, a message too short to decode too. It may throw std::out_of_range for that one,
    // as updateReceivedMessage does; the link refuses a short message itself either way.
    using MessageSink = std::function<void(const QByteArray &message)>;

    // deviceKey: the 16-byte key that checks the settings frames the altimeter sends.
    explicit SerialPortProvider(QByteArray deviceKey, QObject *parent = nullptr);
    ~SerialPortProvider() override;

    // Finds the altimeter and hands its settings to alarms. True when an altimeter is connected; when false,
    // lastFailures() tells why. Never throws.
    bool connectToDevice(AlarmProvider &alarms);
    // The same, handing each message to sink instead, so that a caller on another thread can apply them to the
    // alarm state on its own.
    bool connectToDevice(const MessageSink &sink);
    // Writes the upload command and the frame, waits until it has left the port, then asks for the settings again
    // and compares the answer, decoded on its own, with what was sent. The altimeter stores the frame before it
    // answers, so this waits up to two seconds. Never throws; changes no alarm state.
    UploadOutcome uploadAlarms(const QByteArray &frame);
    // Asks the known altimeter for its settings, as Connect does, and checks the answer's MAC and serial number:
    // Confirmed with held set to what it holds, or why not. Never throws; changes no alarm state.
    UploadOutcome readSettings();
    // Writes the test command and its four bytes; the altimeter does not answer it. Never throws.
    UploadOutcome testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume);
    // Makes Connect consider only the port of that name (it must still have the altimeter's manufacturer), or every
    // port again with none: a user who names the port means that altimeter and no other.
    void restrictToPort(std::optional<QString> portName);
    // Upload and test need a connected port. After a pulled cable closed it, they first look for the same altimeter
    // (the same serial number, under its old port name or any other whose manufacturer is the altimeter's), open
    // it and read its settings, which go nowhere but into that check; another altimeter is refused.
    //
    // Closes the connected port when the listing no longer holds it: its handle is dead even if the altimeter comes
    // back under the same name. Never throws.
    void closePortIfGone();
    // Makes the upload or test under way stop at its next wait, close the port and come back Cancelled; the
    // altimeter may then hold anything. Thread-safe. A request made while no command runs is dropped by the next
    // clearCancel().
    void requestCancel();
    void clearCancel();
    // Closes the connected port, if any, and notifies. Hides QObject::disconnect on purpose: use
    // QObject::disconnect explicitly for signal connections.
    void disconnect();
    void dispose();

    [[nodiscard]] bool isConnected() const;
    // The altimeter the last successful Connect found, until disconnect(); its port may be closed meanwhile.
    [[nodiscard]] bool knowsAltimeter() const { return m_altimeter.has_value(); }
    [[nodiscard]] QString connectedPortName() const;
    [[nodiscard]] const QList<ConnectFailure> &lastFailures() const { return m_lastFailures; }
    // The ports the last connectToDevice listed, in list order; none when it never got a listing.
    [[nodiscard]] const std::optional<QList<SeenPort>> &lastPortsSeen() const { return m_lastPortsSeen; }

signals:
    void changed();

private:
    // Closes the connected port when a new Connect is about to open it again.
    void _releaseIfHeld(const QString &portName);
    // Notifies when the attempt closed the connected port; false.
    [[nodiscard]] bool _connectFailed();
    [[nodiscard]] bool _hasSerialPortPermission();
    [[nodiscard]] bool _requestSerialPortPermission();
    [[nodiscard]] bool _handleSerialPort(SerialPort &port, const MessageSink &sink);
    [[nodiscard]] bool _exchangeSettings(SerialPort &port, const MessageSink &sink);

    // How a settings read waits for the answer.
    enum class SettingsWait
    {
        // Connect and the reopen: one read of up to 164 bytes within 200 ms.
        Connect,
        // Upload's read-back and readSettings: one frame within a second, in slices that a cancel ends.
        Command,
    };
    // What one settings request brought back.
    struct SettingsAnswer
    {
        enum class Verdict
        {
            TooShort, // too short to split, or to decode
            WrongMac,
            Checked,
        };
        Verdict verdict = Verdict::TooShort;
        int replyBytes = 0;
        // Checked: what the message holds.
        DeviceSettings settings;
    };
    // The settings request on port and its answer, split, handed to sink (when given) before its MAC is compared,
    // and decoded once the MAC is right. Throws LibraryError, and CommandCancelled in a Command wait.
    [[nodiscard]] SettingsAnswer _readSettingsFrom(SerialPort &port, SettingsWait wait, const MessageSink &sink = {});
    static void _setUpPort(SerialPort &port);
    [[nodiscard]] UploadOutcome _sendCommand(char command, const QByteArray &arguments);
    void _writeAndReport(const QByteArray &bytes);
    // Closes the port and says so.
    [[nodiscard]] UploadOutcome _cancelled(const QString &portName);
    // Throws CommandCancelled once requestCancel() was called.
    void _stopIfCancelled() const;
    [[nodiscard]] UploadOutcome _readBack(const QByteArray &frame);
    // Until every byte written has left the port, at most about a second; false when some have not. Throws
    // LibraryError, and CommandCancelled once requestCancel() was called.
    [[nodiscard]] bool _waitUntilSent();
    // The settings request on an emptied input, and whatever of the answer arrives within the wait.
    [[nodiscard]] QByteArray _askForSettings(SerialPort &port, SettingsWait wait);
    void _addFailure(ConnectFailure::Kind kind, const QString &portName, const QString &message, int code = 0);
    // Whether the port is gone from the listing; false when the listing itself fails, which proves nothing.
    [[nodiscard]] static bool _isGone(const QString &portName);
    // An error after which the handle can never work again: the device behind it went away, if only for a moment.
    [[nodiscard]] static bool _isDeadHandle(int code, bool portGone);
    // Closes a dead handle and keeps what identifies the altimeter, so that the next command can find it again.
    void _dropDeadPort();
    // The failed library call's message and code on outcome, and the port closed when its handle is dead.
    void _recordFailedCall(UploadOutcome &outcome, const LibraryError &error);
    // Opens the known altimeter again after its port was closed; on failure, says why in outcome. Never throws.
    [[nodiscard]] bool _reopen(UploadOutcome &outcome);
    // Sets up the connected port for a command; a dead handle is closed and the port opened afresh, once.
    void _prepareForCommand(UploadOutcome &outcome);
    // Reads up to count bytes within timeoutMs, in short slices, so that a cancel ends the wait at once.
    [[nodiscard]] QByteArray _readCancellable(SerialPort &port, int count, unsigned int timeoutMs);

    struct KnownAltimeter
    {
        QString portName;
        std::int64_t serialNumber = 0;
    };

    QByteArray m_deviceKey;
    std::unique_ptr<SerialPort> m_port;
    std::optional<KnownAltimeter> m_altimeter;
    // The serial number in the last reply whose MAC was right.
    std::int64_t m_answeredSerial = 0;
    QList<ConnectFailure> m_lastFailures;
    std::optional<QList<SeenPort>> m_lastPortsSeen;
    std::optional<QString> m_onlyPort;
    bool m_disposed = false;
    std::atomic<bool> m_cancelRequested{false};
    // Of the command under way, or the last one.
    int m_bytesSent = 0;
    bool m_releasedForConnect = false;
};
