#pragma once

#include "core/alarm.h"
#include "core/deviceSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <cstdint>

// The settings as a settings file holds them: a plain value, detached from the alarm state, so that a file can be
// read and checked whole before anything on screen changes.
struct SavedSettings
{
    bool metricUnits = true;
    bool climbBeeps = false;
    bool hardDeckSpeedHigh = false;
    QList<Alarm> alarms; // in upload order

    // The altimeter the settings came from and when they were saved: for information only, never applied.
    std::int64_t serialNumber = 0;
    QByteArray firmwareId;
    std::int64_t jumpCount = 0;
    QDateTime savedAt;

    // The settings with the alarms in their present list order.
    [[nodiscard]] static SavedSettings fromDeviceSettings(const DeviceSettings &settings, const QDateTime &savedAt);

    friend bool operator==(const SavedSettings &a, const SavedSettings &b)
    {
        return a.metricUnits == b.metricUnits && a.climbBeeps == b.climbBeeps &&
               a.hardDeckSpeedHigh == b.hardDeckSpeedHigh && a.alarms == b.alarms && a.serialNumber == b.serialNumber &&
               a.firmwareId == b.firmwareId && a.jumpCount == b.jumpCount && a.savedAt == b.savedAt;
    }
    friend bool operator!=(const SavedSettings &a, const SavedSettings &b) { return !(a == b); }
};
