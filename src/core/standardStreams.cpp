#include "core/standardStreams.h"

// What <iostream> declares, without what it also defines: up to GCC 12 every file that includes it holds an
// ios_base::Init object, which builds the streams during static initialisation whether or not anything is written.
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
} // namespace std

namespace {

void buildStreams()
{
    // Counted by the library; the streams stay built until the program ends, and are flushed then.
    static const std::ios_base::Init init;
}

} // namespace

namespace StandardStreams {

std::ostream &output()
{
    buildStreams();
    return std::cout;
}

std::ostream &errors()
{
    buildStreams();
    return std::cerr;
}

std::istream &input()
{
    buildStreams();
    return std::cin;
}

} // namespace StandardStreams
