/*
 * Holds the single ProgramState that all callers of state() share, built on the first call.
 */
#include "core/program_state.h"

namespace core {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

} // namespace core
