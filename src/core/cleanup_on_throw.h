#pragma once
// Undoes a half-done set-up when an exception leaves the scope, whatever its
// type, and rethrows nothing itself: the exception goes on to the caller.
#include <exception>
#include <utility>

namespace core {

template <typename Cleanup>
class CleanupOnThrow {
public:
    explicit CleanupOnThrow(Cleanup cleanup) : m_cleanup(std::move(cleanup)) {}
    ~CleanupOnThrow()
    {
        if (std::uncaught_exceptions() > m_unwinding)
            m_cleanup();
    }
    CleanupOnThrow(const CleanupOnThrow&) = delete;
    CleanupOnThrow& operator=(const CleanupOnThrow&) = delete;

private:
    Cleanup m_cleanup;
    int m_unwinding = std::uncaught_exceptions();
};

} // namespace core
