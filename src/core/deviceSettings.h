#pragma once

#include "core/alarm.h"

#include <QByteArray>

#include <cstdint>

// The altimeter's settings. Replaced whole on every change; the copy takes over the same alarm list object.
struct DeviceSettings
{
    std::int64_t serialNumber = 0;
    QByteArray firmwareId;
    bool metricUnits = true;
    bool climbBeeps = false;
    bool hardDeckSpeedHigh = false;
    std::int64_t jumpCount = 0;
    SharedAlarmList alarms;
};
