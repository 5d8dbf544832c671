#include "cli/commandSupervisor.h"

#include "cli/headlessCommand.h"
#include "core/standardStreams.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a command asked to stop may take to close its port: the link's waits last a fifth of a second at most.
constexpr std::chrono::milliseconds stopGrace{1500};
// How often the clock is looked at while the command runs.
constexpr std::chrono::milliseconds tick{100};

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
    const int signalEvents = signalfd(-1, &set, SFD_CLOEXEC);
    const int done = eventfd(0, EFD_CLOEXEC);
    int status = 0;
    std::thread worker([&command, &status, done]() {
        status = command.run();
        const std::uint64_t one = 1;
        (void)!write(done, &one, sizeof one);
    });

    const auto limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(command.request().timeoutSeconds));
    Clock::duration counted{};
    Clock::time_point last = Clock::now();
    std::optional<Clock::time_point> stoppedAt;
    bool finished = false;
    bool abandon = false;
    while (!finished && !abandon) {
        pollfd watched[2] = {{done, POLLIN, 0}, {signalEvents, POLLIN, 0}};
        poll(watched, signalEvents >= 0 ? 2 : 1, int(tick.count()));
        const Clock::time_point now = Clock::now();
        // The time the user takes to answer the question is theirs, not the altimeter's.
        if (!command.isAsking()) {
            counted += now - last;
        }
        last = now;
        if (watched[0].revents & POLLIN) {
            finished = true;
            break;
        }
        if (signalEvents >= 0 && (watched[1].revents & POLLIN)) {
            signalfd_siginfo info{};
            if (read(signalEvents, &info, sizeof info) == ssize_t(sizeof info)) {
                // A second signal, or one while the command waits for an answer, does not wait for the port.
                abandon = stoppedAt.has_value() || command.isAsking();
                command.requestStop(int(info.ssi_signo));
                stoppedAt = stoppedAt.value_or(now);
            }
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
    close(done);
    if (signalEvents >= 0) {
        close(signalEvents);
    }
    if (const int reason = command.stopReason(); reason > 0) {
        endBy(reason, status);
    }
    return status;
}
