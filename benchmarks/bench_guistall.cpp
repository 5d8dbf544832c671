// How long the window's own thread goes without handling its events during a whole Connect, Upload and read-back
// against the simulated altimeter in real time: a timer that should tick every millisecond records the largest
// gap between two of its ticks. The exchanges themselves take hundreds of milliseconds; the window must not. The
// connect screen is measured too while every port listing takes half a second on the link's thread.

#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "gui/myApp.h"
#include "gui/link/linkRunner.h"
#include "simulatorControl.h"
#include "windowBenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Ticks as often as it can be handled and keeps the longest wait between two ticks.
class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
        m_clock.start();
        m_timer.start(1);
    }

    [[nodiscard]] double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

template <typename Condition> bool waitFor(Condition done)
{
    return QTest::qWaitFor(done, 10000);
}

void connectAndUploadThroughTheWindow(benchmark::State &state)
{
    SimulatorControl simulator;
    const QByteArray key = DeviceKey::fromEnvironment();
    std::ostringstream quiet;
    std::streambuf *console = std::cout.rdbuf(quiet.rdbuf());
    double longestMs = 0;
    double connectMs = 0;
    double uploadMs = 0;
    double exchangeMs = 0;
    for (auto _ : state) {
        simulator.reset();
        AlarmProvider alarms(key);
        SerialPortProvider link(key);
        MyApp window(alarms, link);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window did not show");
            break;
        }
        QElapsedTimer exchanges;
        exchanges.start();
        auto connecting = std::make_unique<GapWatch>();
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("connectButton")), Qt::LeftButton);
        if (!waitFor([&window]() { return window.depth() == 2; })) {
            state.SkipWithError("Connect did not open the alarm page");
            break;
        }
        connectMs = std::max(connectMs, connecting->longestMs());
        connecting.reset();
        GapWatch uploading;
        auto *upload = window.findChild<QPushButton *>(QStringLiteral("uploadButton"));
        auto *runner = window.findChild<LinkRunner *>();
        QTest::mouseClick(upload, Qt::LeftButton);
        if (!waitFor([runner]() { return !runner->isBusy(); })) {
            state.SkipWithError("the upload did not end");
            break;
        }
        exchangeMs = std::max(exchangeMs, double(exchanges.elapsed()));
        uploadMs = std::max(uploadMs, uploading.longestMs());
        longestMs = std::max({longestMs, connectMs, uploadMs});
    }
    std::cout.rdbuf(console);
    state.counters["longestGapMs"] = longestMs;
    // Connect's includes building the alarm page and showing it, which happens on the window's thread.
    state.counters["connectGapMs"] = connectMs;
    state.counters["uploadGapMs"] = uploadMs;
    state.counters["exchangesMs"] = exchangeMs;
}

void connectScreenWhileTheListingHangs(benchmark::State &state)
{
    constexpr int listingMs = 500;
    SimulatorControl simulator;
    const QByteArray key = DeviceKey::fromEnvironment();
    double longestMs = 0;
    for (auto _ : state) {
        SimulatorControl::Scenario scenario;
        scenario.ports = {SimulatorControl::ordinaryPort(QStringLiteral("/dev/ttyS0")),
                          SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))};
        scenario.realTime = true;
        scenario.listingDelayMs = listingMs;
        simulator.setScenario(scenario);
        AlarmProvider alarms(key);
        SerialPortProvider link(key);
        MyApp window(alarms, link);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window did not show");
            break;
        }
        GapWatch watching;
        // Long enough for several listings, each held up by the library.
        QTest::qWait(4 * listingMs + 2 * 1000);
        longestMs = std::max(longestMs, watching.longestMs());
    }
    simulator.reset();
    state.counters["longestGapMs"] = longestMs;
}

} // namespace

BENCHMARK(connectAndUploadThroughTheWindow)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(connectScreenWhileTheListingHangs)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The default scenario answers in real time; its altimeter may be given a behaviour, as in the demo. Every
    // upload keeps a backup, in the run's own folder.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    return runWindowBenchmarks(argc, argv);
}
