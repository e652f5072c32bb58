#include "app/startup.h"

#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "commentary/translation_window.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "core/program_state.h"
#include "shell/windows.h"
#include "text/main_text_window.h"
#include "widgets/button_images.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>

namespace app {

namespace {
QStringList g_order;

struct Step {
    const char* name;
    std::function<void()> create;
};

// The one list of the start-up order. Windows still to be built take their
// place here as they land: Tmozoohelp and TForm3 before TSHARH_TARJOMEH1;
// Tprintprev, TMOZOOAT, TMOJAMDATA, TBOOKLIST, TASANID_SHAKHSIATHA,
// Tabout3_4_form, TABOUT2, TFormasanid and TKHATIFORM after TMATN_ASLY.
const std::vector<Step>& steps()
{
    static const std::vector<Step> list = {
        {"TForm1", [] {
             auto* w = new TForm1;
             shell::windows().Form1 = w;
             w->FormCreate();
         }},
        {"TMYERRORS", [] { shell::windows().MYERRORS = new TMYERRORS(shell::windows().Form1); }},
        {"TSHARH_TARJOMEH1", [] {
             auto* w = new TSHARH_TARJOMEH(1);
             shell::windows().SHARH_TARJOMEH1 = w;
             shell::addDocumentWindow(shell::windows().Form1->mdiArea(), w);
         }},
        {"TSHARH_TARJOMEH2", [] {
             auto* w = new TSHARH_TARJOMEH(2);
             shell::windows().SHARH_TARJOMEH2 = w;
             shell::addDocumentWindow(shell::windows().Form1->mdiArea(), w);
         }},
        {"TMATN_ASLY", [] {
             shell::Windows& all = shell::windows();
             auto* w = new TMATN_ASLY;
             all.MATN_ASLY = w;
             shell::addDocumentWindow(all.Form1->mdiArea(), w);
             all.Form1->setDocumentWindows(w, all.SHARH_TARJOMEH1, all.SHARH_TARJOMEH2);
         }},
    };
    return list;
}
} // namespace

void createWindows()
{
    g_order.clear();
    for (const Step& step : steps()) {
        step.create();
        g_order << QString::fromLatin1(step.name);
    }
    shell::Windows& all = shell::windows();
    TForm1* main = all.Form1;
    main->restoreSettings();
    main->show();
    // The document windows are visible from the start, tiled the first time,
    // then where the user left them; the main text in front.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->show();
    main->mdiArea()->tileSubWindows();
    all.SHARH_TARJOMEH1->restoreSettings();
    all.SHARH_TARJOMEH2->restoreSettings();
    all.MATN_ASLY->restoreSettings();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(all.MATN_ASLY->parentWidget()));
}

void saveWindowSettings()
{
    shell::Windows& all = shell::windows();
    if (all.MATN_ASLY)
        all.MATN_ASLY->saveSettings();
    if (all.SHARH_TARJOMEH1)
        all.SHARH_TARJOMEH1->saveSettings();
    if (all.SHARH_TARJOMEH2)
        all.SHARH_TARJOMEH2->saveSettings();
    if (all.Form1)
        all.Form1->saveSettings();
}

const QStringList& creationOrder()
{
    return g_order;
}

void destroyWindows()
{
    shell::Windows& w = shell::windows();
    delete w.Form1; // owns every other window
    w = shell::Windows{};
}

namespace {
// For the start-up benchmark: says when the first unit has been painted and,
// if asked, ends the program there.
class StartupProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        TMATN_ASLY* text = shell::windows().MATN_ASLY;
        if (event->type() == QEvent::Paint && text && watched == text->MATN->viewport() && text->MATN->lineCount() > 0) {
            std::fputs("first-unit-painted\n", stdout);
            std::fflush(stdout);
            qApp->removeEventFilter(this);
            if (qEnvironmentVariable("TALVERAN_STARTUP_PROBE") == QLatin1String("exit"))
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

int runReader(int argc, char** argv)
{
    platform::prepareEnvironment();
    QApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(core::kApplicationTitle));
    application.setWindowIcon(widgets::programImage());

    platform::SingleInstance instance(QString::fromLatin1(core::kApplicationTitle));
    if (!instance.claim())
        return 0;

    display::loadDisplayFonts(platform::programDirectory());
    if (qEnvironmentVariableIsSet("TALVERAN_STARTUP_PROBE"))
        application.installEventFilter(new StartupProbe(&application));
    createWindows();
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, [] {
        if (TForm1* main = shell::windows().Form1)
            platform::bringToFront(main);
    });
    const int rc = application.exec();
    saveWindowSettings();
    destroyWindows();
    return rc;
}

} // namespace app
