#pragma once
// The one place a failure that is deliberately ignored goes through, so a
// debug build still shows where it happened and why.
#include <exception>

namespace platform {

// Debug builds log `where` and e.what(); release builds do nothing.
void ignoreFailure(const char* where, const std::exception& e);

} // namespace platform
