#pragma once

#include <cstdint>

// What the altimeter can hold, and what the alarm editor lets a user enter: every limit of the device in one place.
namespace DeviceLimits {

// The settings frame: twenty alarm slots; 16 bits for an altitude, a duration and the two counters (serial number
// and jump count), 8 bits for a tone and a volume. An altimeter can hold any of these, so a backup or a saved file
// must give back every one of them.
inline constexpr int alarmSlots = 20;
inline constexpr std::int64_t highestFrameAltitude = 65535; // metres
inline constexpr std::int64_t longestFrameDuration = 65535; // milliseconds; the test command carries the same 16 bits
inline constexpr std::int64_t highestFrameTone = 255;
inline constexpr std::int64_t highestFrameVolume = 255;
inline constexpr std::int64_t highestFrameCounter = 65535;

// The alarm editor accepts less: what a skydiver sets by hand.
inline constexpr std::int64_t highestEditorAltitude = 8000; // metres
inline constexpr double longestEditorDurationSeconds = 10;
// The editor refuses a duration that rounds to nothing: an alarm that makes no sound.
inline constexpr std::int64_t shortestEditorDurationMs = 1;
inline constexpr std::int64_t lowestEditorTone = 0;
inline constexpr std::int64_t highestEditorTone = 7;

} // namespace DeviceLimits
