// What watching the ports costs: one listing (the ports and each one's USB manufacturer), and the processor time the
// idle connect screen takes over a few seconds with its once-a-second listing running, next to the same screen with
// the listing stopped, as a share of one core. Each against the simulated altimeter and against Debian's
// libserialport0, which lists this machine's real ports.

#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/portListing.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "gui/link/portWatch.h"
#include "gui/myApp.h"
#include "simulatorControl.h"
#include "windowBenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <exception>
#include <optional>

namespace {

enum class Library
{
    Simulator,
    System,
};

// The library the layer loads from now on: the simulator's folder, or the system's search as with no setting.
void use(Library library)
{
    SerialPortLibrary::setPath(
        library == Library::Simulator ? std::optional<QString>(QStringLiteral(CORVANE_SIMULATOR_DIR)) : std::nullopt);
    SerialPortLibrary::unload();
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of one core the process used while its event loop waited for ms: a plain event loop, since QTest::qWait
// wakes every few milliseconds by itself.
double busyPercentOver(int ms)
{
    QElapsedTimer wall;
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    const double before = processorSeconds();
    wall.start();
    idle.exec();
    return 100.0 * (processorSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

void listPorts(benchmark::State &state, Library library)
{
    SimulatorControl simulator;
    simulator.reset();
    use(library);
    std::size_t ports = 0;
    const double before = processorSeconds();
    try {
        for (auto _ : state) {
            const PortListing listing = PortListing::take();
            ports = std::size_t(listing.ports.size());
            benchmark::DoNotOptimize(listing);
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    const double perListing = (processorSeconds() - before) / double(state.iterations());
    state.counters["ports"] = double(ports);
    // Listed once a second: the share of one core that takes.
    state.counters["percentOfOneCoreAtOnePerSecond"] = 100.0 * perListing;
}

void idleConnectScreen(benchmark::State &state, Library library)
{
    constexpr int idleMs = 3000;
    SimulatorControl simulator;
    simulator.reset();
    use(library);
    const QByteArray key = DeviceKey::fromEnvironment();
    double watching = 0;
    double stopped = 0;
    qsizetype listings = 0;
    for (auto _ : state) {
        AlarmProvider alarms(key);
        SerialPortProvider link(key);
        MyApp window(alarms, link);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window did not show");
            break;
        }
        auto *watch = window.findChild<PortWatch *>();
        // Settled first: the first paint and the library's loading are start-up, not idling.
        QTest::qWait(500);
        simulator.clearRecord();
        watching = busyPercentOver(idleMs);
        // How often the simulator was asked; the system's library keeps no record.
        listings = simulator.record().calls.count(QStringLiteral("sp_list_ports"));
        watch->stop();
        stopped = busyPercentOver(idleMs);
    }
    state.counters["idlePercentOfOneCore"] = watching;
    state.counters["idlePercentWithoutListing"] = stopped;
    state.counters["listingPercentOfOneCore"] = watching - stopped;
    if (library == Library::Simulator) {
        state.counters["simulatorListings"] = double(listings);
    }
}

} // namespace

BENCHMARK_CAPTURE(listPorts, simulator, Library::Simulator)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(listPorts, libserialport0, Library::System)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idleConnectScreen, simulator, Library::Simulator)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(idleConnectScreen, libserialport0, Library::System)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Chosen per benchmark with SerialPortLibrary::setPath; with none, the system's library, as a user without the
    // variable gets.
    qunsetenv(SerialPortLibrary::environmentVariable);
    return runWindowBenchmarks(argc, argv);
}
