/*
 * Lets the user gather book titles into an ordered list and hands that list on when it is
 * confirmed. A kind button loads a title file into m_rows, which the grid mirrors with row 0 as
 * its header; a double click or Enter turns the current title into an entry of the list beside it.
 * The list widget itself holds the entries, so reordering, deleting and confirming work on it
 * directly. Keys pass through previewKey, which chooses the action by the widget that receives
 * them. Column width and button positions are computed by hand, so size changes have to reach the
 * layout methods.
 */
#include "text/selection_window.h"

#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "text/selection_entry.h"
#include "text/title_list.h"
#include "widgets/button_images.h"
#include "widgets/copy_text.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace text {

namespace {

constexpr int kKindButtonWidth = 76;
// Must not exceed kStripHeight: layoutTopStrip centres the buttons by the difference of the two,
// and a negative one would push them above the strip.
constexpr int kKindButtonHeight = 18;
constexpr int kStripHeight = 22;
constexpr int kPaneButtonHeight = 20;
constexpr int kGridRowHeight = 20;
constexpr int kListItemHeight = 16;
constexpr int kGap = 2;

QColor navy()
{
    return QColor(0, 0, 128);
}

QColor paleYellow()
{
    return QColor(255, 255, 204);
}

// The small green arrow of the kind buttons, pointing the reading way.
QIcon greenArrow()
{
    return widgets::paintedIcon(8, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 160, 0));
        // The tip lies at x = 1 and the base at x = 7 of the 8-unit square, so the arrow points
        // left, the way the display text runs.
        const QPointF tip[] = {{1, 4}, {7, 0.5}, {7, 7.5}};
        p.drawPolygon(tip, 3);
    });
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"))
{
    setObjectName(QStringLiteral("Form3"));
    settings().setSizeLimits(QSize(440, 170), QSize(640, 480));
    widgets::setDisplayTitle(this, "گزینش", shell::kDisplayCaption);
    applyPanelLook();

    QVBoxLayout* layout = widgets::flatColumn(this);
    buildTopStrip(layout);
    buildPanes(layout);
    buildBottomStrip(layout);
    // Follows buildPanes because the settings' functions capture the splitter pointers by value;
    // before that call they would not yet point to the splitters made there.
    addSettings();

    resize(520, 300);
    // The two widths add up to the 520 of the window; the splitter adjusts them to the room it
    // really gets.
    LMD3PaneSplitCtrl1->setSizes({190, 330});
    // m_rows is handed to its own setter to be padded to a heading and one blank title, so the
    // grid has a current row before a file is loaded.
    setTitleRows(m_rows);
    // Centred on the screen until a saved placement says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm3::buildTopStrip(QVBoxLayout* layout)
{
    TopStrip = widgets::makeBand(this, "TopStrip", kStripHeight);
    layout->addWidget(TopStrip);
    LMDOfficeButton4 = widgets::makeCaptionButton(TopStrip, "LMDOfficeButton4", "خطبه‌ها");
    LMDOfficeButton5 = widgets::makeCaptionButton(TopStrip, "LMDOfficeButton5", "نامه‌ها");
    LMDOfficeButton6 = widgets::makeCaptionButton(TopStrip, "LMDOfficeButton6", "حکمت‌ها");
    LMDOfficeButton7 = widgets::makeCaptionButton(TopStrip, "LMDOfficeButton7", "غریب");
    const std::pair<QToolButton*, char> kinds[] = {
        {LMDOfficeButton4, 'K'}, {LMDOfficeButton5, 'L'}, {LMDOfficeButton6, 'S'}, {LMDOfficeButton7, 'H'}};
    for (const auto& [button, kind] : kinds) {
        button->setFixedSize(kKindButtonWidth, kKindButtonHeight);
        button->setIcon(greenArrow());
        button->setIconSize(QSize(8, 8));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        widgets::setPaletteColour(button, QPalette::ButtonText, Qt::white);
        // A plain copy, because a lambda can't capture a structured binding before C++20. Each
        // button's handler keeps its own letter this way.
        const char k = kind;
        connect(button, &QToolButton::clicked, this, [this, k] { loadTitleList(k); });
    }
    // The strip has no layout; its buttons get their places when it reports a new size.
    connect(TopStrip, &widgets::GradientPanel::resized, this, &TForm3::layoutTopStrip);
}

void TForm3::buildPanes(QVBoxLayout* layout)
{
    LMD3PaneSplitCtrl1 = widgets::makeSplitter(Qt::Horizontal, this, "LMD3PaneSplitCtrl1");
    layout->addWidget(LMD3PaneSplitCtrl1, 1);
    Splitter2 = widgets::makeSplitter(Qt::Vertical, LMD3PaneSplitCtrl1, "Splitter2");
    // Made in pane order: the list, its buttons, then the grid beside them.
    buildListPane();
    buildButtonPane();
    buildTitleGrid();
    // Extra width goes to the title grid, while the list side keeps its own when the window grows.
    LMD3PaneSplitCtrl1->setStretchFactor(0, 0);
    LMD3PaneSplitCtrl1->setStretchFactor(1, 1);
    connect(LMD3PaneSplitCtrl1, &QSplitter::splitterMoved, this, &TForm3::LMD3PaneSplitCtrl1Moved);
    connect(Splitter2, &QSplitter::splitterMoved, this, &TForm3::LMD3PaneSplitCtrl1Moved);
}

// Pane 0: the selection list under its heading.
void TForm3::buildListPane()
{
    auto* listPane = new QWidget(Splitter2);
    listPane->setObjectName(QStringLiteral("ListPane"));
    QVBoxLayout* listLayout = widgets::flatColumn(listPane);
    ListHeading = new QLabel(listPane);
    ListHeading->setObjectName(QStringLiteral("ListHeading"));
    widgets::setMenuCaption(ListHeading, "فهرست گزیده‌ها");
    ListHeading->setFixedHeight(18);
    listLayout->addWidget(ListHeading);
    PGridListBox2 = new QListWidget(listPane);
    PGridListBox2->setObjectName(QStringLiteral("PGridListBox2"));
    widgets::setupDisplayWidget(PGridListBox2, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    PGridListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list may then take one item's size for all, which holds because appendEntry gives its
    // items the same kListItemHeight.
    PGridListBox2->setUniformItemSizes(true);
    widgets::setPaletteColour(PGridListBox2, QPalette::Base, paleYellow());
    widgets::setPaletteColour(PGridListBox2, QPalette::Text, navy());
    listLayout->addWidget(PGridListBox2, 1);
    widgets::offerCopy(PGridListBox2, {}, nullptr);
}

// Pane 2: the four stacked buttons, under the list they act on.
void TForm3::buildButtonPane()
{
    ButtonPane = new QWidget(Splitter2);
    ButtonPane->setObjectName(QStringLiteral("ButtonPane"));
    LMDOfficeButton1 = widgets::makeCaptionButton(ButtonPane, "LMDOfficeButton1", "بالا");
    LMDOfficeButton3 = widgets::makeCaptionButton(ButtonPane, "LMDOfficeButton3", "پایین");
    LMDOfficeButton2 = widgets::makeCaptionButton(ButtonPane, "LMDOfficeButton2", "پاک کردن");
    LMDOfficeButton12 = widgets::makeCaptionButton(ButtonPane, "LMDOfficeButton12", "پاک کردن همه");
    // Stacked by a layout, so that the splitter never gives the pane less
    // than its buttons and they always take its width.
    QVBoxLayout* stack = widgets::flatColumn(ButtonPane);
    for (QToolButton* b : {LMDOfficeButton1, LMDOfficeButton3, LMDOfficeButton2, LMDOfficeButton12}) {
        // FormResize reserves four times this height for the pane, so a fifth button or another
        // height needs a change there as well.
        b->setFixedHeight(kPaneButtonHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        stack->addWidget(b);
    }
    stack->addStretch(1);
    connect(LMDOfficeButton1, &QToolButton::clicked, this, &TForm3::LMDOfficeButton1Click);
    connect(LMDOfficeButton3, &QToolButton::clicked, this, &TForm3::LMDOfficeButton3Click);
    connect(LMDOfficeButton2, &QToolButton::clicked, this, &TForm3::LMDOfficeButton2Click);
    connect(LMDOfficeButton12, &QToolButton::clicked, this, &TForm3::LMDOfficeButton12Click);
}

// Pane 1: the title grid.
void TForm3::buildTitleGrid()
{
    StringAlignGrid1 = new QTableWidget(LMD3PaneSplitCtrl1);
    StringAlignGrid1->setObjectName(QStringLiteral("StringAlignGrid1"));
    widgets::setupDisplayWidget(StringAlignGrid1, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    StringAlignGrid1->setColumnCount(1);
    StringAlignGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringAlignGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringAlignGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringAlignGrid1->verticalHeader()->hide();
    StringAlignGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    StringAlignGrid1->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    StringAlignGrid1->horizontalHeader()->setFixedHeight(kGridRowHeight);
    // A fixed section doesn't follow the grid's width by itself; sizeTitleColumn has to set it
    // after a change.
    StringAlignGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringAlignGrid1->viewport()->setCursor(Qt::PointingHandCursor);
    // The cell's row and column are dropped, since the handler reads the grid's current row. Enter
    // can therefore use the same handler.
    connect(StringAlignGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringAlignGrid1DblClick(); });
    widgets::offerCopy(StringAlignGrid1, {}, nullptr);
}

void TForm3::buildBottomStrip(QVBoxLayout* layout)
{
    BottomStrip = new QWidget(this);
    BottomStrip->setObjectName(QStringLiteral("BottomStrip"));
    BottomStrip->setFixedHeight(kStripHeight + 2);
    layout->addWidget(BottomStrip);
    LMDButton1 = new QPushButton(BottomStrip);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    widgets::setMenuCaption(LMDButton1, "تأیید");
    // A click here leaves the keyboard focus where it was, in the list or the grid, so their keys
    // go on working.
    LMDButton1->setFocusPolicy(Qt::NoFocus);
    LMDButton1->resize(75, kStripHeight - 2);
    connect(LMDButton1, &QPushButton::clicked, this, &TForm3::LMDButton1Click);
    LMDOfficeButton11 = widgets::makeCaptionButton(BottomStrip, "LMDOfficeButton11", "چینش");
    LMDOfficeButton11->resize(75, kStripHeight - 2);
    connect(LMDOfficeButton11, &QToolButton::clicked, this, &TForm3::LMDOfficeButton11Click);
}

// Each splitter's first pane size, kept in the settings record.
void TForm3::addSettings()
{
    const auto addSplit = [this](const QString& key, QSplitter* splitter) {
        settings().addProperty(
            key, [splitter] { return shell::intText(splitter->sizes().value(0)); },
            [splitter](const QString& t) {
                const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
                const int pos = shell::parseInt(t, -1);
                // Text that isn't a number becomes -1 and is ignored, as is a position that would
                // leave either pane without room. With a total of 520, "190" gives 190 and 330,
                // while "0" and "520" change nothing.
                if (pos > 0 && pos < total)
                    splitter->setSizes({pos, std::max(total - pos, 1)});
            });
    };
    addSplit(QStringLiteral("LMD3PaneSplitCtrl1.Splitter2"), Splitter2);
    addSplit(QStringLiteral("LMD3PaneSplitCtrl1.SplitterMain"), LMD3PaneSplitCtrl1);
}

void TForm3::showTitles(char kind)
{
    loadTitleList(kind);
    show();
    raise();
    activateWindow();
}

// Loading a title list.
void TForm3::loadTitleList(char kind)
{
    // A letter without a title file leaves the rows and the layout as they are.
    const TitleListFile* file = titleListFile(kind);
    if (!file)
        return;
    // 'K' starts from an empty column; for the other kinds the rows now shown are passed on to
    // loadTitleRows as its starting column.
    QList<QByteArray> column = kind == 'K' ? QList<QByteArray>() : m_rows;
    const std::optional<QByteArray> content = readTitleFile(titleListPath(core::state().ProgramDir, kind));
    if (content) {
        setTitleRows(loadTitleRows(column, titleLines(*content), file->rowLimit));
    } else {
        // A missing file still goes through the row loading, with no lines, so the grid is set
        // again before the failure is noted.
        setTitleRows(loadTitleRows(column, {}, file->rowLimit));
        // Left to the general handling of failures, which shows nothing.
        platform::ignoreFailure("TForm3 title list", std::runtime_error("title list file missing"));
    }
    // New rows can add or remove the scroll bar and so change the viewport's width. The call also
    // resets the division between the list and its buttons.
    FormResize();
}

QList<QByteArray> TForm3::selectionList() const
{
    return widgets::listEntries(PGridListBox2);
}

int TForm3::selectedEntry() const
{
    return widgets::chosenRow(PGridListBox2);
}

int TForm3::titleRowCount() const
{
    // Counts the heading too, so a grid of 5 titles gives 6.
    return int(m_rows.size());
}

QByteArray TForm3::titleCell(int row) const
{
    return m_rows.value(row);
}

int TForm3::titleRow() const
{
    const int r = StringAlignGrid1->currentRow();
    // Title rows count from 1 because 0 is the heading: grid row 4 is title row 5. With no current
    // cell the first title is taken, or 0 if there is none.
    return r < 0 ? (m_rows.size() > 1 ? 1 : 0) : r + 1;
}

void TForm3::setTitleRow(int row)
{
    // The heading and rows past the end are ignored, leaving the current cell where it is.
    if (row >= 1 && row < m_rows.size())
        StringAlignGrid1->setCurrentCell(row - 1, 0);
}

void TForm3::setTitleRows(const QList<QByteArray>& rows)
{
    m_rows = rows;
    // Row 0 becomes the header and the grid needs at least one row below it, so an empty list is
    // padded to two. This also makes the reads of m_rows[0] and the choice of cell (0, 0) below
    // valid.
    while (m_rows.size() < 2)
        m_rows.append(QByteArray());
    StringAlignGrid1->clearContents();
    // The row count must be set before the cells are filled, since an item placed outside the grid
    // is not shown. Three rows here mean a header and two grid rows.
    StringAlignGrid1->setRowCount(int(m_rows.size()) - 1);
    setTitleCell(0, m_rows[0]);
    for (int r = 1; r < m_rows.size(); ++r)
        setTitleCell(r, m_rows[r]);
    StringAlignGrid1->setCurrentCell(0, 0);
}

void TForm3::setTitleCell(int row, const QByteArray& text)
{
    // m_rows keeps the stored bytes and the item gets their screen form. Entries are built from
    // m_rows, so both must be changed together, and row must already exist in it.
    m_rows[row] = text;
    auto* item = new QTableWidgetItem(display::toScreen(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row == 0)
        StringAlignGrid1->setHorizontalHeaderItem(0, item);
    else
        StringAlignGrid1->setItem(row - 1, 0, item);
}

// Adding a title.
void TForm3::StringAlignGrid1DblClick()
{
    // The limit is tested before the search for a duplicate, so with a full list even a title
    // already in it brings the message.
    if (PGridListBox2->count() >= selection::kMaxEntries) {
        shell::reportError(selection::listFullMessage());
        return;
    }
    try {
        // The cleaned heading is written back to row 0, so the header shows the same text from
        // which the kind is read.
        const QByteArray heading = selection::withoutLineBreaks(m_rows.value(0));
        setTitleCell(0, heading);
        const int row = titleRow();
        if (row < 1)
            throw std::out_of_range("no title row");
        const QByteArray title = selection::withoutLineBreaks(m_rows.value(row));
        // The kind comes from the words of the heading, not from the button last pressed. A
        // heading without a known word gives 0, and the entry then carries no tag.
        const char kind = selection::headingKind(heading);
        const int existing = selection::findEntry(selectionList(), title);
        // A title already listed is chosen instead of added. The comparison uses the entry's text
        // before its first "-", so the kind tag plays no part.
        if (existing >= 0) {
            selectEntry(existing);
        } else {
            appendEntry(selection::makeEntry(title, kind));
            PGridListBox2->scrollToBottom();
        }
    } catch (const std::exception& e) {
        platform::ignoreFailure("TForm3::StringAlignGrid1DblClick", e);
    }
}

void TForm3::appendEntry(const QByteArray& entry)
{
    QListWidgetItem* item = widgets::makeEntryItem(entry, kListItemHeight);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PGridListBox2->addItem(item);
}

void TForm3::selectEntry(int index)
{
    widgets::chooseRow(PGridListBox2, index);
}

// Ordering and pruning.
void TForm3::swapEntries(int a, int b)
{
    // The moved entry stays chosen at its new place.
    if (widgets::swapRows(PGridListBox2, a, b))
        selectEntry(b);
}

void TForm3::removeEntry(int index)
{
    // The entry that takes its place, if any, becomes chosen; none after the last.
    widgets::removeRow(PGridListBox2, index);
}

void TForm3::LMDOfficeButton1Click()
{
    const int i = selectedEntry();
    // Both no choice (-1) and the first entry (0) fail this test, so there is nothing to move up.
    if (i > 0)
        swapEntries(i, i - 1);
}

void TForm3::LMDOfficeButton3Click()
{
    const int i = selectedEntry();
    // For the last entry i + 1 is one past the end; swapEntries moves the choice only if swapRows
    // reports that it swapped.
    if (i >= 0)
        swapEntries(i, i + 1);
}

void TForm3::LMDOfficeButton2Click()
{
    removeEntry(selectedEntry());
}

void TForm3::LMDOfficeButton12Click()
{
    PGridListBox2->clear();
}

bool TForm3::PGridListBox2KeyDown(const QKeyEvent& key)
{
    const int i = selectedEntry();
    // Shift must be the sole modifier for moving an entry. A plain arrow, Home or End returns
    // false and is left to the list for its usual movement, while Delete works with any modifiers.
    const bool shiftAlone = key.modifiers() == Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Delete:
        removeEntry(i);
        return true;
    case Qt::Key_Up:
        if (!shiftAlone)
            return false;
        LMDOfficeButton1Click();
        return true;
    case Qt::Key_Down:
        if (!shiftAlone)
            return false;
        LMDOfficeButton3Click();
        return true;
    case Qt::Key_Home:
        if (!shiftAlone)
            return false;
        // Asks for an exchange with the first entry, not a shift of those between: with A B C D
        // and D chosen, the order wanted is D B C A. The key counts as handled even if nothing is
        // chosen.
        if (i >= 0)
            swapEntries(i, 0);
        return true;
    case Qt::Key_End:
        if (!shiftAlone)
            return false;
        if (i >= 0)
            swapEntries(i, PGridListBox2->count() - 1);
        return true;
    default:
        return false;
    }
}

// Confirming.
void TForm3::LMDButton1Click()
{
    // The list goes out before the window closes. Escape closes without this signal, so receivers
    // learn of changes only through the button.
    emit confirmed(selectionList());
    close();
}

// Showing, and the keys.
void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shown();
    // Runs after the base handling and the signal, so the column matches the viewport at each
    // showing even if no resize came before.
    StringAlignGrid1->setColumnWidth(0, StringAlignGrid1->viewport()->width());
}

bool TForm3::previewKey(QKeyEvent& key, QWidget* receiver)
{
    // Tested ahead of the receiver, so a plain Escape closes the window wherever the focus is.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (widgets::inside(receiver, PGridListBox2))
        return PGridListBox2KeyDown(key);
    if (widgets::inside(receiver, StringAlignGrid1) && widgets::isEnter(key)) {
        StringAlignGrid1DblClick();
        // Moves on after the attempt whether or not a title was added, so repeated Enter walks
        // down the list. With 6 rows counting the heading, row 4 goes to 5, and 5 stays because 6
        // < 6 fails.
        if (titleRow() + 1 < titleRowCount())
            setTitleRow(titleRow() + 1);
        return true;
    }
    return false;
}

// Layout.
void TForm3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm3::LMDOfficeButton11Click()
{
    FormResize();
}

void TForm3::FormResize()
{
    const int buttons = 4 * kPaneButtonHeight;
    const int total = Splitter2->height();
    // The lower pane gets the height of the four buttons and 10 more: at a total of 250 the list
    // takes 250 - 80 - 10 = 160. The lower bound of 1 keeps the size positive in a very low
    // window. A division dragged by the user is replaced here.
    const int top = std::max(total - buttons - 10, 1);
    Splitter2->setSizes({top, std::max(total - Splitter2->handleWidth() - top, 1)});
    sizeTitleColumn();
    layoutBottomStrip();
}

void TForm3::LMD3PaneSplitCtrl1Moved()
{
    // While the button pane is 80 or narrower, the title column keeps its last width.
    if (ButtonPane->width() > 80)
        sizeTitleColumn();
}

void TForm3::sizeTitleColumn()
{
    StringAlignGrid1->setColumnWidth(0, StringAlignGrid1->viewport()->width());
}

void TForm3::layoutTopStrip()
{
    const int y = (TopStrip->height() - kKindButtonHeight) / 2;
    // Places the buttons from the right edge leftwards, in reading order. In a strip 520 wide the
    // first starts at 518 - 76 = 442 and the second at 440 - 76 = 364.
    int right = TopStrip->width() - kGap;
    for (QToolButton* b : {LMDOfficeButton4, LMDOfficeButton5, LMDOfficeButton6, LMDOfficeButton7}) {
        b->move(right - kKindButtonWidth, y);
        right -= kKindButtonWidth + kGap;
    }
}

void TForm3::layoutBottomStrip()
{
    // One y serves both buttons because they were given the same height; 24 for the strip and 20
    // for a button give 2.
    const int y = (BottomStrip->height() - LMDButton1->height()) / 2;
    LMDButton1->move(kGap, y);
    LMDOfficeButton11->move(BottomStrip->width() - kGap - LMDOfficeButton11->width(), y);
}

} // namespace text
