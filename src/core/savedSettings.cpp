/*
 * Copies device settings into a plain value, each alarm by value, so that later edits to the
 * shared alarms do not reach it.
 */
#include "core/savedSettings.h"

SavedSettings SavedSettings::fromDeviceSettings(const DeviceSettings &settings, const QDateTime &savedAt)
{
    SavedSettings saved;
    saved.metricUnits = settings.metricUnits;
    saved.climbBeeps = settings.climbBeeps;
    saved.hardDeckSpeedHigh = settings.hardDeckSpeedHigh;
    if (settings.alarms) {
        // The pointers are dereferenced unchecked, so none may be null.
        for (const AlarmPtr &alarm : *settings.alarms) {
            saved.alarms.append(*alarm);
        }
    }
    saved.serialNumber = settings.serialNumber;
    saved.firmwareId = settings.firmwareId;
    saved.jumpCount = settings.jumpCount;
    saved.savedAt = savedAt;
    return saved;
}
