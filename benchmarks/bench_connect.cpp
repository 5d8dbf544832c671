// A whole Connect against the simulated altimeter, which answers with the device's own timing, next to the
// floor that the protocol itself sets: the access probe plus one 200 ms read window per candidate, done with
// bare library calls and nothing else. The difference is what the link adds. The same for a whole Upload with
// its read-back, against an altimeter that stores at once and one that needs 500 ms: next to the same exchange
// in bare library calls, and to the floor no exchange can beat, the line time of the command and the frame, the
// storage time and the line time of the answer.

#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "core/siphash.h"
#include "simulatorControl.h"

#include <benchmark/benchmark.h>
#include <libserialport.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

using Port = SimulatorControl::Port;

// 0: the default scenario, one candidate after an ordinary port. 1: a wrong-MAC candidate before the altimeter.
void useScenario(SimulatorControl &simulator, std::int64_t scenario)
{
    SimulatorControl::Scenario setup;
    setup.realTime = true;
    setup.ports = {SimulatorControl::ordinaryPort("/dev/ttyS0")};
    if (scenario == 1) {
        setup.ports.append(SimulatorControl::zelkPort("/dev/ttyUSB0", SimulatorControl::Behaviour::WrongMac));
    }
    setup.ports.append(SimulatorControl::altimeter("/dev/ttyUSB1"));
    simulator.setScenario(setup);
}

SimulatorControl &simulator()
{
    static SimulatorControl control;
    return control;
}

void connectToSimulatedAltimeter(benchmark::State &state)
{
    useScenario(simulator(), state.range(0));
    const QByteArray key = DeviceKey::fromEnvironment();
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    for (auto _ : state) {
        if (!link.connectToDevice(alarms)) {
            state.SkipWithError("the simulated altimeter was not found");
            break;
        }
    }
    state.counters["candidates"] = double(state.range(0) + 1);
}

// The same library calls the protocol needs, straight from the simulator.
class BareLibrary
{
public:
    BareLibrary() : m_handle(dlopen(CORVANE_SIMULATOR_DIR "/libserialport.so", RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle) {
            throw std::runtime_error(dlerror());
        }
    }
    ~BareLibrary() { dlclose(m_handle); }
    BareLibrary(const BareLibrary &) = delete;
    BareLibrary &operator=(const BareLibrary &) = delete;

    template <typename Function> Function get(const char *name)
    {
        return reinterpret_cast<Function>(dlsym(m_handle, name));
    }

private:
    void *m_handle;
};

void protocolFloor(benchmark::State &state)
{
    useScenario(simulator(), state.range(0));
    BareLibrary library;
    const auto listPorts = library.get<decltype(&::sp_list_ports)>("sp_list_ports");
    const auto freeList = library.get<decltype(&::sp_free_port_list)>("sp_free_port_list");
    const auto portName = library.get<decltype(&::sp_get_port_name)>("sp_get_port_name");
    const auto manufacturer = library.get<decltype(&::sp_get_port_usb_manufacturer)>("sp_get_port_usb_manufacturer");
    const auto byName = library.get<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    const auto freePort = library.get<decltype(&::sp_free_port)>("sp_free_port");
    const auto open = library.get<decltype(&::sp_open)>("sp_open");
    const auto close = library.get<decltype(&::sp_close)>("sp_close");
    const auto newConfig = library.get<decltype(&::sp_new_config)>("sp_new_config");
    const auto freeConfig = library.get<decltype(&::sp_free_config)>("sp_free_config");
    const auto setBaudrate = library.get<decltype(&::sp_set_config_baudrate)>("sp_set_config_baudrate");
    const auto setParity = library.get<decltype(&::sp_set_config_parity)>("sp_set_config_parity");
    const auto setConfig = library.get<decltype(&::sp_set_config)>("sp_set_config");
    const auto write = library.get<decltype(&::sp_nonblocking_write)>("sp_nonblocking_write");
    const auto read = library.get<decltype(&::sp_blocking_read)>("sp_blocking_read");

    sp_port_config *config = nullptr;
    newConfig(&config);
    setBaudrate(config, 57600);
    setParity(config, SP_PARITY_NONE);
    char reply[164];
    for (auto _ : state) {
        sp_port **ports = nullptr;
        listPorts(&ports);
        sp_port *probe = nullptr;
        byName(portName(ports[0]), &probe);
        open(probe, SP_MODE_READ_WRITE);
        close(probe);
        freePort(probe);
        for (sp_port **entry = ports; *entry; ++entry) {
            const char *maker = manufacturer(*entry);
            if (!maker || std::string_view(maker) != "ZELK") {
                continue;
            }
            sp_port *candidate = nullptr;
            byName(portName(*entry), &candidate);
            open(candidate, SP_MODE_READ_WRITE);
            setConfig(candidate, config);
            write(candidate, "1", 1);
            benchmark::DoNotOptimize(read(candidate, reply, sizeof reply, 200));
            close(candidate);
            freePort(candidate);
        }
        freeList(ports);
    }
    freeConfig(config);
    state.counters["candidates"] = double(state.range(0) + 1);
}

// The link prints two console lines per upload and the simulated altimeter one line per frame: kept out of the
// benchmark's report.
class QuietConsole
{
public:
    QuietConsole() : m_previous(std::cout.rdbuf(m_sink.rdbuf()))
    {
        std::fflush(stderr);
        m_savedError = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietConsole()
    {
        std::cout.rdbuf(m_previous);
        std::fflush(stderr);
        dup2(m_savedError, STDERR_FILENO);
        close(m_savedError);
    }
    QuietConsole(const QuietConsole &) = delete;
    QuietConsole &operator=(const QuietConsole &) = delete;

private:
    std::ostringstream m_sink;
    std::streambuf *m_previous;
    int m_savedError = -1;
};

// A microcontroller answers a request within a few milliseconds; the simulator's usual 50 ms would hide what the
// link itself adds to the wait.
constexpr int answerDelayMs = 5;

// The altimeter of the upload benchmarks, which takes storageMs to store a frame and reads nothing meanwhile.
void useUploadScenario(SimulatorControl &control, std::int64_t storageMs)
{
    SimulatorControl::Scenario setup;
    setup.realTime = true;
    Port altimeter = SimulatorControl::altimeter("/dev/ttyUSB1");
    altimeter.replyDelayMs = answerDelayMs;
    altimeter.storageMs = int(storageMs);
    setup.ports = {SimulatorControl::ordinaryPort("/dev/ttyS0"), altimeter};
    control.setScenario(setup);
}

// The floor: the command byte and the frame on the line at 57600 baud (10 bits a byte with start and stop bit),
// the altimeter's storage time, and its 157-byte answer on the line. ratio is the measured time over it.
void reportUploadFloor(benchmark::State &state, double totalMs)
{
    const double byteMs = 10 * 1000.0 / 57600;
    const double floorMs =
        (1 + AlarmProvider::frameSize) * byteMs + double(state.range(0)) + AlarmProvider::frameSize * byteMs;
    state.counters["storageMs"] = double(state.range(0));
    state.counters["floorMs"] = floorMs;
    if (state.iterations() > 0) {
        state.counters["ratio"] = totalMs / double(state.iterations()) / floorMs;
    }
}

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void uploadToSimulatedAltimeter(benchmark::State &state)
{
    useUploadScenario(simulator(), state.range(0));
    const QByteArray key = DeviceKey::fromEnvironment();
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    if (!link.connectToDevice(alarms)) {
        state.SkipWithError("the simulated altimeter was not found");
        return;
    }
    const QByteArray frame = alarms.createMessageFromSettings();
    QuietConsole quiet;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const UploadOutcome outcome = link.uploadAlarms(frame);
        totalMs += elapsedMs(start);
        if (outcome.kind != UploadOutcome::Kind::Confirmed) {
            state.SkipWithError("the simulated altimeter did not confirm the upload");
            break;
        }
    }
    reportUploadFloor(state, totalMs);
}

// The same exchange in bare library calls: the two waiting writes, the wait until they have left, the request
// and one read of a whole frame.
void uploadFloor(benchmark::State &state)
{
    useUploadScenario(simulator(), state.range(0));
    BareLibrary library;
    const auto byName = library.get<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    const auto freePort = library.get<decltype(&::sp_free_port)>("sp_free_port");
    const auto open = library.get<decltype(&::sp_open)>("sp_open");
    const auto close = library.get<decltype(&::sp_close)>("sp_close");
    const auto newConfig = library.get<decltype(&::sp_new_config)>("sp_new_config");
    const auto freeConfig = library.get<decltype(&::sp_free_config)>("sp_free_config");
    const auto setBaudrate = library.get<decltype(&::sp_set_config_baudrate)>("sp_set_config_baudrate");
    const auto setParity = library.get<decltype(&::sp_set_config_parity)>("sp_set_config_parity");
    const auto setBits = library.get<decltype(&::sp_set_config_bits)>("sp_set_config_bits");
    const auto setStopbits = library.get<decltype(&::sp_set_config_stopbits)>("sp_set_config_stopbits");
    const auto setFlowControl = library.get<decltype(&::sp_set_config_flowcontrol)>("sp_set_config_flowcontrol");
    const auto setConfig = library.get<decltype(&::sp_set_config)>("sp_set_config");
    const auto blockingWrite = library.get<decltype(&::sp_blocking_write)>("sp_blocking_write");
    const auto write = library.get<decltype(&::sp_nonblocking_write)>("sp_nonblocking_write");
    const auto drain = library.get<decltype(&::sp_drain)>("sp_drain");
    const auto read = library.get<decltype(&::sp_blocking_read)>("sp_blocking_read");

    // Signed as the tool signs it, so that the altimeter takes it and answers the read-back as it would.
    const QByteArray message = simulator().settings("/dev/ttyUSB1");
    const QByteArray frame =
        message + SipHash_2_4::tagToBytes(SipHash_2_4().hash(DeviceKey::fromEnvironment(), message));
    sp_port_config *config = nullptr;
    newConfig(&config);
    setBaudrate(config, 57600);
    setParity(config, SP_PARITY_NONE);
    // The whole line, so that the altimeter understands the frame and its answer keeps every byte.
    setBits(config, 8);
    setStopbits(config, 1);
    setFlowControl(config, SP_FLOWCONTROL_NONE);
    sp_port *port = nullptr;
    byName("/dev/ttyUSB1", &port);
    open(port, SP_MODE_READ_WRITE);
    setConfig(port, config);
    char reply[AlarmProvider::frameSize];
    QuietConsole quiet;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        blockingWrite(port, "3", 1, 0);
        blockingWrite(port, frame.constData(), size_t(frame.size()), 0);
        drain(port);
        write(port, "1", 1);
        benchmark::DoNotOptimize(read(port, reply, sizeof reply, 2000));
        totalMs += elapsedMs(start);
    }
    close(port);
    freePort(port);
    freeConfig(config);
    reportUploadFloor(state, totalMs);
}

} // namespace

BENCHMARK(connectToSimulatedAltimeter)->Arg(0)->Arg(1)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(protocolFloor)->Arg(0)->Arg(1)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(uploadToSimulatedAltimeter)->Arg(0)->Arg(500)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(uploadFloor)->Arg(0)->Arg(500)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
