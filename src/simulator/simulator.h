#pragma once

#include "simulator/record.h"
#include "simulator/scenario.h"
#include "simulator/simulatedDevice.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The simulated world behind the exported libserialport functions: its ports, its clock, the last error and
// the record that tests read. One per process, like the library it stands in for.
class Simulator
{
public:
    // Names the behaviour of the default scenario's altimeter, as a scenario's "behaviour" does.
    static constexpr const char *altimeterBehaviourVariable = "CORVANE_SIMULATOR_ALTIMETER";
    // Make the default scenario's altimeter come and go while the tool runs: plugged in for this many seconds, then
    // pulled out for as long, and so on...
    static constexpr const char *plugCycleVariable = "CORVANE_SIMULATOR_PLUG_CYCLE";
    // ...or plugged in exactly while this file exists.
    static constexpr const char *plugFileVariable = "CORVANE_SIMULATOR_PLUG_FILE";
    // Milliseconds every listing of the default scenario takes.
    static constexpr const char *listingDelayVariable = "CORVANE_SIMULATOR_LISTING_DELAY_MS";
    // Milliseconds loading the library takes.
    static constexpr const char *loadDelayVariable = "CORVANE_SIMULATOR_LOAD_DELAY_MS";
    // A folder whose files stand for the ports' locks, so that programs started apart contend for one simulated
    // port as they would for a real one; unset, each process has locks of its own.
    static constexpr const char *lockFolderVariable = "CORVANE_SIMULATOR_LOCK_DIR";
    // A file holding a whole scenario as JSON, in place of the default one.
    static constexpr const char *scenarioFileVariable = "CORVANE_SIMULATOR_SCENARIO";

    [[nodiscard]] static Simulator &world();

    void reset();
    // Replaces the scenario from its JSON description (simulator/scenario.h); false when malformed.
    [[nodiscard]] bool configure(const QByteArray &json);
    void clearRecord();
    [[nodiscard]] QByteArray recordJson() const;

    [[nodiscard]] const std::vector<std::shared_ptr<SimulatedDevice>> &devices() const { return m_devices; }
    // Shared, so that a call that sleeps can keep its device while a new scenario replaces the world's.
    [[nodiscard]] std::shared_ptr<SimulatedDevice> device(const QString &name) const;
    // The error this listing fails with, if any; counts the listings.
    [[nodiscard]] std::optional<int> nextListingError();
    [[nodiscard]] int listingDelayMs() const { return m_listingDelayMs; }

    [[nodiscard]] double nowMs() const;
    [[nodiscard]] bool isRealTime() const { return m_realTime; }
    // Lets other threads into the world while it sleeps in real time.
    void sleepUntil(double ms);
    // Really sleeps for ms, whatever the clock, as a call the device holds up does; the simulated clock follows.
    void hold(double ms);

    void log(const QString &call) { record.calls.append(call); }

    // Pulls the port's plug, or plugs it back in; false when the scenario has no such port.
    [[nodiscard]] bool setPlugged(const QString &name, bool plugged);
    // Plugs the demo's altimeter in or out as its environment variables say by now.
    void followPlugControls();

    // Gives a port of the scenario other line settings to start from (JSON as PortConfig writes it).
    [[nodiscard]] bool startPortAt(const QString &name, const QByteArray &json);
    // Makes the nth use of the library function `call`, counted from now, fail with errno `code`.
    void failCall(const QString &call, int nth, int code);
    // The errno the injected fault gives this use of `call`, if it is the one to fail.
    [[nodiscard]] std::optional<int> injectedFault(const char *call);

    int lastError = 0;
    // What tests read, except the ports' part, which each device keeps: the calls, the library objects not released
    // yet, the descriptors an sp_open made and no sp_close took back, and the faults that struck.
    Record record;

    // Held by every library and control call: the tool calls the library from its own thread while a test reads
    // the record from another.
    class Lock
    {
    public:
        Lock();
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        friend class Simulator;
        std::unique_lock<std::mutex> m_lock;
        Lock *m_outer;
    };

private:
    Simulator();
    // Makes the world the scenario's and empties the record; the counts of what the tool holds stay, so that a test
    // can still see what the link failed to release.
    void _use(const Scenario &scenario);
    void _setUpPlugControls();
    void sleepReal(std::chrono::steady_clock::time_point until);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<SimulatedDevice>> m_devices;
    std::optional<int> m_listingError;
    int m_listingsBeforeError = 0;
    int m_listings = 0;
    int m_listingDelayMs = 0;
    bool m_realTime = true;
    double m_virtualMs = 0;
    std::chrono::steady_clock::time_point m_epoch = std::chrono::steady_clock::now();

    struct Fault
    {
        QString call;
        int nth = 0;
        int code = 0;
        int uses = 0;
    };
    std::optional<Fault> m_fault;

    // The default scenario's altimeter while a plug control drives it; none in a test's scenario.
    std::shared_ptr<SimulatedDevice> m_plugDriven;
    double m_plugCycleMs = 0;
    QString m_plugFile;
    std::chrono::steady_clock::time_point m_plugEpoch;
};
