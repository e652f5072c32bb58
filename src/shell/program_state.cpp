/*
 * Builds the one shared ProgramState on the first state() call.
 */
#include "shell/program_state.h"

namespace shell {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

} // namespace shell
