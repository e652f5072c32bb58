/*
 * Shows one table as a word list with find, filter and a jump to the main text. The table's
 * current record leads, and the grid and status bar are set from it after every move. The table's
 * place is chosen on construction, and the table is opened when the window is first shown. Find
 * lets events run while it walks, so a flag makes the other handlers return and limits the grid to
 * rows already read. The jump reads the current record's address and moves the main text through
 * the callbacks and body held in m_mainText.
 */
#include "commentary/dictionary_window.h"

#include "commentary/dictionary_grid.h"
#include "core/program_state.h"
#include "core/unit_map.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "platform/registry.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "widgets/colour_memo.h"
#include "widgets/copy_text.h"
#include "widgets/font_panel.h"
#include "widgets/menus.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"
#include "widgets/status_bar.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace commentary {

namespace {

constexpr int kStripHeight = 33;
constexpr int kAddressWidth = 130;
constexpr int kWordWidth = 90;
constexpr int kEditWidth = 130;
constexpr int kButtonWidth = 60;
constexpr int kMaxCachedRows = 512;
constexpr const char* kTableName = "VELMDATA.DB";
constexpr const char* kStayOnTop = "... STAY ON TOP ...";

QByteArray cannotOpenMessage()
{
    return shell::messages::tableOpenFailed("MOJAM");
}

QByteArray nothingFoundPhrase()
{
    return display::caption("یافت نشد");
}

QFont cellFont(int pixels)
{
    // The pixel size replaces the point size given above, so the text keeps to the grid's row
    // height, which is in pixels too.
    QFont f = display::displayFont(widgets::theme::textFont(), 12);
    f.setPixelSize(pixels);
    return f;
}

QToolButton* makeStripButton(QWidget* parent, const char* name, const char* caption)
{
    QToolButton* b = widgets::makeCaptionButton(parent, name, caption);
    b->setFixedSize(kButtonWidth, kStripHeight - 8);
    return b;
}

QString colourText(const QColor& c)
{
    return c.name();
}

} // namespace

TMOJAMDATA::TMOJAMDATA(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      shell::WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("MOJAM")),
      Table1(core::layouts::dictionary()),
      m_gridFontColour(widgets::theme::captionGreen())
{
    setObjectName(QStringLiteral("MOJAMDATA"));
    widgets::setDisplayTitle(this, "واژه نامه", shell::kDisplayCaption);
    applyPanelLook();
    setMinimumSize(545, 210);
    settings().setSizeLimits(QSize(545, 210));
    // The column must exist before the parts are built: buildBody() and buildStatusBar() add their
    // widgets through layout().
    auto* layout = widgets::flatColumn(this);
    buildSearchStrip();
    layout->addWidget(LMDPanelFill1);
    buildBody();
    buildStatusBar();
    // Comes after the build steps, because the settings entries capture the edits and colour
    // buttons by pointer.
    addSettings();
    resize(600, 350);
    // Only names the table's place; FormShow() opens it.
    FormCreate();
}

TMOJAMDATA::~TMOJAMDATA()
{
    // The wait cursor belongs to the whole application and would outlive the window.
    restoreCursor();
    Table1.close();
}

void TMOJAMDATA::buildSearchStrip()
{
    LMDPanelFill1 = widgets::makeBand(this, "LMDPanelFill1", kStripHeight);
    const auto makeEdit = [this](const char* name, const char* hint) {
        auto* e = new widgets::PersianEdit(LMDPanelFill1);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFamily(widgets::theme::menuFont(), 10);
        e->setFixedSize(kEditWidth, kStripHeight - 10);
        e->setToolTip(QString::fromUtf8(hint));
        return e;
    };
    Persia2 = makeEdit("Persia2", "واژه را بنویسید: فهرست به واژه‌هایی که با آن آغاز می‌شوند محدود می‌شود");
    Persia1 = makeEdit("Persia1", "واژه را بنویسید: / بدون پیمایش، ( هر جای واژه، بی‌نشانه آغاز واژه");
    LMDExplorerButton1 = makeStripButton(LMDPanelFill1, "LMDExplorerButton1", "فیلتر");
    LMDExplorerButton3 = makeStripButton(LMDPanelFill1, "LMDExplorerButton3", "جستجو");
    LMDExplorerButton2 = makeStripButton(LMDPanelFill1, "LMDExplorerButton2", "بستن");
    LMDExplorerButton4 = makeStripButton(LMDPanelFill1, "LMDExplorerButton4", "همه");
    Gauge1 = new DictionaryGauge(LMDPanelFill1);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // The numbers do not pair up: button 1 filters by Persia2, button 3 finds by Persia1.
    // previewKey() ties Enter to the same pairs.
    connect(LMDExplorerButton1, &QToolButton::clicked, this, [this] { LMDExplorerButton1Click(); });
    connect(LMDExplorerButton3, &QToolButton::clicked, this, [this] { LMDExplorerButton3Click(); });
    connect(LMDExplorerButton2, &QToolButton::clicked, this, [this] { LMDExplorerButton2Click(); });
    connect(LMDExplorerButton4, &QToolButton::clicked, this, [this] { LMDExplorerButton4Click(); });
    connect(LMDPanelFill1, &widgets::GradientPanel::resized, this, [this] { layoutSearchStrip(); });
}

// From the right: filter edit and button, find edit and button; on the left
// close and show all; the gauge along the bottom.
void TMOJAMDATA::layoutSearchStrip()
{
    const int w = LMDPanelFill1->width();
    // Each part ends 4 pixels left of the one before it. A strip 600 wide puts them at 466, 402,
    // 268 and 204. At 545 the last one stands at 149, still clear of the show-all button, which
    // ends at 128.
    int right = w - 4;
    for (QWidget* part : {static_cast<QWidget*>(Persia2), static_cast<QWidget*>(LMDExplorerButton1),
                          static_cast<QWidget*>(Persia1), static_cast<QWidget*>(LMDExplorerButton3)}) {
        right -= part->width();
        // Centred above the gauge, which takes the lowest 2 pixels: an edit 23 high sits at (33 -
        // 2 - 23) / 2 = 4.
        part->move(right, (kStripHeight - 2 - part->height()) / 2);
        right -= 4;
    }
    LMDExplorerButton2->move(4, (kStripHeight - 2 - LMDExplorerButton2->height()) / 2);
    LMDExplorerButton4->move(8 + kButtonWidth, LMDExplorerButton2->y());
    Gauge1->setGeometry(0, kStripHeight - 2, w, 2);
}

void TMOJAMDATA::buildBody()
{
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    LeftStrip = new widgets::FrameStrip(body);
    RightStrip = new widgets::FrameStrip(body);
    for (widgets::FrameStrip* s : {LeftStrip, RightStrip})
        s->setFixedWidth(6);
    ColorButton1 = new widgets::ColorButton({}, LeftStrip);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    ColorButton1->setColour(Qt::red);
    ColorButton2 = new widgets::ColorButton({}, RightStrip);
    ColorButton2->setObjectName(QStringLiteral("ColorButton2"));
    ColorButton2->setColour(Qt::blue);
    // Button 1 holds the colour of marked words, button 2 that of the selected row. Both are read
    // while drawing, so a change needs only a repaint. The lambda looks up DBGrid1 when the signal
    // comes, since the grid is created further down.
    for (widgets::ColorButton* b : {ColorButton1, ColorButton2}) {
        b->setGeometry(1, 1, 3, 3);
        connect(b, &widgets::ColorButton::colourChanged, this, [this] { DBGrid1->viewport()->update(); });
    }
    DBGrid1 = new DictionaryGrid(body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setTitleFont(display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize));
    // The order is that of Row::cells as rowAt() fills it: address, sentence, word. The 300 is a
    // starting value that FormResize() replaces.
    DBGrid1->setColumns({{display::caption("نشانی"), kAddressWidth},
                         {display::caption("جمله"), 300},
                         {display::caption("واژه"), kWordWidth}});
    DBGrid1->setDrawCell([this](QPainter& p, const QRect& cell, qint64 r, int c, bool selected) {
        DBGrid1DrawColumnCell(p, cell, r, c, selected);
    });
    // Sent only for moves by key or click, so followTable() can set the row without coming back
    // here.
    connect(DBGrid1, &DictionaryGrid::currentRowChanged, this, &TMOJAMDATA::gridRowChosen);
    connect(DBGrid1, &DictionaryGrid::activated, this, [this] { DBGrid1DblClick(); });
    // A copy takes the current row's sentence; its address is the reference.
    const auto current = [this] { return DBGrid1->currentRow() >= 0 ? rowAt(DBGrid1->currentRow()) : nullptr; };
    new widgets::BodyCopy(
        DBGrid1, [current] {
            const Row* r = current();
            return widgets::CopyContent{QString(), r ? widgets::unicodeFromCodes(r->cells[1]) : QString()};
        },
        [current] {
            const Row* r = current();
            const std::optional<JumpTarget> at = r ? jumpTarget(r->cells[0]) : std::nullopt;
            return at ? widgets::unitReference(at->unit, at->page) : QString();
        },
        nullptr);
    // The sentence column follows the grid's own size, known once it is laid out.
    connect(DBGrid1, &DictionaryGrid::resized, this, [this] { FormResize(); });
    row->addWidget(LeftStrip);
    row->addWidget(DBGrid1, 1);
    row->addWidget(RightStrip);
    layout()->addWidget(body);
}

void TMOJAMDATA::buildStatusBar()
{
    FriendlyStatusBar1 = new widgets::StatusBar(this);
    FriendlyStatusBar1->setObjectName(QStringLiteral("FriendlyStatusBar1"));
    FriendlyStatusBar1->setTextColour(widgets::theme::captionGreen());
    // Panel 0 shows the number of records and panel 2 the current one; panels 1 and 3 are their
    // captions.
    FriendlyStatusBar1->setPanels({{70, false, {}},
                                   {88, true, display::caption("تعداد واژه‌ها")},
                                   {70, false, {}},
                                   {95, true, display::caption("واژه جاری")},
                                   {50, false, {}}});
    layout()->addWidget(FriendlyStatusBar1);
    LMDSysMenu1 = new QMenu(this);
    QAction* stay = LMDSysMenu1->addAction(QString::fromLatin1(kStayOnTop));
    stay->setObjectName(QStringLiteral("StayOnTop"));
    connect(stay, &QAction::triggered, this, [this] { LMDSysMenu1Click(); });
}

void TMOJAMDATA::addSettings()
{
    const auto addColour = [this](const char* key, widgets::ColorButton* b) {
        // Colours are kept as "#rrggbb". A text that is no colour leaves the button as it is.
        settings().addProperty(QString::fromLatin1(key), [b] { return colourText(b->colour()); },
                               [b](const QString& t) {
                                   const QColor c(t);
                                   if (c.isValid())
                                       b->setColour(c);
                               });
    };
    const auto addText = [this](const char* key, widgets::PersianEdit* e) {
        // Latin-1 maps each byte to the character of the same number, so the display-font codes
        // come back unchanged.
        settings().addProperty(QString::fromLatin1(key), [e] { return QString::fromLatin1(e->codes()); },
                               [e](const QString& t) { e->setCodes(t.toLatin1()); });
    };
    addColour("ColorButton2.Color", ColorButton2);
    addColour("ColorButton1.Color", ColorButton1);
    addText("Persia1.Text", Persia1);
    addText("Persia2.Text", Persia2);
}

AddressCaptions TMOJAMDATA::addressCaptions()
{
    return {display::caption("ص"), [](char kind) { return display::caption(core::kindWord(kind)); }};
}

// 1. The table's place: the registry value "MASIREMOJAM", else DataRoot's "MOJAM\".
void TMOJAMDATA::FormCreate()
{
    Table1.close();
    QString dir = platform::readRegistryTextOrEmpty(QStringLiteral("MASIREMOJAM"));
    bool placed = false;
    // An empty or blank value counts as missing and goes straight to the fallback.
    if (!dir.trimmed().isEmpty()) {
        // The value names a directory; the table's name is joined to it.
        if (!dir.endsWith(QLatin1Char('\\')) && !dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('\\');
        try {
            Table1.setDirectory(dir);
            Table1.setTableName(QString::fromLatin1(kTableName));
            // Reached only when both calls passed; an error in either leads to the fallback below.
            placed = true;
        } catch (const core::TableError& e) {
            platform::ignoreFailure("MOJAM directory", e);
        }
    }
    // Only a failure of this second place is shown to the user; one of the registry's directory
    // just moves on to it.
    if (!placed) {
        try {
            Table1.setDirectory(core::state().DataRoot + QStringLiteral("MOJAM\\"));
            Table1.setTableName(QString::fromLatin1(kTableName));
        } catch (const core::TableError& e) {
            platform::ignoreFailure("MOJAM fallback", e);
            shell::reportError(cannotOpenMessage());
        }
    }
    core::state().JumpPending = false;
}

void TMOJAMDATA::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued: the handler may report through the modal error dialog.
    if (!Table1.isOpen())
        QMetaObject::invokeMethod(this, &TMOJAMDATA::FormShow, Qt::QueuedConnection);
}

// 2. The table opens on the first show and stays open.
void TMOJAMDATA::FormShow()
{
    // Hiding and showing the window quickly can queue this twice, so the second call may find the
    // table open. While the table stays closed, each new show tries again.
    if (Table1.isOpen())
        return;
    try {
        Table1.open();
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM open", e);
        // The window is brought into its closed state before the report, which holds up this
        // method until the dialog is gone.
        setSearchEnabled(false);
        viewChanged();
        shell::reportError(cannotOpenMessage());
        return;
    }
    setSearchEnabled(true);
    viewChanged();
}

void TMOJAMDATA::setSearchEnabled(bool on)
{
    // The close button is left out, so it stays usable without a table.
    for (QWidget* w : {static_cast<QWidget*>(Persia1), static_cast<QWidget*>(Persia2),
                       static_cast<QWidget*>(LMDExplorerButton1), static_cast<QWidget*>(LMDExplorerButton3),
                       static_cast<QWidget*>(LMDExplorerButton4)})
        w->setEnabled(on);
}

// The view changed (opened, filtered): the grid's rows and panel 0.
void TMOJAMDATA::viewChanged()
{
    // The rows are kept by their place in the view, and a new filter puts other records at those
    // places. The count goes before the current row because the grid clamps a row to its count:
    // with the old count still 0, no row could become current.
    m_rows.clear();
    showCount();
    followTable();
}

void TMOJAMDATA::showCount()
{
    // A closed table or a failed count shows as an empty grid.
    int count = 0;
    try {
        count = Table1.isOpen() ? Table1.recordCount() : 0;
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM count", e);
    }
    DBGrid1->setRowCount(count);
    FriendlyStatusBar1->setPanelText(0, QByteArray::number(count));
}

// The grid shows the table's current record.
void TMOJAMDATA::followTable()
{
    int number = 0;
    try {
        number = Table1.isOpen() ? Table1.recordNumber() : 0;
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM record number", e);
    }
    // Records count from 1, grid rows from 0. Number 0 stands for a closed table or a failed read
    // and becomes row -1, no current row.
    DBGrid1->setCurrentRow(number - 1);
    FriendlyStatusBar1->setPanelText(2, number > 0 ? QByteArray::number(number) : QByteArray());
}

void TMOJAMDATA::gridRowChosen(qint64 row)
{
    // During a walk the table's position belongs to the find, and a move from the grid would make
    // it skip or repeat records.
    if (m_walking || !Table1.isOpen())
        return;
    try {
        Table1.moveToRecord(row + 1);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM grid row", e);
    }
    // Runs after a failed move as well, so the grid goes back to the record where the table really
    // stands.
    followTable();
}

// A row of the grid, read at its place and the table put back where it
// stood. During a walk only rows read before are shown.
const TMOJAMDATA::Row* TMOJAMDATA::rowAt(qint64 row)
{
    // Looked up first because it leaves the table alone, which is what lets the grid repaint
    // during a walk.
    const auto it = m_rows.constFind(row);
    if (it != m_rows.constEnd())
        return &*it;
    if (m_walking || !Table1.isOpen())
        return nullptr;
    // Drops everything at once when full; the rows in view are read again at the next paint.
    if (m_rows.size() >= kMaxCachedRows)
        m_rows.clear();
    const core::Bookmark here = Table1.bookmark();
    Row r;
    try {
        if (!Table1.moveToRecord(row + 1))
            return nullptr;
        r.cells = {Table1.asText("ADRES"), Table1.asText("JOMLEH"), Table1.asText("KALAME_BA_ERAB")};
        // Painting comes through here, so without this step a mere repaint would change the record
        // that the jump reads.
        if (here)
            Table1.gotoBookmark(here);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM grid read", e);
        return nullptr;
    }
    // Points into the cache, so it holds only until m_rows next changes. Callers use it at once
    // and do not keep it.
    return &*m_rows.insert(row, r);
}

// 10. Every cell: the grid colour, then (unless too narrow) the field's text
// rewritten and cut to fit, a raised border and the text drawn code by code.
void TMOJAMDATA::DBGrid1DrawColumnCell(QPainter& p, const QRect& cell, qint64 row, int column, bool selected)
{
    // Done before the early returns, so a narrow cell or one without a row still gets its
    // background.
    p.fillRect(cell, widgets::theme::panelColour());
    if (cell.width() < 50)
        return;
    const Row* r = rowAt(row);
    if (!r)
        return;
    // The address is drawn smaller than the sentence and the word.
    p.setFont(cellFont(column == 0 ? 19 : 24));
    const QFontMetricsF fm(p.font());
    const QFont font = p.font();
    const auto width = [&fm, &font](const QByteArray& t) { return fm.horizontalAdvance(display::toScreen(t, font)); };
    // The address is rewritten before it is cut, so the width is measured on the text that gets
    // drawn. The 10 pixels leave room for the border and for the 6 that drawCellText() keeps free
    // at the right.
    const QByteArray text = widgets::shortenKeepingEnd(displayAddress(r->cells[std::size_t(column)], addressCaptions()),
                                                       cell.width() - 10, width);
    p.setPen(Qt::white);
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.right() - 1, cell.top() + 1);
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.left() + 1, cell.bottom() - 1);
    p.setPen(Qt::black);
    p.drawLine(cell.left(), cell.bottom() - 2, cell.right(), cell.bottom() - 2);
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    p.setPen(Qt::gray);
    p.drawLine(cell.right() - 2, cell.top(), cell.right() - 2, cell.bottom() - 2);
    drawCellText(p, cell, text, column, selected);
    // The same number that followTable() sets, record numbers being one above the grid's rows.
    if (selected)
        FriendlyStatusBar1->setPanelText(2, QByteArray::number(row + 1));
}

// Code by code from the last, each ending where the one after it begins,
// 6 pixels in from the right; the selected row once more in its colour.
void TMOJAMDATA::drawCellText(QPainter& p, const QRect& cell, const QByteArray& text, int, bool selected)
{
    const QFontMetricsF fm(p.font());
    // Taken from the text already cut, so the indexes match the characters drawn below.
    const std::vector<QColor> colours = cellColours(text, ColorButton1->colour(), m_gridFontColour);
    const qreal baseline = cell.top() + 2 + fm.ascent();
    const auto drawAll = [&](const QColor* only) {
        // With a cell ending at 200 and glyphs 10 and 8 wide, counted from the last, they are
        // drawn at 184 and 176.
        qreal x = cell.right() - 6;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QString glyph = display::toScreen(text.mid(i, 1), p.font());
            x -= fm.horizontalAdvance(glyph);
            p.setPen(only ? *only : colours[std::size_t(i)]);
            p.drawText(QPointF(x, baseline), glyph);
        }
    };
    drawAll(nullptr);
    // A second pass over the first, in one colour, so the marks' own colours do not show on the
    // selected row.
    if (selected) {
        const QColor c = ColorButton2->colour();
        drawAll(&c);
    }
}

// 5. Find.
void TMOJAMDATA::LMDExplorerButton3Click()
{
    const QByteArray typed = Persia1->codes().trimmed();
    // The walk lets events run, so another click or Enter can arrive in the middle of it;
    // m_walking turns that away.
    if (typed.isEmpty() || m_walking || !Table1.isOpen())
        return;
    Persia1->setCodes(typed);
    const FindPlan plan = planFind(typed);
    words = plan.words;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    // The grid takes no input and the table's controls rest while the search moves from record to
    // record.
    DBGrid1->setEnabled(false);
    Table1.disableControls();
    m_walking = true;
    bool found = false;
    core::Bookmark remembered = 0;
    try {
        // Remembered before first() moves the table, so that a search without a match can return
        // here.
        remembered = Table1.bookmark();
        Gauge1->reset();
        Table1.first();
        // Counted from 0, so the bar is full when the walk stands on the last record: 500 records
        // give a maximum of 499.
        Gauge1->setMaximum(Table1.recordCount() - 1);
        // Esc and closing the window leave the flag set, and without this the next walk would end
        // at its first record.
        StopSearch = false;
        // The alternate is tried only when the search word itself is not there.
        if (plan.form == FindForm::Locate)
            found = Table1.locate("KALAME_BE_ERAB", words.SearchWord, true, true) ||
                    (!words.SearchWordAlt.isEmpty() && Table1.locate("KALAME_BE_ERAB", words.SearchWordAlt, true, true));
        else if (plan.form == FindForm::Prefix)
            found = firstBeginning(words);
        else
            found = walk(plan);
        // After a stop the table stays at the record reached; only a search that ran out goes
        // back.
        if (!StopSearch && !found && remembered)
            Table1.gotoBookmark(remembered);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM find", e);
    }
    // Cleared before the rest is switched on again, so a repaint may read rows from the table once
    // more.
    m_walking = false;
    restoreCursor();
    Table1.enableControls();
    DBGrid1->setEnabled(true);
    followTable();
    // Comes last because the dialog is modal: cursor, controls and grid must be back to normal
    // while it is up. A search that was stopped gives no message.
    if (!StopSearch && !found)
        shell::reportError(typed + '\r' + nothingFoundPhrase());
}

bool TMOJAMDATA::walk(const FindPlan& plan)
{
    // The loop below reads a record before it asks for the next, so it needs at least one.
    if (Table1.recordCount() == 0)
        return false;
    // One round of events first, so the window can show its waiting state before the walk takes
    // over.
    m_sinceEvents.start();
    QCoreApplication::processEvents();
    do {
        letInterfaceRun();
        // Tested right after the events, since Esc or a close handled there sets the flag. The
        // record is then not read at all.
        if (StopSearch)
            return false;
        // Leaves the table on the matching record, where followTable() picks it up.
        if (walkStopsAt(plan, Table1.asText("KALAME_BE_ERAB")))
            return true;
        Gauge1->step();
    } while (Table1.next());
    return false;
}

// The record the prefix walk would stop at: the earlier of the first
// records beginning with either word, found through the table's index
// rather than record by record. The gauge shows how far the walk would
// have come.
bool TMOJAMDATA::firstBeginning(const SearchWords& w)
{
    if (w.SearchWord.isEmpty())
        return Table1.recordCount() > 0; // every word begins with it
    // 0 means not found, which works because record numbers start at 1.
    qint64 best = 0;
    for (const QByteArray& word : {w.SearchWord, w.SearchWordAlt}) {
        // An empty alternate is passed over. With the first word found at record 840 and the
        // alternate at 312, best ends as 312.
        if (!word.isEmpty() && Table1.locate("KALAME_BE_ERAB", word, false, true)) {
            const qint64 at = Table1.recordNumber();
            best = best ? std::min(best, at) : at;
        }
    }
    if (!best)
        return false;
    // The last locate may have left the table at the later of the two records.
    Table1.moveToRecord(best);
    // A walk to record 312 would have made 311 steps.
    Gauge1->setValue(best - 1);
    return true;
}

// Pending events run before a record once the interval has passed, so the
// window answers and Esc reaches the walk without a full event round per
// record.
void TMOJAMDATA::letInterfaceRun()
{
    if (m_sinceEvents.elapsed() < m_eventInterval)
        return;
    QCoreApplication::processEvents();
    // Started again after the events, so the time they took does not count towards the next
    // interval.
    m_sinceEvents.start();
}

// 6. Filter.
void TMOJAMDATA::LMDExplorerButton1Click()
{
    if (m_walking || !Table1.isOpen())
        return;
    const QByteArray typed = Persia2->codes().trimmed();
    Persia2->setCodes(typed);
    words = PrepareSearchWords(typed);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    Gauge1->reset();
    bool none = false;
    try {
        // Switched off before the text changes and on again after it, so the old filter is out of
        // force while the new one is set.
        Table1.setFiltered(false);
        if (!typed.isEmpty()) {
            Table1.setFilter(prefixFilter(words));
            Table1.setFiltered(true);
            // Asked inside the try because the count can fail like the other table calls.
            none = Table1.recordCount() == 0;
        } else {
            // An empty edit removes the filter and goes to the first record, so Enter in an
            // emptied edit shows the whole list again.
            Table1.setFilter({});
            Table1.first();
        }
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM filter", e);
    }
    // Cursor and view are put right before the message. A filter without a match stays in force
    // behind it, with an empty grid.
    restoreCursor();
    viewChanged();
    if (none)
        shell::reportError('\r' + display::caption("واژه") + "\r\" " + typed + " \"\r! " + nothingFoundPhrase());
}

// 7. Show all.
void TMOJAMDATA::LMDExplorerButton4Click()
{
    if (m_walking || !Table1.isOpen())
        return;
    Persia1->setCodes({});
    Persia2->setCodes({});
    try {
        // Clears the filter's text as well as switching it off, so nothing of the last search word
        // stays behind.
        Table1.setFiltered(false);
        Table1.setFilter({});
        Table1.first();
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM show all", e);
    }
    // Also takes the window back to the size it was constructed with.
    resize(600, 350);
    viewChanged();
}

void TMOJAMDATA::LMDExplorerButton2Click()
{
    close();
}

// 11. The jump to the occurrence of the current record.
void TMOJAMDATA::DBGrid1DblClick()
{
    if (m_walking || !Table1.isOpen())
        return;
    QByteArray sentence, word;
    std::optional<JumpTarget> target;
    try {
        // An empty view, such as a filter without a match, has no record to jump to.
        if (Table1.recordCount() == 0)
            return;
        // All three fields are read before the main text moves, so the rest no longer depends on
        // the table.
        target = jumpTarget(Table1.asText("ADRES"));
        sentence = Table1.asText("JOMLEH");
        word = Table1.asText("KALAME_BA_ERAB");
    } catch (const core::TableError& e) {
        platform::ignoreFailure("MOJAM jump", e);
        return;
    }
    // An address without a decimal unit and page does nothing, and the window stays open.
    if (!target)
        return;
    core::ProgramState& s = core::state();
    s.JumpUnit = target->unit;
    s.JumpPage = target->page;
    // Set before the main text is asked to move and cleared once the caret stands, so it covers
    // the whole jump.
    s.JumpPending = true;
    // The callbacks and the body may be unset; each is tested, and the jump does what it can with
    // the others.
    if (m_mainText.moveTo)
        m_mainText.moveTo(target->unit, target->page);
    const QByteArray anchor = jumpAnchor(sentence, word);
    if (m_mainText.bringForward)
        m_mainText.bringForward();
    if (widgets::TExtColorMemo* body = m_mainText.body) {
        body->setFocus();
        // The start is the fallback: when jumpCaret() finds no place, the caret stays here. The
        // body's text is read only after moveTo(), since the word is looked for in what the body
        // holds then.
        body->setCaretPosition(0);
        if (const std::optional<int> caret = jumpCaret(body->text(), anchor, word)) {
            body->setCaretPosition(*caret);
            body->scrollToCaret();
        }
    }
    s.JumpPending = false;
    close();
}

// 14. Above every other window, where it stands.
void TMOJAMDATA::LMDSysMenu1Click()
{
    // Changing a window flag makes Qt hide the window and may move it, so its place is noted first
    // and it is shown again at the end.
    const QRect placed = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setGeometry(placed);
    show();
}

void TMOJAMDATA::contextMenuEvent(QContextMenuEvent* event)
{
    LMDSysMenu1->popup(event->globalPos());
}

// 9. The sentence column takes what the other two leave.
void TMOJAMDATA::FormResize()
{
    // Leaves 4 pixels free: a viewport 588 wide gives 588 - 130 - 90 - 4 = 364. A negative result
    // is raised to 0 by the grid.
    DBGrid1->setColumnWidth(1, DBGrid1->viewport()->width() - kAddressWidth - kWordWidth - 4);
}

void TMOJAMDATA::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMOJAMDATA::restoreCursor()
{
    // Qt stacks override cursors, so each set needs exactly one restore. The flag records that
    // this window's is still on the stack, which lets the end of a search, a close, a hide and the
    // destructor all call this.
    if (m_waitCursor) {
        m_waitCursor = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

// 12. Closing only hides; the main text's body takes the focus back.
void TMOJAMDATA::FormClose()
{
    // A close can arrive through the events a walk lets run; this ends that walk at its next test.
    StopSearch = true;
    restoreCursor();
    if (m_mainText.body && !m_mainText.body->hasFocus())
        m_mainText.body->setFocus();
}

void TMOJAMDATA::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TMOJAMDATA::hideEvent(QHideEvent* event)
{
    restoreCursor();
    QWidget::hideEvent(event);
}

void TMOJAMDATA::changeEvent(QEvent* event)
{
    // The wait cursor would show over the window that is active now. A walk in progress goes on
    // without it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        restoreCursor();
    QWidget::changeEvent(event);
}

// 8. Esc stops a walk; Enter runs the find, the filter or the jump.
bool TMOJAMDATA::previewKey(QKeyEvent& key, QWidget* receiver)
{
    // Taken whether or not a walk is running. Outside one it has no later effect, because the next
    // find clears the flag.
    if (key.key() == Qt::Key_Escape) {
        StopSearch = true;
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    // The place of the focus decides what Enter does. In the grid it runs the same handler as the
    // grid's own activated() signal; anywhere else the key is left to others.
    if (widgets::inside(receiver, Persia1))
        LMDExplorerButton3Click();
    else if (widgets::inside(receiver, Persia2))
        LMDExplorerButton1Click();
    else if (widgets::inside(receiver, DBGrid1))
        DBGrid1DblClick();
    else
        return false;
    return true;
}

} // namespace commentary
