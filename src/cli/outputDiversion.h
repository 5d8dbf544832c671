#pragma once

#include <iosfwd>
#include <streambuf>

// Sends what is written to std::cout to std::cerr while it lives. The link prints its "bytes written" lines on
// standard output, which a command keeps for its own output alone.
class OutputDiversion
{
public:
    OutputDiversion();
    ~OutputDiversion();
    OutputDiversion(const OutputDiversion &) = delete;
    OutputDiversion &operator=(const OutputDiversion &) = delete;

private:
    std::streambuf *m_saved = nullptr;
};
