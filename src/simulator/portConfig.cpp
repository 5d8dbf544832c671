/*
 * Converts a port's line settings to a JSON object and back under nine keys that both directions
 * must spell alike, with the one-argument reader handing a new PortConfig to the other as its
 * fallback.
 */
#include "simulator/portConfig.h"

QJsonObject PortConfig::toJson() const
{
    return QJsonObject{{"baudrate", baudrate}, {"bits", bits}, {"parity", parity}, {"stopbits", stopbits}, {"rts", rts},
                       {"cts", cts},           {"dtr", dtr},   {"dsr", dsr},       {"xonXoff", xonXoff}};
}

PortConfig PortConfig::fromJson(const QJsonObject &json)
{
    return fromJson(json, PortConfig());
}

PortConfig PortConfig::fromJson(const QJsonObject &json, const PortConfig &unset)
{
    PortConfig config;
    // toInt falls back for a missing key and for a value that is no whole number, so the string
    // "9600" gives unset.baudrate. An explicit -1 is a number and wins over unset.
    config.baudrate = json.value(QLatin1String("baudrate")).toInt(unset.baudrate);
    config.bits = json.value(QLatin1String("bits")).toInt(unset.bits);
    config.parity = json.value(QLatin1String("parity")).toInt(unset.parity);
    config.stopbits = json.value(QLatin1String("stopbits")).toInt(unset.stopbits);
    config.rts = json.value(QLatin1String("rts")).toInt(unset.rts);
    config.cts = json.value(QLatin1String("cts")).toInt(unset.cts);
    config.dtr = json.value(QLatin1String("dtr")).toInt(unset.dtr);
    config.dsr = json.value(QLatin1String("dsr")).toInt(unset.dsr);
    config.xonXoff = json.value(QLatin1String("xonXoff")).toInt(unset.xonXoff);
    return config;
}
