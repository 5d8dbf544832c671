#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A device key setting that cannot be used. The message names the setting and never carries its value.
class DeviceKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The 16-byte key shared with the altimeter: it checks received frames and signs sent ones.
class DeviceKey
{
public:
    static constexpr const char *environmentVariable = "CORVANE_DEVICE_KEY";

    // The key from CORVANE_DEVICE_KEY, or the built-in default when the variable is unset or empty.
    // Throws DeviceKeyError when the value in use is not 32 hexadecimal digits.
    [[nodiscard]] static QByteArray fromEnvironment();
    [[nodiscard]] static QByteArray builtInDefault();
    // 32 hexadecimal digits, byte 0 first; an empty array for anything else.
    [[nodiscard]] static QByteArray parse(const QString &hex);
};
