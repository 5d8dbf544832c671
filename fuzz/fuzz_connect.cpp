// A whole Connect against a simulated port that answers the settings request with the fuzzed bytes (0 to 200).
#include "core/deviceKey.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortLibrary.h"
#include "core/providers/serialPortProvider.h"
#include "core/siphash.h"
#include "simulatorControl.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Longer than readLimit, so that inputs also cover replies with surplus bytes: of 200, the check
// below counts only the first 164.
constexpr std::size_t longestReply = 200;
constexpr qsizetype readLimit = 164;

SimulatorControl &simulator()
{
    static SimulatorControl control;
    return control;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    qputenv(DeviceKey::environmentVariable, "");
    (void)simulator();
    return 0;
}

// Works out independently whether the reply is genuine and aborts, which the fuzzer reports as a
// crash, if the link disagrees or leaves library objects behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(std::min(size, longestReply)));
    SimulatorControl::Scenario scenario;
    scenario.ports = {
        SimulatorControl::zelkPort(QStringLiteral("/dev/ttyUSB0"), SimulatorControl::Behaviour::RawReply, reply)};
    simulator().setScenario(scenario);

    const QByteArray key = DeviceKey::builtInDefault();
    {
        // The link and the provider live in this inner block so that their destructors have run
        // before the record is read for leftovers.
        AlarmProvider alarms(key);
        SerialPortProvider link(key);
        const bool connected = link.connectToDevice(alarms);
        // Only a reply whose last 8 bytes sign the rest may connect.
        const QByteArray received = reply.left(readLimit);
        // For a 5-byte reply the length is negative and left() gives an empty array; the size test
        // below then rejects it before any hashing.
        const QByteArray message = received.left(received.size() - AlarmProvider::macSize);
        const bool genuine =
            received.size() >= AlarmProvider::headerSize + AlarmProvider::macSize &&
            SipHash_2_4::tagToBytes(SipHash_2_4().hash(key, message)) == received.right(AlarmProvider::macSize);
        // Fails on a wrong accept, a wrong refusal, and a refusal that gives no reason.
        if (connected != genuine || (!connected && link.lastFailures().isEmpty())) {
            std::abort();
        }
    }
    const SimulatorControl::Record record = simulator().record();
    if (record.livePorts != 0 || record.liveConfigs != 0 || record.livePortLists != 0 ||
        record.liveErrorMessages != 0 || record.openDescriptors != 0) {
        std::abort();
    }
    return 0;
}
