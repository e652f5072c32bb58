#pragma once
// Closes every report of the program's error dialog as soon as it shows,
// keeping its text, so tests of windows that report can run unattended.
#include "shell/error_dialog.h"

#include <QByteArray>
#include <QList>
#include <QPushButton>
#include <QTimer>

namespace testsupport {

class ReportCloser {
public:
    ReportCloser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            shell::TMYERRORS* d = shell::errorDialog();
            if (d && d->isVisible()) {
                messages << d->message();
                d->Button1->click();
            }
        });
        m_timer.start();
    }
    QList<QByteArray> messages;

private:
    QTimer m_timer;
};

} // namespace testsupport
