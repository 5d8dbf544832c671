#include "core/deviceKey.h"

#include "buildConfig.h"

#include <QStringView>

#include <algorithm>

#ifndef CORVANE_DEFAULT_DEVICE_KEY
#error "CORVANE_DEFAULT_DEVICE_KEY must be defined by the build"
#endif

QByteArray DeviceKey::fromEnvironment()
{
    const QString value = qEnvironmentVariable(environmentVariable);
    if (value.isEmpty()) {
        return builtInDefault();
    }
    QByteArray key = parse(value);
    if (key.isEmpty()) {
        throw DeviceKeyError(std::string("The environment variable ") + environmentVariable +
                             " must hold exactly 32 hexadecimal digits (the 16-byte device key, byte 0 first).");
    }
    return key;
}

QByteArray DeviceKey::builtInDefault()
{
    QByteArray key = parse(QStringLiteral(CORVANE_DEFAULT_DEVICE_KEY));
    if (key.isEmpty()) {
        throw DeviceKeyError("The build setting CORVANE_DEFAULT_DEVICE_KEY must hold exactly 32 hexadecimal digits.");
    }
    return key;
}

QByteArray DeviceKey::parse(const QString &hex)
{
    // Checked by hand rather than with a regular expression: this runs before the first window, and a pattern
    // would load and compile the expression engine just for it. A value read from a file or a shell line may end in
    // one newline, which is not part of the key.
    QStringView digits(hex);
    if (digits.endsWith(u'\n')) {
        digits.chop(1);
    }
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (digits.size() != 32 || !std::all_of(digits.begin(), digits.end(), isHexDigit)) {
        return {};
    }
    return QByteArray::fromHex(digits.toLatin1());
}
