/*
 * Shows one keyword list at a time, with the grid and the memo both reading the current record of
 * Table1. openList points Table1 at a list and opens it, and the table's signals then fill in the
 * count, the text and the record number. The three print actions share one path: printRecords
 * prepares the preview, and writeRecords walks that same Table1, so it has to bookmark the current
 * record and go back to it. Printing does nothing until setPrintComposition has supplied a
 * preview.
 */
#include "reference/personalities_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "reference/contextual_shaping.h"
#include "reference/list_parts.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "widgets/copy_text.h"
#include "widgets/explanation_pane.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/page_printer.h"
#include "widgets/status_bar.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace reference {

namespace {
constexpr int kFrame = 6;
constexpr int kSplit = 269;
const QString kListFont = QStringLiteral("sarv_nur_mnu1 thin-boldple");

void attachMenu(QMenu* menu, QWidget* to)
{
    to->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection ends with the menu. The
    // signal gives the point in the widget's own coordinates, while popup wants screen
    // coordinates.
    QObject::connect(to, &QWidget::customContextMenuRequested, menu,
                     [menu, to](const QPoint& at) { menu->popup(to->mapToGlobal(at)); });
}

QFont memoFont()
{
    QFont f = display::displayFont(kListFont, widgets::theme::menuPointSize);
    // In QFont a pixel size replaces the point size given above, so the memo text is 11 pixels
    // high whatever the screen's resolution.
    f.setPixelSize(11);
    return f;
}
} // namespace

TASANID_SHAKHSIATHA::TASANID_SHAKHSIATHA(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("ASANID"))
    , Table1(core::layouts::namedList())
{
    setObjectName(QStringLiteral("ASANID_SHAKHSIATHA"));
    widgets::setDisplayTitle(this, "فهرست‌ها", shell::kDisplayCaption);
    applyPanelLook();
    settings().setSizeLimits(QSize(450, 150), QSize(640, 480));
    QVBoxLayout* layout = widgets::flatColumn(this);
    auto* area = new EdgeFrame(kFrame, this);
    layout->addWidget(area, 1);
    // The order of the builders matters: buildMenus attaches its menus to the grid and the memo,
    // which buildPanes makes.
    buildPanes(area);
    buildStatusBar();
    layout->addWidget(FriendlyStatusBar1);
    buildMenus();
    resize(600, 370);
    centreOnScreen(this);
    // The frame takes 6 pixels on each side, so 600 - 12 - 269 leaves 319 for the grid. The text
    // pane was added first and takes the first size.
    LMD2PaneSplitCtrl1->setSizes({kSplit, 600 - 2 * kFrame - kSplit});

    // Connected last, when the widgets these handlers write to exist. Closing shares the scroll
    // handler, which blanks the record number when the table is not open.
    connect(&Table1, &core::TableHandle::afterOpen, this, &TASANID_SHAKHSIATHA::Table1AfterOpen);
    connect(&Table1, &core::TableHandle::afterScroll, this, &TASANID_SHAKHSIATHA::Table1AfterScroll);
    connect(&Table1, &core::TableHandle::afterClose, this, &TASANID_SHAKHSIATHA::Table1AfterScroll);
}

TASANID_SHAKHSIATHA::~TASANID_SHAKHSIATHA()
{
    // Closing the table would otherwise signal afterClose and run the handler on a window that is
    // being destroyed.
    const QSignalBlocker quiet(&Table1);
    Table1.close();
}

// The text on the left, the keywords on the right.
void TASANID_SHAKHSIATHA::buildPanes(QWidget* area)
{
    QVBoxLayout* inner = widgets::flatColumn(area);
    LMD2PaneSplitCtrl1 = widgets::makeSplitter(Qt::Horizontal, area, "LMD2PaneSplitCtrl1");
    LMD2PaneSplitCtrl1->setHandleWidth(4);
    inner->addWidget(LMD2PaneSplitCtrl1);
    MemoPane = new QWidget(LMD2PaneSplitCtrl1);
    MemoPane->setObjectName(QStringLiteral("MemoPane"));
    DBMemo1 = makeListMemo(MemoPane, memoFont());
    // The memo is not in a layout of its own pane, so eventFilter anchors it again at each resize
    // of MemoPane.
    MemoPane->installEventFilter(this);

    DBGrid1 = new RecordGrid(Table1, "KALAMEH", LMD2PaneSplitCtrl1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->setNarrowestDrawn(lists::kNarrowestDrawnColumn);
    CellLook look;
    look.font = display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize);
    look.text = widgets::theme::captionGreen();
    look.background = widgets::theme::panelColour();
    DBGrid1->setCellLook(look);
    QPalette gp = DBGrid1->palette();
    widgets::theme::paintPanel(gp);
    DBGrid1->setPalette(gp);
    // A starting width only; FormResize replaces it as soon as the window or the pane gets its
    // size.
    DBGrid1->setColumnWidth(0, 140);
    // Dragging the splitter or resizing the window changes the viewport, and eventFilter answers
    // by fitting the column again.
    DBGrid1->viewport()->installEventFilter(this);
    // QSplitter keeps handle 0 hidden; handle 1 is the bar between the text and the grid.
    if (QSplitterHandle* bar = LMD2PaneSplitCtrl1->handle(1)) {
        widgets::setPaletteColour(bar, QPalette::Window, widgets::theme::captionGreen());
        bar->setAutoFillBackground(true);
    }
    connect(LMD2PaneSplitCtrl1, &QSplitter::splitterMoved, this, &TASANID_SHAKHSIATHA::LMD2PaneSplitCtrl1SplitChange);
}

// Right to left as read: close, count, its label, record, its label, title.
void TASANID_SHAKHSIATHA::buildStatusBar()
{
    FriendlyStatusBar1 = new widgets::StatusBar(this);
    FriendlyStatusBar1->setObjectName(QStringLiteral("FriendlyStatusBar1"));
    // The order must agree with kCountPanel, kRecordPanel and kTitlePanel, which are indexes into
    // this list. Panel 0 has no text because FormResize lays the close button over it.
    FriendlyStatusBar1->setPanels({{50, true, {}},
                                   {70, false, {}},
                                   {70, true, display::caption("تعداد")},
                                   {70, false, {}},
                                   {70, true, display::caption("ردیف")},
                                   {-1, false, {}}});
    LMDOfficeButton1 = widgets::makeCaptionButton(FriendlyStatusBar1, "LMDOfficeButton1", "بستن");
    connect(LMDOfficeButton1, &QToolButton::clicked, this, &TASANID_SHAKHSIATHA::LMDOfficeButton1Click);
}

void TASANID_SHAKHSIATHA::buildMenus()
{
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {});
    MenuItem1 = widgets::addMenuItem(itaPopupMenu1, "MenuItem1", display::caption("چاپ کلیدواژه‌ها"));
    // Each menu belongs to one place: the grid prints keywords, the memo prints texts, and the
    // window around them prints both.
    attachMenu(itaPopupMenu1, DBGrid1);
    itaPopupMenu2 = widgets::makeMenu(this, "itaPopupMenu2", {});
    print1 = widgets::addMenuItem(itaPopupMenu2, "print1", display::caption("چاپ همه"));
    attachMenu(itaPopupMenu2, this);
    itaPopupMenu3 = widgets::makeMenu(this, "itaPopupMenu3", {});
    MenuItem2 = widgets::addMenuItem(itaPopupMenu3, "MenuItem2", display::caption("چاپ متن‌ها"));
    attachMenu(itaPopupMenu3, DBMemo1);
    widgets::offerCopy(DBMemo1, {}, itaPopupMenu3);
    widgets::offerCopy(DBGrid1, {}, itaPopupMenu1);
    connect(print1, &QAction::triggered, this, &TASANID_SHAKHSIATHA::print1Click);
    connect(MenuItem1, &QAction::triggered, this, &TASANID_SHAKHSIATHA::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TASANID_SHAKHSIATHA::MenuItem2Click);
    // Starts with the three print actions disabled. It has to come after they are made, since it
    // sets each one.
    setPrintComposition(nullptr);
    const widgets::MenuLook look = widgets::MenuLook::styleB({50, 20});
    for (QMenu* m : {itaPopupMenu1, itaPopupMenu2, itaPopupMenu3})
        widgets::applyMenuStyle(m, look);
}

bool TASANID_SHAKHSIATHA::openList(const lists::NamedList& list)
{
    try {
        // The list in use is closed before the directory and name change. If the new table then
        // fails to open, the former list is not brought back.
        Table1.close();
        Table1.setDirectory(core::state().DataRoot + QString::fromLatin1(list.directory));
        Table1.setTableName(QString::fromLatin1(list.table));
        Table1.open();
    } catch (const std::exception&) {
        shell::reportError(lists::openFailedMessage(list));
        return false;
    }
    // Reached only after a successful open. The count, text and record number come from the
    // table's signals, so the title is the one panel set here.
    FriendlyStatusBar1->setPanelText(lists::kTitlePanel, lists::listTitle(list));
    show();
    raise();
    activateWindow();
    return true;
}

void TASANID_SHAKHSIATHA::Table1AfterOpen()
{
    FriendlyStatusBar1->setPanelText(lists::kCountPanel, QByteArray::number(Table1.recordCount()));
    FormResize();
}

void TASANID_SHAKHSIATHA::Table1AfterScroll()
{
    showMemoField(DBMemo1, Table1, "MATN");
    // A closed table counts as record 0, and 0 or less is shown as a blank panel instead of a
    // number.
    const int number = Table1.isOpen() ? Table1.recordNumber() : 0;
    FriendlyStatusBar1->setPanelText(lists::kRecordPanel, number > 0 ? QByteArray::number(number) : QByteArray());
}

bool TASANID_SHAKHSIATHA::writeRecords(lists::ListPrint print, const std::function<void(const QByteArray&)>& writeLine)
{
    // With no table open there is nothing to write, and that counts as success, so printRecords
    // reports no error.
    if (!Table1.isOpen())
        return true;
    // The walk moves the table's current record, which the window also shows, so the place is kept
    // for the return below.
    const core::Bookmark start = Table1.bookmark();
    bool written = true;
    try {
        // An empty table has no first record and skips the loop. Otherwise the first record is
        // written before next is asked for, so a table of one record still prints.
        if (Table1.first()) {
            do {
                for (const QByteArray& piece :
                     lists::printPieces(print, Table1.asText("KALAMEH"), Table1.memoLines("MATN")))
                    writeLine(contextualShaping(piece));
            } while (Table1.next());
        }
    } catch (const std::exception& e) {
        // Pieces already handed to writeLine stay written; the caller learns of the break only
        // through the result.
        platform::ignoreFailure("TASANID_SHAKHSIATHA::writeRecords", e);
        written = false;
    }
    // The return has its own try block so that it also runs after a walk that failed, and so that
    // failing to return does not turn a complete print into a failed one.
    try {
        if (start)
            Table1.gotoBookmark(start);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TASANID_SHAKHSIATHA::writeRecords return", e);
    }
    return written;
}

void TASANID_SHAKHSIATHA::setPrintComposition(widgets::PrintComposition* preview)
{
    m_preview = preview;
    // The actions follow the pointer, so passing nullptr later disables them again.
    for (QAction* print : {print1, MenuItem1, MenuItem2})
        print->setEnabled(preview != nullptr);
}

void TASANID_SHAKHSIATHA::print1Click()
{
    printRecords(lists::ListPrint::KeywordsAndTexts);
}

void TASANID_SHAKHSIATHA::MenuItem1Click()
{
    printRecords(lists::ListPrint::Keywords);
}

void TASANID_SHAKHSIATHA::MenuItem2Click()
{
    printRecords(lists::ListPrint::Texts);
}

// The page printer's font and alignment stay as the preview has them.
void TASANID_SHAKHSIATHA::printRecords(lists::ListPrint print)
{
    if (!m_preview)
        return;
    // Comes before the document begins: it unchecks the preview's own sources and brings its
    // window up, so the pages that follow are this list's.
    m_preview->startComposition();
    widgets::TPagePrinter& printer = m_preview->pagePrinter();
    printer.BeginUpdate();
    printer.BeginDoc();
    // The lines arrive already shaped by writeRecords; only the conversion for the page font is
    // left, and it uses the font the preview has at that moment.
    const bool written = writeRecords(print, [&printer](const QByteArray& line) {
        printer.NewLine();
        printer.WriteLine(display::toScreen(line, printer.pageFont()));
    });
    // writeRecords returns false for a failed walk instead of throwing, so the document and the
    // update are still closed in order. The pages written so far remain, and the error is shown
    // after that.
    printer.EndDoc();
    printer.EndUpdate();
    m_preview->compositionDone();
    if (!written)
        shell::reportError(lists::printFailedMessage());
}

void TASANID_SHAKHSIATHA::LMDOfficeButton1Click()
{
    close();
}

// The keyword column fills its pane.
void TASANID_SHAKHSIATHA::FormResize()
{
    DBGrid1->setColumnWidth(0, lists::keywordColumnWidth(DBGrid1->width()));
    // The button is not in the status bar's layout, so it is placed by hand inside panel 0, 2
    // pixels in at the sides and 1 at top and bottom.
    const QRect panel = FriendlyStatusBar1->panelRect(0);
    LMDOfficeButton1->setGeometry(panel.adjusted(2, 1, -2, -1));
}

void TASANID_SHAKHSIATHA::LMD2PaneSplitCtrl1SplitChange()
{
    FormResize();
}

bool TASANID_SHAKHSIATHA::previewKey(QKeyEvent& key, QWidget*)
{
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

bool TASANID_SHAKHSIATHA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The filter only reacts and then passes the event on, so the pane and the viewport still
        // handle their own resize.
        if (watched == MemoPane)
            widgets::anchorRight(DBMemo1);
        else if (watched == DBGrid1->viewport())
            FormResize();
    }
    return QWidget::eventFilter(watched, event);
}

void TASANID_SHAKHSIATHA::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TASANID_SHAKHSIATHA::closeEvent(QCloseEvent* event)
{
    // The table is held open only while the window is up. openList opens it again for the next
    // showing.
    Table1.close();
    QWidget::closeEvent(event);
}

} // namespace reference
