#pragma once

// Drives the simulated altimeter (src/simulator) from a test: sets the scenario the next library calls see and
// reads back what the link did to each port. The simulator is the same shared library that the serial layer
// loads through LIBSERIALPORT_PATH, so both talk to one simulated world.
//
// Link the target `corvane_simulator_control` to get this header, the scenario format it shares with the simulator,
// CORVANE_SIMULATOR_DIR and a build of the simulator, and give the test LIBSERIALPORT_PATH=${CORVANE_SIMULATOR_DIR}.

#include "simulator/portConfig.h"
#include "simulator/record.h"
#include "simulator/scenario.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

class SimulatorControl
{
public:
    // The scenario and the record in the format the simulator reads and writes (src/simulator).
    using Scenario = ::Scenario;
    using Behaviour = Scenario::Behaviour;
    using Port = Scenario::Port;
    using PortConfig = ::PortConfig;
    using Record = ::Record;
    using Read = Record::Read;
    using PortRecord = Record::PortRecord;

    [[nodiscard]] static Port ordinaryPort(const QString &name) { return Scenario::ordinaryPort(name); }

    [[nodiscard]] static Port altimeter(const QString &name, const QByteArray &settings = {})
    {
        return Scenario::altimeter(name, settings);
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
        const QByteArray json = scenario.toJson();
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
        const QByteArray name = portName.toUtf8();
        const QByteArray json = QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact);
        if (m_startPortAt(name.constData(), json.constData()) != 0) {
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

    [[nodiscard]] Record record() const { return Record::fromJson(takeText(m_record())); }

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
