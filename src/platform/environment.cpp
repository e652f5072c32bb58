#include "platform/environment.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
#ifdef Q_OS_WIN
        qputenv("QT_MEDIA_BACKEND", QByteArray("windows"));
#else
        qputenv("QT_MEDIA_BACKEND", QByteArray("gstreamer"));
#endif
}

} // namespace platform
