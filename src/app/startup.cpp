#include "app/startup.h"

#include "app/commands.h"
#include "app/print_bindings.h"
#include "app/disc_option.h"
#include "app/windows.h"
#include "commentary/dictionary_window.h"
#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "core/locations.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "reference/article_window.h"
#include "reference/book_list_window.h"
#include "reference/print_preview_window.h"
#include "reference/documents_window.h"
#include "reference/personalities_window.h"
#include "shell/calligraphy_window.h"
#include "shell/commands.h"
#include "shell/credits_window.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/no_data_dialog.h"
#include "shell/topic_help_window.h"
#include "text/main_text_window.h"
#include "text/selection_window.h"
#include "widgets/app_style.h"
#include "widgets/button_images.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdio>
#include <functional>

namespace app {

Windows& windows()
{
    static Windows w;
    return w;
}

namespace {
QStringList g_order;

struct Step {
    const char* name;
    std::function<void(Windows&)> create;
};

// The selection window's list is walked from the main text window's tool bar.
void connectSelection(Windows& all)
{
    all.MATN_ASLY->setSelectionWindow(all.Form3);
    QObject::connect(all.Form3, &text::TForm3::confirmed, all.MATN_ASLY, &text::TMATN_ASLY::selectionConfirmed);
    QObject::connect(all.Form3, &text::TForm3::shown, all.MATN_ASLY, &text::TMATN_ASLY::selectionShown);
}

// The translation windows follow the main text and take their works from
// the book list.
void connectTranslation(Windows& all, commentary::TSHARH_TARJOMEH* w)
{
    text::TMATN_ASLY* text = all.MATN_ASLY;
    reference::TBOOKLIST* books = all.BOOKLIST;
    QObject::connect(text, &text::TMATN_ASLY::viewShown, w, &commentary::TSHARH_TARJOMEH::SyncWithMainText);
    QObject::connect(w, &commentary::TSHARH_TARJOMEH::nextUnitRequested, text, &text::TMATN_ASLY::BADIClick);
    QObject::connect(w, &commentary::TSHARH_TARJOMEH::previousUnitRequested, text, &text::TMATN_ASLY::GHABLIClick);
    w->setSelectionSource([books] {
        const QList<QByteArray> taken = books->selectionList();
        books->clearSelection();
        return taken;
    });
    QObject::connect(w, &commentary::TSHARH_TARJOMEH::handBack, books, &reference::TBOOKLIST::setSelectionList);
    QObject::connect(w, &commentary::TSHARH_TARJOMEH::chooseWorks, books, [books] {
        books->show();
        books->raise();
        if (books->TrRadioButton1->isChecked() || books->TrRadioButton2->isChecked())
            books->TrRadioButton1Click();
        if (!books->tableOpen())
            shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
    });
}

void connectBookList(Windows& all)
{
    QObject::connect(all.BOOKLIST, &reference::TBOOKLIST::sendToWindow, all.BOOKLIST,
                     [one = all.SHARH_TARJOMEH1, two = all.SHARH_TARJOMEH2](int window, const QList<QByteArray>& entries) {
                         (window == 2 ? two : one)->receiveSelection(entries);
                     });
    all.BOOKLIST->setWindowShowsWork([one = all.SHARH_TARJOMEH1, two = all.SHARH_TARJOMEH2](int window) {
        return (window == 2 ? two : one)->showsWork();
    });
    connectTranslation(all, all.SHARH_TARJOMEH1);
    connectTranslation(all, all.SHARH_TARJOMEH2);
}

// The dictionary's jump moves the main text through its one entry and puts
// the caret into its body.
void connectDictionary(Windows& all)
{
    commentary::TMOJAMDATA::MainTextLink link;
    link.moveTo = [text = all.MATN_ASLY](int unit, int page) { text->moveTo(unit, page); };
    link.bringForward = [main = all.Form1] {
        main->N31Click();
        main->activateWindow();
    };
    link.body = all.MATN_ASLY->MATN;
    all.MOJAMDATA->setMainText(link);
}

// The topic index moves the main text through its one entry; F1 in its
// search edit shows the topic help, which closes with it.
void connectTopicIndex(Windows& all)
{
    commentary::TMOZOOAT* topics = all.MOZOOAT;
    QObject::connect(topics, &commentary::TMOZOOAT::moveMainText, all.MATN_ASLY,
                     [text = all.MATN_ASLY](int unit) { text->moveTo(unit); });
    QObject::connect(topics, &commentary::TMOZOOAT::helpRequested, all.mozoohelp, &shell::Tmozoohelp::showHelp);
    QObject::connect(topics, &commentary::TMOZOOAT::closed, all.mozoohelp, &QWidget::close);
    // A topic chosen in the main text's topics list opens here.
    QObject::connect(all.MATN_ASLY, &text::TMATN_ASLY::topicChosen, topics, &commentary::TMOZOOAT::showTopic);
}

// The calligraphy window reads the main text's unit selector and moves it
// through its next and previous commands; its picture is composed on the
// print preview.
void connectCalligraphy(Windows& all)
{
    text::TMATN_ASLY* text = all.MATN_ASLY;
    all.KHATIFORM->setUnitSource([text] { return text->tatbigh->value(); });
    all.KHATIFORM->setPrintComposition(all.printprev);
    QObject::connect(all.KHATIFORM, &shell::TKHATIFORM::nextUnitRequested, text, &text::TMATN_ASLY::BADIClick);
    QObject::connect(all.KHATIFORM, &shell::TKHATIFORM::previousUnitRequested, text, &text::TMATN_ASLY::GHABLIClick);
}

// The article reader's page is the preview's article source; its other two
// prints write their pages into the preview themselves.
void connectArticles(Windows& all)
{
    reference::TABOUT2* articles = all.ABOUT2;
    all.printprev->setSourceReader(reference::PrintSource::Article, [articles] { return articles->printContent(); });
    articles->setPrintPreview(all.printprev);
}

void addDocument(Windows& all, QWidget* window)
{
    shell::addDocumentWindow(all.Form1->mdiArea(), window);
}

// The one list of the start-up order. Windows still to be built take their
// place here as they land.
const std::vector<Step>& steps()
{
    static const std::vector<Step> list = {
        {"TForm1", [](Windows& all) {
             all.Form1 = new shell::TForm1;
             all.Form1->FormCreate();
         }},
        {"TMYERRORS", [](Windows& all) {
             all.MYERRORS = new shell::TMYERRORS(all.Form1);
             shell::setErrorDialog(all.MYERRORS);
         }},
        {"Tmozoohelp", [](Windows& all) { all.mozoohelp = new shell::Tmozoohelp(all.Form1); }},
        {"TForm3", [](Windows& all) { all.Form3 = new text::TForm3(all.Form1); }},
        {"TSHARH_TARJOMEH1", [](Windows& all) {
             all.SHARH_TARJOMEH1 = new commentary::TSHARH_TARJOMEH(1);
             addDocument(all, all.SHARH_TARJOMEH1);
         }},
        {"TSHARH_TARJOMEH2", [](Windows& all) {
             all.SHARH_TARJOMEH2 = new commentary::TSHARH_TARJOMEH(2);
             addDocument(all, all.SHARH_TARJOMEH2);
         }},
        {"TMATN_ASLY", [](Windows& all) {
             all.MATN_ASLY = new text::TMATN_ASLY;
             addDocument(all, all.MATN_ASLY);
             all.Form1->setDocumentWindows(all.MATN_ASLY, all.SHARH_TARJOMEH1, all.SHARH_TARJOMEH2);
             connectSelection(all);
         }},
        {"Tprintprev", [](Windows& all) {
             all.printprev = new reference::Tprintprev(all.Form1);
             connectPrintPreview(all);
         }},
        {"TMOZOOAT", [](Windows& all) {
             all.MOZOOAT = new commentary::TMOZOOAT(all.Form1);
             connectTopicIndex(all);
         }},
        {"TMOJAMDATA", [](Windows& all) {
             all.MOJAMDATA = new commentary::TMOJAMDATA(all.Form1);
             connectDictionary(all);
         }},
        {"TBOOKLIST", [](Windows& all) {
             all.BOOKLIST = new reference::TBOOKLIST(all.Form1);
             connectBookList(all);
         }},
        {"TASANID_SHAKHSIATHA", [](Windows& all) {
             all.ASANID_SHAKHSIATHA = new reference::TASANID_SHAKHSIATHA(all.Form1);
             all.ASANID_SHAKHSIATHA->setPrintComposition(all.printprev);
         }},
        {"Tabout3_4_form", [](Windows& all) { all.about3_4_form = new shell::Tabout3_4_form(all.Form1); }},
        {"TABOUT2", [](Windows& all) {
             all.ABOUT2 = new reference::TABOUT2(all.Form1);
             connectArticles(all);
         }},
        {"TFormasanid", [](Windows& all) { all.Formasanid = new reference::TFormasanid(all.Form1); }},
        {"TKHATIFORM", [](Windows& all) {
             all.KHATIFORM = new shell::TKHATIFORM(all.Form1);
             connectCalligraphy(all);
         }},
    };
    return list;
}

// Each window's settings record; top-level windows before they are first
// seen, document windows once the frame has tiled them.
void restoreSettings(bool documentWindows)
{
    for (shell::WindowBase* w : shell::WindowBase::all())
        if (w->isDocumentWindow() == documentWindows)
            w->restoreSettings();
}
} // namespace

void createWindows()
{
    g_order.clear();
    Windows& all = windows();
    for (const Step& step : steps()) {
        step.create(all);
        g_order << QString::fromLatin1(step.name);
    }
    bindCommands(all);
    restoreSettings(false);
    shell::TForm1* main = all.Form1;
    main->show();
    // The document windows are visible from the start, tiled the first time,
    // then where the user left them; the main text in front.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->show();
    main->tileDocumentWindows();
    restoreSettings(true);
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(all.MATN_ASLY->parentWidget()));
}

void saveWindowSettings()
{
    for (shell::WindowBase* w : shell::WindowBase::all())
        w->saveSettings();
}

void startWindows()
{
    shell::explainMissingData();
    createWindows();
}

const QStringList& creationOrder()
{
    return g_order;
}

void destroyWindows()
{
    unbindCommands();
    Windows& w = windows();
    delete w.Form1; // owns every other window
    w = Windows{};
}

namespace {
bool probing()
{
    return qEnvironmentVariableIsSet("TALVERAN_STARTUP_PROBE");
}

// Lines for the start-up benchmark and the two-process tests.
void probeLine(const QByteArray& line)
{
    if (!probing())
        return;
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Says when the first unit has been painted (and, if asked, ends the program
// there) and when the error dialog shows.
class StartupProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == windows().MYERRORS)
            probeLine("error-dialog-shown");
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("NoDataDialog"))
            probeLine("no-data-dialog-shown");
        text::TMATN_ASLY* text = windows().MATN_ASLY;
        if (!m_painted && event->type() == QEvent::Paint && text && watched == text->MATN->viewport() &&
            text->MATN->lineCount() > 0) {
            m_painted = true;
            probeLine("first-unit-painted");
            if (qEnvironmentVariable("TALVERAN_STARTUP_PROBE") == QLatin1String("exit"))
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};

// A later start asked for this one: the main window comes forward, and a
// modal dialog that waits for the user stays above it.
void bringForward()
{
    QWidget* top = windows().Form1;
    if (top)
        platform::bringToFront(top);
    if (QWidget* modal = QApplication::activeModalWidget()) {
        platform::bringToFront(modal);
        top = modal;
    }
    probeLine("brought-forward:" + (top ? top->objectName().toLatin1() : QByteArray("nothing")));
}
} // namespace

int runReader(int argc, char** argv)
{
    platform::prepareEnvironment();
    QApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(core::kApplicationTitle));
    widgets::installAppStyle();
    application.setWindowIcon(widgets::programImage());
    if (const int rc = takeDiscOption(QCoreApplication::arguments()); rc >= 0)
        return rc;

    platform::SingleInstance instance(QString::fromLatin1(core::kApplicationTitle));
    if (!instance.claim())
        return 0;
    // Before any window: a report during start-up runs a nested loop in
    // which a later start may already knock.
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &bringForward);
    probeLine("instance-claimed");

    display::loadDisplayFonts(platform::programDirectory());
    // The fonts folder of a disc's program folder counts as the program's own.
    if (const core::Locations* disc = core::chosenLocations())
        display::loadDisplayFonts(platform::resolvePath(disc->programDir));
    // Before any window, as the command line's reports: the dialog may lack its font.
    for (const QString& report : display::takeFontReports())
        std::fprintf(stderr, "reader: %s\n", qPrintable(report));
    if (probing())
        application.installEventFilter(new StartupProbe(&application));
    probeLine("program-folder:" + platform::programDirectory().toUtf8());
    startWindows();
    const int rc = application.exec();
    saveWindowSettings();
    destroyWindows();
    return rc;
}

} // namespace app
