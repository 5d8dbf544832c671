#pragma once

#include <QJsonObject>

// A port's line settings as libserialport's enums give them, as a test sets them for a port to start from and as the
// record tells them after each sp_set_config. -1: not set, as in a new sp_port_config.
struct PortConfig
{
    int baudrate = -1;
    int bits = -1;
    int parity = -1; // enum sp_parity
    int stopbits = -1;
    int rts = -1;     // enum sp_rts
    int cts = -1;     // enum sp_cts
    int dtr = -1;     // enum sp_dtr
    int dsr = -1;     // enum sp_dsr
    int xonXoff = -1; // enum sp_xonxoff

    [[nodiscard]] QJsonObject toJson() const;
    // A field left out of the JSON is not set...
    [[nodiscard]] static PortConfig fromJson(const QJsonObject &json);
    // ...or takes its value from unset.
    [[nodiscard]] static PortConfig fromJson(const QJsonObject &json, const PortConfig &unset);
};
