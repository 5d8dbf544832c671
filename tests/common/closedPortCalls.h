#pragma once

#include "core/providers/serialPortLibrary.h"

#include <QString>
#include <QStringList>

#include <libserialport.h>

// The calls that need an open port, made on one that is not open. The simulated altimeter and Debian's real
// libserialport run this same table and must give the same answers, so both tests take it from here.
namespace ClosedPortCalls {

inline QStringList names()
{
    return {QStringLiteral("sp_close"),          QStringLiteral("sp_get_config"),
            QStringLiteral("sp_set_config"),     QStringLiteral("sp_nonblocking_write"),
            QStringLiteral("sp_blocking_write"), QStringLiteral("sp_blocking_read"),
            QStringLiteral("sp_flush"),          QStringLiteral("sp_drain")};
}

// Calls the named function of the loaded library on port, with config where it takes one.
inline sp_return call(const QString &name, sp_port *port, sp_port_config *config)
{
    char buffer[4] = {'1', '2', '3', '4'};
    if (name == QLatin1String("sp_close")) {
        return SerialPortLibrary::resolve<decltype(&::sp_close)>("sp_close")(port);
    }
    if (name == QLatin1String("sp_get_config")) {
        return SerialPortLibrary::resolve<decltype(&::sp_get_config)>("sp_get_config")(port, config);
    }
    if (name == QLatin1String("sp_set_config")) {
        return SerialPortLibrary::resolve<decltype(&::sp_set_config)>("sp_set_config")(port, config);
    }
    if (name == QLatin1String("sp_nonblocking_write")) {
        return SerialPortLibrary::resolve<decltype(&::sp_nonblocking_write)>("sp_nonblocking_write")(port, buffer, 4);
    }
    if (name == QLatin1String("sp_blocking_write")) {
        return SerialPortLibrary::resolve<decltype(&::sp_blocking_write)>("sp_blocking_write")(port, buffer, 4, 0);
    }
    if (name == QLatin1String("sp_flush")) {
        return SerialPortLibrary::resolve<decltype(&::sp_flush)>("sp_flush")(port, SP_BUF_INPUT);
    }
    if (name == QLatin1String("sp_drain")) {
        return SerialPortLibrary::resolve<decltype(&::sp_drain)>("sp_drain")(port);
    }
    return SerialPortLibrary::resolve<decltype(&::sp_blocking_read)>("sp_blocking_read")(port, buffer, 4, 10);
}

} // namespace ClosedPortCalls
