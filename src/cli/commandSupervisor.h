#pragma once

class HeadlessCommand;

// Runs a command on a thread of its own while the calling thread watches for SIGINT, SIGTERM and SIGHUP and for the
// command's time limit. Either asks the command to stop, closing the port; one that does not stop within a moment
// (a library load or a listing that never ends, a question nobody answers) is abandoned: this thread says what
// happened and the program ends, which closes every port it held. A signal ends the program by that same signal,
// as a shell expects of a program it interrupted, so that loops and `set -e` stop.
class CommandSupervisor
{
public:
    CommandSupervisor() = delete;

    // Holds the three signals back from every thread, so that only run() sees them. Call before any thread starts.
    static void takeSignals();
    // The command's exit status; does not return when a signal stopped the command.
    [[nodiscard]] static int run(HeadlessCommand &command);
};
