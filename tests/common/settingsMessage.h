#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// A settings message as an altimeter sends it, laid out byte by byte from the published layout.
namespace TestMessage {

// The device key of the tests, benchmarks and fuzzers that sign and check messages themselves; those that go through
// the simulated altimeter take the key the tool itself takes (LinkFixture::key).
inline const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

struct Slot
{
    int altitude = 0;
    int tone = 0;
    int volume = 0;
    int duration = 0;
};

struct Header
{
    int serialNumber = 2417;
    QByteArray firmwareId = QByteArray::fromHex("02010007");
    bool metricUnits = true;
    bool climbBeeps = false;
    bool hardDeckSpeedHigh = false;
    int jumpCount = 275;
};

inline void appendUint16(QByteArray &bytes, int value)
{
    bytes.append(char((value >> 8) & 0xff)).append(char(value & 0xff));
}

// The firmware id must be four bytes, or the slots miss the offsets altitudesIn() reads.
inline QByteArray settingsMessage(const Header &header, const QList<Slot> &alarmSlots)
{
    QByteArray message;
    appendUint16(message, header.serialNumber);
    message.append(header.firmwareId);
    message.append(
        char((header.metricUnits ? 1 : 0) | (header.climbBeeps ? 2 : 0) | (header.hardDeckSpeedHigh ? 4 : 0)));
    appendUint16(message, header.jumpCount);
    for (const Slot &slot : alarmSlots) {
        appendUint16(message, slot.altitude);
        message.append(char(slot.tone)).append(char(slot.volume)).append(char(1));
        appendUint16(message, slot.duration);
    }
    // Zero-fills the unused slots, in-use byte included: two alarms leave 18 * 7 = 126 bytes.
    message.append((20 - alarmSlots.size()) * 7, '\0');
    return message;
}

inline QList<Slot> altitudes(const QList<int> &metres)
{
    QList<Slot> alarmSlots;
    for (int altitude : metres) {
        alarmSlots.append(Slot{altitude, 3, 128, 1500});
    }
    return alarmSlots;
}

// The altitudes of the alarm alarmSlots in use, in slot order.
inline QList<int> altitudesIn(const QByteArray &message)
{
    QList<int> result;
    for (int slot = 0; slot < 20 && 9 + 7 * slot + 7 <= message.size(); ++slot) {
        const int offset = 9 + 7 * slot;
        if (static_cast<std::uint8_t>(message[offset + 4]) == 1) {
            // The casts prevent sign extension: 200 is stored as 00 C8, and C8 as a signed char is
            // -56.
            result.append((static_cast<std::uint8_t>(message[offset]) << 8) |
                          static_cast<std::uint8_t>(message[offset + 1]));
        }
    }
    return result;
}

} // namespace TestMessage
