#include "app/startup.h"

#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "shell/windows.h"
#include "text/main_text_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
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
// place here as they land: Tmozoohelp, TForm3, TSHARH_TARJOMEH1 and
// TSHARH_TARJOMEH2 before TMATN_ASLY; Tprintprev, TMOZOOAT, TMOJAMDATA,
// TBOOKLIST, TASANID_SHAKHSIATHA, Tabout3_4_form, TABOUT2, TFormasanid and
// TKHATIFORM after it.
const std::vector<Step>& steps()
{
    static const std::vector<Step> list = {
        {"TForm1", [] {
             auto* w = new TForm1;
             shell::windows().Form1 = w;
             w->FormCreate();
         }},
        {"TMYERRORS", [] { shell::windows().MYERRORS = new TMYERRORS(shell::windows().Form1); }},
        {"TMATN_ASLY", [] {
             TForm1* main = shell::windows().Form1;
             auto* w = new TMATN_ASLY;
             shell::windows().MATN_ASLY = w;
             QMdiSubWindow* sub = main->mdiArea()->addSubWindow(w);
             sub->setWindowIcon(QIcon());
             main->setDocumentWindows(w, nullptr, nullptr);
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
    TForm1* main = shell::windows().Form1;
    main->show();
    // The document windows are visible from the start, the main text in front.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->show();
    main->mdiArea()->tileSubWindows();
    if (TMATN_ASLY* text = shell::windows().MATN_ASLY)
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text->parentWidget()));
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

int runReader(int argc, char** argv)
{
    platform::prepareEnvironment();
    QApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(shell::kApplicationTitle));

    platform::SingleInstance instance(QString::fromLatin1(shell::kApplicationTitle));
    if (!instance.claim())
        return 0;

    display::loadDisplayFonts(platform::programDirectory());
    createWindows();
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, [] {
        if (TForm1* main = shell::windows().Form1)
            platform::bringToFront(main);
    });
    const int rc = application.exec();
    destroyWindows();
    return rc;
}

} // namespace app
