// How long the window's own thread goes without handling its events during a whole Connect, Upload and read-back
// against the simulated altimeter in real time: a timer that should tick every millisecond records the largest
// gap between two of its ticks. The exchanges themselves take hundreds of milliseconds; the window must not. The
// connect screen is measured too while every port listing takes half a second on the link's thread, and Connect once
// more while every core is kept busy by spinning threads, as on a machine that compiles meanwhile.

#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "gui/link/linkRunner.h"
#include "gui/myApp.h"
#include "simulatorControl.h"
#include "windowBenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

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

// Runs the window's events until done() holds, the way the application's own loop does. QTest::qWaitFor would sleep
// 10 ms between its rounds of events, and the watch would count those sleeps as the window's.
template <typename Condition> bool waitFor(Condition done, int timeoutMs = 10000)
{
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &done]() {
        if (done()) {
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return done();
}

void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitFor([&clock, ms]() { return clock.elapsed() >= ms; }, ms + 1000);
}

// Notes when the alarm page has been painted, which may happen in the same round of events that pushes it.
class PaintSeen : public QObject
{
public:
    PaintSeen() { qApp->installEventFilter(this); }
    PaintSeen(const PaintSeen &) = delete;
    PaintSeen &operator=(const PaintSeen &) = delete;
    ~PaintSeen() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("homePage")) {
            m_painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
    [[nodiscard]] bool painted() const { return m_painted; }

private:
    bool m_painted = false;
};

// Keeps every core busy with a spinning thread for as long as it lives.
class CoreLoad
{
public:
    CoreLoad()
    {
        for (int core = 0; core < spinners(); ++core) {
            m_spinners.emplace_back([this]() {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    // One for each core this process may run on, and at least two.
    [[nodiscard]] static int spinners() { return std::max(2, QThread::idealThreadCount()); }

    CoreLoad(const CoreLoad &) = delete;
    CoreLoad &operator=(const CoreLoad &) = delete;
    ~CoreLoad()
    {
        m_stop = true;
        for (std::thread &spinner : m_spinners) {
            spinner.join();
        }
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_spinners;
};

// Presses Connect and waits until the alarm page is on screen and painted; the longest gap of the window's thread
// from the press on, or a negative number if the page never came.
double connectGapMs(MyApp &window)
{
    const PaintSeen paint;
    GapWatch connecting;
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("connectButton")), Qt::LeftButton);
    if (!waitFor([&window, &paint]() { return window.depth() == 2 && paint.painted(); })) {
        return -1;
    }
    // A tick after the paint closes the gap that holds it.
    runEventsFor(5);
    return connecting.longestMs();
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
        const double connectingMs = connectGapMs(window);
        if (connectingMs < 0) {
            state.SkipWithError("Connect did not open and paint the alarm page");
            break;
        }
        connectMs = std::max(connectMs, connectingMs);
        GapWatch uploading;
        auto *upload = window.findChild<QPushButton *>(QStringLiteral("uploadButton"));
        auto *runner = window.findChild<LinkRunner *>();
        QTest::mouseClick(upload, Qt::LeftButton);
        if (!waitFor([runner]() { return !runner->isBusy(); })) {
            state.SkipWithError("the upload did not end");
            break;
        }
        runEventsFor(5);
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

void connectWhileEveryCoreIsBusy(benchmark::State &state)
{
    SimulatorControl simulator;
    const QByteArray key = DeviceKey::fromEnvironment();
    std::ostringstream quiet;
    std::streambuf *console = std::cout.rdbuf(quiet.rdbuf());
    double connectMs = 0;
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
        const CoreLoad load;
        const double connectingMs = connectGapMs(window);
        if (connectingMs < 0) {
            state.SkipWithError("Connect did not open and paint the alarm page");
            break;
        }
        connectMs = std::max(connectMs, connectingMs);
    }
    std::cout.rdbuf(console);
    state.counters["connectGapMs"] = connectMs;
    state.counters["spinningThreads"] = CoreLoad::spinners();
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
        runEventsFor(4 * listingMs + 2 * 1000);
        longestMs = std::max(longestMs, watching.longestMs());
    }
    simulator.reset();
    state.counters["longestGapMs"] = longestMs;
}

} // namespace

BENCHMARK(connectAndUploadThroughTheWindow)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(connectWhileEveryCoreIsBusy)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(connectScreenWhileTheListingHangs)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The default scenario answers in real time; its altimeter may be given a behaviour, as in the demo. Every
    // upload keeps a backup, in the run's own folder.
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    return runWindowBenchmarks(argc, argv);
}
