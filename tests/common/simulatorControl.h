#pragma once

// Drives the simulated altimeter (src/simulator) from a test: sets the scenario the next library calls see and
// reads back what the link did to each port. The simulator is the same shared library that the serial layer
// loads through LIBSERIALPORT_PATH, so both talk to one simulated world.
//
// Link the target `corvane_simulator_control` to get this header, CORVANE_SIMULATOR_DIR and a build of the
// simulator, and give the test LIBSERIALPORT_PATH=${CORVANE_SIMULATOR_DIR}.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <dlfcn.h>

#include <optional>
#include <stdexcept>
#include <string>

class SimulatorControl
{
public:
    enum class Behaviour
    {
        Altimeter,     // answers the settings request with its settings, signed with the device key setting
        WrongMac,      // answers like an altimeter whose key differs: the MAC never matches; refuses uploads
        RawReply,      // answers the settings request with `reply`, byte for byte
        NoReply,       // an ordinary serial port: takes every byte, never answers
        CannotOpen,    // sp_open fails with `errorCode` (default EACCES 13); later calls on the handle fail too
        FailingRead,   // opens and takes writes, but sp_blocking_read fails with `errorCode` (default EIO 5)
        FailingLookup, // listed, but sp_get_port_by_name fails with `errorCode` (default ENOENT 2): unplugged
        // The four below answer the settings request like Altimeter; each then has one trouble.
        FailingWrite,          // every sp_blocking_write fails with `errorCode` (default EIO 5); reads still work
        KeepsOldSettings,      // takes an upload whose MAC is right, and keeps its old settings all the same
        SilentAfterUpload,     // stores an upload as Altimeter does, then never answers again
        UnpluggedAfterConnect, // pulled out once its settings have been read: gone from the listing, and
                               // every later call on its handle fails with EIO 5, except sp_close
        SlowStorage,           // stores an upload for `storageMs` (default 500), reading nothing meanwhile
        LateAnswer,            // its first answer after its first upload comes `lateAnswerMs` (default 300) late
        // The two below answer Connect, then hold the tool's calls up, really waiting, whatever the clock:
        StallsWrites, // stops reading: a waiting write takes nothing and waits its time limit, or until the port
                      // is closed or unplugged when it has none
        StallsReads,  // its answers are held up: every read gives nothing and takes its whole time limit
    };

    struct Port
    {
        std::optional<QString> name;            // none: the listing gives a null name for this entry
        std::optional<QByteArray> manufacturer; // raw bytes of the USB manufacturer string; none: not a USB port
        Behaviour behaviour = Behaviour::NoReply;
        QByteArray reply;      // RawReply only
        QByteArray settings;   // an altimeter's 149-byte message; empty: the default one
        int replyDelayMs = 50; // when the first reply byte arrives after the request
        int lateBytes = 0;     // the last lateBytes of the reply arrive only after lateDelayMs
        int lateDelayMs = 1000;
        int errorCode = -1;          // -1: the behaviour's usual errno
        int blockingWriteLimit = -1; // each sp_blocking_write takes at most this many bytes; -1: all of them
        // Storing an upload takes this long, and the bytes that come meanwhile wait in the altimeter's UART;
        // -1: the behaviour's usual (500 for SlowStorage, else 0). Any altimeter behaviour can have it.
        int storageMs = -1;
        // The first answer after the first upload comes this long after its request, in place of replyDelayMs;
        // -1: the behaviour's usual (300 for LateAnswer, else not late). Any altimeter behaviour can have it.
        int lateAnswerMs = -1;
    };

    struct Scenario
    {
        QList<Port> ports;
        // false: the simulated clock advances without sleeping, so reads return at once with what would have
        // arrived within their time limit. true (the default scenario) really waits, like the device.
        bool realTime = false;
        std::optional<int> listingError; // sp_list_ports fails with this code (0 allowed)...
        int listingsBeforeError = 0;     // ...after this many listings succeeded
    };

    // The port configuration as the simulated tty holds it after an sp_set_config, in libserialport's values.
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
    };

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

    struct Record
    {
        QStringList calls; // "sp_open /dev/ttyUSB0", "sp_list_ports", ... in call order
        QMap<QString, PortRecord> ports;
        // Library objects the tool holds and has not released yet.
        int livePorts = 0;
        int liveConfigs = 0;
        int livePortLists = 0;
        int liveErrorMessages = 0;
        // Ports opened and never closed, also those whose sp_port was freed while open (the descriptor stays).
        int openDescriptors = 0;
        // How often a fault set with failCall() has struck since the record was last emptied.
        int faultsFired = 0;
    };

    [[nodiscard]] static Port ordinaryPort(const QString &name)
    {
        Port port;
        port.name = name;
        return port;
    }

    [[nodiscard]] static Port altimeter(const QString &name, const QByteArray &settings = {})
    {
        Port port;
        port.name = name;
        port.manufacturer = QByteArray("ZELK");
        port.behaviour = Behaviour::Altimeter;
        port.settings = settings;
        return port;
    }

    [[nodiscard]] static Port zelkPort(const QString &name, Behaviour behaviour, const QByteArray &reply = {})
    {
        Port port = altimeter(name);
        port.behaviour = behaviour;
        port.reply = reply;
        return port;
    }

    // The simulator file inside directory, by default the build's simulator folder.
    explicit SimulatorControl(const QString &directory = QStringLiteral(CORVANE_SIMULATOR_DIR))
    {
        const QByteArray path = (directory + QStringLiteral("/libserialport.so")).toLocal8Bit();
        m_handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            throw std::runtime_error(std::string("cannot load the simulator: ") + dlerror());
        }
        m_reset = resolve<ResetFunction>("corvane_simulator_reset");
        m_configure = resolve<ConfigureFunction>("corvane_simulator_configure");
        m_record = resolve<TextFunction>("corvane_simulator_record");
        m_clearRecord = resolve<ResetFunction>("corvane_simulator_clear_record");
        m_settings = resolve<SettingsFunction>("corvane_simulator_settings");
        m_free = resolve<FreeFunction>("corvane_simulator_free");
        m_startPortAt = resolve<StartPortFunction>("corvane_simulator_start_port_at");
        m_failCall = resolve<FailCallFunction>("corvane_simulator_fail_call");
        m_passTime = resolve<PassTimeFunction>("corvane_simulator_pass_time");
        m_setPlugged = resolve<SetPluggedFunction>("corvane_simulator_set_plugged");
    }
    ~SimulatorControl()
    {
        if (m_handle) {
            dlclose(m_handle);
        }
    }
    SimulatorControl(const SimulatorControl &) = delete;
    SimulatorControl &operator=(const SimulatorControl &) = delete;

    // Back to the default scenario, with the default device's original settings and an empty record.
    void reset() { m_reset(); }

    // Replaces every port and option, and empties the record.
    void setScenario(const Scenario &scenario)
    {
        const QByteArray json = QJsonDocument(toJson(scenario)).toJson(QJsonDocument::Compact);
        if (m_configure(json.constData()) != 0) {
            throw std::invalid_argument("the simulator refused the scenario: " + json.toStdString());
        }
    }

    void clearRecord() { m_clearRecord(); }

    // Moves the simulated clock on, as a user who waits before the next press: what was on its way arrives.
    void passTime(int ms) { m_passTime(ms); }

    // The line settings a port of the current scenario has before the tool sets any, in place of the usual
    // start (9600 baud, 7 data bits, even parity, 2 stop bits, XON/XOFF in and out).
    void startPortAt(const QString &portName, const PortConfig &config)
    {
        const QJsonObject json{{"baudrate", config.baudrate}, {"bits", config.bits}, {"parity", config.parity},
                               {"stopbits", config.stopbits}, {"rts", config.rts},   {"cts", config.cts},
                               {"dtr", config.dtr},           {"dsr", config.dsr},   {"xonXoff", config.xonXoff}};
        const QByteArray name = portName.toUtf8();
        if (m_startPortAt(name.constData(), QJsonDocument(json).toJson(QJsonDocument::Compact).constData()) != 0) {
            throw std::invalid_argument("the simulator has no port " + portName.toStdString());
        }
    }

    // Pulls the USB plug of a port of the current scenario while the tool runs: it leaves the listing and lookups, and
    // every call on a handle open on it fails with EIO 5, except sp_close.
    void unplug(const QString &portName) { setPlugged(portName, false); }
    // Plugs it back in under the same name, powered up afresh: listed and found again, with a new tty's settings and
    // nothing on its line. Handles opened before it was pulled out stay dead, as the kernel's do.
    void plugIn(const QString &portName) { setPlugged(portName, true); }

    // Makes the nth call of the libserialport function `call` from now on fail as the operating system would,
    // with errno `code` (0 allowed): SP_ERR_FAIL, or SP_ERR_MEM for sp_new_config, or a null text for
    // sp_get_port_name and sp_get_port_usb_manufacturer. A new scenario or reset() disarms it.
    void failCall(const QString &call, int nth, int code)
    {
        const QByteArray name = call.toUtf8();
        m_failCall(name.constData(), nth, code);
    }

    [[nodiscard]] Record record() const
    {
        const QJsonObject json = QJsonDocument::fromJson(takeText(m_record())).object();
        Record record;
        for (const QJsonValue &call : json.value(QLatin1String("calls")).toArray()) {
            record.calls << call.toString();
        }
        const QJsonObject ports = json.value(QLatin1String("ports")).toObject();
        for (auto it = ports.begin(); it != ports.end(); ++it) {
            const QJsonObject port = it.value().toObject();
            PortRecord portRecord;
            portRecord.lookups = port.value(QLatin1String("lookups")).toInt();
            portRecord.opens = port.value(QLatin1String("opens")).toInt();
            portRecord.closes = port.value(QLatin1String("closes")).toInt();
            portRecord.open = port.value(QLatin1String("open")).toBool();
            portRecord.written = QByteArray::fromHex(port.value(QLatin1String("written")).toString().toLatin1());
            for (const QJsonValue &count : port.value(QLatin1String("writes")).toArray()) {
                portRecord.writes << count.toInt();
            }
            for (const QJsonValue &value : port.value(QLatin1String("configs")).toArray()) {
                const QJsonObject config = value.toObject();
                PortConfig portConfig;
                portConfig.baudrate = config.value(QLatin1String("baudrate")).toInt();
                portConfig.bits = config.value(QLatin1String("bits")).toInt();
                portConfig.parity = config.value(QLatin1String("parity")).toInt();
                portConfig.stopbits = config.value(QLatin1String("stopbits")).toInt();
                portConfig.rts = config.value(QLatin1String("rts")).toInt();
                portConfig.cts = config.value(QLatin1String("cts")).toInt();
                portConfig.dtr = config.value(QLatin1String("dtr")).toInt();
                portConfig.dsr = config.value(QLatin1String("dsr")).toInt();
                portConfig.xonXoff = config.value(QLatin1String("xonXoff")).toInt();
                portRecord.configs << portConfig;
            }
            for (const QJsonValue &value : port.value(QLatin1String("reads")).toArray()) {
                const QJsonObject read = value.toObject();
                portRecord.reads << Read{read.value(QLatin1String("count")).toInt(),
                                         read.value(QLatin1String("timeoutMs")).toInt(),
                                         read.value(QLatin1String("result")).toInt()};
            }
            record.ports.insert(it.key(), portRecord);
        }
        record.livePorts = json.value(QLatin1String("livePorts")).toInt();
        record.liveConfigs = json.value(QLatin1String("liveConfigs")).toInt();
        record.livePortLists = json.value(QLatin1String("livePortLists")).toInt();
        record.liveErrorMessages = json.value(QLatin1String("liveErrorMessages")).toInt();
        record.openDescriptors = json.value(QLatin1String("openDescriptors")).toInt();
        record.faultsFired = json.value(QLatin1String("faultsFired")).toInt();
        return record;
    }

    // The 149-byte settings message an altimeter port holds now (after any accepted upload); empty for a port
    // that is not an altimeter or does not exist.
    [[nodiscard]] QByteArray settings(const QString &portName) const
    {
        const QByteArray name = portName.toUtf8();
        return QByteArray::fromHex(takeText(m_settings(name.constData())));
    }

private:
    void setPlugged(const QString &portName, bool plugged)
    {
        const QByteArray name = portName.toUtf8();
        if (m_setPlugged(name.constData(), plugged ? 1 : 0) != 0) {
            throw std::invalid_argument("the simulator has no port " + portName.toStdString());
        }
    }

    using ResetFunction = void (*)();
    using ConfigureFunction = int (*)(const char *);
    using TextFunction = char *(*)();
    using SettingsFunction = char *(*)(const char *);
    using FreeFunction = void (*)(char *);
    using StartPortFunction = int (*)(const char *, const char *);
    using FailCallFunction = void (*)(const char *, int, int);
    using PassTimeFunction = void (*)(int);
    using SetPluggedFunction = int (*)(const char *, int);

    template <typename Function> Function resolve(const char *name)
    {
        void *symbol = dlsym(m_handle, name);
        if (!symbol) {
            throw std::runtime_error(std::string("the simulator has no function ") + name);
        }
        return reinterpret_cast<Function>(symbol);
    }

    QByteArray takeText(char *text) const
    {
        if (!text) {
            return {};
        }
        QByteArray copy(text);
        m_free(text);
        return copy;
    }

    static QString behaviourName(Behaviour behaviour)
    {
        switch (behaviour) {
        case Behaviour::Altimeter:
            return QStringLiteral("altimeter");
        case Behaviour::WrongMac:
            return QStringLiteral("wrongMac");
        case Behaviour::RawReply:
            return QStringLiteral("raw");
        case Behaviour::NoReply:
            return QStringLiteral("noReply");
        case Behaviour::CannotOpen:
            return QStringLiteral("cannotOpen");
        case Behaviour::FailingRead:
            return QStringLiteral("failingRead");
        case Behaviour::FailingLookup:
            return QStringLiteral("failingLookup");
        case Behaviour::FailingWrite:
            return QStringLiteral("failingWrite");
        case Behaviour::KeepsOldSettings:
            return QStringLiteral("keepsOldSettings");
        case Behaviour::SilentAfterUpload:
            return QStringLiteral("silentAfterUpload");
        case Behaviour::UnpluggedAfterConnect:
            return QStringLiteral("unpluggedAfterConnect");
        case Behaviour::SlowStorage:
            return QStringLiteral("slowStorage");
        case Behaviour::LateAnswer:
            return QStringLiteral("lateAnswer");
        case Behaviour::StallsWrites:
            return QStringLiteral("stallsWrites");
        case Behaviour::StallsReads:
            return QStringLiteral("stallsReads");
        }
        return {};
    }

    static QJsonObject toJson(const Scenario &scenario)
    {
        QJsonArray ports;
        for (const Port &port : scenario.ports) {
            QJsonObject json;
            json.insert(QLatin1String("name"), port.name ? QJsonValue(*port.name) : QJsonValue());
            json.insert(QLatin1String("manufacturer"),
                        port.manufacturer ? QJsonValue(QString::fromLatin1(port.manufacturer->toHex())) : QJsonValue());
            json.insert(QLatin1String("behaviour"), behaviourName(port.behaviour));
            json.insert(QLatin1String("reply"), QString::fromLatin1(port.reply.toHex()));
            json.insert(QLatin1String("settings"), QString::fromLatin1(port.settings.toHex()));
            json.insert(QLatin1String("replyDelayMs"), port.replyDelayMs);
            json.insert(QLatin1String("lateBytes"), port.lateBytes);
            json.insert(QLatin1String("lateDelayMs"), port.lateDelayMs);
            json.insert(QLatin1String("errorCode"), port.errorCode);
            json.insert(QLatin1String("blockingWriteLimit"), port.blockingWriteLimit);
            json.insert(QLatin1String("storageMs"), port.storageMs);
            json.insert(QLatin1String("lateAnswerMs"), port.lateAnswerMs);
            ports.append(json);
        }
        QJsonObject json;
        json.insert(QLatin1String("ports"), ports);
        json.insert(QLatin1String("realTime"), scenario.realTime);
        json.insert(QLatin1String("listingsBeforeError"), scenario.listingsBeforeError);
        json.insert(QLatin1String("listingError"),
                    scenario.listingError ? QJsonValue(*scenario.listingError) : QJsonValue());
        return json;
    }

    void *m_handle = nullptr;
    ResetFunction m_reset = nullptr;
    ConfigureFunction m_configure = nullptr;
    TextFunction m_record = nullptr;
    ResetFunction m_clearRecord = nullptr;
    SettingsFunction m_settings = nullptr;
    FreeFunction m_free = nullptr;
    StartPortFunction m_startPortAt = nullptr;
    FailCallFunction m_failCall = nullptr;
    PassTimeFunction m_passTime = nullptr;
    SetPluggedFunction m_setPlugged = nullptr;
};
