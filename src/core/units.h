#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct DeviceSettings;

// The conversions between what the altimeter holds (whole metres, whole milliseconds) and what the user sees
// and types (metres or feet, seconds). The alarm page and the alarm editor share them.
namespace Units {

inline constexpr double feetPerMetre = 3.28;

// Whether altitudes are shown and typed in metres: as the settings say, and in metres when there are none.
[[nodiscard]] bool isMetric(const DeviceSettings *settings);
// Metres as shown: unchanged when metric, else round(metres × 3.28).
[[nodiscard]] std::int64_t displayAltitude(std::int64_t metres, bool isMetric);
// Typed feet to metres: round(feet / 3.28).
[[nodiscard]] std::int64_t metresFromFeet(std::int64_t feet);
// Milliseconds as seconds with exactly one decimal, rounded from the exact double value, a half rounding up.
[[nodiscard]] QString formatDuration(std::int64_t milliseconds);
// Typed seconds to round(seconds × 1000), or nothing when that is not finite or does not fit 64 bits.
[[nodiscard]] std::optional<std::int64_t> millisecondsFromSeconds(double seconds);

// An optional sign and decimal digits, white space around ignored; nothing for anything else or a value
// outside the 64-bit signed range.
[[nodiscard]] std::optional<std::int64_t> parseWholeNumber(const QString &text);
// A decimal number with a point, optional sign, fraction and exponent, white space around ignored. "NaN", words
// and a comma are refused; a value too large for a double reads as an infinity.
[[nodiscard]] std::optional<double> parseRealNumber(const QString &text);

} // namespace Units
