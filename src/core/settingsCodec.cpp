/*
 * Translates between the altimeter's byte message and DeviceSettings, and appends or checks the
 * tag that protects it. Decoding reads each byte through one bounds-checked helper, while encoding
 * appends fields in the same order, so the two must change together. Checking a frame signs its
 * message part again and compares the result. No state is kept between calls.
 */
#include "core/settingsCodec.h"

#include "core/siphash.h"

#include <stdexcept>
#include <string>

namespace {

std::uint8_t byteAt(const QByteArray &message, qsizetype index)
{
    if (index >= message.size()) {
        throw std::out_of_range("Index " + std::to_string(index) + " is outside the settings message of " +
                                std::to_string(message.size()) + " bytes");
    }
    return static_cast<std::uint8_t>(message[index]);
}

std::int64_t uint16At(const QByteArray &message, qsizetype index)
{
    const std::uint8_t high = byteAt(message, index);
    // High byte first: 0x01 then 0x2C gives 0x012C, which is 300.
    return (std::int64_t{high} << 8) | byteAt(message, index + 1);
}

void appendUint16(QByteArray &bytes, std::int64_t value)
{
    bytes.append(static_cast<char>((value >> 8) & 0xff));
    bytes.append(static_cast<char>(value & 0xff));
}

} // namespace

DeviceSettings SettingsCodec::decode(const QByteArray &message)
{
    // The whole header is read before anything is built, so a short message leaves every caller's state as it
    // was.
    DeviceSettings settings;
    settings.serialNumber = uint16At(message, 0);
    for (int i = 2; i < 6; ++i) {
        settings.firmwareId.append(static_cast<char>(byteAt(message, i)));
    }
    const std::uint8_t flags = byteAt(message, 6);
    settings.metricUnits = (flags & 0x01) != 0;
    settings.climbBeeps = (flags & 0x02) != 0;
    settings.hardDeckSpeedHigh = (flags & 0x04) != 0;
    settings.jumpCount = uint16At(message, 7);

    settings.alarms = std::make_shared<AlarmList>();
    for (int i = 0; i < slotCount; ++i) {
        const qsizetype start = headerSize + slotSize * i;
        // A slot cut off by the message's end ends the list instead of throwing: 20 bytes hold
        // slot 0 (bytes 9 to 15), but slot 1 would need 23.
        if (message.size() < start + slotSize) {
            break;
        }
        // Skipped slots leave no gap in the list, so encoding the result again moves later alarms
        // to earlier slots.
        if (byteAt(message, start + 4) != 1) {
            continue;
        }
        settings.alarms->append(makeAlarm(uint16At(message, start), byteAt(message, start + 2),
                                          byteAt(message, start + 3), uint16At(message, start + 5)));
    }
    return settings;
}

QByteArray SettingsCodec::encode(const DeviceSettings &settings)
{
    QByteArray message;
    message.reserve(frameSize);
    appendUint16(message, settings.serialNumber);
    // Appended at its own length, so it must hold exactly 4 bytes for the flags to land at byte 6.
    message.append(settings.firmwareId);
    message.append(static_cast<char>((settings.metricUnits ? 1 : 0) | (settings.climbBeeps ? 2 : 0) |
                                     (settings.hardDeckSpeedHigh ? 4 : 0)));
    appendUint16(message, settings.jumpCount);

    // The list must not be null here; alarms beyond slotCount are left out.
    const AlarmList &alarms = *settings.alarms;
    for (int i = 0; i < slotCount; ++i) {
        if (i < alarms.size()) {
            const Alarm &alarm = *alarms[i];
            appendUint16(message, alarm.altitude);
            message.append(static_cast<char>(alarm.tone & 0xff));
            message.append(static_cast<char>(alarm.volume & 0xff));
            message.append(char{1});
            appendUint16(message, alarm.duration);
        } else {
            message.append(slotSize, '\0');
        }
    }
    return message;
}

QByteArray SettingsCodec::sign(const QByteArray &message, const QByteArray &deviceKey)
{
    SipHash_2_4 calculator;
    return message + SipHash_2_4::tagToBytes(calculator.hash(deviceKey, message));
}

bool SettingsCodec::hasValidMac(const QByteArray &frame, const QByteArray &deviceKey)
{
    // The size test runs first, so the length passed to left() cannot be negative.
    return frame.size() >= macSize && sign(frame.left(frame.size() - macSize), deviceKey) == frame;
}
