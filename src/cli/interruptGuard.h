#pragma once

#include <csignal>

class SerialPortProvider;

// Turns Ctrl+C (SIGINT) into a request to stop: the link's command under way ends at its next wait with the port
// closed, and the command asks interrupted() between its steps. Without it, SIGINT would kill the process in the
// middle of a frame and leave the user not knowing what the altimeter holds.
class InterruptGuard
{
public:
    explicit InterruptGuard(SerialPortProvider &link);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    [[nodiscard]] static bool interrupted();

private:
    struct sigaction m_previous
    {
    };
};
