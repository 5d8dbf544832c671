#pragma once

#include <istream>
#include <ostream>

// std::cout, std::cerr and std::cin, built on the first call of any of these rather than as the program starts.
// Building them builds every facet of the classic locale too, about 0.4 MiB that a window which never writes to
// them would hold from its first frame. Code that may run in the tool's own process reaches the streams through
// these; tests and benchmarks may still use <iostream>, whose objects are the same.
namespace StandardStreams {
[[nodiscard]] std::ostream &output();
[[nodiscard]] std::ostream &errors();
[[nodiscard]] std::istream &input();
} // namespace StandardStreams
