// Any bytes as a received settings message, through the decoder the connect path uses.
#include "core/providers/alarmProvider.h"
#include "settingsMessage.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

using TestMessage::key;

bool sameSettings(const DeviceSettings &a, const DeviceSettings &b)
{
    if (a.serialNumber != b.serialNumber || a.firmwareId != b.firmwareId || a.metricUnits != b.metricUnits ||
        a.climbBeeps != b.climbBeeps || a.hardDeckSpeedHigh != b.hardDeckSpeedHigh || a.jumpCount != b.jumpCount ||
        a.alarms->size() != b.alarms->size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.alarms->size(); ++i) {
        if (*a.alarms->at(i) != *b.alarms->at(i)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    AlarmProvider provider(key);
    try {
        provider.updateReceivedMessage(message);
    } catch (const std::out_of_range &) {
        // Only a message shorter than its header is refused, and it changes no settings.
        if (size >= AlarmProvider::headerSize || provider.deviceSettings()) {
            std::abort();
        }
        return 0;
    }
    if (size < AlarmProvider::headerSize || provider.alarms() != provider.deviceSettings()->alarms ||
        provider.alarms()->size() > AlarmProvider::slotCount) {
        std::abort();
    }
    // What was read is written back as a frame that gives the same settings again.
    const QByteArray frame = provider.createMessageFromSettings();
    if (frame.size() != AlarmProvider::frameSize) {
        std::abort();
    }
    AlarmProvider again(key);
    again.updateReceivedMessage(frame.left(AlarmProvider::messageSize));
    if (!sameSettings(*provider.deviceSettings(), *again.deviceSettings())) {
        std::abort();
    }
    return 0;
}
