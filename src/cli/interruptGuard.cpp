#include "cli/interruptGuard.h"

#include "core/providers/serialPortProvider.h"

#include <atomic>

namespace {

volatile std::sig_atomic_t interruptSeen = 0;
// Lock-free, so that the handler may read it; requestCancel() only stores an atomic flag.
std::atomic<SerialPortProvider *> guardedLink{nullptr};

extern "C" void onInterrupt(int)
{
    interruptSeen = 1;
    if (SerialPortProvider *link = guardedLink.load()) {
        link->requestCancel();
    }
}

} // namespace

InterruptGuard::InterruptGuard(SerialPortProvider &link)
{
    interruptSeen = 0;
    guardedLink.store(&link);
    struct sigaction action
    {
    };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a question waiting for its answer on the terminal must come back when Ctrl+C is pressed.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &m_previous);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &m_previous, nullptr);
    guardedLink.store(nullptr);
}

bool InterruptGuard::interrupted()
{
    return interruptSeen != 0;
}
