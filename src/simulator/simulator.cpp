#include "simulator/simulator.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <thread>

namespace {

std::optional<SimulatedDevice::Behaviour> behaviourNamed(const QString &name)
{
    using Behaviour = SimulatedDevice::Behaviour;
    static const std::pair<const char *, Behaviour> names[] = {
        {"altimeter", Behaviour::Altimeter},
        {"wrongMac", Behaviour::WrongMac},
        {"raw", Behaviour::RawReply},
        {"noReply", Behaviour::NoReply},
        {"cannotOpen", Behaviour::CannotOpen},
        {"failingRead", Behaviour::FailingRead},
        {"failingLookup", Behaviour::FailingLookup},
        {"failingWrite", Behaviour::FailingWrite},
        {"keepsOldSettings", Behaviour::KeepsOldSettings},
        {"silentAfterUpload", Behaviour::SilentAfterUpload},
        {"unpluggedAfterConnect", Behaviour::UnpluggedAfterConnect},
        {"slowStorage", Behaviour::SlowStorage},
        {"lateAnswer", Behaviour::LateAnswer},
        {"stallsWrites", Behaviour::StallsWrites},
        {"stallsReads", Behaviour::StallsReads},
    };
    for (const auto &[text, behaviour] : names) {
        if (name == QLatin1String(text)) {
            return behaviour;
        }
    }
    return std::nullopt;
}

QJsonObject configJson(const SimulatedDevice::TtyConfig &config)
{
    return QJsonObject{{"baudrate", config.baudrate}, {"bits", config.bits}, {"parity", config.parity},
                       {"stopbits", config.stopbits}, {"rts", config.rts},   {"cts", config.cts},
                       {"dtr", config.dtr},           {"dsr", config.dsr},   {"xonXoff", config.xonXoff}};
}

SimulatedDevice::TtyConfig ttyConfig(const QJsonObject &json)
{
    SimulatedDevice::TtyConfig config;
    config.baudrate = json.value(QLatin1String("baudrate")).toInt(config.baudrate);
    config.bits = json.value(QLatin1String("bits")).toInt(config.bits);
    config.parity = json.value(QLatin1String("parity")).toInt(config.parity);
    config.stopbits = json.value(QLatin1String("stopbits")).toInt(config.stopbits);
    config.rts = json.value(QLatin1String("rts")).toInt(config.rts);
    config.cts = json.value(QLatin1String("cts")).toInt(config.cts);
    config.dtr = json.value(QLatin1String("dtr")).toInt(config.dtr);
    config.dsr = json.value(QLatin1String("dsr")).toInt(config.dsr);
    config.xonXoff = json.value(QLatin1String("xonXoff")).toInt(config.xonXoff);
    return config;
}

} // namespace

namespace {

// The lock this thread holds, innermost first, so that a sleep can let go of it.
thread_local Simulator::Lock *heldLock = nullptr;

} // namespace

Simulator::Lock::Lock() : m_outer(heldLock)
{
    if (!m_outer) {
        m_lock = std::unique_lock<std::mutex>(Simulator::world().m_mutex);
    }
    heldLock = this;
    if (!m_outer) {
        // Looked at on every call, so that the demo's altimeter is gone the moment its time is up, mid-exchange too.
        Simulator::world().followPlugControls();
    }
}

Simulator::Lock::~Lock()
{
    heldLock = m_outer;
}

Simulator &Simulator::world()
{
    static Simulator simulator;
    return simulator;
}

Simulator::Simulator()
{
    reset();
}

void Simulator::reset()
{
    m_devices.clear();
    SimulatedDevice::Options ordinary;
    ordinary.name = QStringLiteral("/dev/ttyS0");
    m_devices.push_back(std::make_shared<SimulatedDevice>(ordinary));
    SimulatedDevice::Options altimeter;
    altimeter.name = QStringLiteral("/dev/ttyUSB0");
    altimeter.manufacturer = QByteArray("ZELK");
    altimeter.behaviour = SimulatedDevice::Behaviour::Altimeter;
    // Someone trying the tool can give the demo's altimeter one of the troubles a real one may have.
    const QString wanted = qEnvironmentVariable(altimeterBehaviourVariable);
    if (!wanted.isEmpty()) {
        if (const auto behaviour = behaviourNamed(wanted)) {
            altimeter.behaviour = *behaviour;
        } else {
            std::fprintf(stderr, "simulator: %s=%s is not a behaviour; the altimeter behaves as usual\n",
                         altimeterBehaviourVariable, qPrintable(wanted));
        }
    }
    m_devices.push_back(std::make_shared<SimulatedDevice>(altimeter));
    _setUpPlugControls();
    m_listingError.reset();
    m_listingsBeforeError = 0;
    m_listings = 0;
    m_realTime = true;
    lastError = 0;
    m_fault.reset();
    clearRecord();
}

bool Simulator::configure(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    const QJsonObject scenario = document.object();
    std::vector<std::shared_ptr<SimulatedDevice>> devices;
    for (const QJsonValue &value : scenario.value(QLatin1String("ports")).toArray()) {
        const QJsonObject port = value.toObject();
        SimulatedDevice::Options options;
        if (port.value(QLatin1String("name")).isString()) {
            options.name = port.value(QLatin1String("name")).toString();
        }
        if (port.value(QLatin1String("manufacturer")).isString()) {
            options.manufacturer = QByteArray::fromHex(port.value(QLatin1String("manufacturer")).toString().toLatin1());
        }
        const auto behaviour = behaviourNamed(port.value(QLatin1String("behaviour")).toString());
        if (!behaviour) {
            return false;
        }
        options.behaviour = *behaviour;
        options.reply = QByteArray::fromHex(port.value(QLatin1String("reply")).toString().toLatin1());
        options.settings = QByteArray::fromHex(port.value(QLatin1String("settings")).toString().toLatin1());
        options.replyDelayMs = port.value(QLatin1String("replyDelayMs")).toInt(options.replyDelayMs);
        options.lateBytes = port.value(QLatin1String("lateBytes")).toInt(options.lateBytes);
        options.lateDelayMs = port.value(QLatin1String("lateDelayMs")).toInt(options.lateDelayMs);
        options.errorCode = port.value(QLatin1String("errorCode")).toInt(options.errorCode);
        options.blockingWriteLimit = port.value(QLatin1String("blockingWriteLimit")).toInt(options.blockingWriteLimit);
        options.storageMs = port.value(QLatin1String("storageMs")).toInt(options.storageMs);
        options.lateAnswerMs = port.value(QLatin1String("lateAnswerMs")).toInt(options.lateAnswerMs);
        devices.push_back(std::make_shared<SimulatedDevice>(options));
    }
    m_devices = std::move(devices);
    // A test plugs its ports in and out itself.
    m_plugDriven.reset();
    const QJsonValue listingError = scenario.value(QLatin1String("listingError"));
    m_listingError = listingError.isDouble() ? std::optional<int>(listingError.toInt()) : std::nullopt;
    m_listingsBeforeError = scenario.value(QLatin1String("listingsBeforeError")).toInt(0);
    m_listings = 0;
    m_realTime = scenario.value(QLatin1String("realTime")).toBool(false);
    lastError = 0;
    m_fault.reset();
    clearRecord();
    return true;
}

void Simulator::clearRecord()
{
    m_calls.clear();
    m_faultsFired = 0;
    for (const auto &device : m_devices) {
        device->record = {};
    }
}

QByteArray Simulator::recordJson() const
{
    QJsonObject ports;
    for (const auto &device : m_devices) {
        if (!device->options().name) {
            continue;
        }
        const SimulatedDevice::Record &record = device->record;
        QJsonArray writes;
        for (int count : record.writes) {
            writes.append(count);
        }
        QJsonArray configs;
        for (const auto &config : record.configs) {
            configs.append(configJson(config));
        }
        QJsonArray reads;
        for (const auto &read : record.reads) {
            reads.append(QJsonObject{{"count", read.count}, {"timeoutMs", read.timeoutMs}, {"result", read.result}});
        }
        ports.insert(*device->options().name, QJsonObject{{"lookups", record.lookups},
                                                          {"opens", record.opens},
                                                          {"closes", record.closes},
                                                          {"open", device->openHandles > 0},
                                                          {"written", QString::fromLatin1(record.written.toHex())},
                                                          {"writes", writes},
                                                          {"configs", configs},
                                                          {"reads", reads}});
    }
    const QJsonObject record{{"calls", QJsonArray::fromStringList(m_calls)},
                             {"ports", ports},
                             {"livePorts", livePorts},
                             {"liveConfigs", liveConfigs},
                             {"livePortLists", livePortLists},
                             {"liveErrorMessages", liveErrorMessages},
                             {"openDescriptors", openDescriptors},
                             {"faultsFired", m_faultsFired}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

bool Simulator::startPortAt(const QString &name, const QByteArray &json)
{
    const std::shared_ptr<SimulatedDevice> port = device(name);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!port || !document.isObject()) {
        return false;
    }
    port->startAt(ttyConfig(document.object()));
    return true;
}

void Simulator::failCall(const QString &call, int nth, int code)
{
    m_fault = Fault{call, nth, code, 0};
}

std::optional<int> Simulator::injectedFault(const char *call)
{
    if (!m_fault || m_fault->call != QLatin1String(call) || ++m_fault->uses != m_fault->nth) {
        return std::nullopt;
    }
    ++m_faultsFired;
    return m_fault->code;
}

void Simulator::_setUpPlugControls()
{
    m_plugDriven.reset();
    m_plugCycleMs = 0;
    m_plugFile = qEnvironmentVariable(plugFileVariable);
    const QString cycle = qEnvironmentVariable(plugCycleVariable);
    if (!cycle.isEmpty() && m_plugFile.isEmpty()) {
        bool number = false;
        const double seconds = cycle.toDouble(&number);
        if (number && seconds > 0) {
            m_plugCycleMs = seconds * 1000;
        } else {
            std::fprintf(stderr, "simulator: %s=%s is not a number of seconds; the altimeter stays plugged in\n",
                         plugCycleVariable, qPrintable(cycle));
        }
    }
    if (m_plugCycleMs > 0 || !m_plugFile.isEmpty()) {
        m_plugDriven = m_devices.back();
        m_plugEpoch = std::chrono::steady_clock::now();
        // How the demo starts, not news.
        if (!m_plugFile.isEmpty() && !QFileInfo::exists(m_plugFile)) {
            m_plugDriven->unplug();
        }
    }
}

void Simulator::followPlugControls()
{
    if (!m_plugDriven) {
        return;
    }
    bool plugged = true;
    if (!m_plugFile.isEmpty()) {
        plugged = QFileInfo::exists(m_plugFile);
    } else {
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_plugEpoch).count();
        plugged = static_cast<long long>(elapsedMs / m_plugCycleMs) % 2 == 0;
    }
    if (plugged == !m_plugDriven->isUnplugged()) {
        return;
    }
    // Said where the demo's user watches, as the altimeter's other doings are.
    const QString name = m_plugDriven->options().name.value_or(QString());
    if (plugged) {
        m_plugDriven->plugIn();
        std::fprintf(stderr, "altimeter: plugged in on %s\n", qPrintable(name));
    } else {
        m_plugDriven->unplug();
        std::fprintf(stderr, "altimeter: pulled out of %s\n", qPrintable(name));
    }
}

bool Simulator::setPlugged(const QString &name, bool plugged)
{
    const std::shared_ptr<SimulatedDevice> port = device(name);
    if (!port) {
        return false;
    }
    if (plugged) {
        port->plugIn();
    } else {
        port->unplug();
    }
    return true;
}

std::optional<int> Simulator::nextListingError()
{
    if (!m_listingError || m_listings++ < m_listingsBeforeError) {
        return std::nullopt;
    }
    return m_listingError;
}

std::shared_ptr<SimulatedDevice> Simulator::device(const QString &name) const
{
    for (const auto &device : m_devices) {
        if (device->options().name == name) {
            return device;
        }
    }
    return nullptr;
}

double Simulator::nowMs() const
{
    if (!m_realTime) {
        return m_virtualMs;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_epoch).count();
}

void Simulator::hold(double ms)
{
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(ms));
    if (!m_realTime) {
        m_virtualMs += ms;
    }
    sleepReal(until);
}

void Simulator::sleepUntil(double ms)
{
    if (!m_realTime) {
        m_virtualMs = std::max(m_virtualMs, ms);
        return;
    }
    sleepReal(m_epoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double, std::milli>(ms)));
}

void Simulator::sleepReal(std::chrono::steady_clock::time_point until)
{
    Lock *outermost = heldLock;
    while (outermost && outermost->m_outer) {
        outermost = outermost->m_outer;
    }
    if (outermost && outermost->m_lock.owns_lock()) {
        outermost->m_lock.unlock();
    }
    std::this_thread::sleep_until(until);
    if (outermost && !outermost->m_lock.owns_lock()) {
        outermost->m_lock.lock();
    }
}
