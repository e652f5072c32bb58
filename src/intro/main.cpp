// The intro program: one copy at a time, one full-screen window.
#include "display/display_text.h"
#include "intro/intro_window.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    QApplication app(argc, argv);
    // The title is the program's name, as the old runtime gave it by default.
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QApplication::setApplicationName(title);
    platform::SingleInstance instance(title);
    if (!instance.claim())
        return 0;
    // The display fonts live in the program folder, as for the reader.
    display::loadDisplayFonts(platform::programDirectory());
    intro::TIntroForm form;
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &form,
                     [&form] { platform::bringToFront(&form); });
    form.showFullScreen();
    return app.exec();
}
