#pragma once

#include "simulator/portConfig.h"
#include "simulator/record.h"
#include "simulator/scenario.h"

#include <QByteArray>
#include <QList>

#include <limits>

// One serial port of the simulated world, with whatever is plugged into it. The tty settings live here rather
// than in a handle, as in the kernel: every handle of one port sees the same settings.
class SimulatedDevice
{
public:
    using Behaviour = Scenario::Behaviour;

    static constexpr double never = std::numeric_limits<double>::infinity();

    // A port starts the way another program may have left it: 9600 baud, 7 data bits, even parity, 2 stop bits and
    // XON/XOFF on, so that every setting the link relies on must really be made.
    [[nodiscard]] static PortConfig usualStart();

    explicit SimulatedDevice(Scenario::Port options);
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice &) = delete;
    SimulatedDevice &operator=(const SimulatedDevice &) = delete;

    // A new descriptor for a handle opened on the port, for the lock a program takes with flock(); -1 when none
    // could be made. Every descriptor of one port reaches the same file, as every open of a tty reaches its inode.
    [[nodiscard]] int openLockDescriptor();

    [[nodiscard]] const Scenario::Port &options() const { return m_options; }
    [[nodiscard]] int errorCodeOr(int usual) const { return m_options.errorCode >= 0 ? m_options.errorCode : usual; }
    [[nodiscard]] const PortConfig &tty() const { return m_tty; }
    void setTty(const PortConfig &tty);
    // The line settings the port has before anyone sets them; not a change the tool made.
    void startAt(const PortConfig &tty) { m_tty = tty; }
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
    // When the last byte written has left the port; never while output is stuck.
    [[nodiscard]] double drainedAt() const { return m_stuckBytes > 0 ? never : m_lineFreeAt; }
    // The bytes written that have not left the port by nowMs.
    [[nodiscard]] int outputWaiting(double nowMs) const;
    // Throws away the reply bytes that have arrived by nowMs; those still on their way come all the same.
    void flushInput(double nowMs);
    // When the count-th pending reply byte arrives, or never.
    [[nodiscard]] double arrivalOf(int count) const;
    // Hands over up to count reply bytes that have arrived by nowMs.
    [[nodiscard]] QByteArray take(int count, double nowMs);
    [[nodiscard]] double lastArrival() const;

    Record::PortRecord record;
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

    Scenario::Port m_options;
    PortConfig m_tty = usualStart();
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
    // Written while the port does not send, and never to leave it.
    int m_stuckBytes = 0;
    // The file behind the port's lock, and the descriptor through which "another program" holds it.
    int m_lockFile = -1;
    int m_otherProgramsLock = -1;
};
