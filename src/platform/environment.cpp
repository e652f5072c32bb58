#include "platform/environment.h"

#include <QByteArray>
#include <QGuiApplication>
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
    // The desktop's scale factor as it is: 125 % and 150 % are not rounded
    // to 100 % or 200 %.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace platform
