/*
 * Swaps standard output's stream buffer, and flushes pending text to the target before restoring
 * the saved one.
 */
#include "cli/outputDiversion.h"

#include "core/standardStreams.h"

OutputDiversion::OutputDiversion(std::streambuf *target)
    : m_saved(StandardStreams::output().rdbuf(target ? target : &m_discard))
{
}

OutputDiversion::~OutputDiversion()
{
    StandardStreams::output().flush();
    StandardStreams::output().rdbuf(m_saved);
}
