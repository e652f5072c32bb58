/*
 * Hands out one shared table of window pointers, built on first use.
 */
#include "shell/windows.h"

namespace shell {

Windows& windows()
{
    static Windows w;
    return w;
}

} // namespace shell
