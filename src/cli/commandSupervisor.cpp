#include "cli/commandSupervisor.h"

#include "cli/headlessCommand.h"
#include "core/standardStreams.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include <pthread.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a command asked to stop may take to close its port: the link's waits last a fifth of a second at most.
constexpr std::chrono::milliseconds stopGrace{1500};
// How often the clock and the command's end are looked at while the command runs.
constexpr std::chrono::milliseconds tick{20};

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

void flushStreams()
{
    StandardStreams::output().flush();
    StandardStreams::errors().flush();
    std::fflush(nullptr);
}

[[noreturn]] void endBy(int signal, int status)
{
    flushStreams();
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    // A signal the environment ignores for good still ends the program, with the status a shell would show.
    std::_Exit(status);
}

} // namespace

void CommandSupervisor::takeSignals()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int CommandSupervisor::run(HeadlessCommand &command)
{
    const sigset_t set = stopSignals();
    std::atomic<bool> finished{false};
    int status = 0;
    std::thread worker([&command, &status, &finished]() {
        status = command.run();
        finished = true;
    });

    const auto limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(command.request().timeoutSeconds));
    Clock::duration counted{};
    Clock::time_point last = Clock::now();
    std::optional<Clock::time_point> stoppedAt;
    bool abandon = false;
    // sigtimedwait() rather than a signalfd and poll(): it sees the signals this thread holds back, and the wait's
    // tick is the longest a finished command waits to be noticed.
    const timespec wait{0, std::chrono::duration_cast<std::chrono::nanoseconds>(tick).count()};
    while (!finished && !abandon) {
        siginfo_t info{};
        const int signal = sigtimedwait(&set, &info, &wait);
        const Clock::time_point now = Clock::now();
        // The time the user takes to answer the question is theirs, not the altimeter's.
        if (!command.isAsking()) {
            counted += now - last;
        }
        last = now;
        if (signal > 0) {
            // A second signal, or one while the command waits for an answer, does not wait for the port.
            abandon = stoppedAt.has_value() || command.isAsking();
            command.requestStop(signal);
            stoppedAt = stoppedAt.value_or(now);
        }
        if (finished) {
            break;
        }
        if (!stoppedAt && counted >= limit) {
            command.requestStop(HeadlessCommand::timeLimit);
            stoppedAt = now;
        }
        if (stoppedAt && now - *stoppedAt >= stopGrace) {
            abandon = true;
        }
    }

    if (!finished) {
        status = command.abandon();
        worker.detach();
        const int reason = command.stopReason();
        if (reason > 0) {
            endBy(reason, status);
        }
        flushStreams();
        std::_Exit(status);
    }
    worker.join();
    if (const int reason = command.stopReason(); reason > 0) {
        endBy(reason, status);
    }
    return status;
}
