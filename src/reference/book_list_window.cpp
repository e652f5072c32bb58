/*
 * Shows the books of one table at a time and lets the user collect some of them to send to a
 * numbered window. BookListModel holds a copy of the open table's records, while the table keeps
 * the current record: its afterScroll moves the grid and the description, and a row chosen in the
 * grid moves the table through the row's bookmark. addBook turns the current record into an entry
 * of the selection list, which sendTo emits through sendToWindow and then empties. The radio
 * buttons pick the table; closing the window closes that table but leaves the selection in place.
 */
#include "reference/book_list_window.h"

#include "core/filter.h"
#include "core/program_state.h"
#include "core/table_store.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "reference/book_entry.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "widgets/copy_text.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace reference {

using namespace booklist;

namespace {

constexpr int kTopStripHeight = 34;
constexpr int kBottomStripHeight = 26;
constexpr int kButtonHeight = 20;
constexpr int kListItemHeight = 16;
// Far wider than the 580 the window starts with, so long lines of the description are not wrapped
// at the pane's edge. placeMemo decides which side of the memo hangs out of view.
constexpr int kMemoWidth = 1500;
constexpr int kLowerSplit = 236;
constexpr int kRestoredLowerSplit = 233;
// Widths of columns 0 to 2, together 350. Column 3 takes what is left of the viewport in
// fitColumns; kKindColumnWidth is just its width until then.
constexpr int kFixedColumns[] = {90, 70, 190}; // Y, L, M
constexpr int kKindColumnWidth = 180;          // O
constexpr int kGap = 2;

// The roles the delegates draw from.
constexpr int kFieldRole = Qt::UserRole;     // the cell's bytes
constexpr int kScriptRole = Qt::UserRole + 1; // the row's G
// Same value as kFieldRole without a clash: this one is read from the items of PGridListBox2, the
// other from BookListModel.
constexpr int kEntryRole = Qt::UserRole;     // a selection entry

// Fills the unselected entries and is also the Base colour of their list, so the empty area below
// the last entry matches the rows.
QColor infoTip()
{
    return QColor(255, 255, 225);
}

QFont latinFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8);
    return f;
}

// Sets the size only. The position comes later from layoutBottomStrip, which relies on the width
// given here.
QToolButton* makeButton(QWidget* parent, const char* name, const char* caption, int width)
{
    QToolButton* b = widgets::makeCaptionButton(parent, name, caption);
    b->resize(width, kButtonHeight);
    return b;
}

void paintPanel(QWidget* w)
{
    QPalette p = w->palette();
    widgets::theme::paintPanel(p);
    w->setPalette(p);
}

// Draws one cell of the book grid: Persian rows right-aligned, cut at the
// start; Latin rows left-aligned, cut at the end.
class BookCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the raw bytes and the script through the two custom roles rather than the display
    // text, so that font, decoding, alignment and cut are all chosen here from the same G value.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        // A cell with the focus is painted like a selected one, so the current row's cell stays
        // blue even when the selection flag is missing.
        const bool chosen = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        p->save();
        p->fillRect(r, chosen ? QColor(Qt::blue) : widgets::theme::panelColour());
        const QByteArray g = index.data(kScriptRole).toByteArray();
        const QByteArray bytes = index.data(kFieldRole).toByteArray();
        p->setPen(chosen ? Qt::white : Qt::black);
        // The cut stands for the script from here on: AtStart means display font, toScreen and
        // right alignment, the other case Verdana, latinText and left alignment. Bytes decoded for
        // one branch must not be drawn with the font of the other.
        const Cut cut = cutFor(g);
        if (cut == Cut::AtStart)
            display::setupDisplayPainter(*p, widgets::theme::menuFont(), widgets::theme::menuPointSize);
        else
            p->setFont(latinFont());
        // Taken after the font is set, because fontMetrics describes the painter's current font.
        // Moved above the branch, it would measure with the wrong font and the cut would miss the
        // cell's edge.
        const QFontMetrics fm = p->fontMetrics();
        const QString text = cut == Cut::AtStart ? display::toScreen(bytes) : latinText(bytes);
        // Ten pixels are kept free for the margins: in a column 190 wide the text must fit into
        // 180. The lambda measures candidate strings with the font just set.
        const QString shown =
            cutToFit(text, r.width() - 10, cut, [&fm](const QString& s) { return fm.horizontalAdvance(s); });
        if (cut == Cut::AtStart)
            p->drawText(r.adjusted(0, 0, chosen ? -4 : -3, 0), Qt::AlignRight | Qt::AlignVCenter, shown);
        else
            p->drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
        p->restore();
    }
};

// Draws one selection entry: the kind tag, the title and the name, from the
// left edge for Latin books and from the right edge for Persian ones.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fixed height matches the one appendEntry passes to makeEntryItem; change both through
    // kListItemHeight, as the list is set to uniform item sizes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kListItemHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, selected ? QColor(0, 128, 0) : infoTip());
        const EntryParts e = parseEntry(index.data(kEntryRole).toByteArray());
        // The list is worked out from the kind title stored in the entry, not from the radio
        // buttons, so an entry keeps its tag and colour when the window switches to the other
        // list.
        const char list = listOfKindTitle(e.kindTitle);
        const QColor tagColour = list == kTranslations ? QColor(0, 0, 128) : QColor(Qt::blue);
        const QColor titleColour = selected ? QColor(Qt::yellow) : QColor(Qt::black);
        const QColor nameColour = selected ? QColor(Qt::blue) : QColor(0, 128, 0);
        const QString tag = display::toScreen(tagLetter(list));
        const QString sep = QStringLiteral(" : ");
        if (e.script != '0') {
            int x = r.left() + 2;
            // Draws one piece and moves x past it, so the calls must come in reading order. The
            // width is measured with the painter's font at the time of the call, which is why a
            // font change has to come before the draw it is meant for.
            auto draw = [&](const QString& text, const QColor& colour) {
                p->setPen(colour);
                p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
                x += p->fontMetrics().horizontalAdvance(text);
            };
            display::setupDisplayPainter(*p, widgets::theme::menuFont(), widgets::theme::menuPointSize, true);
            draw(tag + sep, tagColour);
            // Latin in an ordinary font: the display fonts draw their marker capitals blank.
            QFont latin = latinFont();
            latin.setBold(true);
            p->setFont(latin);
            draw(latinText(e.title).toUpper(), titleColour);
            draw(QStringLiteral(" ") + latinText(e.name).toUpper(), nameColour);
        } else {
            // The mirror of the Latin branch: right moves towards the left edge. In a cell from 0
            // to 199 it starts at 197, and after a tag 20 pixels wide the title is aligned to 177.
            int right = r.right() - 2;
            auto draw = [&](const QString& text, const QColor& colour) {
                p->setPen(colour);
                p->drawText(QRect(r.left(), r.top(), right - r.left(), r.height()), Qt::AlignRight | Qt::AlignVCenter,
                            text);
                right -= p->fontMetrics().horizontalAdvance(text);
            };
            display::setupDisplayPainter(*p, widgets::theme::menuFont(), widgets::theme::menuPointSize, true);
            // Separator before tag, because the piece is placed from the right: the tag ends up at
            // the edge and the separator between it and the title. For the same reason the name
            // below carries its space at the end.
            draw(sep + tag, tagColour);
            display::setupDisplayPainter(*p, widgets::theme::menuFont(), widgets::theme::menuPointSize);
            draw(display::toScreen(e.title), titleColour);
            draw(display::toScreen(e.name) + QStringLiteral(" "), nameColour);
        }
        p->restore();
    }
};

} // namespace

// The records of the open table, read once when it opens; the grid's rows.
class BookListModel : public QAbstractTableModel {
public:
    // One record. Y, L, M and O fill columns 0 to 3, G selects the script, and mark is the way
    // back to the record in the table for gridRowChosen.
    struct Row {
        QByteArray g, n, o, m, y, l;
        core::Bookmark mark = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    // The field roles return undecoded bytes for the delegate; DisplayRole returns the same field
    // decoded by the row's script. Other roles get an empty value, which leaves them to the view's
    // defaults.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const Row& row = m_rows[std::size_t(index.row())];
        // Any column past 2 falls through to O, so a fifth column would need its own case here as
        // well as changes in columnCount, headerData and m_captions.
        const QByteArray& field = index.column() == 0 ? row.y
                                  : index.column() == 1 ? row.l
                                  : index.column() == 2 ? row.m
                                                        : row.o;
        switch (role) {
        case kFieldRole:
            return field;
        case kScriptRole:
            return row.g;
        case Qt::DisplayRole:
            return isLatin(row.g) ? latinText(field) : display::toScreen(field);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The range test protects m_captions, which has exactly four elements.
        if (orientation != Qt::Horizontal || section < 0 || section > 3)
            return {};
        if (role == Qt::DisplayRole)
            return display::toScreen(m_captions[section]);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    // Columns 2 and 3 are the ones whose captions depend on the list shown; 0 and 1 keep their
    // initial values. Without the signal the header would go on showing the old text.
    void setCaptions(const QByteArray& name, const QByteArray& kind)
    {
        m_captions[2] = name;
        m_captions[3] = kind;
        emit headerDataChanged(Qt::Horizontal, 2, 3);
    }
    // The section must be 0 to 3; it is not tested. addBook asks for 3, the kind title of the list
    // shown, and stores it in the entry.
    QByteArray caption(int section) const { return m_captions[section]; }

    // Rows are added in the order the table is walked, so record number n is row n - 1.
    // Table1AfterScroll depends on this to find the row. A failure part way keeps the rows read so
    // far.
    void load(core::TableHandle& t)
    {
        beginResetModel();
        m_rows.clear();
        // The walk moves the table's current record, so the starting place is remembered and
        // restored at the end of the try block.
        const core::Bookmark here = t.bookmark();
        t.disableControls();
        try {
            // A do loop, because a successful first() already stands on a record that must be read
            // before next() is called.
            if (t.first()) {
                do {
                    m_rows.push_back({t.asText("G"), t.asText("N"), t.asText("O"), t.asText("M"), t.asText("Y"),
                                      t.asText("L"), t.bookmark()});
                } while (t.next());
            }
            if (here)
                t.gotoBookmark(here);
        } catch (const std::exception& e) {
            platform::ignoreFailure("TBOOKLIST rows", e);
        }
        // Placed after the catch so that it runs on success and on failure alike. The same holds
        // for endResetModel, which Qt requires to match the beginResetModel above.
        t.enableControls();
        endResetModel();
    }
    void clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    // Gives null for a row out of range, including the -1 of an invalid index. The pointer goes
    // stale when load or clear changes the vector, so don't keep it.
    const Row* row(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[std::size_t(r)] : nullptr; }

private:
    std::vector<Row> m_rows;
    QByteArray m_captions[4] = {dateCaption(), languageCaption(), nameCaption(kTranslations),
                                kindTitle(kTranslations)};
};

// The order of the steps matters. The table exists before the body runs, the widgets are built
// before connectTable because its handlers write to the model, memo and grid, and the table is
// closed and given its directory last. No list is chosen here, so no table is opened until a list
// is picked.
TBOOKLIST::TBOOKLIST(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR1"), QStringLiteral("BOOKLIST"))
    , m_table(std::make_unique<core::TableHandle>(core::layouts::bookList()))
{
    setObjectName(QStringLiteral("BOOKLIST"));
    settings().setSizeLimits(QSize(580, 180), QSize(640, 480));
    widgets::setDisplayTitle(this, "فهرست ترجمه‌ها و شرح‌ها", shell::kDisplayCaption);
    applyPanelLook();

    QVBoxLayout* layout = widgets::flatColumn(this);
    buildTopStrip(layout);
    buildPanes(layout);
    buildBottomStrip(layout);
    connectTable();
    addSettings();

    resize(580, 180);
    // QSplitter treats these as proportions when they don't add up to the real height, so the
    // upper and lower panes start equal.
    SherlockPane1->setSizes({90, 90});
    LMD2PaneSplitCtrl1->setSizes({kLowerSplit, 580 - kLowerSplit});

    // Creation: the table closed, in its directory.
    try {
        m_table->close();
        m_table->setDirectory(core::state().DataRoot + QStringLiteral("BOOKLIST\\"));
    } catch (const std::exception&) {
        shell::reportError(shell::messages::tableOpenFailed("BOOKLIST"));
    }
}

// Top strip: list on the right, order on the left.
void TBOOKLIST::buildTopStrip(QVBoxLayout* layout)
{
    LMDPanelFill1 = widgets::makeBand(this, "LMDPanelFill1", kTopStripHeight);
    layout->addWidget(LMDPanelFill1);
    // Each pair of radio buttons has a group box of its own because Qt makes radio buttons
    // exclusive among siblings. With one common parent, choosing an order would switch off the
    // choice of list.
    TrGroupBox2 = new QGroupBox(LMDPanelFill1);
    TrGroupBox2->setObjectName(QStringLiteral("TrGroupBox2"));
    TrGroupBox2->setFlat(true);
    TrRadioButton1 = widgets::makeBandRadio(TrGroupBox2, "TrRadioButton1", "شرح‌ها");
    TrRadioButton2 = widgets::makeBandRadio(TrGroupBox2, "TrRadioButton2", "ترجمه‌ها");
    TrGroupBox1 = new QGroupBox(LMDPanelFill1);
    TrGroupBox1->setObjectName(QStringLiteral("TrGroupBox1"));
    TrGroupBox1->setFlat(true);
    TrRadioButton3 = widgets::makeBandRadio(TrGroupBox1, "TrRadioButton3", "نام");
    TrRadioButton4 = widgets::makeBandRadio(TrGroupBox1, "TrRadioButton4", "تاریخ");
    // Name order is the default, and addSettings may later change it. Neither list button is
    // checked here, so shownList returns 0 until the user or openList chooses one.
    TrRadioButton3->setChecked(true);
    Label1 = new QLabel(LMDPanelFill1);
    Label1->setObjectName(QStringLiteral("Label1"));
    widgets::setMenuCaption(Label1, "ترتیب");
    widgets::setPaletteColour(Label1, QPalette::WindowText, Qt::white);
    // Connected to clicked, which setChecked does not emit. Code that checks a button itself, such
    // as openList or PGridListBox2DblClick, therefore has to call TrRadioButton1Click afterwards.
    for (QRadioButton* r : {TrRadioButton1, TrRadioButton2, TrRadioButton3, TrRadioButton4})
        connect(r, &QRadioButton::clicked, this, &TBOOKLIST::TrRadioButton1Click);
    connect(LMDPanelFill1, &widgets::GradientPanel::resized, this, &TBOOKLIST::layoutTopStrip);
}

void TBOOKLIST::buildPanes(QVBoxLayout* layout)
{
    SherlockPane1 = widgets::makeSplitter(Qt::Vertical, this, "SherlockPane1");
    layout->addWidget(SherlockPane1, 1);
    buildGrid();
    // Lower pane: the selection on the left, the description on the right.
    LMD2PaneSplitCtrl1 = widgets::makeSplitter(Qt::Horizontal, SherlockPane1, "LMD2PaneSplitCtrl1");
    buildSelectionSide();
    buildMemo();
    // Extra width goes to the description, while the selection list keeps its own when the window
    // grows.
    LMD2PaneSplitCtrl1->setStretchFactor(0, 0);
    LMD2PaneSplitCtrl1->setStretchFactor(1, 1);

    connect(SherlockPane1, &QSplitter::splitterMoved, this, &TBOOKLIST::fitColumns);
}

// Upper pane: the grid.
void TBOOKLIST::buildGrid()
{
    m_model = new BookListModel(this);
    DBGrid1 = new QTableView(SherlockPane1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The headers take their look before the model: each column the model
    // brings measures them, and a hidden one need not be measured at all.
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    widgets::setupDisplayWidget(DBGrid1->horizontalHeader(), widgets::theme::menuFont(),
                                widgets::theme::menuPointSize);
    widgets::offerCopy(DBGrid1, {}, nullptr);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new BookCellDelegate(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setShowGrid(true);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    for (int c = 0; c < 3; ++c)
        DBGrid1->setColumnWidth(c, kFixedColumns[c]);
    DBGrid1->setColumnWidth(3, kKindColumnWidth);
    paintPanel(DBGrid1);
    // The lambda drops the index: addBook reads the table's current record, which has already
    // followed the click through currentRowChanged.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Has to come after setModel, since the view gets a new selection model there and a connection
    // to an earlier one would be lost.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChosen(current.row()); });
    // A click on any column header means order by name. setChecked does not emit clicked, so the
    // handler is called by hand.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        TrRadioButton3->setChecked(true);
        TrRadioButton1Click();
    });
    // The viewport is watched rather than the grid, because a scroll bar that appears narrows the
    // viewport while the grid keeps its size. eventFilter then refits the last column.
    DBGrid1->viewport()->installEventFilter(this);
}

// The gauge over the selection list.
void TBOOKLIST::buildSelectionSide()
{
    auto* listSide = new QWidget(LMD2PaneSplitCtrl1);
    listSide->setObjectName(QStringLiteral("ListSide"));
    QVBoxLayout* listLayout = widgets::flatColumn(listSide);
    LMDPanelFill3 = widgets::makeBand(listSide, "LMDPanelFill3", 4);
    auto* gaugeLayout = new QVBoxLayout(LMDPanelFill3);
    // One pixel above and below the gauge's two fills the band's height of four exactly.
    gaugeLayout->setContentsMargins(0, 1, 0, 1);
    Gauge1 = new QProgressBar(LMDPanelFill3);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setFixedHeight(2);
    gaugeLayout->addWidget(Gauge1);
    listLayout->addWidget(LMDPanelFill3);
    PGridListBox2 = new QListWidget(listSide);
    PGridListBox2->setObjectName(QStringLiteral("PGridListBox2"));
    PGridListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    PGridListBox2->setUniformItemSizes(true);
    PGridListBox2->setItemDelegate(new EntryDelegate(PGridListBox2));
    widgets::setPaletteColour(PGridListBox2, QPalette::Base, infoTip());
    connect(PGridListBox2, &QListWidget::itemDoubleClicked, this, [this] { PGridListBox2DblClick(); });
    listLayout->addWidget(PGridListBox2, 1);
    widgets::offerCopy(PGridListBox2, {}, nullptr);
}

// The description, wider than its pane and placed by placeMemo.
void TBOOKLIST::buildMemo()
{
    MemoPane = new QWidget(LMD2PaneSplitCtrl1);
    MemoPane->setObjectName(QStringLiteral("MemoPane"));
    // A change of the pane's size reaches placeMemo through eventFilter. The memo has no layout,
    // so nothing else would move it when the splitter is dragged.
    MemoPane->installEventFilter(this);
    DBMemo1 = new QPlainTextEdit(MemoPane);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFixedWidth(kMemoWidth);
    paintPanel(DBMemo1);
    widgets::setupDisplayWidget(DBMemo1, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    widgets::offerCopy(DBMemo1, {}, nullptr);
}

void TBOOKLIST::buildBottomStrip(QVBoxLayout* layout)
{
    LMDPanelFill2 = new QWidget(this);
    LMDPanelFill2->setObjectName(QStringLiteral("LMDPanelFill2"));
    LMDPanelFill2->setFixedHeight(kBottomStripHeight);
    layout->addWidget(LMDPanelFill2);
    LMDOfficeButton4 = makeButton(LMDPanelFill2, "LMDOfficeButton4", "ارسال و بستن", 80);
    LMDOfficeButton11 = makeButton(LMDPanelFill2, "LMDOfficeButton11", "پاک کردن همه", 76);
    LMDOfficeButton5 = makeButton(LMDPanelFill2, "LMDOfficeButton5", "حذف", 50);
    LMDOfficeButton6 = makeButton(LMDPanelFill2, "LMDOfficeButton6", "انتخاب همه", 70);
    LMDOfficeButton3 = makeButton(LMDPanelFill2, "LMDOfficeButton3", "چینش", 50);
    LMDOfficeButton1 = makeButton(LMDPanelFill2, "LMDOfficeButton1", "پنجره 1", 60);
    LMDOfficeButton2 = makeButton(LMDPanelFill2, "LMDOfficeButton2", "پنجره 2", 60);
    connect(LMDOfficeButton4, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton4Click);
    connect(LMDOfficeButton11, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton11Click);
    connect(LMDOfficeButton5, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton5Click);
    connect(LMDOfficeButton6, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton6Click);
    connect(LMDOfficeButton3, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton3Click);
    connect(LMDOfficeButton1, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton1Click);
    connect(LMDOfficeButton2, &QToolButton::clicked, this, &TBOOKLIST::LMDOfficeButton2Click);
}

void TBOOKLIST::connectTable()
{
    connect(m_table.get(), &core::TableHandle::afterOpen, this, &TBOOKLIST::Table1AfterOpen);
    connect(m_table.get(), &core::TableHandle::afterScroll, this, &TBOOKLIST::Table1AfterScroll);
    // The copied rows hold bookmarks into the table that has just closed, so they are dropped
    // together with the description. fitColumns follows because it reckons differently with a
    // closed table.
    connect(m_table.get(), &core::TableHandle::afterClose, this, [this] {
        m_model->clear();
        DBMemo1->clear();
        fitColumns();
    });
}

// The order buttons, kept in the settings record; a saved false leaves the default.
void TBOOKLIST::addSettings()
{
    const auto addChecked = [this](const QString& key, QRadioButton* button) {
        settings().addProperty(
            key, [button] { return shell::boolText(button->isChecked()); },
            [button](const QString& t) {
                // Applying just the true value is enough: the buttons exclude each other, so
                // checking TrRadioButton4 turns off the default TrRadioButton3.
                if (shell::parseBool(t, false))
                    button->setChecked(true);
            });
    };
    addChecked(QStringLiteral("TrRadioButton3.Checked"), TrRadioButton3);
    addChecked(QStringLiteral("TrRadioButton4.Checked"), TrRadioButton4);
}

TBOOKLIST::~TBOOKLIST()
{
    // The model goes with the window; the table must not reach it.
    m_table->disconnect(this);
}

// The main window's two commands.
void TBOOKLIST::openList(char list)
{
    show();
    raise();
    activateWindow();
    // The list must be settled before TrRadioButton1Click runs, as that method reads it back
    // through shownList to choose captions and table.
    if (list == kTranslations) {
        TrRadioButton2->setChecked(true);
        TrRadioButton1->setChecked(false);
    } else {
        TrRadioButton1->setChecked(true);
        TrRadioButton2->setChecked(false);
    }
    // TrRadioButton1Click passes over a table whose name is already set. When the same list is
    // opened again after closeEvent closed it, the name stays equal to before and the table is
    // still closed, so it is opened below.
    const QString before = m_table->tableName();
    TrRadioButton1Click();
    // A table just tried and refused was reported already.
    if (!m_table->isOpen() && m_table->tableName() == before) {
        try {
            m_table->open();
            ++m_openCount;
        } catch (const std::exception&) {
            shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
        }
    }
}

void TBOOKLIST::setWindowShowsWork(std::function<bool(int)> shows)
{
    m_windowShowsWork = std::move(shows);
}

// Answers false while no function has been set. The windows then count as free, and
// LMDOfficeButton4Click sends to window 1.
bool TBOOKLIST::windowShowsWork(int window) const
{
    return m_windowShowsWork && m_windowShowsWork(window);
}

QList<QByteArray> TBOOKLIST::selectionList() const
{
    return widgets::listEntries(PGridListBox2);
}

// Replaces the selection with the entries as given. The limit and the test for duplicates belong
// to addBook and are not applied here.
void TBOOKLIST::setSelectionList(const QList<QByteArray>& entries)
{
    PGridListBox2->clear();
    for (const QByteArray& e : entries)
        appendEntry(e);
}

void TBOOKLIST::clearSelection()
{
    PGridListBox2->clear();
}

int TBOOKLIST::selectedEntry() const
{
    return widgets::chosenRow(PGridListBox2);
}

void TBOOKLIST::setSelectedEntry(int index)
{
    widgets::chooseRow(PGridListBox2, index);
}

// Returns 0 when neither list is chosen, the state after construction. TrRadioButton1Click must
// test for it before asking for captions or a table name.
char TBOOKLIST::shownList() const
{
    if (TrRadioButton1->isChecked())
        return kCommentaries;
    if (TrRadioButton2->isChecked())
        return kTranslations;
    return 0;
}

core::TableHandle& TBOOKLIST::table()
{
    return *m_table;
}

bool TBOOKLIST::tableOpen() const
{
    return m_table->isOpen();
}

QString TBOOKLIST::currentTableName() const
{
    return m_table->tableName();
}

// The N field of the current record, or an empty array when the table is closed or the field
// cannot be read.
QByteArray TBOOKLIST::currentCode() const
{
    if (!m_table->isOpen())
        return {};
    try {
        return m_table->asText("N");
    } catch (const core::TableError&) {
        return {};
    }
}

int TBOOKLIST::currentRow() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
}

// Rows out of range are ignored. A valid one goes through the grid, so currentRowChanged calls
// gridRowChosen and the table moves along.
void TBOOKLIST::setCurrentRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
}

// Choosing list and order.
void TBOOKLIST::TrRadioButton1Click()
{
    // Serves the four radio buttons, header clicks, openList and PGridListBox2DblClick. With no
    // list chosen it does no more than set the focus.
    const char list = shownList();
    if (list) {
        m_model->setCaptions(nameCaption(list), kindTitle(list));
        const QString wanted = tableName(list, TrRadioButton3->isChecked());
        // The same name means nothing to do, which keeps the current record when a button already
        // on is clicked again. A change needs the order close, set name, open; a successful open
        // leads to Table1AfterOpen, which loads the rows.
        if (wanted != m_table->tableName()) {
            try {
                m_table->close();
                m_table->setTableName(wanted);
                m_table->open();
                ++m_openCount;
            } catch (const std::exception&) {
                shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
            }
        }
    }
    DBGrid1->setFocus();
}

void TBOOKLIST::Table1AfterOpen()
{
    m_model->load(*m_table);
    fitColumns();
}

// The grid and the memo follow the table's record.
void TBOOKLIST::Table1AfterScroll()
{
    // The description is refreshed before the early returns, because it has to be brought up to
    // date even when the grid already stands on the right row.
    showDescription();
    if (!m_table->isOpen())
        return;
    // Record numbers start at 1 and rows at 0: record 5 is row 4. A record number of 0 gives -1
    // and leaves the grid alone.
    const int row = m_table->recordNumber() - 1;
    if (row < 0 || row == currentRow())
        return;
    // setCurrentIndex calls gridRowChosen before it returns. The flag makes that call do nothing,
    // so a move that came from the table is not sent back to it.
    m_following = true;
    DBGrid1->setCurrentIndex(m_model->index(row, 0));
    m_following = false;
}

// The grid's half of the coupling: moves the table to the row's bookmark. It stops when the move
// came from the table itself, when no row is current, or when the table already stands on that
// record, which keeps the two from chasing each other.
void TBOOKLIST::gridRowChosen(int row)
{
    if (m_following || !m_table->isOpen())
        return;
    const BookListModel::Row* r = m_model->row(row);
    if (!r || r->mark == m_table->bookmark())
        return;
    try {
        m_table->gotoBookmark(r->mark);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TBOOKLIST grid row", e);
    }
}

void TBOOKLIST::showDescription()
{
    // Both stay empty for a closed or empty table, so the memo is still rewritten and does not
    // keep the text of an earlier record.
    QByteArray g, text;
    try {
        if (m_table->isOpen() && m_table->recordCount() > 0) {
            g = m_table->asText("G");
            text = m_table->memoLines("TEXT").join('\n');
        }
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TBOOKLIST description", e);
    }
    m_memoLatin = isLatin(g);
    QTextOption opt = DBMemo1->document()->defaultTextOption();
    // Qt swaps left and right alignment in right-to-left text. The fixed direction keeps AlignLeft
    // and AlignRight below literal.
    opt.setTextDirection(Qt::LeftToRight);
    if (m_memoLatin) {
        DBMemo1->setFont(latinFont());
        opt.setAlignment(Qt::AlignLeft);
        DBMemo1->document()->setDefaultTextOption(opt);
        DBMemo1->setPlainText(latinText(text));
    } else {
        DBMemo1->setFont(display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize));
        opt.setAlignment(Qt::AlignRight);
        DBMemo1->document()->setDefaultTextOption(opt);
        DBMemo1->setPlainText(display::toScreen(text));
    }
    // Needed after every change of script, since m_memoLatin decides which edge of the memo lines
    // up with the pane.
    placeMemo();
}

void TBOOKLIST::placeMemo()
{
    // Latin text starts at the pane's left edge. Otherwise the right edges meet: in a pane 344
    // wide the memo starts at 344 - 1500 = -1156, and the part hanging out on the left is the
    // empty one for short lines.
    DBMemo1->setGeometry(m_memoLatin ? 0 : MemoPane->width() - kMemoWidth, 0, kMemoWidth, MemoPane->height());
}

// Adding books.
void TBOOKLIST::DBGrid1DblClick()
{
    addBook();
}

// Adds the table's current record, whichever way it became current. The tests run in order: room
// in the list, a selectable code, then duplicates. A code already present is selected in the list
// instead of being added twice.
void TBOOKLIST::addBook()
{
    if (!m_table->isOpen())
        return;
    if (PGridListBox2->count() >= kMaxEntries) {
        shell::reportError(limitMessage());
        return;
    }
    try {
        // N identifies a book: the selectable test, the search for duplicates and the later locate
        // in PGridListBox2DblClick all go by it.
        const QByteArray code = m_table->asText("N");
        if (!isSelectable(code)) {
            shell::reportErrorModeless(notSelectableMessage());
            return;
        }
        const int existing = findCode(selectionList(), code);
        if (existing >= 0) {
            setSelectedEntry(existing);
        } else {
            appendEntry(makeEntry(m_table->asText("G"), code, m_table->asText("M"), m_table->asText("O"),
                                  m_model->caption(3)));
        }
        PGridListBox2->scrollToBottom();
    } catch (const std::exception& e) {
        platform::ignoreFailure("TBOOKLIST::DBGrid1DblClick", e);
    }
}

void TBOOKLIST::appendEntry(const QByteArray& entry)
{
    PGridListBox2->addItem(widgets::makeEntryItem(entry, kListItemHeight));
}

// Starts from an empty selection, even when the table turns out to be closed, and then walks the
// whole table. addBook reads the current record, so the walk itself supplies its input.
void TBOOKLIST::LMDOfficeButton6Click()
{
    PGridListBox2->clear();
    if (!m_table->isOpen())
        return;
    const core::Bookmark here = m_table->bookmark();
    m_table->disableControls();
    try {
        if (m_table->first()) {
            do {
                // Tested here although addBook tests it too: otherwise addBook would show its
                // message for each record that can't be selected.
                if (isSelectable(m_table->asText("N")))
                    addBook();
            } while (m_table->next());
        }
        // Puts the user back on the record that was current before the walk, with controls still
        // disabled; they are enabled after the catch so that a failure can't leave them off.
        if (here)
            m_table->gotoBookmark(here);
    } catch (const std::exception& e) {
        platform::ignoreFailure("TBOOKLIST::LMDOfficeButton6Click", e);
    }
    m_table->enableControls();
}

// The selection list.
void TBOOKLIST::swapEntries(int a, int b)
{
    widgets::swapRows(PGridListBox2, a, b);
}

void TBOOKLIST::removeEntry(int index)
{
    widgets::removeRow(PGridListBox2, index);
}

// Returns true when the key has been used up. Enter and Delete work with any modifiers; the moves
// need Shift and nothing else, and a chosen entry.
bool TBOOKLIST::PGridListBox2KeyDown(const QKeyEvent& key)
{
    const int i = selectedEntry();
    const bool shiftAlone = key.modifiers() == Qt::ShiftModifier;
    if (widgets::isEnter(key)) {
        PGridListBox2DblClick();
        return true;
    }
    if (key.key() == Qt::Key_Delete) {
        removeEntry(i);
        return true;
    }
    if (!shiftAlone || i < 0)
        return false;
    // The moved entry stays chosen at its new place.
    int to = -1;
    switch (key.key()) {
    case Qt::Key_Up:
        to = i - 1;
        break;
    case Qt::Key_Down:
        to = i + 1;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = PGridListBox2->count() - 1;
        break;
    default:
        return false;
    }
    // Shift+Up on the first entry gives -1 and changes nothing, yet the key still counts as used.
    // With five entries and entry 2 chosen, Shift+End passes rows 2 and 4 to swapEntries and then
    // chooses row 4.
    if (to >= 0 && to < PGridListBox2->count() && to != i) {
        swapEntries(i, to);
        setSelectedEntry(to);
    }
    return true;
}

// Finds the entry's book in the grid again. The first character of the code tells which list it
// belongs to, so that list is switched to first; locate would otherwise search the wrong table.
void TBOOKLIST::PGridListBox2DblClick()
{
    const int i = PGridListBox2->currentRow();
    if (i < 0)
        return;
    const QByteArray code = entryCode(PGridListBox2->item(i)->data(kEntryRole).toByteArray());
    if (code.startsWith(kTranslations) && shownList() != kTranslations) {
        TrRadioButton2->setChecked(true);
        TrRadioButton1Click();
    } else if (code.startsWith(kCommentaries) && shownList() != kCommentaries) {
        TrRadioButton1->setChecked(true);
        TrRadioButton1Click();
    }
    if (!m_table->isOpen())
        return;
    try {
        // The code is the search value, so the record is found whichever order the table is in.
        m_table->locate("N", code, false, false);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("TBOOKLIST::PGridListBox2DblClick", e);
    }
}

// Sending.
void TBOOKLIST::sendTo(int window)
{
    const QList<QByteArray> entries = selectionList();
    // An empty selection is still sent to a window that shows a work, where the receiver gets an
    // empty list. For a window without one there is nothing to do.
    if (entries.isEmpty() && !windowShowsWork(window))
        return;
    if (!entries.isEmpty()) {
        for (int v = 0; v <= 100; v += 10)
            Gauge1->setValue(v);
        Gauge1->setValue(0);
    }
    // The entries were copied at the top, so receivers get the full list although the widget is
    // emptied right after.
    emit sendToWindow(window, entries);
    PGridListBox2->clear();
}

void TBOOKLIST::LMDOfficeButton1Click()
{
    sendTo(1);
}

void TBOOKLIST::LMDOfficeButton2Click()
{
    sendTo(2);
}

void TBOOKLIST::LMDOfficeButton4Click()
{
    if (PGridListBox2->count() > 0) {
        // The first window without a work; with both full, the one of the list shown.
        int window = shownList() == kTranslations ? 2 : 1;
        if (!windowShowsWork(1))
            window = 1;
        else if (!windowShowsWork(2))
            window = 2;
        sendTo(window);
    }
    // Runs with an empty selection too; the button then simply closes the window.
    close();
}

void TBOOKLIST::LMDOfficeButton11Click()
{
    PGridListBox2->clear();
}

void TBOOKLIST::LMDOfficeButton5Click()
{
    removeEntry(selectedEntry());
}

// Restores the default split: a fixed width for the selection list and equal heights for the upper
// and lower panes.
void TBOOKLIST::LMDOfficeButton3Click()
{
    fitColumns();
    // The sum of the current sizes leaves out the handle. With 576 to share, the list gets 233 and
    // the description 343; the lower bound of 1 keeps a very narrow window from giving a negative
    // size.
    const int lowerTotal = LMD2PaneSplitCtrl1->sizes().value(0) + LMD2PaneSplitCtrl1->sizes().value(1);
    LMD2PaneSplitCtrl1->setSizes({kRestoredLowerSplit, std::max(lowerTotal - kRestoredLowerSplit, 1)});
    const int total = SherlockPane1->height();
    const int upper = total / 2;
    SherlockPane1->setSizes({upper, std::max(total - SherlockPane1->handleWidth() - upper, 1)});
    fitColumns();
}

// Keys.
bool TBOOKLIST::previewKey(QKeyEvent& key, QWidget* receiver)
{
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (widgets::inside(receiver, PGridListBox2))
        return PGridListBox2KeyDown(key);
    if (widgets::inside(receiver, DBGrid1) && widgets::isEnter(key)) {
        // Enter adds the book and steps to the next record, so repeated presses collect successive
        // rows. A full list is tested here so that the key neither raises the limit message nor
        // moves on.
        if (m_table->isOpen() && PGridListBox2->count() < kMaxEntries) {
            addBook();
            m_table->next();
        }
        return true;
    }
    return false;
}

// Layout.
void TBOOKLIST::fitColumns()
{
    // Gives column 3 the rest of the viewport. For a viewport 560 wide that is 560 - 4 - 350 =
    // 206, or 190 with the table closed, and never less than 10. Columns the user has widened are
    // counted at their present width.
    int width = DBGrid1->viewport()->width() - 4;
    for (int c = 0; c < 3; ++c)
        width -= DBGrid1->columnWidth(c);
    if (!m_table->isOpen())
        width -= 16;
    DBGrid1->setColumnWidth(3, std::max(width, 10));
}

void TBOOKLIST::layoutTopStrip()
{
    // Placed by hand from the strip's height: 34 gives groups 30 high and buttons 26 high. The
    // list group, 172 wide, starts 176 from the right edge and so keeps a gap of 4.
    const int h = LMDPanelFill1->height();
    const int groupHeight = h - 4;
    // The list group on the right.
    TrRadioButton1->setGeometry(4, 2, 80, groupHeight - 4);
    TrRadioButton2->setGeometry(88, 2, 80, groupHeight - 4);
    TrGroupBox2->setGeometry(LMDPanelFill1->width() - 176, 2, 172, groupHeight);
    // The order group and its label on the left.
    TrRadioButton3->setGeometry(4, 2, 60, groupHeight - 4);
    TrRadioButton4->setGeometry(68, 2, 60, groupHeight - 4);
    TrGroupBox1->setGeometry(4, 2, 132, groupHeight);
    Label1->setGeometry(140, 2, 50, groupHeight);
}

void TBOOKLIST::layoutBottomStrip()
{
    // Buttons 20 high in a strip of 26 start at 3. The left four are laid from the left edge at 2,
    // 84, 162 and 214.
    const int y = (LMDPanelFill2->height() - kButtonHeight) / 2;
    int x = kGap;
    for (QToolButton* b : {LMDOfficeButton4, LMDOfficeButton11, LMDOfficeButton5, LMDOfficeButton6}) {
        b->move(x, y);
        x += b->width() + kGap;
    }
    int right = LMDPanelFill2->width() - kGap;
    // Listed from the outside in, because the position runs leftwards. In a strip 580 wide they
    // land at 518, 456 and 404, clear of the left group, which ends at 284.
    for (QToolButton* b : {LMDOfficeButton2, LMDOfficeButton1, LMDOfficeButton3}) {
        right -= b->width();
        b->move(right, y);
        right -= kGap;
    }
}

// Acts on resizes of the two watched widgets and still passes the event on, so they handle it as
// usual.
bool TBOOKLIST::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == MemoPane)
            placeMemo();
        else if (watched == DBGrid1->viewport())
            fitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

// The bottom strip has no layout and is placed from here; the top strip follows its own panel's
// resized signal.
void TBOOKLIST::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
    layoutBottomStrip();
}

// The table's name is left set, which lets openList recognise the same table and open it again.
void TBOOKLIST::closeEvent(QCloseEvent* event)
{
    m_table->close();
    QWidget::closeEvent(event);
}

} // namespace reference
