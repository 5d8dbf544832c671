/*
 * Swaps std::cout's buffer, so nested diversions must end in reverse order.
 */
#include "cli/outputDiversion.h"

#include <iostream>

OutputDiversion::OutputDiversion() : m_saved(std::cout.rdbuf(std::cerr.rdbuf())) {}

OutputDiversion::~OutputDiversion()
{
    std::cout.flush();
    std::cout.rdbuf(m_saved);
}
