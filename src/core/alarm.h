#pragma once

#include <QList>

#include <cstdint>
#include <memory>

// One altitude alarm. Never changed once made: an edit makes a new Alarm that takes the old one's place.
struct Alarm
{
    std::int64_t altitude = 0; // whole metres
    std::int64_t tone = 0;
    std::int64_t volume = 0;
    bool enabled = true;
    std::int64_t duration = 0; // milliseconds

    friend bool operator==(const Alarm &a, const Alarm &b)
    {
        return a.altitude == b.altitude && a.tone == b.tone && a.volume == b.volume && a.enabled == b.enabled &&
               a.duration == b.duration;
    }
    friend bool operator!=(const Alarm &a, const Alarm &b) { return !(a == b); }
};

// List entries are told apart by identity: two equal alarms are two entries, each its own object.
using AlarmPtr = std::shared_ptr<const Alarm>;

// The alarm list is shared, not copied, between the alarm state and the device settings, so an edit through
// one is seen through the other.
using AlarmList = QList<AlarmPtr>;
using SharedAlarmList = std::shared_ptr<AlarmList>;

[[nodiscard]] inline AlarmPtr makeAlarm(std::int64_t altitude, std::int64_t tone, std::int64_t volume,
                                        std::int64_t duration)
{
    return std::make_shared<const Alarm>(Alarm{altitude, tone, volume, true, duration});
}
