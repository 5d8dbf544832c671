// The alarm editor's number readers on any text, checked against the C library's readers in the C locale.
#include "core/units.h"

#include <QString>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::string trimmed = text.trimmed().toStdString();

    if (const std::optional<std::int64_t> whole = Units::parseWholeNumber(text)) {
        errno = 0;
        char *end = nullptr;
        const long long expected = std::strtoll(trimmed.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || expected != *whole) {
            std::abort();
        }
        (void)Units::metresFromFeet(*whole);
        (void)Units::displayAltitude(*whole, false);
    }

    if (const std::optional<double> real = Units::parseRealNumber(text)) {
        // strtod takes more forms (hexadecimal, inf, nan), never fewer: whatever the reader takes, it reads
        // to the same value, huge or tiny ones included.
        char *end = nullptr;
        const double expected = std::strtod(trimmed.c_str(), &end);
        if (*end != '\0' || std::isnan(*real) || expected != *real) {
            std::abort();
        }
        if (const std::optional<std::int64_t> milliseconds = Units::millisecondsFromSeconds(*real)) {
            if (!std::isfinite(*real) || std::fabs(double(*milliseconds) - *real * 1000.0) > 0.5) {
                std::abort();
            }
        }
    }
    return 0;
}
