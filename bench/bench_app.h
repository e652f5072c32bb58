#pragma once
// The set-up of a benchmark program that makes windows, made before its
// application: offscreen unless a platform is chosen, and a configuration
// folder of the run's own, so that no settings of a user are read or written.
#include "platform/environment.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace benchsupport {

class BenchEnvironment {
public:
    BenchEnvironment()
    {
        platform::prepareEnvironment();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

private:
    QTemporaryDir m_config;
};

} // namespace benchsupport
