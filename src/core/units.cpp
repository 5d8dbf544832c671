#include "core/units.h"

#include "core/deviceSettings.h"

#include <QRegularExpression>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace Units {

namespace {

std::optional<std::int64_t> roundToInt64(double value)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::round(value); // halves away from zero
    if (rounded >= limit || rounded < -limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

// For a number that no double holds: whether it lies beyond the largest one rather than below the smallest.
// The value decides, not the sign of the exponent: 1 followed by 400 zeros and e-10 is huge all the same.
bool isBeyondLargestDouble(const std::string &number)
{
    const std::size_t exponentMark = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, exponentMark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_not_of("0.");
    if (firstDigit == std::string::npos) {
        return false;
    }
    // The power of ten of the first significant digit, then the written exponent, held back from overflowing.
    constexpr long long bound = 1'000'000'000'000LL;
    long long magnitude = firstDigit < point ? static_cast<long long>(point - firstDigit) - 1
                                             : -static_cast<long long>(firstDigit - point);
    if (exponentMark != std::string::npos) {
        std::size_t i = exponentMark + 1;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
            ++i;
        }
        long long exponent = 0;
        for (; i < number.size(); ++i) {
            exponent = std::min(bound, exponent * 10 + (number[i] - '0'));
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

} // namespace

bool isMetric(const DeviceSettings *settings)
{
    return !settings || settings->metricUnits;
}

std::int64_t displayAltitude(std::int64_t metres, bool isMetric)
{
    if (isMetric) {
        return metres;
    }
    return roundToInt64(static_cast<double>(metres) * feetPerMetre).value_or(0);
}

std::int64_t metresFromFeet(std::int64_t feet)
{
    return roundToInt64(static_cast<double>(feet) / feetPerMetre).value_or(0);
}

QString formatDuration(std::int64_t milliseconds)
{
    const double seconds = static_cast<double>(milliseconds) / 1000.0;
    // A fixed-point rounding sends an exact half to the even digit, and the double nearest 1.15 lies below it, so
    // round by hand on the exact decimal expansion of the double. to_chars writes that expansion in full and,
    // unlike printf, never takes the decimal mark from the C library's locale, which QApplication sets from
    // LANG: under a comma locale printf would write "1,5000...".
    char buffer[1200];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(seconds), std::chars_format::fixed, 1100);
    if (error != std::errc()) {
        return {};
    }
    const std::string digits(buffer, end);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    int tenth = digits[point + 1] - '0';
    const int hundredth = digits[point + 2] - '0';
    if (hundredth >= 5) {
        ++tenth;
    }
    if (tenth == 10) {
        tenth = 0;
        // Carry into the whole part, right to left.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[i] == '9'; --i) {
            whole[i] = '0';
        }
        if (i < 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[i];
        }
    }
    const bool negative = seconds < 0 && (whole != "0" || tenth != 0);
    std::string text = (negative ? "-" : "") + whole + '.';
    text += static_cast<char>('0' + tenth);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::int64_t> millisecondsFromSeconds(double seconds)
{
    return roundToInt64(seconds * 1000.0);
}

std::optional<std::int64_t> parseWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    std::string digits = trimmed.toStdString();
    if (digits.front() == '+') {
        digits.erase(0, 1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseRealNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    std::string number = trimmed.toStdString();
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.erase(0, 1);
    }
    // from_chars ignores the locale, which the application sets from the environment.
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (end != number.data() + number.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large reads as an infinity; too small to be anything but zero reads as zero.
        value = isBeyondLargestDouble(number) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace Units
