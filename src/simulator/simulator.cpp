/*
 * Keeps the one simulated world of the process: its devices, its clock, the listing faults and the
 * record of what was done to it. reset() builds the world from the environment and configure()
 * from a test's JSON, and both hand the scenario to _use(). The other methods here work on that
 * shared state without locking it themselves, so their caller holds a Lock, which also brings the
 * plug state up to date. Time is either the steady clock or a counter that only hold() and
 * sleepUntil() move.
 */
#include "simulator/simulator.h"

#include <QFile>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// The lock this thread holds, innermost first, so that a sleep can let go of it.
thread_local Simulator::Lock *heldLock = nullptr;

} // namespace

// Locks nest within a thread: only the outermost takes the mutex, which is not recursive, and an
// inner one just links itself into the chain.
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
    // Locks must go in the reverse order of their making. The mutex is released afterwards, when
    // m_lock is destroyed; an inner lock's m_lock is empty and releases nothing.
    heldLock = m_outer;
}

Simulator &Simulator::world()
{
    static Simulator simulator;
    return simulator;
}

Simulator::Simulator()
{
    // Runs while the static in world() is still being initialised, so nothing reached from here
    // may call world() or make a Lock.
    reset();
}

void Simulator::reset()
{
    Scenario scenario;
    scenario.ports = {Scenario::ordinaryPort(QStringLiteral("/dev/ttyS0")),
                      Scenario::altimeter(QStringLiteral("/dev/ttyUSB0"))};
    scenario.realTime = true;
    scenario.listingDelayMs = std::max(0, qEnvironmentVariableIntValue(listingDelayVariable));
    // Someone trying the tool can give the demo's altimeter one of the troubles a real one may have.
    const QString wanted = qEnvironmentVariable(altimeterBehaviourVariable);
    if (!wanted.isEmpty()) {
        if (const auto behaviour = Scenario::behaviourNamed(wanted)) {
            scenario.ports.last().behaviour = *behaviour;
        } else {
            std::fprintf(stderr, "simulator: %s=%s is not a behaviour; the altimeter behaves as usual\n",
                         altimeterBehaviourVariable, qPrintable(wanted));
        }
    }
    // A program started by a test takes the test's whole scenario, as a test in the same process would set it.
    if (const QString file = qEnvironmentVariable(scenarioFileVariable); !file.isEmpty()) {
        QFile json(file);
        const std::optional<Scenario> given =
            json.open(QIODevice::ReadOnly) ? Scenario::fromJson(json.readAll()) : std::nullopt;
        // A file that cannot be opened and one that does not parse both end in the fallback. A
        // good one replaces everything set above, the behaviour and listing delay from the
        // environment included.
        if (given) {
            scenario = *given;
        } else {
            std::fprintf(stderr, "simulator: %s=%s is not a scenario; the default one is used\n", scenarioFileVariable,
                         qPrintable(file));
        }
    }
    // Must come before _setUpPlugControls(), which picks its device from the new list; _use() also
    // clears m_plugDriven.
    _use(scenario);
    _setUpPlugControls();
}

bool Simulator::configure(const QByteArray &json)
{
    const std::optional<Scenario> scenario = Scenario::fromJson(json);
    if (!scenario) {
        // Nothing has been touched yet, so bad JSON leaves the present world running.
        return false;
    }
    _use(*scenario);
    return true;
}

void Simulator::_use(const Scenario &scenario)
{
    // Whoever still holds a shared_ptr to an old device keeps it alive, but device() no longer
    // finds it. The simulated clock is not set back.
    m_devices.clear();
    for (const Scenario::Port &port : scenario.ports) {
        m_devices.push_back(std::make_shared<SimulatedDevice>(port));
    }
    // A test plugs its ports in and out itself; only the default scenario follows the plug controls.
    m_plugDriven.reset();
    m_listingError = scenario.listingError;
    m_listingsBeforeError = scenario.listingsBeforeError;
    m_listings = 0;
    m_listingDelayMs = scenario.listingDelayMs;
    m_realTime = scenario.realTime;
    lastError = 0;
    m_fault.reset();
    clearRecord();
}

void Simulator::clearRecord()
{
    record.calls.clear();
    record.faultsFired = 0;
    for (const auto &device : m_devices) {
        device->record = {};
    }
}

QByteArray Simulator::recordJson() const
{
    Record full = record;
    for (const auto &device : m_devices) {
        if (!device->options().name) {
            continue;
        }
        Record::PortRecord port = device->record;
        // Worked out now from the handle count, which lies outside the record and so survives
        // clearRecord().
        port.open = device->openHandles > 0;
        full.ports.insert(*device->options().name, port);
    }
    return full.toJson();
}

bool Simulator::startPortAt(const QString &name, const QByteArray &json)
{
    const std::shared_ptr<SimulatedDevice> port = device(name);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!port || !document.isObject()) {
        return false;
    }
    // startAt() rather than setTty(), which would enter these settings in the record as a change.
    port->startAt(PortConfig::fromJson(document.object(), SimulatedDevice::usualStart()));
    return true;
}

void Simulator::failCall(const QString &call, int nth, int code)
{
    // One fault at a time: a new one replaces the last, and its count starts at 0.
    m_fault = Fault{call, nth, code, 0};
}

std::optional<int> Simulator::injectedFault(const char *call)
{
    // The order of the tests matters: only calls of the right name are counted. With nth 2 the
    // first match passes, the second fails, and the third passes again because the count has moved
    // on to 3.
    if (!m_fault || m_fault->call != QLatin1String(call) || ++m_fault->uses != m_fault->nth) {
        return std::nullopt;
    }
    ++record.faultsFired;
    return m_fault->code;
}

void Simulator::_setUpPlugControls()
{
    m_plugDriven.reset();
    m_plugCycleMs = 0;
    m_plugFile = qEnvironmentVariable(plugFileVariable);
    const QString cycle = qEnvironmentVariable(plugCycleVariable);
    // The plug file wins: when both variables are set, the cycle is ignored.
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
            // Set here, so that the first followPlugControls() finds nothing changed and prints
            // nothing.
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
        // Even periods are plugged in, odd ones pulled out. With a 3 s cycle, 2000 ms gives 0
        // (in), 4000 ms gives 1 (out) and 7000 ms gives 2 (in again).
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
        // Does nothing to a port already plugged in, so its insertion number and its handles stay
        // good.
        port->plugIn();
    } else {
        port->unplug();
    }
    return true;
}

std::optional<int> Simulator::nextListingError()
{
    // With two good listings first, the calls see 0, 1 and 2: the third fails, and so does every
    // later one. A code of 0 is still returned as an error, distinct from nullopt.
    if (!m_listingError || m_listings++ < m_listingsBeforeError) {
        return std::nullopt;
    }
    return m_listingError;
}

// The first port of that name wins, and a nameless one never matches. Unplugged devices are found
// too, so the caller has to check isUnplugged().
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

// Really waits under either clock. The simulated clock is moved on by the same amount, as it does
// not run by itself.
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
        // Never goes backwards: at 900, a wait until 700 leaves it at 900.
        m_virtualMs = std::max(m_virtualMs, ms);
        return;
    }
    sleepReal(m_epoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double, std::milli>(ms)));
}

// Lets other threads into the world during the wait, so the caller must expect devices, and even
// the scenario, to have changed on return.
void Simulator::sleepReal(std::chrono::steady_clock::time_point until)
{
    Lock *outermost = heldLock;
    // Only the outermost lock owns the mutex; unlocking an inner one would free nothing.
    while (outermost && outermost->m_outer) {
        outermost = outermost->m_outer;
    }
    if (outermost && outermost->m_lock.owns_lock()) {
        outermost->m_lock.unlock();
    }
    std::this_thread::sleep_until(until);
    if (outermost && !outermost->m_lock.owns_lock()) {
        // Taken back before returning, since the callers' Lock objects still count on it. This can
        // make the wait longer than asked.
        outermost->m_lock.lock();
    }
}
