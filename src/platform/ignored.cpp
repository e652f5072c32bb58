/*
 * Logs a swallowed exception through qDebug, or compiles to nothing under NDEBUG.
 */
#include "platform/ignored.h"

#include <QDebug>

namespace platform {

void ignoreFailure(const char* where, const std::exception& e)
{
#ifndef NDEBUG
    qDebug() << where << e.what();
#else
    (void)where;
    (void)e;
#endif
}

} // namespace platform
