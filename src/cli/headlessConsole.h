#pragma once

#include "core/standardStreams.h"

#include <istream>
#include <ostream>

#include <unistd.h>

// Where a command writes and asks: standard output carries only the command's output, everything said along the
// way goes to errors. Tests hand in string streams and say whether each end is a terminal.
struct HeadlessConsole
{
    std::ostream &out;
    std::ostream &errors;
    std::istream &in;
    bool inputIsTerminal = false;  // a question may be asked
    bool errorsIsTerminal = false; // progress is worth showing

    [[nodiscard]] static HeadlessConsole standard()
    {
        return HeadlessConsole{StandardStreams::output(), StandardStreams::errors(), StandardStreams::input(),
                               isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    }
};
