#pragma once

#include "simulator/portConfig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the tool did to the simulated world, as a test reads it back: every library call, and per port what reached
// it. The simulator writes it as JSON across the shared library's C interface and the tests' control reads it with
// the same definition.
struct Record
{
    struct Read
    {
        int count = 0; // bytes asked for
        int timeoutMs = 0;
        int result = 0; // bytes returned, or the negative sp_return
    };

    struct PortRecord
    {
        int lookups = 0;           // successful sp_get_port_by_name calls
        int opens = 0;             // sp_open calls, successful or not
        int closes = 0;            // successful sp_close calls
        bool open = false;         // some handle holds it open now
        QByteArray written;        // every byte the tool wrote, in order
        QList<int> writes;         // the byte count of each write call
        QList<PortConfig> configs; // after each sp_set_config
        QList<Read> reads;
    };

    QStringList calls; // "sp_open /dev/ttyUSB0", "sp_list_ports", ... in call order
    QMap<QString, PortRecord> ports;
    // Library objects the tool holds and has not released yet.
    int livePorts = 0;
    int liveConfigs = 0;
    int livePortLists = 0;
    int liveErrorMessages = 0;
    // Ports opened and never closed, also those whose sp_port was freed while open (the descriptor stays).
    int openDescriptors = 0;
    // How often an injected fault has struck since the record was last emptied.
    int faultsFired = 0;

    [[nodiscard]] QByteArray toJson() const;
    [[nodiscard]] static Record fromJson(const QByteArray &json);
};
