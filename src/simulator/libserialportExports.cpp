// The libserialport functions the tool uses, as the simulated world answers them, and the control functions
// that tests reach through dlsym. Only these names leave the shared library.

#pragma GCC visibility push(default)
#include <libserialport.h>
#pragma GCC visibility pop

#include "simulator/simulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

struct sp_port
{
    std::optional<std::string> name;
    std::optional<std::string> manufacturer;
    bool open = false;
    // Which plugging in of its device the handle was opened on: one from before a replug stays dead.
    int insertion = 0;
    // What sp_get_port_handle gives: a descriptor of the port's lock file while the handle is open, as the
    // real library gives the tty's descriptor.
    int fd = -1;
};

// Each field starts negative (the INVALID values are -1), which sp_set_config() takes as "leave
// this alone". A fresh configuration with just the baud rate set to 9600 changes the rate and
// nothing else.
struct sp_port_config
{
    int baudrate = -1;
    int bits = -1;
    enum sp_parity parity = SP_PARITY_INVALID;
    int stopbits = -1;
    enum sp_rts rts = SP_RTS_INVALID;
    enum sp_cts cts = SP_CTS_INVALID;
    enum sp_dtr dtr = SP_DTR_INVALID;
    enum sp_dsr dsr = SP_DSR_INVALID;
    enum sp_xonxoff xon_xoff = SP_XONXOFF_INVALID;
};

namespace {

// How often a held call looks whether its port is still there.
constexpr double stallStepMs = 20;

// Someone trying the tool can make loading the library take its time, as a library on a stalled network share
// would: the wait happens while the library is being loaded, before any of its functions can be called.
[[maybe_unused]] const bool loadDelayed = []() {
    // Gives 0 when the variable is unset or no number, so loading is then not held up.
    const int delayMs = qEnvironmentVariableIntValue(Simulator::loadDelayVariable);
    if (delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    // Nothing reads the value; the constant exists so that its initializer runs during loading.
    return delayMs > 0;
}();

// The helpers in this namespace take no lock themselves: the exported function that calls them
// already holds a Simulator::Lock.
Simulator &world()
{
    return Simulator::world();
}

enum sp_return fail(int code)
{
    // As on Linux, the error code is errno: set by a failing call, untouched by a succeeding one.
    world().lastError = code;
    // Callers that must answer something other than SP_ERR_FAIL discard this result and keep just
    // the stored code.
    return SP_ERR_FAIL;
}

// A test's injected fault for this use of the function, as the library reports an operating system failure.
std::optional<enum sp_return> injected(const char *function)
{
    // Most callers ask after checking their arguments, so a call refused for a bad argument does
    // not get this far. The code lands in lastError even where the caller turns the failure into a
    // null pointer or SP_ERR_MEM.
    if (const std::optional<int> code = world().injectedFault(function)) {
        return fail(*code);
    }
    return std::nullopt;
}

// For log lines: a null handle and a nameless one both read "(null)".
QString nameOf(const sp_port *port)
{
    return port && port->name ? QString::fromStdString(*port->name) : QStringLiteral("(null)");
}

// Null when the handle is null or nameless, or when the scenario has no device of that name. The
// shared pointer keeps the device alive for the caller even if the scenario drops it during a
// wait.
std::shared_ptr<SimulatedDevice> deviceOf(const sp_port *port)
{
    return port && port->name ? world().device(QString::fromStdString(*port->name)) : nullptr;
}

// Whether the device the handle was opened on is still there: not left out of the scenario, not unplugged, and not
// unplugged and plugged in again since.
bool stillThere(const sp_port *port, const SimulatedDevice *device)
{
    // port is read only after device proved non-null, and deviceOf() finds no device for a null
    // port. A handle opened at insertion 1 no longer matches a device at insertion 2.
    return device && !device->isUnplugged() && port->insertion == device->insertion();
}

// A handle whose port left the scenario, or was unplugged, behaves like a USB adapter pulled out: the next call
// fails with EIO.
enum sp_return checkOpen(const sp_port *port, const SimulatedDevice *device)
{
    // Comes first so that a null or closed handle is an argument error and leaves lastError alone;
    // EIO is for a handle that was open. After SP_OK both port and device are non-null, and the
    // callers dereference them without a further check.
    if (!port || !port->open) {
        return SP_ERR_ARG;
    }
    if (!stillThere(port, device)) {
        return fail(EIO);
    }
    return SP_OK;
}

// Gives a closed handle that the caller owns: one from a listing goes back through
// sp_free_port_list(), one looked up by name through sp_free_port().
sp_port *newPort(const SimulatedDevice &device)
{
    auto *port = new sp_port;
    if (device.options().name) {
        port->name = device.options().name->toStdString();
    }
    if (device.options().manufacturer) {
        port->manufacturer = device.options().manufacturer->toStdString();
    }
    return port;
}

// Allocated with malloc because the functions that take the text back call std::free. The extra
// byte copies the terminating zero that QByteArray keeps behind its data: a text of 5 bytes takes
// 6.
char *copyText(const QByteArray &text)
{
    char *copy = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
    std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

// An adapter or altimeter that stopped reading: the kernel takes nothing more, and a waiting write waits for its
// time limit, or for ever without one, really sleeping so that the caller's thread is held as it would be. It
// gives up when the port is closed or unplugged meanwhile.
enum sp_return stalledWrite(const sp_port *port, const char *function, unsigned int timeoutMs)
{
    // SP_OK is 0, which a writer reads as "no bytes taken". A non-blocking write gets that answer
    // at once.
    if (std::strcmp(function, "sp_blocking_write") != 0) {
        return SP_OK;
    }
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const auto waited = std::chrono::steady_clock::now() - started;
        // Measured on the real clock, not the simulated one. With a limit of 50 ms and steps of 20
        // ms, the looks come at about 0, 20, 40 and 60 ms, and the fourth one returns. A limit of
        // 0 skips this test.
        if (timeoutMs > 0 && waited >= std::chrono::milliseconds(timeoutMs)) {
            return SP_OK;
        }
        world().hold(stallStepMs);
        // Looked up again after each step, because the scenario may have changed during the hold.
        // The handle itself must stay allocated for as long as the write waits.
        const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
        if (!port->open || !stillThere(port, device.get())) {
            return fail(EIO);
        }
    }
}

// Serves both write functions; the name passed in goes to the log, selects the injected fault and
// turns on the behaviours meant for the waiting write alone. A result of zero or more is the
// number of bytes taken, a negative one an error.
enum sp_return write(sp_port *port, const void *buf, size_t count, const char *function, unsigned int timeoutMs)
{
    // Logged before any check, so refused calls show up in the log too.
    world().log(QStringLiteral("%1 %2 %3").arg(QLatin1String(function), nameOf(port)).arg(count));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    // A null buffer is accepted with a count of 0, as there is nothing to read from it.
    if (!buf && count > 0) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected(function)) {
        return *fault;
    }
    // Hits the waiting write only; a non-blocking write to the same device goes on and may deliver
    // its bytes.
    if (device->options().behaviour == SimulatedDevice::Behaviour::FailingWrite &&
        std::strcmp(function, "sp_blocking_write") == 0) {
        return fail(device->errorCodeOr(EIO));
    }
    if (device->isStalled(SimulatedDevice::Behaviour::StallsWrites)) {
        return stalledWrite(port, function, timeoutMs);
    }
    // A negative limit means none. With a limit of 4, a write of 10 bytes delivers the first 4 and
    // returns 4, and the caller has to send the rest.
    const int limit = device->options().blockingWriteLimit;
    if (limit >= 0 && std::strcmp(function, "sp_blocking_write") == 0) {
        // What a real waiting write returns when a signal cuts it short: the count it managed, no error.
        count = std::min(count, size_t(limit));
    }
    // The device gets the shortened count, stamped with simulated time, so what it receives agrees
    // with what the caller is told.
    device->receive(QByteArray(static_cast<const char *>(buf), qsizetype(count)), world().nowMs());
    return static_cast<enum sp_return>(count);
}

} // namespace

extern "C" {

// On success the caller owns a null-terminated array of new handles, to be given back through
// sp_free_port_list(). On failure *list_ptr stays null.
enum sp_return sp_list_ports(struct sp_port ***list_ptr)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_list_ports"));
    if (!list_ptr) {
        return SP_ERR_ARG;
    }
    *list_ptr = nullptr;
    // Waits before the failures are looked at and before the devices are read: a failing listing
    // is slow too, and a successful one shows what is plugged in after the wait.
    if (world().listingDelayMs() > 0) {
        world().hold(world().listingDelayMs());
    }
    if (const std::optional<int> error = world().nextListingError()) {
        return fail(*error);
    }
    if (const auto fault = injected("sp_list_ports")) {
        return *fault;
    }
    const auto &devices = world().devices();
    // Has room for each device and the closing null. With three devices, one of them unplugged,
    // there are four slots: two handles, the null at index 2 and one slot unused.
    auto **list = new sp_port *[devices.size() + 1];
    size_t listed = 0;
    for (const auto &device : devices) {
        if (!device->isUnplugged()) {
            list[listed++] = newPort(*device);
        }
    }
    list[listed] = nullptr;
    // Paired with the decrement in sp_free_port_list(), so a count above zero at the end shows a
    // list that was not freed.
    ++world().record.livePortLists;
    *list_ptr = list;
    return SP_OK;
}

char *sp_get_port_name(const struct sp_port *port)
{
    const Simulator::Lock lock;
    if (injected("sp_get_port_name")) {
        return nullptr;
    }
    // Points into the handle's own string: the caller must not free it, and it ends with the
    // handle.
    return port && port->name ? const_cast<char *>(port->name->c_str()) : nullptr;
}

void sp_free_port_list(struct sp_port **ports)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_free_port_list"));
    if (!ports) {
        return;
    }
    // Names fetched from these handles die with them. livePorts stays as it is, because it counts
    // only handles from sp_get_port_by_name().
    for (sp_port **port = ports; *port; ++port) {
        delete *port;
    }
    delete[] ports;
    --world().record.livePortLists;
}

enum sp_return sp_get_port_by_name(const char *portname, struct sp_port **port_ptr)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_get_port_by_name %1").arg(QString::fromUtf8(portname ? portname : "(null)")));
    if (!port_ptr) {
        return SP_ERR_ARG;
    }
    *port_ptr = nullptr;
    if (!portname) {
        return SP_ERR_ARG;
    }
    const std::shared_ptr<SimulatedDevice> device = world().device(QString::fromUtf8(portname));
    // The real library finds no path behind the name (realpath sets errno) and calls that a bad argument.
    if (!device || device->isUnplugged()) {
        (void)fail(ENOENT);
        // The result is an argument error, yet ENOENT is stored and can be read through
        // sp_last_error_code().
        return SP_ERR_ARG;
    }
    if (device->options().behaviour == SimulatedDevice::Behaviour::FailingLookup) {
        (void)fail(device->errorCodeOr(ENOENT));
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_get_port_by_name")) {
        return *fault;
    }
    // Reached only once nothing has failed, so refused lookups are not counted.
    ++device->record.lookups;
    ++world().record.livePorts;
    *port_ptr = newPort(*device);
    return SP_OK;
}

void sp_free_port(struct sp_port *port)
{
    const Simulator::Lock lock;
    if (!port) {
        return;
    }
    world().log(QStringLiteral("sp_free_port %1").arg(nameOf(port)));
    // The real library frees the structure and leaves the descriptor open: the port stays open, and
    // nothing can close it any more.
    --world().record.livePorts;
    // openDescriptors and the device's openHandles keep their counts if the port was still open.
    delete port;
}

char *sp_get_port_usb_manufacturer(const struct sp_port *port)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_get_port_usb_manufacturer %1").arg(nameOf(port)));
    if (injected("sp_get_port_usb_manufacturer")) {
        return nullptr;
    }
    // Also a pointer into the handle, valid until the handle is freed; null when the device has no
    // manufacturer text.
    return port && port->manufacturer ? const_cast<char *>(port->manufacturer->c_str()) : nullptr;
}

enum sp_return sp_open(struct sp_port *port, enum sp_mode flags)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_open %1 %2").arg(nameOf(port)).arg(int(flags)));
    if (!port || flags < SP_MODE_READ || flags > SP_MODE_READ_WRITE) {
        return SP_ERR_ARG;
    }
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (!device || device->isUnplugged()) {
        return fail(ENOENT);
    }
    ++device->record.opens;
    if (device->options().behaviour == SimulatedDevice::Behaviour::CannotOpen) {
        return fail(device->errorCodeOr(EACCES));
    }
    if (const auto fault = injected("sp_open")) {
        return *fault;
    }
    if (!port->open) {
        port->open = true;
        port->fd = device->openLockDescriptor();
        port->insertion = device->insertion();
        ++device->openHandles;
        ++world().record.openDescriptors;
    }
    return SP_OK;
}

enum sp_return sp_close(struct sp_port *port)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_close %1").arg(nameOf(port)));
    if (!port || !port->open) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_close")) {
        return *fault;
    }
    port->open = false;
    if (port->fd >= 0) {
        ::close(port->fd);
        port->fd = -1;
    }
    --world().record.openDescriptors;
    if (const std::shared_ptr<SimulatedDevice> device = deviceOf(port)) {
        --device->openHandles;
        ++device->record.closes;
    }
    return SP_OK;
}

enum sp_return sp_get_port_handle(const struct sp_port *port, void *result_ptr)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_get_port_handle %1").arg(nameOf(port)));
    if (!port || !result_ptr) {
        return SP_ERR_ARG;
    }
    // As the real library on Linux: the descriptor, -1 when the port is not open.
    *static_cast<int *>(result_ptr) = port->fd;
    return SP_OK;
}

enum sp_return sp_new_config(struct sp_port_config **config_ptr)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_new_config"));
    if (!config_ptr) {
        return SP_ERR_ARG;
    }
    *config_ptr = nullptr;
    // Asked for its side effect and as a yes or no; the injected code is stored although the
    // result is SP_ERR_MEM.
    if (injected("sp_new_config")) {
        // The library's answer when its allocation fails.
        return SP_ERR_MEM;
    }
    *config_ptr = new sp_port_config;
    ++world().record.liveConfigs;
    return SP_OK;
}

void sp_free_config(struct sp_port_config *config)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_free_config"));
    // Null is accepted and leaves the count alone.
    if (config) {
        --world().record.liveConfigs;
        delete config;
    }
}

enum sp_return sp_get_config(struct sp_port *port, struct sp_port_config *config)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_get_config %1").arg(nameOf(port)));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    if (!config) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_get_config")) {
        return *fault;
    }
    // The settings belong to the device, not to the handle, so a second handle on the same device
    // reads the same values.
    const PortConfig &tty = device->tty();
    config->baudrate = tty.baudrate;
    config->bits = tty.bits;
    config->parity = static_cast<enum sp_parity>(tty.parity);
    config->stopbits = tty.stopbits;
    config->rts = static_cast<enum sp_rts>(tty.rts);
    config->cts = static_cast<enum sp_cts>(tty.cts);
    config->dtr = static_cast<enum sp_dtr>(tty.dtr);
    config->dsr = static_cast<enum sp_dsr>(tty.dsr);
    config->xon_xoff = static_cast<enum sp_xonxoff>(tty.xonXoff);
    return SP_OK;
}

enum sp_return sp_set_config(struct sp_port *port, const struct sp_port_config *config)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config %1").arg(nameOf(port)));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    if (!config) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config")) {
        return *fault;
    }
    // A negative field leaves the port's setting as it is.
    const auto keep = [](int wanted, int current) {
        // Zero counts as a wanted value: keep(0, 2) gives 0, so SP_PARITY_NONE can be set, while
        // keep(-1, 8) gives 8.
        return wanted >= 0 ? wanted : current;
    };
    // The fields are merged into a copy and handed over in one go.
    PortConfig tty = device->tty();
    tty.baudrate = keep(config->baudrate, tty.baudrate);
    tty.bits = keep(config->bits, tty.bits);
    tty.parity = keep(config->parity, tty.parity);
    tty.stopbits = keep(config->stopbits, tty.stopbits);
    tty.rts = keep(config->rts, tty.rts);
    tty.cts = keep(config->cts, tty.cts);
    tty.dtr = keep(config->dtr, tty.dtr);
    tty.dsr = keep(config->dsr, tty.dsr);
    tty.xonXoff = keep(config->xon_xoff, tty.xonXoff);
    device->setTty(tty);
    return SP_OK;
}

// Like the other setters on a configuration, this changes only the structure; the device sees it
// when sp_set_config() is called.
enum sp_return sp_set_config_baudrate(struct sp_port_config *config, int baudrate)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config_baudrate %1").arg(baudrate));
    if (!config) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config_baudrate")) {
        return *fault;
    }
    // A negative rate would make sp_set_config() keep the current one.
    config->baudrate = baudrate;
    return SP_OK;
}

enum sp_return sp_set_config_bits(struct sp_port_config *config, int bits)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config_bits %1").arg(bits));
    if (!config) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config_bits")) {
        return *fault;
    }
    config->bits = bits;
    return SP_OK;
}

enum sp_return sp_set_config_stopbits(struct sp_port_config *config, int stopbits)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config_stopbits %1").arg(stopbits));
    if (!config) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config_stopbits")) {
        return *fault;
    }
    config->stopbits = stopbits;
    return SP_OK;
}

enum sp_return sp_set_config_parity(struct sp_port_config *config, enum sp_parity parity)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config_parity %1").arg(int(parity)));
    // SP_PARITY_INVALID (-1) is let through: it puts the field back to "leave this alone".
    if (!config || parity < SP_PARITY_INVALID || parity > SP_PARITY_SPACE) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config_parity")) {
        return *fault;
    }
    config->parity = parity;
    return SP_OK;
}

// Spreads one choice over five fields. After RTS/CTS, choosing none gives rts on, cts ignored and
// XON/XOFF disabled; dtr changes only if it was doing flow control, and dsr is ignored.
enum sp_return sp_set_config_flowcontrol(struct sp_port_config *config, enum sp_flowcontrol flowcontrol)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_set_config_flowcontrol %1").arg(int(flowcontrol)));
    if (!config || flowcontrol < SP_FLOWCONTROL_NONE || flowcontrol > SP_FLOWCONTROL_DTRDSR) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_set_config_flowcontrol")) {
        return *fault;
    }
    config->xon_xoff = flowcontrol == SP_FLOWCONTROL_XONXOFF ? SP_XONXOFF_INOUT : SP_XONXOFF_DISABLED;
    if (flowcontrol == SP_FLOWCONTROL_RTSCTS) {
        config->rts = SP_RTS_FLOW_CONTROL;
        config->cts = SP_CTS_FLOW_CONTROL;
    } else {
        // Only a line that was doing flow control is switched to plain on; one set to off, or not
        // set at all, keeps its value.
        if (config->rts == SP_RTS_FLOW_CONTROL) {
            config->rts = SP_RTS_ON;
        }
        config->cts = SP_CTS_IGNORE;
    }
    if (flowcontrol == SP_FLOWCONTROL_DTRDSR) {
        config->dtr = SP_DTR_FLOW_CONTROL;
        config->dsr = SP_DSR_FLOW_CONTROL;
    } else {
        // The same rule as for RTS: off and unset survive.
        if (config->dtr == SP_DTR_FLOW_CONTROL) {
            config->dtr = SP_DTR_ON;
        }
        config->dsr = SP_DSR_IGNORE;
    }
    return SP_OK;
}

enum sp_return sp_blocking_write(struct sp_port *port, const void *buf, size_t count, unsigned int timeout_ms)
{
    const Simulator::Lock lock;
    return write(port, buf, count, "sp_blocking_write", timeout_ms);
}

enum sp_return sp_nonblocking_write(struct sp_port *port, const void *buf, size_t count)
{
    const Simulator::Lock lock;
    // The time limit of 0 has no effect here, since a stalled non-blocking write returns before
    // the limit is looked at.
    return write(port, buf, count, "sp_nonblocking_write", 0);
}

enum sp_return sp_blocking_read(struct sp_port *port, void *buf, size_t count, unsigned int timeout_ms)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_blocking_read %1 %2 %3").arg(nameOf(port)).arg(count).arg(timeout_ms));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    if (!buf && count > 0) {
        return SP_ERR_ARG;
    }
    // Holds the count asked for, the time limit and the result, 0 so far. Each path below appends
    // it once, so failed and empty reads are recorded as well.
    Record::Read read{int(count), int(timeout_ms), 0};
    if (device->options().behaviour == SimulatedDevice::Behaviour::FailingRead) {
        read.result = SP_ERR_FAIL;
        device->record.reads.append(read);
        return fail(device->errorCodeOr(EIO));
    }
    if (const auto fault = injected("sp_blocking_read")) {
        read.result = *fault;
        device->record.reads.append(read);
        return *fault;
    }
    // A read without a time limit skips this branch and takes the ordinary path below.
    if (device->isStalled(SimulatedDevice::Behaviour::StallsReads) && timeout_ms > 0) {
        // The answer is held up: nothing comes before the time limit, really waited for.
        world().hold(timeout_ms);
        // The result is still 0, which is also the value of SP_OK: a read that timed out is no
        // error, only empty.
        device->record.reads.append(read);
        return SP_OK;
    }
    // Returns as soon as every byte asked for is there, else at the time limit; 0 means no limit.
    const double start = world().nowMs();
    const double deadline = timeout_ms > 0 ? start + timeout_ms : SimulatedDevice::never;
    // Take a start at 1000 with a limit of 500. If the last byte needed arrives at 1200, the read
    // ends at 1200; if it arrives at 1800, the read ends at 1500; if it came at 900, the read ends
    // at once, at 1000.
    double end = std::min(std::max(start, device->arrivalOf(int(count))), deadline);
    if (end == SimulatedDevice::never) {
        // The real call would wait for ever; the simulation stops when nothing more will come.
        end = std::max(start, device->lastArrival());
    }
    world().sleepUntil(end);
    // May hold fewer bytes than asked for, or none, when the read ended at its limit.
    const QByteArray bytes = device->take(int(count), end);
    // With a count of 0 the buffer may be null, and memcpy must not be given a null pointer.
    if (!bytes.isEmpty()) {
        std::memcpy(buf, bytes.constData(), size_t(bytes.size()));
    }
    read.result = int(bytes.size());
    device->record.reads.append(read);
    if (!bytes.isEmpty()) {
        device->replyRead();
    }
    return static_cast<enum sp_return>(bytes.size());
}

enum sp_return sp_flush(struct sp_port *port, enum sp_buffer buffers)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_flush %1 %2").arg(nameOf(port)).arg(int(buffers)));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    // The buffers are bits: 1 is input, 2 output, 3 both. Output alone is valid and succeeds
    // without doing anything.
    if (buffers < SP_BUF_INPUT || buffers > SP_BUF_BOTH) {
        return SP_ERR_ARG;
    }
    if (const auto fault = injected("sp_flush")) {
        return *fault;
    }
    // Writes reach the simulated line at once, so there is never output left to discard.
    if (buffers & SP_BUF_INPUT) {
        device->flushInput(world().nowMs());
    }
    return SP_OK;
}

enum sp_return sp_drain(struct sp_port *port)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_drain %1").arg(nameOf(port)));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    if (const auto fault = injected("sp_drain")) {
        return *fault;
    }
    if (device->drainedAt() == SimulatedDevice::never) {
        // Output that never leaves holds the call until the port goes, really waited for.
        for (;;) {
            world().hold(stallStepMs);
            const std::shared_ptr<SimulatedDevice> now = deviceOf(port);
            if (!port->open || !stillThere(port, now.get())) {
                return fail(EIO);
            }
        }
    }
    world().sleepUntil(std::max(world().nowMs(), device->drainedAt()));
    return SP_OK;
}

enum sp_return sp_output_waiting(struct sp_port *port)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_output_waiting %1").arg(nameOf(port)));
    const std::shared_ptr<SimulatedDevice> device = deviceOf(port);
    if (const enum sp_return result = checkOpen(port, device.get()); result != SP_OK) {
        return result;
    }
    if (const auto fault = injected("sp_output_waiting")) {
        return *fault;
    }
    const int waiting = device->outputWaiting(world().nowMs());
    // In simulated time the tool's pause before it asks again is no call the clock could follow: the bytes on their
    // way have left by then.
    if (waiting > 0 && !world().isRealTime() && device->drainedAt() != SimulatedDevice::never) {
        world().sleepUntil(device->drainedAt());
    }
    return static_cast<enum sp_return>(waiting);
}

int sp_last_error_code(void)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_last_error_code"));
    // Reading does not clear the code; it stays until the next failure overwrites it or something
    // else in the simulator resets it.
    return world().lastError;
}

char *sp_last_error_message(void)
{
    const Simulator::Lock lock;
    world().log(QStringLiteral("sp_last_error_message"));
    // The caller owns the text and gives it back through sp_free_error_message(), which lowers
    // this count again.
    ++world().record.liveErrorMessages;
    return copyText(QByteArray(std::strerror(world().lastError)));
}

void sp_free_error_message(char *message)
{
    const Simulator::Lock lock;
    if (message) {
        --world().record.liveErrorMessages;
        std::free(message);
    }
}

__attribute__((visibility("default"))) void corvane_simulator_reset(void)
{
    const Simulator::Lock lock;
    world().reset();
}

__attribute__((visibility("default"))) int corvane_simulator_configure(const char *scenario)
{
    const Simulator::Lock lock;
    // Answers 0 on success and -1 on failure, as the next two functions do. A null argument fails
    // before the simulator is asked.
    return scenario && world().configure(QByteArray(scenario)) ? 0 : -1;
}

__attribute__((visibility("default"))) int corvane_simulator_start_port_at(const char *portName, const char *tty)
{
    const Simulator::Lock lock;
    return portName && tty && world().startPortAt(QString::fromUtf8(portName), QByteArray(tty)) ? 0 : -1;
}

__attribute__((visibility("default"))) int corvane_simulator_set_plugged(const char *portName, int plugged)
{
    const Simulator::Lock lock;
    // Any non-zero value means plugged in.
    return portName && world().setPlugged(QString::fromUtf8(portName), plugged != 0) ? 0 : -1;
}

__attribute__((visibility("default"))) void corvane_simulator_fail_call(const char *call, int nth, int code)
{
    const Simulator::Lock lock;
    // A null name is ignored, and the caller is not told.
    if (call) {
        world().failCall(QString::fromUtf8(call), nth, code);
    }
}

__attribute__((visibility("default"))) void corvane_simulator_pass_time(int ms)
{
    const Simulator::Lock lock;
    // A negative time counts as 0, so simulated time is not asked to run backwards.
    world().sleepUntil(world().nowMs() + std::max(ms, 0));
}

__attribute__((visibility("default"))) void corvane_simulator_clear_record(void)
{
    const Simulator::Lock lock;
    world().clearRecord();
}

__attribute__((visibility("default"))) char *corvane_simulator_record(void)
{
    const Simulator::Lock lock;
    // The caller owns the text and returns it through corvane_simulator_free(). It is not counted
    // as an error message, so sp_free_error_message() would upset that count.
    return copyText(world().recordJson());
}

__attribute__((visibility("default"))) char *corvane_simulator_settings(const char *portName)
{
    const Simulator::Lock lock;
    const std::shared_ptr<SimulatedDevice> device = portName ? world().device(QString::fromUtf8(portName)) : nullptr;
    // Null covers three cases: no name given, no such device, or a device that is not an
    // altimeter.
    if (!device || !device->isAltimeter()) {
        return nullptr;
    }
    // Two hex digits for each byte, so the bytes 01 a0 ff come back as "01a0ff".
    return copyText(device->settings().toHex());
}

__attribute__((visibility("default"))) void corvane_simulator_free(char *text)
{
    const Simulator::Lock lock;
    // Null is fine, as std::free ignores it.
    std::free(text);
}

} // extern "C"
