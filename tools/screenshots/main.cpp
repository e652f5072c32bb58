// Takes the documentation screenshots of the reader: run from the sample
// disc's program folder under a real X server (Xvfb), with the disc's
// registry file in place. Writes PNG files into the folder given.
#include "app/startup.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "shell/calligraphy_window.h"
#include "shell/commands.h"
#include "shell/credits_effects.h"
#include "shell/credits_window.h"
#include "shell/main_window.h"
#include "shell/topic_help_window.h"
#include "app/windows.h"
#include "commentary/dictionary_grid.h"
#include "commentary/dictionary_rules.h"
#include "commentary/dictionary_window.h"
#include "commentary/topic_index_window.h"
#include "commentary/topic_rules.h"
#include "reference/book_entry.h"
#include "reference/article_window.h"
#include "reference/book_list_window.h"
#include "reference/documents_window.h"
#include "reference/list_parts.h"
#include "reference/personalities_window.h"
#include "reference/print_preview_window.h"
#include "shell/articles.h"
#include "text/main_text_window.h"
#include "text/selection_window.h"
#include "widgets/font_box.h"
#include "widgets/font_panel.h"
#include "widgets/persian_edit.h"
#include "widgets/button_images.h"
#include "widgets/tree_view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QEventLoop>
#include <QTimer>

namespace {
void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(const QString& file)
{
    settle();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return screen.save(file, "PNG");
}

// A window with a margin of what lies around it.
bool shootAround(const QWidget* window, const QString& file)
{
    settle();
    const QRect r = window->frameGeometry().adjusted(-20, -20, 20, 20);
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file, "PNG");
}
bool shootReadingViews(app::Windows& w, const QString& out)
{
    shell::TForm1* main = w.Form1;
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // A unit as it reads with no category shown: the marker letters take no room.
    text->moveTo(5);
    text->MATN->setFocus();
    ok = shoot(out + "/reader-plain.png");

    // The verses category shown.
    text->showCategory(text::Category::AYEH);
    ok = shoot(out + "/reader-verses.png") && ok;
    text->hideCategory();

    // A unit with the words category coloured.
    text->showCategory(text::Category::LOGHAT);
    ok = shoot(out + "/reader-words.png") && ok;

    // The three document windows after minimising and restoring them: stacked, full width.
    main->N29Click();
    main->N28Click();
    main->N31Click();
    ok = shoot(out + "/reader-tiled.png") && ok;

    // The verses shown with a verse's explanation in the lower pane, the main
    // text window filling the frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(text->parentWidget())) {
        main->N31Click();
        frame->setGeometry(QRect(QPoint(0, 0), main->mdiArea()->viewport()->size()));
    }
    text->N_AYEH->click();
    for (const QByteArray& line : text->MATN->lines()) {
        const qsizetype begin = line.indexOf('Q');
        const qsizetype end = begin < 0 ? -1 : line.indexOf('Y', begin);
        if (end > begin) {
            text->MATNHotSpotClick(line.mid(begin + 1, end - begin - 1));
            break;
        }
    }
    ok = shoot(out + "/reader-verse-explanation.png") && ok;
    text->N_SANAD->click();
    text->moveTo(6); // the sources follow the unit; this one has some
    ok = shoot(out + "/reader-sources.png") && ok;
    text->N_MOZOO->click();
    ok = shoot(out + "/reader-topics.png") && ok;
    text->N_MOZOO->click();
    main->N24Click();
    return ok;
}

bool shootFontPanelAndSelection(app::Windows& w, const QString& out)
{
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // The font panel over the text, its list open with the preview.
    text->FONT1->trigger();
    settle();
    text->ExFloatPanel1->fontBox()->showPopup();
    ok = shoot(out + "/font-panel.png") && ok;
    text->ExFloatPanel1->fontBox()->hidePopup();
    text->ExFloatPanel1->close();

    // The selection window with a list built from the sermons' titles.
    w.Form3->showTitles('K');
    for (int row : {2, 5, 9, 14})
        if (row < w.Form3->titleRowCount()) {
            w.Form3->setTitleRow(row);
            w.Form3->StringAlignGrid1DblClick();
        }
    ok = shoot(out + "/selection-window.png") && ok;
    w.Form3->close();
    return ok;
}

bool shootBookListAndWorks(app::Windows& w, const QString& out)
{
    shell::TForm1* main = w.Form1;
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // The book list with a selection of a Persian and an English translation.
    reference::TBOOKLIST* books = w.BOOKLIST;
    books->openList('T');
    int persian = -1, english = -1;
    for (int row = 0; row < books->table().recordCount() && (persian < 0 || english < 0); ++row) {
        books->setCurrentRow(row);
        if (!reference::booklist::isSelectable(books->currentCode()))
            continue;
        const bool latin = books->table().asText("G").trimmed() == "1";
        int& slot = latin ? english : persian;
        if (slot < 0)
            slot = row;
    }
    for (int row : {persian, english})
        if (row >= 0) {
            books->setCurrentRow(row);
            books->DBGrid1DblClick();
        }
    ok = shoot(out + "/book-list.png") && ok;

    // One work in each translation window, beside the main text.
    const QList<QByteArray> chosen = books->selectionList();
    if (chosen.size() == 2) {
        books->setSelectionList({chosen[0]});
        books->LMDOfficeButton1Click();
        books->setSelectionList({chosen[1]});
        books->LMDOfficeButton2Click();
    }
    books->close();
    main->N28Click();
    text->moveTo(12);
    ok = shoot(out + "/reader-two-works.png") && ok;
    return ok;
}

bool shootTopicIndex(app::Windows& w, const QString& out)
{
    bool ok = true;
    // The topic index: a main topic with all four heading levels, one of its
    // passages in both panes, and the main text moved to it.
    commentary::TMOZOOAT* topics = w.MOZOOAT;
    shell::commands().run(shell::Command::TopicIndex);
    topics->setGeometry(560, 90, 760, 660);
    settle();
    topics->setSearchText({});
    topics->SearchTopics();
    topics->PopupBox1->setText(topics->PopupBox1->entry(4));
    topics->ElTree1->expandAll();
    for (QTreeWidgetItem* i = topics->ElTree1->firstItem(); i; i = topics->ElTree1->nextItem(i)) {
        const int line = topics->treeLine(i);
        if (line >= 0 && commentary::topics::parseAddressLine(topics->treeAddressLines().value(line)).kind ==
                             commentary::topics::NodeKind::Passage) {
            topics->ElTree1->selectAndFocus(i);
            topics->ElTree1DblClick();
            break;
        }
    }
    topics->LMD2PaneSplitCtrl1->setSizes({390, 250});
    topics->LMDOfficeButton2Click();
    topics->raise();
    ok = shoot(out + "/topic-index.png") && ok;
    // Its help, as F1 in the search edit shows it.
    w.mozoohelp->showHelp();
    ok = shoot(out + "/topic-help.png") && ok;
    topics->close();
    return ok;
}

bool shootDictionary(app::Windows& w, const QString& out)
{
    bool ok = true;
    // The dictionary narrowed to the words beginning with two codes of a word
    // from the middle of the concordance, and the main text moved to the
    // third occurrence, the dictionary shown again over it.
    commentary::TMOJAMDATA* dictionary = w.MOJAMDATA;
    shell::commands().run(shell::Command::Dictionary);
    dictionary->setGeometry(640, 150, 820, 420);
    settle();
    if (dictionary->Table1.isOpen() && dictionary->Table1.moveToRecord(dictionary->Table1.recordCount() / 2)) {
        const QByteArray plain = dictionary->Table1.asText("KALAME_BE_ERAB");
        dictionary->Persia2->setCodes(commentary::ReverseText(plain.left(2)));
        dictionary->LMDExplorerButton1Click();
        dictionary->DBGrid1->setCurrentRow(2);
        emit dictionary->DBGrid1->currentRowChanged(2);
        dictionary->DBGrid1DblClick();
        settle();
        shell::commands().run(shell::Command::Dictionary);
        dictionary->setGeometry(640, 330, 820, 420);
        ok = shoot(out + "/dictionary.png") && ok;
    } else {
        ok = false;
    }
    dictionary->close();
    return ok;
}

bool shootReferenceWindows(app::Windows& w, const QString& out)
{
    bool ok = true;
    // The article reader on the second page of an article; the personalities
    // list and the documents with an entry chosen.
    shell::commands().run(shell::Command::Article, shell::articles()[4].caption);
    w.ABOUT2->move(980, 130);
    w.ABOUT2->BADIClick();
    ok = shootAround(w.ABOUT2, out + "/article-reader.png") && ok;
    w.ABOUT2->close();
    shell::commands().run(shell::Command::Personalities);
    w.ASANID_SHAKHSIATHA->move(980, 300);
    w.ASANID_SHAKHSIATHA->DBGrid1->setCurrentIndex(w.ASANID_SHAKHSIATHA->DBGrid1->records()->index(3, 0));
    ok = shootAround(w.ASANID_SHAKHSIATHA, out + "/personalities.png") && ok;
    w.ASANID_SHAKHSIATHA->close();
    shell::commands().run(shell::Command::Documents);
    w.Formasanid->move(940, 480);
    settle();
    w.Formasanid->DBGrid1->setCurrentIndex(w.Formasanid->DBGrid1->records()->index(2, 0));
    ok = shootAround(w.Formasanid, out + "/documents.png") && ok;
    w.Formasanid->close();
    return ok;
}

bool shootShellWindows(app::Windows& w, const QString& out)
{
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // The calligraphy window on a unit of the first set, and the credits a
    // few lines into the first text, its stars at full light.
    text->moveTo(385);
    w.KHATIFORM->move(760, 220);
    shell::commands().run(shell::Command::Calligraphy1);
    settle(600);
    ok = shoot(out + "/calligraphy.png") && ok;
    w.KHATIFORM->close();
    shell::commands().run(shell::Command::Credits1);
    for (int i = 0; i < 5; ++i)
        w.about3_4_form->scrollStep();
    w.about3_4_form->LightSpeed1->setBrightness(120);
    settle(600);
    ok = shoot(out + "/credits.png") && ok;
    w.about3_4_form->close();
    text->moveTo(12);
    return ok;
}

bool shootPrintPreview(app::Windows& w, const QString& out)
{
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // The print preview of a sermon's unit with its heading line, header and
    // footer, the whole page in view; its pages printed to a PDF file in the
    // temporary folder, whose first page take.sh renders.
    text->Ckhotbeh->setChecked(true);
    text->moveTo(5);
    shell::commands().run(shell::Command::PrintText);
    reference::Tprintprev* preview = w.printprev;
    preview->setGeometry(260, 40, 1000, 800);
    settle();
    preview->SpinEdit1->setValue(13); // the unit's lines fit across the page
    preview->SherlockButton2Click();
    preview->selectZoomEntry(8);
    ok = shootAround(preview, out + "/print-preview.png") && ok;
    preview->setPrinterChooser([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("print-page.pdf")));
        return true;
    });
    preview->SherlockButton3Click();
    preview->close();
    return ok;
}

bool shootMenus(app::Windows& w, const QString& out)
{
    shell::TForm1* main = w.Form1;
    text::TMATN_ASLY* text = w.MATN_ASLY;
    bool ok = true;
    // The main menu, style A, with a submenu open.
    main->menuBar()->setActiveAction(main->darbareh1->menuAction());
    settle();
    if (QMenu* open = main->darbareh1) {
        const QList<QAction*> items = open->actions();
        if (items.size() > 1 && items[1]->menu()) {
            open->setActiveAction(items[1]);
            settle();
            items[1]->menu()->popup(open->mapToGlobal(open->actionGeometry(items[1]).topLeft()) -
                                    QPoint(items[1]->menu()->sizeHint().width(), 0));
        }
    }
    ok = shoot(out + "/main-menu.png") && ok;
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();
    settle();

    // The text body's context menu, style B.
    const QPoint at = text->MATN->mapToGlobal(QPoint(text->MATN->width() - 200, 80));
    text->itaPopupMenu2->popup(at);
    ok = shoot(out + "/context-menu.png") && ok;
    text->itaPopupMenu2->close();
    return ok;
}

// The main window as it opens on a unit, alone: screenshots --main-only FILE
// (run once at 100 % and once at QT_SCALE_FACTOR=2).
bool shootMainWindow(app::Windows& w, const QString& file)
{
    w.MATN_ASLY->moveTo(5);
    w.MATN_ASLY->MATN->setFocus();
    return shoot(file);
}

} // namespace

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    QApplication app(argc, argv);
    app.setWindowIcon(widgets::programImage());
    const bool mainOnly = argc == 3 && qstrcmp(argv[1], "--main-only") == 0;
    if (argc != 2 && !mainOnly) {
        std::fprintf(stderr, "usage: screenshots OUTPUT-FOLDER | --main-only FILE\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    QDir().mkpath(mainOnly ? QFileInfo(out).path() : out);
    display::loadDisplayFonts(platform::programDirectory());
    app::createWindows();
    settle(800);
    app::Windows& w = app::windows();
    if (mainOnly) {
        const bool shot = shootMainWindow(w, out);
        app::destroyWindows();
        return shot ? 0 : 1;
    }
    w.Form1->N24Click();

    bool ok = true;
    ok = shootReadingViews(w, out) && ok;
    ok = shootFontPanelAndSelection(w, out) && ok;
    ok = shootBookListAndWorks(w, out) && ok;
    ok = shootTopicIndex(w, out) && ok;
    ok = shootDictionary(w, out) && ok;
    ok = shootReferenceWindows(w, out) && ok;
    ok = shootShellWindows(w, out) && ok;
    ok = shootPrintPreview(w, out) && ok;
    ok = shootMenus(w, out) && ok;

    app::destroyWindows();
    return ok ? 0 : 1;
}
