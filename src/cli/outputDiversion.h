#pragma once

#include <iosfwd>
#include <streambuf>

// Sends what is written to std::cout elsewhere while it lives: to target, or nowhere when target is null. The link
// prints its "bytes written" lines on standard output, which a command keeps for its own output alone.
class OutputDiversion
{
public:
    explicit OutputDiversion(std::streambuf *target);
    ~OutputDiversion();
    OutputDiversion(const OutputDiversion &) = delete;
    OutputDiversion &operator=(const OutputDiversion &) = delete;

private:
    struct Discard : std::streambuf
    {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    };

    Discard m_discard;
    std::streambuf *m_saved = nullptr;
};
