#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

// One serial port of the simulated world, with whatever is plugged into it. The tty settings live here rather
// than in a handle, as in the kernel: every handle of one port sees the same settings.
class SimulatedDevice
{
public:
    enum class Behaviour
    {
        Altimeter,
        WrongMac,
        RawReply,
        NoReply,
        CannotOpen,
        FailingRead,
        FailingLookup,
        FailingWrite,          // an altimeter whose waiting writes fail while its reads work
        KeepsOldSettings,      // an altimeter that takes an upload and keeps its old settings all the same
        SilentAfterUpload,     // an altimeter that stops answering once it has taken an upload
        UnpluggedAfterConnect, // an altimeter pulled out once its settings have been read
        SlowStorage,           // an altimeter that stores an upload for storageMs (500) and reads nothing meanwhile
        LateAnswer,            // an altimeter whose first answer after its first upload comes lateAnswerMs (300) late
        StallsWrites,          // an altimeter that stops reading once its settings have been read: waiting writes wait
        StallsReads,           // an altimeter whose answers are held up once its settings have been read
    };

    struct Options
    {
        std::optional<QString> name;
        std::optional<QByteArray> manufacturer;
        Behaviour behaviour = Behaviour::NoReply;
        QByteArray reply;
        QByteArray settings;
        int replyDelayMs = 50;
        int lateBytes = 0;
        int lateDelayMs = 1000;
        int errorCode = -1;
        int blockingWriteLimit = -1; // each sp_blocking_write takes at most this many bytes; -1: all of them
        // How long storing an upload takes, during which the altimeter reads nothing; -1: the behaviour's usual
        // (500 ms for SlowStorage, else none).
        int storageMs = -1;
        // When the first answer after the first upload comes, in place of replyDelayMs; -1: the behaviour's
        // usual (300 ms for LateAnswer, else replyDelayMs).
        int lateAnswerMs = -1;
    };

    // Values as libserialport's enums give them. A port starts the way another program may have left it:
    // 9600 baud, 7 data bits, even parity, 2 stop bits and XON/XOFF on, so that every setting the link relies
    // on must really be made.
    struct TtyConfig
    {
        int baudrate = 9600;
        int bits = 7;
        int parity = 2;
        int stopbits = 2;
        int rts = 1;
        int cts = 0;
        int dtr = 1;
        int dsr = 0;
        int xonXoff = 3;
    };

    struct Read
    {
        int count = 0;
        int timeoutMs = 0;
        int result = 0;
    };

    struct Record
    {
        int lookups = 0;
        int opens = 0;
        int closes = 0;
        QByteArray written;
        QList<int> writes;
        QList<TtyConfig> configs;
        QList<Read> reads;
    };

    static constexpr double never = std::numeric_limits<double>::infinity();

    explicit SimulatedDevice(Options options);

    [[nodiscard]] const Options &options() const { return m_options; }
    [[nodiscard]] int errorCodeOr(int usual) const { return m_options.errorCode >= 0 ? m_options.errorCode : usual; }
    [[nodiscard]] const TtyConfig &tty() const { return m_tty; }
    void setTty(const TtyConfig &tty);
    // The line settings the port has before anyone sets them; not a change the tool made.
    void startAt(const TtyConfig &tty) { m_tty = tty; }
    [[nodiscard]] const QByteArray &settings() const { return m_settings; }
    [[nodiscard]] bool isAltimeter() const;
    // Gone from the listing and from lookups; handles still open on it fail with EIO, except for closing.
    [[nodiscard]] bool isUnplugged() const { return m_unplugged; }
    void unplug() { m_unplugged = true; }
    // Back in the listing and found by lookups, powered up afresh: a new tty with nothing on its line. Handles opened
    // before stay dead, as a kernel's do once their device has gone, so each plugging in counts.
    void plugIn();
    [[nodiscard]] int insertion() const { return m_insertion; }
    // Called when the tool has read bytes of a reply.
    void replyRead();
    // Whether a stalling behaviour has struck: from the first reply read on.
    [[nodiscard]] bool isStalled(Behaviour stall) const { return m_stalled && m_options.behaviour == stall; }

    // Bytes the tool wrote at time nowMs of the simulated clock. They reach the altimeter one by one at the
    // line's speed, and while it stores an upload they wait in its UART until it reads again.
    void receive(const QByteArray &bytes, double nowMs);
    // When the last byte written has left the port.
    [[nodiscard]] double drainedAt() const { return m_lineFreeAt; }
    // Throws away the reply bytes that have arrived by nowMs; those still on their way come all the same.
    void flushInput(double nowMs);
    // When the count-th pending reply byte arrives, or never.
    [[nodiscard]] double arrivalOf(int count) const;
    // Hands over up to count reply bytes that have arrived by nowMs.
    [[nodiscard]] QByteArray take(int count, double nowMs);
    [[nodiscard]] double lastArrival() const;

    Record record;
    int openHandles = 0;

private:
    struct Arrival
    {
        double atMs;
        char byte;
    };

    [[nodiscard]] bool understandsCommands() const;
    // One character's time on the line at the present settings: start bit, data, parity and stop bits.
    [[nodiscard]] double byteMs() const;
    [[nodiscard]] int storageMs() const;
    void command(char byte, double nowMs);
    void answerSettingsRequest(double nowMs);
    void finishUpload(double nowMs);
    void finishTest() const;
    [[nodiscard]] QByteArray key() const;

    Options m_options;
    TtyConfig m_tty;
    QByteArray m_settings;
    QList<Arrival> m_pending;
    // The command whose argument bytes are still arriving, and those bytes.
    char m_command = 0;
    QByteArray m_arguments;
    bool m_silent = false;
    bool m_unplugged = false;
    int m_insertion = 0;
    bool m_stalled = false;
    double m_lineFreeAt = 0;
    // When the last byte of the answers already begun has reached the port.
    double m_sendingUntil = 0;
    // Until when the altimeter is storing an upload and leaves what arrives in its UART.
    double m_busyUntil = 0;
    bool m_answerLate = false;
    int m_uploadsTaken = 0;
};
