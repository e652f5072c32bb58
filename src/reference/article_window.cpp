/*
 * Shows a table of article pages in a read-only memo, one record at a time, and sends pages to a
 * print preview. openArticle closes the old table, opens the chosen one and applies its font set.
 * Page buttons and page keys just move Table1; its afterScroll signal makes showPage refill
 * m_lines and the memo, and printing reads m_lines in turn. m_english decides whether those bytes
 * are Latin-1 or display-font text, so it has to be set before a page is shown. The print commands
 * do nothing until setPrintPreview has supplied a preview.
 */
#include "reference/article_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "reference/print_preview_window.h"
#include "shell/articles.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/window_base.h"
#include "widgets/colour_memo.h"
#include "widgets/copy_text.h"
#include "widgets/display_widget.h"
#include "widgets/explanation_pane.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/panels.h"
#include "widgets/reader_pane.h"
#include "widgets/theme.h"
#include "widgets/tool_buttons.h"
#include "widgets/window_parts.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace reference {

namespace {
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 26;
constexpr int kMemoWidth = 703;

// A context menu shown where the widget was right-clicked.
void attachMenu(QMenu* menu, QWidget* to)
{
    // The menu is the connection's context object, so deleting it ends the connection. The widget
    // is the sender and is therefore alive whenever the lambda runs.
    to->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(to, &QWidget::customContextMenuRequested, menu,
                     [menu, to](const QPoint& at) { menu->popup(to->mapToGlobal(at)); });
}

QFont fontOf(const QString& family, int pointSize, bool display)
{
    if (display)
        return display::displayFont(family, pointSize);
    QFont f(family);
    f.setPointSize(pointSize);
    return f;
}
} // namespace

TABOUT2::TABOUT2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("ABOUT"))
    , Table1(core::layouts::articles())
{
    setObjectName(QStringLiteral("ABOUT2"));
    widgets::setDisplayTitle(this, "مقدمه‌ها و مقاله‌ها", shell::kDisplayCaption);
    applyPanelLook();
    QVBoxLayout* layout = widgets::flatColumn(this);
    // The order matters: buildMenus attaches menus to the tool bar's and the page's widgets,
    // buildSettings registers them, and applyFontSet writes to the title label and the memo.
    buildToolBar();
    layout->addWidget(ToolBar1);
    buildPage();
    layout->addWidget(BACKPANEL, 1);
    buildMenus();
    buildSettings();
    resize(600, 370);
    applyFontSet(false, {});
    // The page keys work from the first show.
    DBMemo1->setFocus();

    // Connected last, when the widgets that the two handlers use exist. After a close, showPage
    // finds no open table and empties the memo.
    connect(&Table1, &core::TableHandle::afterScroll, this, &TABOUT2::Table1AfterScroll);
    connect(&Table1, &core::TableHandle::afterClose, this, &TABOUT2::showPage);
}

TABOUT2::~TABOUT2()
{
    // With signals blocked, closing the table cannot run showPage through afterClose while the
    // window is being destroyed.
    const QSignalBlocker quiet(&Table1);
    Table1.close();
}

void TABOUT2::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kButtonHeight + 2);
    const widgets::ToolButtonSpec specs[] = {
        {&exit1, "exit1", false, 16, "بستن"},
        {&BADI, "BADI", false, 3, "صفحه بعدی"},
        {&GHABLI, "GHABLI", false, 2, "صفحه قبلی"},
    };
    // Fills exit1, BADI and GHABLI through the pointers in specs, so the connections have to come
    // after it.
    widgets::makeToolButtons(ToolBar1, specs, QSize(kButtonWidth, kButtonHeight));
    connect(exit1, &QToolButton::clicked, this, &TABOUT2::exit1Click);
    connect(BADI, &QToolButton::clicked, this, &TABOUT2::BADIClick);
    connect(GHABLI, &QToolButton::clicked, this, &TABOUT2::GHABLIClick);

    LMDPanelFill9 = new widgets::GradientPanel(widgets::theme::bandStart(), widgets::theme::bandEnd(), 30, ToolBar1);
    LMDPanelFill9->setObjectName(QStringLiteral("LMDPanelFill9"));
    Label1 = new QLabel(LMDPanelFill9);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setLayoutDirection(Qt::LeftToRight);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    widgets::setPaletteColour(Label1, QPalette::WindowText, Qt::yellow);
    // The label is placed by hand whenever the panel changes size, leaving 2 pixels free at the
    // right and 1 at the bottom, the two sides its text is aligned to.
    connect(LMDPanelFill9, &widgets::GradientPanel::resized, this,
            [this] { Label1->setGeometry(0, 0, LMDPanelFill9->width() - 2, LMDPanelFill9->height() - 1); });
}

// The framed page: the reading pane's strips and arrows around the memo.
void TABOUT2::buildPage()
{
    using Edge = widgets::ReaderPane::Edge;
    BACKPANEL = new widgets::ReaderPane(this);
    BACKPANEL->setObjectName(QStringLiteral("BACKPANEL"));
    BACKPANEL->useOwnArrows("LMDPanelFill1", "LMDPanelFill2", "LMDPanelFill4", "LMDPanelFill7");
    LMDPanelFill1 = BACKPANEL->strip(Edge::Top);
    LMDPanelFill2 = BACKPANEL->strip(Edge::Left);
    LMDPanelFill4 = BACKPANEL->strip(Edge::Right);
    LMDPanelFill7 = BACKPANEL->strip(Edge::Bottom);
    // The pane's own body gives way to the memo, which is created below in the upper pane.
    BACKPANEL->body()->hide();
    LMDShapeButton2 = BACKPANEL->scrollUpButton();
    LMDShapeButton1 = BACKPANEL->scrollDownButton();
    connect(LMDShapeButton1, &QToolButton::clicked, this, &TABOUT2::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QToolButton::clicked, this, &TABOUT2::LMDShapeButton2Click);

    QWidget* pane = BACKPANEL->upperPane();
    DBMemo1 = new QPlainTextEdit(pane);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    DBMemo1->setFrameShape(QFrame::NoFrame);
    // No scroll bars: the memo is wider than its pane; keys, the wheel and the arrows scroll it.
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBMemo1->setLayoutDirection(Qt::LeftToRight);
    DBMemo1->viewport()->setCursor(Qt::ArrowCursor);
    QPalette mp = DBMemo1->palette();
    widgets::theme::paintPanel(mp);
    DBMemo1->setPalette(mp);
    // eventFilter sees the pane's resizes and places the memo again, since the memo has a fixed
    // width and is positioned by placeMemo.
    pane->installEventFilter(this);
}

void TABOUT2::buildMenus()
{
    itaPopupMenu2 = widgets::makeMenu(this, "itaPopupMenu2", {});
    print1 = widgets::addMenuItem(itaPopupMenu2, "print1", display::caption("چاپ این صفحه"));
    attachMenu(itaPopupMenu2, DBMemo1);
    // A callback, not a finished text, so the page number and title are those of the moment it is
    // called. trimmed() takes off the four blanks that titleText added.
    widgets::offerCopy(DBMemo1, [this] {
        const QString title = widgets::unicodeFromScreen(Label1->text()).trimmed();
        return widgets::unitReference(0, recordNumber(), title);
    }, itaPopupMenu2);
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {});
    CHAP1 = widgets::addMenuItem(itaPopupMenu1, "CHAP1", display::caption("چاپ تا پایان"));
    // The page buttons' menus open also while their button is disabled (on
    // the last and the first page): the window sees their events first.
    BADI->installEventFilter(this);
    GHABLI->installEventFilter(this);
    itaPopupMenu3 = widgets::makeMenu(this, "itaPopupMenu3", {});
    MenuItem1 = widgets::addMenuItem(itaPopupMenu3, "MenuItem1", display::caption("چاپ از آغاز"));
    connect(print1, &QAction::triggered, this, &TABOUT2::print1Click);
    connect(CHAP1, &QAction::triggered, this, &TABOUT2::CHAP1Click);
    connect(MenuItem1, &QAction::triggered, this, &TABOUT2::MenuItem1Click);
    // Starts the print actions disabled. It has to follow their creation because setPrintPreview
    // touches each of the three.
    setPrintPreview(nullptr);

    itaPopupMenu4 = widgets::makeMenu(this, "itaPopupMenu4", {});
    shell::fillArticleMenu(itaPopupMenu4, true, [this](QAction* item, const shell::Article& a) {
        // The caption is captured by value, so the handler does not hold on to the reference `a`
        // after the fill callback has returned.
        connect(item, &QAction::triggered, this, [this, caption = a.caption] { openArticle(caption); });
    });
    // The label covers nearly the whole panel, so both get the menu and a right-click opens it on
    // either.
    attachMenu(itaPopupMenu4, LMDPanelFill9);
    attachMenu(itaPopupMenu4, Label1);

    const QColor green = widgets::theme::captionGreen();
    const widgets::MenuLook small = widgets::MenuLook::styleA(green, green, {100, 20});
    for (QMenu* m : {itaPopupMenu1, itaPopupMenu2, itaPopupMenu3})
        widgets::applyMenuStyle(m, small);
    widgets::MenuLook articles = widgets::MenuLook::styleA(green, green, {article::kMenuWidth, 20}, 4);
    articles.widthByParent = article::menuWidths();
    widgets::applyMenuStyle(itaPopupMenu4, articles);
}

void TABOUT2::buildSettings()
{
    settings().setSizeLimits(QSize(300, 150), QSize(640, 480));
    const auto visible = [this](const char* path, QWidget* w) {
        settings().addVisibility(QString::fromLatin1(path), w, this);
    };
    visible("ToolBar1.Visible", ToolBar1);
    visible("LMDPanelFill1.Visible", LMDPanelFill1);
    visible("LMDPanelFill2.Visible", LMDPanelFill2);
    visible("LMDPanelFill4.Visible", LMDPanelFill4);
    visible("LMDPanelFill7.Visible", LMDPanelFill7);
    visible("LMDPanelFill9.Visible", LMDPanelFill9);
}

void TABOUT2::openArticle(const QByteArray& caption)
{
    const shell::Article* entry = shell::articleByCaption(caption);
    if (!entry)
        return;
    // Comes after the lookup, so an unknown caption leaves the current article open. The directory
    // and table name are then changed on a closed table.
    Table1.close();
    try {
        Table1.setDirectory(core::state().DataRoot + QString::fromLatin1(entry->directory) + QLatin1Char('\\'));
        Table1.setTableName(QString::fromLatin1(entry->table));
        Table1.open();
    } catch (const std::exception&) {
        shell::reportError(article::openFailedMessage(QString::fromLatin1(entry->table)));
    }
    // Runs after a failed open too: the title then names the chosen article above an empty memo.
    // After a successful open it shows the page again, because a page drawn by a signal during
    // open() would still have used the previous entry's font set.
    applyFontSet(entry->english, caption);
}

void TABOUT2::applyFontSet(bool english, const QByteArray& caption)
{
    // Set first, because showPage and placeMemo below both read it.
    m_english = english;
    const article::FontSet set = article::fontSet(english);
    Label1->setFont(fontOf(set.titleFont, article::kTitlePointSize, !english));
    const QByteArray title = article::titleText(caption);
    // toScreen converts for a particular font, so the label must already have its new font here.
    // The same holds for the memo, whose font is set before showPage.
    Label1->setText(english ? QString::fromLatin1(title) : display::toScreen(title, Label1->font()));
    DBMemo1->setFont(fontOf(set.textFont, set.textPointSize, !english));
    QTextOption option = DBMemo1->document()->defaultTextOption();
    option.setAlignment(set.leftAligned ? Qt::AlignLeft : Qt::AlignRight);
    option.setTextDirection(Qt::LeftToRight);
    DBMemo1->document()->setDefaultTextOption(option);
    showPage();
    placeMemo();
}

// The memo follows the record; the buttons follow every move.
void TABOUT2::Table1AfterScroll()
{
    showPage();
    const article::PageButtons buttons = article::pageButtons(recordNumber(), recordCount());
    GHABLI->setEnabled(buttons.previous);
    BADI->setEnabled(buttons.next);
}

void TABOUT2::showPage()
{
    // Cleared before reading, so a closed table, an empty one or a failed read gives a blank page
    // and not the lines of the previous record.
    m_lines.clear();
    try {
        if (Table1.isOpen() && Table1.recordCount() > 0)
            m_lines = Table1.memoLines("Text");
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TABOUT2 page", e);
    }
    const QByteArray text = m_lines.join('\n');
    DBMemo1->setPlainText(m_english ? QString::fromLatin1(text) : display::toScreen(text, DBMemo1->font()));
}

QFont TABOUT2::memoFont() const
{
    return DBMemo1->font();
}

int TABOUT2::recordNumber()
{
    // A closed table counts as record 0 of 0, which pageButtons and printedPages treat as having
    // no page.
    return Table1.isOpen() ? Table1.recordNumber() : 0;
}

int TABOUT2::recordCount()
{
    return Table1.isOpen() ? Table1.recordCount() : 0;
}

void TABOUT2::exit1Click()
{
    close();
}

void TABOUT2::BADIClick()
{
    if (Table1.isOpen())
        Table1.next();
}

void TABOUT2::GHABLIClick()
{
    if (Table1.isOpen())
        Table1.prior();
}

void TABOUT2::LMDShapeButton1Click()
{
    // The scroll bar is hidden but still keeps the position and stops at its ends. In a
    // QPlainTextEdit one single step is one line.
    DBMemo1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void TABOUT2::LMDShapeButton2Click()
{
    DBMemo1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TABOUT2::writePages(article::PrintRun run, const std::function<void(const QByteArray&)>& writeLine)
{
    if (!Table1.isOpen() || recordCount() == 0)
        return;
    // Remembers the user's page, since the loop below moves the real table and the memo along with
    // it.
    const core::Bookmark start = Table1.bookmark();
    // Taken before first() moves the table, because a FromStart run ends at the page the user is
    // on. From page 3 of 5, ToEnd stops at 5 and FromStart at 3.
    const int last = article::printedPages(run, recordNumber(), recordCount()).last;
    try {
        if (run == article::PrintRun::FromStart)
            Table1.first();
        for (;;) {
            // The user sees the pages pass.
            DBMemo1->viewport()->repaint();
            // m_lines holds the current record because each move signals afterScroll, which runs
            // showPage. With Table1's signals blocked, the same page would be written again and
            // again.
            for (const QByteArray& line : m_lines)
                writeLine(line);
            // The page limit is tested first, so the table is not moved past the last page of the
            // run. A next() that returns false ends the run as well.
            if (recordNumber() >= last || !Table1.next())
                break;
        }
    } catch (const std::exception& e) {
        platform::ignoreFailure("TABOUT2::writePages", e);
    }
    // A try block of its own, so the return to the starting page is attempted even when the run
    // broke off, and a TableError on the way back does not reach the caller.
    try {
        Table1.gotoBookmark(start);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TABOUT2::writePages return", e);
    }
}

void TABOUT2::setPrintPreview(Tprintprev* preview)
{
    // The preview is not owned here. It must outlive its use by this window or be replaced with
    // nullptr, which also disables the print actions.
    m_preview = preview;
    for (QAction* print : {print1, CHAP1, MenuItem1})
        print->setEnabled(preview != nullptr);
}

SourceContent TABOUT2::printContent() const
{
    SourceReader memo;
    memo.visible = true;
    memo.empty = DBMemo1->document()->isEmpty();
    // Tells the receiver which form the lines below have: UTF-8 for the English set, display-font
    // bytes otherwise.
    memo.unicode = m_english;
    // Latin pages are handed over as the text they are, display-font pages as bytes.
    for (const QByteArray& line : m_lines)
        memo.lines << (m_english ? QString::fromLatin1(line).toUtf8() : line);
    return {{memo}};
}

// The page printer takes the memo's font; a refusal is reported and the print goes on.
void TABOUT2::handOverFont(const std::function<void(const QFont&)>& setFont)
{
    try {
        setFont(memoFont());
    } catch (const std::exception&) {
        shell::reportError(article::printerFailedMessage());
    }
}

void TABOUT2::print1Click()
{
    if (!m_preview)
        return;
    // Source and font are handed over first, so they are in place when SherlockButton2Click runs.
    m_preview->checkSource(PrintSource::Article);
    handOverFont([this](const QFont& f) { m_preview->setPageFont(f); });
    m_preview->show();
    m_preview->raise();
    m_preview->SherlockButton2Click();
}

void TABOUT2::CHAP1Click()
{
    printRun(article::PrintRun::ToEnd);
}

void TABOUT2::MenuItem1Click()
{
    printRun(article::PrintRun::FromStart);
}

void TABOUT2::printRun(article::PrintRun run)
{
    if (!m_preview)
        return;
    m_preview->startComposition();
    widgets::TPagePrinter& printer = m_preview->pagePrinter();
    // The font goes in before any line is written, because the lambda below converts display-font
    // bytes for printer.pageFont().
    handOverFont([&printer](const QFont& f) { printer.setPageFont(f); });
    printer.BeginDoc();
    writePages(run, [&printer, english = m_english](const QByteArray& line) {
        printer.NewLine();
        printer.WriteLine(english ? QString::fromLatin1(line) : display::toScreen(line, printer.pageFont()));
    });
    // writePages catches standard exceptions from the run, so the document is ended and
    // compositionDone is called even when the pages broke off early.
    printer.EndDoc();
    m_preview->compositionDone();
}

bool TABOUT2::DBMemo1KeyDown(const QKeyEvent& key)
{
    QToolButton* button = key.key() == Qt::Key_PageDown ? BADI : key.key() == Qt::Key_PageUp ? GHABLI : nullptr;
    // On the first or last page the matching button is disabled, and the key is then reported as
    // not handled.
    if (!button || !button->isEnabled())
        return false;
    if (button == BADI)
        BADIClick();
    else
        GHABLIClick();
    // The new page is read from its top, wherever the cursor stood on the page before.
    QTextCursor start = DBMemo1->textCursor();
    start.movePosition(QTextCursor::Start);
    DBMemo1->setTextCursor(start);
    return true;
}

bool TABOUT2::previewKey(QKeyEvent& key, QWidget* receiver)
{
    // Escape closes the window whichever widget has the key; the page keys count only when the
    // receiver is the memo or lies inside it.
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (widgets::inside(receiver, DBMemo1))
        return DBMemo1KeyDown(key);
    return false;
}

// The memo keeps its width against the edge of its set's side.
void TABOUT2::placeMemo()
{
    const QWidget* pane = DBMemo1->parentWidget();
    // The memo may be wider than the pane: in a pane of 500 pixels it overhangs by 203. The
    // English set loses that part on the right, the display set on the left, so the side where
    // lines begin stays in view.
    if (article::fontSet(m_english).leftAligned)
        DBMemo1->setGeometry(0, 0, kMemoWidth, pane->height());
    else
        widgets::anchorRight(DBMemo1, kMemoWidth);
}

void TABOUT2::FormResize()
{
    int x = 0;
    for (QToolButton* b : {exit1, BADI, GHABLI}) {
        // A button 26 pixels high in the 28-pixel bar leaves 1 pixel above and below.
        b->move(x, 1);
        x += b->width();
    }
    // Three buttons 41 pixels wide put the panel at x = 123, leaving it 477 pixels of a 600-pixel
    // bar. The max keeps the width from going negative in a very narrow bar.
    LMDPanelFill9->setGeometry(x, 0, std::max(ToolBar1->width() - x, 0), ToolBar1->height());
}

void TABOUT2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TABOUT2::eventFilter(QObject* watched, QEvent* event)
{
    // buildPage creates the memo before it installs the first of these filters, so its parent can
    // be asked for here. The resize itself is passed on, while the context menu event below is
    // consumed.
    if (event->type() == QEvent::Resize && watched == DBMemo1->parentWidget())
        placeMemo();
    if (event->type() == QEvent::ContextMenu && (watched == BADI || watched == GHABLI)) {
        (watched == BADI ? itaPopupMenu1 : itaPopupMenu3)->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TABOUT2::closeEvent(QCloseEvent* event)
{
    // The close button, Escape and the window frame all end here. The table is released although
    // the window object may live on; openArticle can open one again later.
    Table1.close();
    QWidget::closeEvent(event);
}

// A press on the window's own background moves the window as its caption would.
void TABOUT2::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window system does the moving where it can. When it refuses, the press starts a drag
    // that mouseMoveEvent carries out.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // The pointer's offset from the frame's corner: a press at (150, 120) on a frame at (100, 100)
    // stores (50, 20), and moving the pointer to (170, 130) puts the frame at (120, 110). The
    // frame's corner is used because move() counts the frame too.
    m_grab = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TABOUT2::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_grab);
}

void TABOUT2::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace reference
