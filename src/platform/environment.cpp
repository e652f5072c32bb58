#include "platform/environment.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

} // namespace platform
