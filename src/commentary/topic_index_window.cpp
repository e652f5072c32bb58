// The topic index's construction, layout, settings and events; its search,
// tree and passage handlers are in topic_index_search.cpp.
#include "commentary/topic_index_window.h"

#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "widgets/copy_text.h"
#include "widgets/display_widget.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"
#include "widgets/theme.h"
#include "widgets/tree_view.h"
#include "widgets/window_parts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace commentary {

namespace {
constexpr int kStrip = 4;
// Wider than the window at its starting size; placeMemos lets the surplus run off the left side so
// that right-aligned text stays in view.
constexpr int kMemoWidth = 1000;
constexpr int kMemoPixels = 24;
constexpr int kPaneHeader = 24;
// Used twice at start: the passage area gets 109 pixels of the main splitter, and its two panes
// ask for 109 / 2 = 54 each by integer division.
constexpr int kLowerPaneHeight = 109;
const QString kBoxFont = QStringLiteral("sarv_nur_mnu2 thin-boldple");

// A thin progress strip without text, counted in percent from 0 to 100.
QProgressBar* makeGauge(QWidget* parent, const char* name)
{
    auto* g = new QProgressBar(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRange(0, 100);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(4);
    return g;
}

widgets::PersianEdit* makeSearchEdit(QWidget* parent, const char* name)
{
    auto* e = new widgets::PersianEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFamily(kBoxFont, 10);
    return e;
}

// The history menu's saved form: one "shown flag:hex caption" per item.
QString historyText(const topics::History& h)
{
    QStringList parts;
    // Hex keeps commas and colons out of the caption part, so the comma can separate items. A
    // shown caption of bytes 41 42 becomes "1:4142", and an empty hidden slot becomes "0:".
    for (const topics::HistoryItem& item : h)
        parts << QString::fromLatin1((item.shown ? "1:" : "0:") + item.caption.toHex());
    return parts.join(QLatin1Char(','));
}

// All or nothing: the items are gathered in a local history and copied to out once the last one
// has passed, so a false result leaves the caller's history untouched. The number of parts must be
// exactly kHistorySize.
bool parseHistory(const QString& text, topics::History* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != topics::kHistorySize)
        return false;
    topics::History h;
    for (int i = 0; i < topics::kHistorySize; ++i) {
        const QString& p = parts[i];
        if (p.size() < 2 || p[1] != QLatin1Char(':') || (p[0] != QLatin1Char('0') && p[0] != QLatin1Char('1')))
            return false;
        // The two-character prefix is cut off before decoding, so "0:" gives an empty hidden item.
        // fromHex skips characters that are not hex digits, so the checks above alone decide
        // whether the text is refused.
        h[std::size_t(i)] = {QByteArray::fromHex(p.mid(2).toLatin1()), p[0] == QLatin1Char('1')};
    }
    *out = h;
    return true;
}
} // namespace

// QComboBox::activated comes from a user's pick, even of the entry already chosen, and not from
// setCurrentIndex. Forwarding it as listClicked keeps choices made in code out of the pick
// handlers.
TopicBox::TopicBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFont(display::displayFont(kBoxFont, 10));
    setLayoutDirection(Qt::LeftToRight);
    connect(this, &QComboBox::activated, this, &TopicBox::listClicked);
}

void TopicBox::setText(const QByteArray& text)
{
    if (text == m_text)
        return;
    // Stored before the signal goes out, because handlers run inside the emit and must find the
    // new text in text().
    m_text = text;
    update();
    emit textChanged();
}

void TopicBox::setEntries(const QList<QByteArray>& entries)
{
    // Refilling moves the current index: the first item added to an empty list becomes current by
    // itself. The blocker hides those moves from listeners, and the -1 at the end leaves no entry
    // chosen. The box's own text is not touched.
    const QSignalBlocker quiet(this);
    clear();
    // The visible label is the converted screen text, while the original bytes travel as user
    // data; entry() reads those back, so nothing has to be converted in reverse.
    for (const QByteArray& e : entries)
        addItem(display::toScreen(e, font()), e);
    setCurrentIndex(-1);
}

QList<QByteArray> TopicBox::entries() const
{
    QList<QByteArray> out;
    for (int i = 0; i < count(); ++i)
        out << entry(i);
    return out;
}

QByteArray TopicBox::entry(int index) const
{
    // An index outside the list, -1 included, yields an invalid variant and so an empty array.
    return itemData(index, Qt::UserRole).toByteArray();
}

void TopicBox::setChosenIndex(int index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

// Closed, the box shows its own text, right-aligned in the display font.
void TopicBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style gets no text to show, since the current entry may differ from m_text; it draws the
    // frame and arrow, and the text is painted separately below.
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The style's own edit field rectangle keeps the text clear of the drop-down arrow.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setFont(font());
    // With the direction fixed, AlignRight means the physical right edge whatever the script of
    // the text.
    p.setLayoutDirection(Qt::LeftToRight);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(field, Qt::AlignRight | Qt::AlignVCenter, display::toScreen(m_text, font()));
}

// The Arabic and Persian passage tables are built on the same layout, which lets one refreshMemo
// serve both. The handles are members, so they are destroyed before the child widgets, which go
// with the QWidget base.
TMOZOOAT::TMOZOOAT(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("MOZOOAT"))
    , mozooattree(core::layouts::topicTree())
    , allmozoo(core::layouts::allTopics())
    , MATNARABI(core::layouts::topicTexts())
    , MATNFARSI(core::layouts::topicTexts())
{
    setObjectName(QStringLiteral("MOZOOAT"));
    // QWIDGETSIZE_MAX is Qt's value for no limit, so the height may grow freely while the width
    // stops at 1045.
    settings().setSizeLimits(QSize(440, 290), QSize(1045, QWIDGETSIZE_MAX));
    widgets::setDisplayTitle(this, "فهرست موضوعات", shell::kDisplayCaption);
    applyPanelLook();

    // The frame strips around the two panes.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Taken by reference so that the loop fills the member array. The order is top, left, right,
    // bottom, which the sizes and grid cells below rely on.
    for (auto*& s : Strips)
        s = new widgets::FrameStrip(this);
    Strips[0]->setFixedHeight(kStrip);
    Strips[3]->setFixedHeight(kStrip);
    Strips[1]->setFixedWidth(kStrip);
    Strips[2]->setFixedWidth(kStrip);
    grid->addWidget(Strips[0], 0, 0, 1, 3);
    grid->addWidget(Strips[1], 1, 0);
    grid->addWidget(Strips[2], 1, 2);
    grid->addWidget(Strips[3], 2, 0, 1, 3);

    LMD2PaneSplitCtrl1 = widgets::makeSplitter(Qt::Vertical, this, "LMD2PaneSplitCtrl1");
    LMD2PaneSplitCtrl1->setStyleSheet(QStringLiteral("QSplitter::handle { background: rgb(0, 128, 0); }"));
    grid->addWidget(LMD2PaneSplitCtrl1, 1, 1);
    // The build order matters: the tree goes into the header's parent, the find panel sits on the
    // tree, the history menu's copy entry reads the tree, the print entries go into menus made
    // with the passage panes, and the settings capture both splitters. setTableNames comes last
    // because it clears and hides the memos.
    buildHeader();
    buildTree();
    buildFindPanel();
    buildPassagePanes();
    buildMenus();
    buildSettings();

    resize(620, 520);
    // At this height the split is 520 - 109 = 411 for the header and tree and 109 for the
    // passages. QSplitter shares out the real space in proportion to these numbers.
    LMD2PaneSplitCtrl1->setSizes({520 - kLowerPaneHeight, kLowerPaneHeight});
    SherlockPane1->setSizes({kLowerPaneHeight / 2, kLowerPaneHeight / 2});
    setTableNames();
}

TMOZOOAT::~TMOZOOAT()
{
    // FormDestroy: the tree and passage tables close with the window.
    for (core::TableHandle* t : {&mozooattree, &allmozoo, &MATNARABI, &MATNFARSI}) {
        // Disconnected before closing, so that a scroll signal raised by the close cannot call
        // refreshMemo on a window being torn down.
        t->disconnect(this);
        t->close();
    }
}

// Creation: the panes empty and hidden, the four tables closed in their directory.
void TMOZOOAT::setTableNames()
{
    DBMemo1->clear();
    DBMemo2->clear();
    DBMemo1->hide();
    DBMemo2->hide();
    const QString dir = core::state().DataRoot + QStringLiteral("SUBJECTS\\");
    // One row per table: the handle, its file, and the name shown if setting it up fails, which
    // need not match the file name.
    const struct {
        core::TableHandle* table;
        const char* file;
        const char* tag;
    } tables[] = {
        {&mozooattree, "TREE.DB", "TREE"},
        {&allmozoo, "ALLSUBJECTS.DB", "ALLSUBJECTS"},
        {&MATNARABI, "TXTSUBA.DB", "TXTSUB"},
        {&MATNFARSI, "TXTSUBF.DB", "TXTSUBF"},
    };
    // The try block is inside the loop, so one table's failure is reported and the rest are still
    // set up. A table is closed before its directory and file name change.
    for (const auto& t : tables) {
        try {
            t.table->close();
            t.table->setDirectory(dir);
            t.table->setTableName(QString::fromLatin1(t.file));
        } catch (const std::exception&) {
            shell::reportError(shell::messages::tableOpenFailed(t.tag));
        }
    }
    // Connected after the set-up loop, so pointing the tables at their files does not refresh the
    // memos. From here on a move in either passage table refreshes its own memo.
    connect(&MATNARABI, &core::TableHandle::afterScroll, this, [this] { refreshMemo(MATNARABI, DBMemo1); });
    connect(&MATNFARSI, &core::TableHandle::afterScroll, this, [this] { refreshMemo(MATNFARSI, DBMemo2); });
}

void TMOZOOAT::buildHeader()
{
    // A QSplitter takes in widgets created as its children, in order of creation. This pane must
    // therefore come before SherlockPane1: the starting sizes and the saved SplitterMain value
    // treat index 0 as the upper part.
    auto* upper = new QWidget(LMD2PaneSplitCtrl1);
    upper->setObjectName(QStringLiteral("UpperPane"));
    QVBoxLayout* column = widgets::flatColumn(upper);
    HeaderPanel = widgets::makeBand(upper, "HeaderPanel", 58);
    column->addWidget(HeaderPanel);

    LMDShapeButton1 = widgets::makeCaptionButton(HeaderPanel, "LMDShapeButton1", "جستجو");
    widgets::setPaletteColour(LMDShapeButton1, QPalette::ButtonText, Qt::white);
    Persia1 = makeSearchEdit(HeaderPanel, "Persia1");
    Gauge1 = makeGauge(HeaderPanel, "Gauge1");
    PopupBox1 = new TopicBox(HeaderPanel);
    PopupBox1->setObjectName(QStringLiteral("PopupBox1"));
    PopupBox2 = new TopicBox(HeaderPanel);
    PopupBox2->setObjectName(QStringLiteral("PopupBox2"));
    SherlockRadio1 = widgets::makeBandRadio(HeaderPanel, "SherlockRadio1", "موضوعات اصلی");
    SherlockRadio2 = widgets::makeBandRadio(HeaderPanel, "SherlockRadio2", "همه موضوعات");
    SherlockRadio1->setChecked(true);
    Gauge2 = makeGauge(HeaderPanel, "Gauge2");

    // From the right: the search button, the edit, then the two modes.
    auto* rows = new QGridLayout(HeaderPanel);
    rows->setContentsMargins(4, 3, 4, 2);
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(2);
    // Row 0 holds the gauges, each above its own mode's box and radio button; row 1 holds the
    // boxes and radio buttons, row 2 the edit and the search button. Columns 0 and 2, where the
    // two boxes stand, share the spare width.
    rows->addWidget(Gauge2, 0, 0, 1, 2);
    rows->addWidget(PopupBox2, 1, 0);
    rows->addWidget(SherlockRadio2, 1, 1);
    rows->addWidget(PopupBox1, 1, 2);
    rows->addWidget(SherlockRadio1, 1, 3);
    rows->addWidget(Gauge1, 0, 2, 1, 3);
    rows->addWidget(Persia1, 2, 0, 1, 4);
    rows->addWidget(LMDShapeButton1, 2, 4);
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(2, 1);

    connect(LMDShapeButton1, &QToolButton::clicked, this, &TMOZOOAT::LMDShapeButton1Click);
    // clicked is a user's action and is not sent by setChecked, so checking a mode in code does
    // not run this handler. Both buttons share it.
    connect(SherlockRadio1, &QRadioButton::clicked, this, &TMOZOOAT::SherlockRadio1Click);
    connect(SherlockRadio2, &QRadioButton::clicked, this, &TMOZOOAT::SherlockRadio1Click);
    // The work hangs on the text and not on the chosen entry, so a text set by code, as in
    // showTopic, takes the same path as one picked from the list.
    connect(PopupBox1, &TopicBox::textChanged, this, &TMOZOOAT::PopupBox1Change);
    connect(PopupBox2, &TopicBox::textChanged, this, &TMOZOOAT::PopupBox2Change);
    connect(PopupBox2, &TopicBox::listClicked, this, &TMOZOOAT::PopupBox2ListClick);
    // A pick here just becomes the box's text, and textChanged then runs PopupBox1Change. Picking
    // the entry whose text is already shown therefore does nothing.
    connect(PopupBox1, &TopicBox::listClicked, this, [this](int index) { PopupBox1->setText(PopupBox1->entry(index)); });
    Persia1->installEventFilter(this);
}

void TMOZOOAT::buildTree()
{
    // The tree is added to the header's column, below the band, so buildHeader must have run.
    QWidget* upper = HeaderPanel->parentWidget();
    ElTree1 = new widgets::TreeView(upper);
    ElTree1->setObjectName(QStringLiteral("ElTree1"));
    ElTree1->setFont(display::displayFont(QStringLiteral("sarv_nur_mnu1 thin-boldple"), 10));
    ElTree1->setLineColour(QColor(128, 0, 0));
    ElTree1->setTextColour(QColor(128, 0, 128));
    ElTree1->setItemHeight(22);
    ElTree1->setContextMenuPolicy(Qt::CustomContextMenu);
    upper->layout()->addWidget(ElTree1);
    connect(ElTree1, &QTreeWidget::itemDoubleClicked, this, [this] { ElTree1DblClick(); });
    // The menu does not exist yet; the lambda reads the member when it runs, by which time
    // buildMenus has set it. The position is in viewport coordinates, hence the mapping through
    // the viewport.
    connect(ElTree1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { itaPopupMenu1->popup(ElTree1->viewport()->mapToGlobal(at)); });
    ElTree1->installEventFilter(this);
}

// The find panel floats over the tree, hidden until asked for.
void TMOZOOAT::buildFindPanel()
{
    // A child of the tree that no layout manages, so it keeps the size and position given below
    // and covers the headings beneath it.
    FindPanel = new widgets::FloatPanel(ElTree1);
    FindPanel->setObjectName(QStringLiteral("FindPanel"));
    FindPanel->setAutoFillBackground(true);
    widgets::setPaletteColour(FindPanel, QPalette::Window, QColor(0, 96, 48));
    auto* row = new QHBoxLayout(FindPanel);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    Button1 = widgets::makeCaptionButton(FindPanel, "Button1", "بستن");
    Button3 = widgets::makeCaptionButton(FindPanel, "Button3", "اول");
    Button2 = widgets::makeCaptionButton(FindPanel, "Button2", "بعدی");
    for (QToolButton* b : {Button1, Button3, Button2})
        widgets::setPaletteColour(b, QPalette::ButtonText, Qt::white);
    Persia2 = makeSearchEdit(FindPanel, "Persia2");
    row->addWidget(Button1);
    row->addWidget(Button3);
    row->addWidget(Button2);
    row->addWidget(Persia2, 1);
    FindPanel->resize(330, 36);
    FindPanel->move(10, 10);
    FindPanel->hide();
    connect(Button1, &QToolButton::clicked, this, &TMOZOOAT::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &TMOZOOAT::Button2Click);
    connect(Button3, &QToolButton::clicked, this, &TMOZOOAT::Button3Click);
    Persia2->installEventFilter(this);
}

// Builds one pane: a header band above a holder with the read-only memo inside, handed back
// through memo. The menu must already exist, because its pointer is copied into the context menu
// handler.
QWidget* TMOZOOAT::buildPassagePane(const char* name, const char* header, QPlainTextEdit** memo, QMenu* menu)
{
    auto* pane = new QWidget(SherlockPane1);
    pane->setObjectName(QString::fromLatin1(name));
    QVBoxLayout* column = widgets::flatColumn(pane);
    widgets::GradientPanel* band = widgets::makeBand(pane, "Header", kPaneHeader);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(4, 0, 6, 0);
    auto* caption = new QLabel(band);
    widgets::setMenuCaption(caption, header);
    widgets::setPaletteColour(caption, QPalette::WindowText, Qt::white);
    row->addStretch(1);
    row->addWidget(caption);
    column->addWidget(band);
    // The holder has no layout, since the memo is deliberately wider than it; placeMemos sets the
    // memo's geometry. The event filter reports the holder's resizes, which also occur when a
    // splitter is dragged and the window itself keeps its size.
    auto* holder = new QWidget(pane);
    holder->setObjectName(QString::fromLatin1(name) + QStringLiteral("Body"));
    holder->installEventFilter(this);
    column->addWidget(holder, 1);
    auto* m = new QPlainTextEdit(holder);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = display::displayFont(widgets::theme::textFont(), 12);
    f.setPixelSize(kMemoPixels);
    widgets::setupDisplayWidget(m, widgets::theme::textFont(), 12);
    // Set after setupDisplayWidget so that the 24-pixel size, which replaces the 12 given to
    // displayFont, is the one the memo ends up with.
    m->setFont(f);
    QPalette p = m->palette();
    widgets::theme::paintPanel(p);
    m->setPalette(p);
    m->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m, &QWidget::customContextMenuRequested, this,
            [m, menu](const QPoint& at) { menu->popup(m->viewport()->mapToGlobal(at)); });
    *memo = m;
    return pane;
}

void TMOZOOAT::buildPassagePanes()
{
    SherlockPane1 = widgets::makeSplitter(Qt::Vertical, LMD2PaneSplitCtrl1, "SherlockPane1");
    itaPopupMenu2 = widgets::makeMenu(this, "itaPopupMenu2", {}, 9);
    itaPopupMenu3 = widgets::makeMenu(this, "itaPopupMenu3", {}, 9);
    Pane2 = buildPassagePane("Pane2", "متن عربی", &DBMemo1, itaPopupMenu2);
    Pane3 = buildPassagePane("Pane3", "ترجمه فارسی", &DBMemo2, itaPopupMenu3);
    // Captures the window and not the address, so each call sees the passage open at that moment;
    // with none open the reference is empty.
    const auto reference = [this] {
        return m_passageAddress.isEmpty() ? QString() : QStringLiteral("نشانی ") + QString::fromLatin1(m_passageAddress);
    };
    widgets::offerCopy(DBMemo1, reference, itaPopupMenu2);
    widgets::offerCopy(DBMemo2, reference, itaPopupMenu3);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    // Both panes name their band "Header", so the search starts from Pane2 to find the Arabic one.
    auto* band = Pane2->findChild<widgets::GradientPanel*>(QStringLiteral("Header"));
    LMDOfficeButton2 = widgets::makeCaptionButton(band, "LMDOfficeButton2", "رفتن به متن");
    widgets::setPaletteColour(LMDOfficeButton2, QPalette::ButtonText, Qt::yellow);
    // Index 0 lies before the stretch, which puts the button at the opposite end of the band from
    // the caption.
    qobject_cast<QHBoxLayout*>(band->layout())->insertWidget(0, LMDOfficeButton2);
    connect(LMDOfficeButton2, &QToolButton::clicked, this, &TMOZOOAT::LMDOfficeButton2Click);
}

// The tree's history menu and the two panes' print menus, drawn in the
// topic index's own style; printing waits for the print preview.
void TMOZOOAT::buildMenus()
{
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {}, 9);
    N1 = widgets::addMenuItem(itaPopupMenu1, "N1", display::caption("جستجو در درخت"));
    connect(N1, &QAction::triggered, this, &TMOZOOAT::N1Click);
    for (int i = 0; i < topics::kHistorySize; ++i) {
        // Names run from "N11" for i = 0 to "N101" for i = 9. The number used as text is a
        // placeholder that showHistory replaces, and the entry stays hidden until then.
        // OpenHistoryEntry counts from 1, hence i + 1.
        const QByteArray name = "N" + QByteArray::number(i + 1) + "1";
        QAction* a = widgets::addMenuItem(itaPopupMenu1, name.constData(), QByteArray::number(i + 1));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { OpenHistoryEntry(i + 1); });
        HistoryItems[i] = a;
    }
    widgets::applyMenuStyle(itaPopupMenu1, widgets::MenuLook::styleC({300, 30}));
    // The tree's headings are codes of their own role: the chosen ones, else all in the order shown.
    new widgets::BodyCopy(ElTree1, [this] {
        QStringList chosen, all;
        // The iterator goes depth first and includes the children of collapsed items, so the full
        // list may hold headings that are not visible at the moment.
        for (QTreeWidgetItemIterator it(ElTree1); *it; ++it) {
            const QString heading = widgets::unicodeFromCodes(widgets::TreeView::itemText(*it));
            all << heading;
            if ((*it)->isSelected())
                chosen << heading;
        }
        return widgets::CopyContent{chosen.join(QLatin1Char('\n')), all.join(QLatin1Char('\n'))};
    }, {}, itaPopupMenu1);
    print1 = widgets::addMenuItem(itaPopupMenu2, "print1", display::caption("چاپ"));
    MenuItem2 = widgets::addMenuItem(itaPopupMenu3, "MenuItem2", display::caption("چاپ"));
    for (QMenu* m : {itaPopupMenu2, itaPopupMenu3})
        widgets::applyMenuStyle(m, widgets::MenuLook::styleC({100, 30}));
    print1->setEnabled(false);
    MenuItem2->setEnabled(false);

    // The window's own extra entry, reached by a right click on the header.
    SystemMenu = widgets::makeMenu(this, "LMDSysMenu1", {}, 9);
    StayOnTop = SystemMenu->addAction(QStringLiteral("... STAY ON TOP ..."));
    StayOnTop->setObjectName(QStringLiteral("StayOnTop"));
    connect(StayOnTop, &QAction::triggered, this, &TMOZOOAT::LMDSysMenu1Click);
}

void TMOZOOAT::buildSettings()
{
    // A property is a name with a reader and a writer. Both run later, when settings are saved or
    // restored, so they look at the window's state at that time. A history text that parseHistory
    // refuses changes neither the history nor its menu.
    shell::SettingsStore& s = settings();
    s.addProperty(QStringLiteral("itaPopupMenu1.Items"), [this] { return historyText(m_history); },
                  [this](const QString& t) {
                      if (parseHistory(t, &m_history))
                          showHistory();
                  });
    // The edits hold byte codes and not Unicode text; hex carries them through the settings
    // unchanged.
    s.addProperty(QStringLiteral("Persia1.Text"), [this] { return QString::fromLatin1(searchText().toHex()); },
                  [this](const QString& t) { setSearchText(QByteArray::fromHex(t.toLatin1())); });
    s.addProperty(QStringLiteral("Persia2.Text"), [this] { return QString::fromLatin1(findText().toHex()); },
                  [this](const QString& t) { setFindText(QByteArray::fromHex(t.toLatin1())); });
    const auto addSize = [&s](const char* path, QSplitter* splitter, int pane) {
        s.addProperty(
            QString::fromLatin1(path), [splitter, pane] { return shell::intText(splitter->sizes().value(pane)); },
            [splitter, pane](const QString& t) {
                const int v = shell::parseInt(t, -1);
                QList<int> sizes = splitter->sizes();
                // Refuses a negative or unreadable number, and a splitter that does not have
                // exactly two panes, since the other pane is addressed as 1 - pane.
                if (v < 0 || sizes.size() != 2)
                    return;
                // The total stays as it is and the other pane takes the remainder. With 54 and 54,
                // a saved 80 gives 80 and 28; a saved 200 is capped at 108 and leaves the other
                // pane 0.
                const int total = sizes[0] + sizes[1];
                sizes[pane] = std::min(v, total);
                sizes[1 - pane] = total - sizes[pane];
                splitter->setSizes(sizes);
            });
    };
    // Both values steer the same splitter. If the total has changed since they were saved, the one
    // restored last decides the split.
    addSize("Pane2.PaneSize", SherlockPane1, 0);
    addSize("Pane3.PaneSize", SherlockPane1, 1);
    addSize("LMD2PaneSplitCtrl1.SplitterMain", LMD2PaneSplitCtrl1, 0);
}

QByteArray TMOZOOAT::searchText() const
{
    return Persia1->codes();
}

void TMOZOOAT::setSearchText(const QByteArray& codes)
{
    Persia1->setCodes(codes);
}

QByteArray TMOZOOAT::findText() const
{
    return Persia2->codes();
}

void TMOZOOAT::setFindText(const QByteArray& codes)
{
    Persia2->setCodes(codes);
}

void TMOZOOAT::showHistory()
{
    // Menu entries and history slots share an index, so a hidden slot stays in place and the
    // numbers given to OpenHistoryEntry still match.
    for (int i = 0; i < topics::kHistorySize; ++i) {
        const topics::HistoryItem& item = m_history[std::size_t(i)];
        HistoryItems[i]->setText(display::toScreen(item.caption));
        HistoryItems[i]->setVisible(item.shown);
    }
}

void TMOZOOAT::placeMemos()
{
    for (QPlainTextEdit* m : {DBMemo1, DBMemo2}) {
        QWidget* holder = m->parentWidget();
        // The right edges coincide and the left part is clipped: in a holder 612 wide the memo
        // starts at 612 - 1000 = -388.
        m->setGeometry(holder->width() - kMemoWidth, 0, kMemoWidth, holder->height());
    }
}

void TMOZOOAT::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opening may report through the modal error dialog, which must not run
    // inside the show itself.
    m_showPending = true;
    QMetaObject::invokeMethod(
        this, [this] {
            // showIndex may already have run FormShow directly; the flag is then clear and this
            // queued call does nothing, so one show opens the tables once.
            if (m_showPending)
                FormShow();
        },
        Qt::QueuedConnection);
}

// Each show: the mode's box enabled, the panes hidden, three tables opened.
void TMOZOOAT::FormShow()
{
    // Cleared first, because the error dialog that openTable may raise runs an event loop in which
    // the queued call could arrive and start FormShow again.
    m_showPending = false;
    enableModeBoxes();
    DBMemo1->hide();
    DBMemo2->hide();
    m_panesBound = false;
    // allmozoo is not opened here. A table that fails is reported and the next is still tried.
    for (core::TableHandle* t : {&mozooattree, &MATNARABI, &MATNFARSI})
        openTable(*t);
}

// Turns an exception from open into an error report and false, so callers need no try block of
// their own.
bool TMOZOOAT::openTable(core::TableHandle& table)
{
    try {
        table.open();
        return true;
    } catch (const std::exception&) {
        shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
        return false;
    }
}

void TMOZOOAT::showIndex()
{
    show();
    raise();
    activateWindow();
    // show() delivers showEvent before it returns, so a window that was hidden has the flag set
    // here, and FormShow runs at once instead of waiting for the event loop. Callers such as
    // showTopic thus continue after the tables have been tried. A window already visible gets no
    // show event and keeps its state.
    if (m_showPending)
        FormShow();
}

void TMOZOOAT::showTopic(const QByteArray& address, const QByteArray& name)
{
    showIndex();
    // The address must be in place before setText, whose signal runs PopupBox2Change before
    // returning. Clearing the chosen entry is silent, and marks the name as not picked from the
    // list.
    core::state().TopicAddress = address;
    PopupBox2->setChosenIndex(-1);
    PopupBox2->setText(name);
}

void TMOZOOAT::closeEvent(QCloseEvent* event)
{
    emit closed();
    QWidget::closeEvent(event);
}

void TMOZOOAT::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMemos();
}

bool TMOZOOAT::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event. The two key handlers decide this for their edits, and a
    // key they turn down reaches the edit as usual.
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == Persia1)
            return Persia1KeyDown(key);
        if (watched == Persia2)
            return Persia2KeyDown(key);
        if (watched == ElTree1 && widgets::isEnter(key)) {
            ElTree1DblClick();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == Persia1 &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click on the search edit carries its text over to the find edit before the find
        // panel is opened.
        setFindText(searchText());
        N1Click();
        return true;
    } else if (event->type() == QEvent::Resize && (watched == DBMemo1->parentWidget() || watched == DBMemo2->parentWidget())) {
        // Reached when a holder changes size. The test for it reads both memos, so both must exist
        // before a watched widget gets its first resize; Qt holds back the resize events of hidden
        // widgets until they are shown.
        placeMemos();
    }
    return QWidget::eventFilter(watched, event);
}

// Keys of the search edit: F1 asks for the topic help, Enter searches.
bool TMOZOOAT::Persia1KeyDown(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F1) {
        emit helpRequested();
        return true;
    }
    if (widgets::isEnter(key)) {
        SearchTopics();
        return true;
    }
    return false;
}

// Keys of the find edit: Esc hides the panel, Enter finds the next item.
bool TMOZOOAT::Persia2KeyDown(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape) {
        Button1Click();
        return true;
    }
    if (widgets::isEnter(key)) {
        Button2Click();
        // Focus returns to the edit after the search, so pressing Enter again goes on to the next
        // match.
        Persia2->setFocus();
        return true;
    }
    return false;
}

void TMOZOOAT::contextMenuEvent(QContextMenuEvent* event)
{
    // Context menu requests that a child does not handle climb to the window. The tree and the
    // memos answer with their own menus, so clicks there do not arrive here.
    SystemMenu->popup(event->globalPos());
}

// Above every other window from now on, where it is and as large as it is.
void TMOZOOAT::LMDSysMenu1Click()
{
    // Changing a window flag makes Qt hide the window and may move it, so place and visibility are
    // read beforehand and restored afterwards. Showing it again raises a new show event, and with
    // it another FormShow, which hides the passage memos.
    const QRect place = geometry();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setGeometry(place);
    if (wasVisible)
        show();
}

QByteArray TMOZOOAT::countsHeading()
{
    return display::caption("تعداد سرفصل‌های این موضوع");
}

QByteArray TMOZOOAT::levelCaption(int level)
{
    static const char* const captions[4] = {"سرفصل سطح یک", "سرفصل سطح دو", "سرفصل سطح سه", "سرفصل سطح چهار"};
    // Levels count from 1; one outside 1 to 4 gives an empty caption and does not index the array.
    return level >= 1 && level <= 4 ? display::caption(captions[level - 1]) : QByteArray();
}

QByteArray TMOZOOAT::countsMessage(const std::array<int, 4>& counts)
{
    // Lines are joined by a carriage return, count first. Counts of 3, 1, 0, 0 give the heading
    // and then four lines starting "3 : ", "1 : ", "0 : " and "0 : ", so levels without headings
    // are listed too.
    QByteArray message = countsHeading();
    for (int level = 1; level <= 4; ++level)
        message += '\r' + QByteArray::number(counts[std::size_t(level - 1)]) + " : " + levelCaption(level);
    return message;
}

} // namespace commentary
