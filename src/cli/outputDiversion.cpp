#include "cli/outputDiversion.h"

#include "core/standardStreams.h"

OutputDiversion::OutputDiversion() : m_saved(StandardStreams::output().rdbuf(StandardStreams::errors().rdbuf())) {}

OutputDiversion::~OutputDiversion()
{
    StandardStreams::output().flush();
    StandardStreams::output().rdbuf(m_saved);
}
