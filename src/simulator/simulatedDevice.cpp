#include "simulator/simulatedDevice.h"

#include "core/deviceKey.h"
#include "core/protocol.h"
#include "core/providers/alarmProvider.h"
#include "core/siphash.h"

#include "simulator/simulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr char xon = 0x11;
constexpr char xoff = 0x13;

QByteArray defaultSettings()
{
    // Serial 2417, firmware 02 01 00 07, metric and climb beeps on, 275 jumps (0x0113: the frame always holds
    // an XOFF byte, as most real frames hold one of 0x11 and 0x13), and the alarms of an ordinary jump:
    // break-off, wave-off, pull and hard deck.
    QByteArray message = QByteArray::fromHex("0971"
                                             "02010007"
                                             "03"
                                             "0113");
    // Each alarm becomes seven bytes, numbers high byte first: the first one gives 06 A4 (1700),
    // 01, B4 (180), 01, 03 E8 (1000).
    const struct
    {
        int altitude, tone, volume, duration;
    } alarms[] = {{1700, 1, 180, 1000}, {1200, 2, 220, 1500}, {900, 3, 255, 2000}, {600, 4, 255, 3000}};
    for (const auto &alarm : alarms) {
        message.append(char(alarm.altitude >> 8)).append(char(alarm.altitude & 0xFF));
        message.append(char(alarm.tone)).append(char(alarm.volume)).append(char(1));
        message.append(char(alarm.duration >> 8)).append(char(alarm.duration & 0xFF));
    }
    // The 9 header bytes and 4 * 7 alarm bytes make 37; zeros fill the rest of the fixed-size
    // message, which the MAC covers as well.
    message.append(QByteArray(AlarmProvider::messageSize - message.size(), '\0'));
    return message;
}

} // namespace

PortConfig SimulatedDevice::usualStart()
{
    PortConfig tty;
    tty.baudrate = 9600;
    tty.bits = 7;
    tty.parity = 2;
    tty.stopbits = 2;
    tty.rts = 1;
    tty.cts = 0;
    tty.dtr = 1;
    tty.dsr = 0;
    tty.xonXoff = 3;
    return tty;
}

namespace {

// Every device plugged in, by a scenario or again after it was pulled out, is a new one: a handle opened on an
// earlier one never reaches it, even under the same name, as with a kernel's tty.
int nextInsertion()
{
    // Atomic and shared by all devices, so numbers count up from 1 and two devices do not get the
    // same one.
    static std::atomic<int> insertions{0};
    return ++insertions;
}

} // namespace

SimulatedDevice::SimulatedDevice(Scenario::Port options)
    : m_options(std::move(options)), m_settings(m_options.settings.isEmpty() ? defaultSettings() : m_options.settings),
      m_insertion(nextInsertion())
{
    if (m_options.heldByAnotherProgram) {
        m_otherProgramsLock = openLockDescriptor();
        if (m_otherProgramsLock >= 0) {
            ::flock(m_otherProgramsLock, LOCK_EX | LOCK_NB);
        }
    }
}

SimulatedDevice::~SimulatedDevice()
{
    if (m_otherProgramsLock >= 0) {
        ::close(m_otherProgramsLock);
    }
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
    }
}

int SimulatedDevice::openLockDescriptor()
{
    const QByteArray folder = qgetenv(Simulator::lockFolderVariable);
    if (!folder.isEmpty()) {
        QByteArray name = m_options.name.value_or(QStringLiteral("unnamed")).toUtf8();
        name.replace('/', '_');
        return ::open((folder + '/' + name).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (m_lockFile < 0) {
        m_lockFile = ::memfd_create("corvane-simulated-port", MFD_CLOEXEC);
        if (m_lockFile < 0) {
            return -1;
        }
    }
    // A new open file description of the same file: flock() tells those apart, as it tells two opens of a tty.
    return ::open(QByteArray("/proc/self/fd/" + QByteArray::number(m_lockFile)).constData(), O_RDWR | O_CLOEXEC);
}

void SimulatedDevice::setTty(const PortConfig &tty)
{
    m_tty = tty;
    record.configs.append(tty);
}

bool SimulatedDevice::isAltimeter() const
{
    switch (m_options.behaviour) {
    case Behaviour::Altimeter:
    case Behaviour::WrongMac:
    case Behaviour::FailingWrite:
    case Behaviour::KeepsOldSettings:
    case Behaviour::SilentAfterUpload:
    case Behaviour::UnpluggedAfterConnect:
    case Behaviour::SlowStorage:
    case Behaviour::LateAnswer:
    case Behaviour::StallsWrites:
    case Behaviour::StallsReads:
    case Behaviour::NeverDrains:
        return true;
    default:
        return false;
    }
}

void SimulatedDevice::plugIn()
{
    if (!m_unplugged) {
        return;
    }
    m_unplugged = false;
    m_insertion = nextInsertion();
    // A new device node: the locks on the old one stay with the handles still open on it.
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
        m_lockFile = -1;
    }
    m_tty = usualStart();
    m_pending.clear();
    m_command = 0;
    m_arguments.clear();
    m_silent = false;
    m_stalled = false;
    m_stuckBytes = 0;
    m_busyUntil = 0;
    m_sendingUntil = 0;
}

void SimulatedDevice::replyRead()
{
    if (m_options.behaviour == Behaviour::UnpluggedAfterConnect) {
        m_unplugged = true;
    }
    // Set for every behaviour; isStalled also compares the behaviour, so it has an effect only for
    // the two that stall.
    m_stalled = true;
}

bool SimulatedDevice::understandsCommands() const
{
    // At any other line setting the device sees noise, not commands.
    return m_tty.baudrate == Protocol::baudrate && m_tty.bits == Protocol::dataBits && m_tty.parity == 0 &&
           m_tty.stopbits == Protocol::stopBits;
}

double SimulatedDevice::byteMs() const
{
    // Without a usable speed bytes take no time, which also avoids dividing by zero.
    if (m_tty.baudrate <= 0) {
        return 0;
    }
    // At 9600 baud with 7 data bits, parity and 2 stop bits, a character is 1 + 7 + 1 + 2 = 11
    // bits, about 1.15 ms.
    const int bits = 1 + m_tty.bits + (m_tty.parity != 0 ? 1 : 0) + m_tty.stopbits;
    return bits * 1000.0 / m_tty.baudrate;
}

int SimulatedDevice::storageMs() const
{
    // Zero counts as a choice here, so SlowStorage with storageMs 0 stores at once; only a
    // negative value falls back to the usual time.
    if (m_options.storageMs >= 0) {
        return m_options.storageMs;
    }
    return m_options.behaviour == Behaviour::SlowStorage ? 500 : 0;
}

void SimulatedDevice::receive(const QByteArray &bytes, double nowMs)
{
    record.written.append(bytes);
    record.writes.append(int(bytes.size()));
    if (isStalled(Behaviour::NeverDrains)) {
        m_stuckBytes += int(bytes.size());
        return;
    }
    const bool understood = understandsCommands();
    double onLine = std::max(nowMs, m_lineFreeAt);
    for (char byte : bytes) {
        onLine += byteMs();
        if (understood) {
            command(byte, std::max(onLine, m_busyUntil));
        }
    }
    m_lineFreeAt = onLine;
}

int SimulatedDevice::outputWaiting(double nowMs) const
{
    if (m_stuckBytes > 0) {
        return m_stuckBytes;
    }
    return std::max(0, int(std::ceil((m_lineFreeAt - nowMs) / byteMs())));
}

void SimulatedDevice::flushInput(double nowMs)
{
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [nowMs](const Arrival &arrival) { return arrival.atMs <= nowMs; }),
                    m_pending.end());
}

void SimulatedDevice::command(char byte, double nowMs)
{
    // While arguments are due, each byte is data, even one that equals a command; otherwise a
    // 'request' value inside an upload would start an answer and shift the frame.
    if (m_command == Protocol::testCommand || m_command == Protocol::uploadCommand) {
        m_arguments.append(byte);
        if (m_command == Protocol::testCommand && m_arguments.size() == Protocol::testArguments) {
            finishTest();
            m_command = 0;
        } else if (m_command == Protocol::uploadCommand && m_arguments.size() == AlarmProvider::frameSize) {
            finishUpload(nowMs);
            m_command = 0;
        }
        return;
    }
    if (byte == Protocol::settingsRequest) {
        answerSettingsRequest(nowMs);
    } else if (byte == Protocol::testCommand || byte == Protocol::uploadCommand) {
        m_command = byte;
        m_arguments.clear();
    }
}

// Looked up at each use, so a key changed in the environment counts from the next answer or upload
// on. A key that cannot be read from there falls back to the built-in one.
QByteArray SimulatedDevice::key() const
{
    QByteArray key;
    try {
        key = DeviceKey::fromEnvironment();
    } catch (const DeviceKeyError &) {
        key = DeviceKey::builtInDefault();
    }
    if (m_options.behaviour == Behaviour::WrongMac) {
        for (char &byte : key) {
            // The XOR changes every byte of the key, as 0x00 becomes 0x5A, so the result differs
            // from the tool's key whatever that is.
            byte = char(byte ^ 0x5A);
        }
    }
    return key;
}

void SimulatedDevice::answerSettingsRequest(double nowMs)
{
    if (m_silent) {
        return;
    }
    QByteArray reply;
    if (isAltimeter()) {
        reply = m_settings + SipHash_2_4::tagToBytes(SipHash_2_4().hash(key(), m_settings));
    } else if (m_options.behaviour == Behaviour::RawReply) {
        reply = m_options.reply;
    } else {
        return;
    }
    int delayMs = m_options.replyDelayMs;
    if (m_answerLate) {
        // Cleared as it is used, so just one answer is late. The 300 is reached only by
        // LateAnswer, as other behaviours need a lateAnswerMs of 0 or more to set the flag.
        m_answerLate = false;
        delayMs = m_options.lateAnswerMs >= 0 ? m_options.lateAnswerMs : 300;
    }
    // The kernel takes 0x11 and 0x13 out of the input while IXON is on, which libserialport sets for
    // SP_XONXOFF_OUT (2) and SP_XONXOFF_INOUT (3); IXOFF alone (SP_XONXOFF_IN) passes them through.
    const bool swallowFlowControl = m_tty.xonXoff == 2 || m_tty.xonXoff == 3;
    // The clamp keeps the split inside the reply: with 10 bytes and lateBytes 3, bytes 0 to 6 are
    // on time; with lateBytes 20, all are late.
    const qsizetype onTime = reply.size() - qBound(0, m_options.lateBytes, int(reply.size()));
    // One transmitter: an answer starts once the one before it has left.
    const double start = std::max(nowMs + delayMs, m_sendingUntil);
    // lateDelayMs counts from the request, but the late part cannot overtake the bytes before it,
    // however short the delay is.
    const double lateStart = std::max(nowMs + m_options.lateDelayMs, start + double(onTime) * byteMs());
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const double sent =
            i < onTime ? start + double(i + 1) * byteMs() : lateStart + double(i - onTime + 1) * byteMs();
        // Comes before the flow control check because a swallowed byte has still used its time on
        // the line.
        m_sendingUntil = std::max(m_sendingUntil, sent);
        if (swallowFlowControl && (reply[i] == xon || reply[i] == xoff)) {
            continue;
        }
        // An answer queues behind what is still unread of earlier ones, as in a tty's input buffer.
        const auto later = std::upper_bound(m_pending.begin(), m_pending.end(), sent,
                                            [](double at, const Arrival &arrival) { return at < arrival.atMs; });
        // upper_bound puts a byte after others of the same time, which keeps the order when byteMs
        // is 0. take, arrivalOf and lastArrival rely on m_pending being sorted by time.
        m_pending.insert(later, Arrival{sent, reply[i]});
    }
}

void SimulatedDevice::finishUpload(double nowMs)
{
    if (!isAltimeter()) {
        return;
    }
    // Set before the MAC is checked: a refused upload also keeps the altimeter busy and counts as
    // the first upload.
    m_busyUntil = nowMs + storageMs();
    if (++m_uploadsTaken == 1 && (m_options.behaviour == Behaviour::LateAnswer || m_options.lateAnswerMs >= 0)) {
        m_answerLate = true;
    }
    const QByteArray message = m_arguments.left(AlarmProvider::messageSize);
    const QByteArray mac = m_arguments.mid(AlarmProvider::messageSize);
    // A WrongMac altimeter signs with another key, so no frame of the tool's passes its check.
    if (SipHash_2_4::tagToBytes(SipHash_2_4().hash(key(), message)) != mac) {
        std::fprintf(stderr, "altimeter: upload refused, wrong MAC\n");
    } else if (m_options.behaviour == Behaviour::KeepsOldSettings) {
        std::fprintf(stderr, "altimeter: upload taken, old settings kept\n");
    } else {
        m_settings = message;
        std::fprintf(stderr, "altimeter: new settings stored\n");
    }
    if (m_options.behaviour == Behaviour::SilentAfterUpload) {
        m_silent = true;
        std::fprintf(stderr, "altimeter: silent from now on\n");
    }
}

void SimulatedDevice::finishTest() const
{
    // char may be signed, so without the cast a volume of 200 would come out as -56.
    const auto byte = [this](int i) {
        return int(static_cast<unsigned char>(m_arguments[i]));
    };
    std::fprintf(stderr, "altimeter: test tone %d, %d ms, volume %d\n", byte(0), byte(1) << 8 | byte(2), byte(3));
}

// Counts from 1: with bytes due at 51, 52 and 53 ms, arrivalOf(2) is 52 and arrivalOf(4) is never.
// A count of zero or less gives 0, a time already reached.
double SimulatedDevice::arrivalOf(int count) const
{
    if (count <= 0) {
        return 0;
    }
    return count <= m_pending.size() ? m_pending[count - 1].atMs : never;
}

double SimulatedDevice::lastArrival() const
{
    return m_pending.isEmpty() ? 0 : m_pending.last().atMs;
}

// Stops at the first byte still on its way, so the result may be shorter than count, or empty.
// Bytes handed over leave the queue.
QByteArray SimulatedDevice::take(int count, double nowMs)
{
    QByteArray bytes;
    while (bytes.size() < count && !m_pending.isEmpty() && m_pending.first().atMs <= nowMs) {
        bytes.append(m_pending.takeFirst().byte);
    }
    return bytes;
}
