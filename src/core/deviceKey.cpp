#include "deviceKey.h"

#include <QRegularExpression>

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
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!pattern.match(hex).hasMatch()) {
        return {};
    }
    return QByteArray::fromHex(hex.toLatin1());
}
