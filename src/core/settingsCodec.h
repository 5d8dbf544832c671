#pragma once

#include "core/deviceLimits.h"
#include "core/deviceSettings.h"

#include <QByteArray>

// The altimeter's settings in the bytes of its settings message (a 9-byte header and 20 alarm slots of 7 bytes),
// and the settings frame: the message followed by its SipHash-2-4 tag under the device key, most significant byte
// first. The alarm state, the link and the command line all read and write the altimeter through it.
class SettingsCodec
{
public:
    SettingsCodec() = delete;

    static constexpr int headerSize = 9;
    static constexpr int slotSize = 7;
    static constexpr int slotCount = DeviceLimits::alarmSlots;
    static constexpr int messageSize = headerSize + slotSize * slotCount; // 149
    static constexpr int macSize = 8;
    static constexpr int frameSize = messageSize + macSize; // 157

    // A new DeviceSettings with a new alarm list. The whole header is read before anything is built; throws
    // std::out_of_range for a message shorter than its 9 header bytes. A slot not marked enabled is skipped, and
    // slots past the message's end are absent.
    [[nodiscard]] static DeviceSettings decode(const QByteArray &message);
    // The 149-byte message: the header, then the alarms in list order, zero slots after the last one. Only the low
    // 8 or 16 bits of each value go in.
    [[nodiscard]] static QByteArray encode(const DeviceSettings &settings);
    // The message followed by its 8-byte tag under deviceKey.
    [[nodiscard]] static QByteArray sign(const QByteArray &message, const QByteArray &deviceKey);
    // Whether the last 8 bytes of a frame are the tag of the bytes before them.
    [[nodiscard]] static bool hasValidMac(const QByteArray &frame, const QByteArray &deviceKey);
};
