/*
 * Builds and runs the reading window over four tables. Inputs, buttons, item choices and jumps end
 * in the unit input tatbigh or the page input safeh, whose change handlers lead to loadView; it
 * reads the rows, replaces the text, then brings label, inputs and buttons in line. The pressed
 * toggle decides what the lower pane shows, and m_bound points to the table behind its memo.
 * Because setting an input can start a load, signals are blocked where one action must load once.
 * The constructor's build steps depend on each other's widgets and keep their order.
 */
#include "text/main_text_window.h"

#include "display/display_text.h"
#include "platform/ignored.h"
#include "widgets/display_widget.h"
#include "shell/document_window.h"
#include "shell/commands.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "core/program_state.h"
#include "core/record_layouts.h"
#include "shell/shortcuts.h"
#include "core/unit_map.h"
#include "text/captions.h"
#include "text/book_view.h"
#include "text/marked_text.h"
#include "text/lower_pane.h"
#include "platform/sound.h"
#include "widgets/button_images.h"
#include "widgets/copy_text.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/theme.h"
#include "widgets/tool_buttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace text {

namespace {
using widgets::theme::panelColour;
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 26;
constexpr int kBarHeight = 30;

// The item groups of the navigation bar, from the right.
constexpr widgets::ItemGroupSpec kItemGroups[] = {
    {'K', kSermonCount, 3, "Ckhotbeh", "Lkhotbeh", "KHOTBEH"},
    {'L', kLetterCount, 2, "Cnameh", "Lnameh", "NAMEH"},
    {'S', kSayingCount, 3, "Chekmat", "Lhekmat", "hekmat"},
    {'H', kFourthKindCount, 1, "cgharib", "lgharib", "gharib"},
};

QLabel* clickableLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAutoFillBackground(false);
    return l;
}
} // namespace

// The flag lives in a static function of the bar class, so it is shared rather than kept per
// window.
bool TMATN_ASLY::userEdit()
{
    return widgets::ItemNavigationBar::userEdit();
}

void TMATN_ASLY::setUserEdit(bool on)
{
    widgets::ItemNavigationBar::setUserEdit(on);
}

TMATN_ASLY::TMATN_ASLY(QWidget* parent)
    : QWidget(parent)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("MATNASLY"))
    , Table1(core::layouts::bookTable())
    , TABLEOFTOZIHAT(core::layouts::explanation())
    , TABLEOFSANAD(core::layouts::sources())
    , Tableformozooat(core::layouts::unitTopics())
{
    setObjectName(QStringLiteral("MATN_ASLY"));
    setWindowTitle(display::decode(text::captions::mainTextTitle()));
    setProperty(shell::kDisplayCaption, text::captions::mainTextTitle());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, panelColour());
    pal.setColor(QPalette::Base, panelColour());
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order matters. buildPanes binds MATN and TOZIHAT, which buildMenus puts into its popup
    // table; wireLowerPane needs the toggles from buildToolBar and the check1 and print actions
    // from buildMenus. A step moved ahead of its source would use pointers that are not set yet.
    buildToolBar();
    column->addWidget(ToolBar1);
    buildPanes();
    column->addWidget(LMD2PaneSplitCtrl1, 1);
    buildMenus();
    wireLowerPane();

    // Moves made while readView collects rows arrive here as well, so loadView repeats the
    // decision at its end, when tatbigh holds the final unit.
    connect(&Table1, &core::TableHandle::afterScroll, this, &TMATN_ASLY::Table1AfterScroll);
    buildSettings();
    buildSelection();
    buildFontPanel();
    watchWidgets();
    // Sets table locations only; the book table is opened by the first showing or the first input
    // change that needs it.
    FormCreate();
}

TMATN_ASLY::~TMATN_ASLY()
{
    Table1.close();
    TABLEOFTOZIHAT.close();
    TABLEOFSANAD.close();
    Tableformozooat.close();
}

void TMATN_ASLY::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kButtonHeight + 4);
    Label1 = clickableLabel(ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    widgets::setupDisplayWidget(Label1, widgets::theme::menuFont(), 10, true);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Label1->setPalette(lp);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PopupPanel = new QWidget(ToolBar1);
    PopupBox1 = new QComboBox(PopupPanel);
    PopupBox1->setObjectName(QStringLiteral("PopupBox1"));
    // Stays disabled until N_GOZINESHY is pressed and there are entries to show.
    PopupBox1->setEnabled(false);
    PopupPanel->setFixedSize(84, kButtonHeight);
    PopupBox1->setGeometry(2, 2, 80, kButtonHeight - 4);

    // Each row holds the address of the member that receives its button, so these members are
    // usable once makeToolButtons has run.
    const widgets::ToolButtonSpec specs[] = {
        {&N_GOZINESHY, "N_GOZINESHY", true, 1, "گزینش"},
        {&BADI, "BADI", false, 3, "بعدی"},
        {&GHABLI, "GHABLI", false, 2, "قبلی"},
        {&N_MASAL, "N_MASAL", true, 14, "امثال"},
        {&N_ALAM, "N_ALAM", true, 13, "اعلام"},
        {&N_SANAD, "N_SANAD", true, 12, "منابع"},
        {&N_HADIS, "N_HADIS", true, 11, "احادیث"},
        {&N_BADAL, "N_BADAL", true, 10, "بدل‌ها"},
        {&N_LOGHAT, "N_LOGHAT", true, 9, "لغات"},
        {&N_AYEH, "N_AYEH", true, 8, "آیات"},
        {&N_MOZOO, "N_MOZOO", true, 0, "موضوعات"},
        {&ToolButton1, "ToolButton1", false, 19, "پنجره بعدی"},
    };
    widgets::makeToolButtons(ToolBar1, specs, QSize(kButtonWidth, kButtonHeight));
    connect(BADI, &QToolButton::clicked, this, &TMATN_ASLY::BADIClick);
    connect(GHABLI, &QToolButton::clicked, this, &TMATN_ASLY::GHABLIClick);
    shell::commands().attach(ToolButton1, shell::Command::NextWindow);
}

void TMATN_ASLY::buildPanes()
{
    LMD2PaneSplitCtrl1 = new QSplitter(Qt::Vertical, this);
    // keepBarHeight hides the navigation bar by giving its pane a size of 0, which needs
    // collapsible children.
    LMD2PaneSplitCtrl1->setChildrenCollapsible(true);
    LMD2PaneSplitCtrl1->setHandleWidth(3);

    m_reader = new widgets::ReaderPane(LMD2PaneSplitCtrl1);
    // Bottom pane: the hidden row memo and the navigation bar.
    auto* bottom = new QWidget(LMD2PaneSplitCtrl1);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    DBMemo1 = new widgets::TExtColorMemo(bottom);
    DBMemo1->hide();
    NavigationBar = new widgets::ItemNavigationBar(kItemGroups, {kFirstPage, kLastPage}, bottom);
    bottomLayout->addWidget(NavigationBar);
    // Sets MATN, LowerPane, tatbigh and the other aliases that the connections below dereference.
    bindParts();
    wireNavigationBar();
    connect(MATN, &widgets::TExtColorMemo::textChanged, this, &TMATN_ASLY::MATNChange);
    connect(MATN, &widgets::TExtColorMemo::hotSpotClick, this, &TMATN_ASLY::MATNHotSpotClick);
    connect(LowerPane, &widgets::ExplanationPane::memoDoubleClicked, this, &TMATN_ASLY::TOZIHATDblClick);

    // The order fixes the indexes: pane 0 is the reader and pane 1 the bar. The stretch factors
    // and keepBarHeight count on this.
    LMD2PaneSplitCtrl1->addWidget(m_reader);
    LMD2PaneSplitCtrl1->addWidget(bottom);
    LMD2PaneSplitCtrl1->setStretchFactor(0, 1);
    LMD2PaneSplitCtrl1->setStretchFactor(1, 0);
    // Dragging the handle is answered by putting the bar back to its fixed height, or to 0 while
    // it is hidden.
    connect(LMD2PaneSplitCtrl1, &QSplitter::splitterMoved, this, [this] { keepBarHeight(); });
}

void TMATN_ASLY::wireNavigationBar()
{
    widgets::ItemNavigationBar* bar = NavigationBar;
    connect(bar, &widgets::ItemNavigationBar::itemValueChanged, this, &TMATN_ASLY::itemValueChanged);
    connect(bar, &widgets::ItemNavigationBar::itemChosen, this, &TMATN_ASLY::itemChosen);
    // valueChanged also comes from setValue in code, and that is how the next and previous buttons
    // load a unit. Setting the value already held emits nothing, so callers that need a reload run
    // the handler themselves.
    connect(tatbigh, &QSpinBox::valueChanged, this, &TMATN_ASLY::tatbighChange);
    connect(safeh, &QSpinBox::valueChanged, this, &TMATN_ASLY::safehChange);
    for (QRadioButton* mode : {Rtatbigh, rsafeh})
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles one button off and the other on; reacting to the one going on runs
            // the mode switch once.
            if (on)
                RtatbighClick();
        });
}

// The parts inside the shared widgets, under the names the settings records
// and the other windows know them by.
void TMATN_ASLY::bindParts()
{
    using Edge = widgets::ReaderPane::Edge;
    // Returns the same pointer with its own type, so a part is named and assigned in one
    // expression.
    const auto named = [](auto* part, const char* name) {
        part->setObjectName(QString::fromLatin1(name));
        return part;
    };
    named(LMD2PaneSplitCtrl1, "LMD2PaneSplitCtrl1");
    LMD2PaneSplitCtrl2 = named(m_reader->splitter(), "LMD2PaneSplitCtrl2");
    LMDPanelFill5 = named(m_reader->strip(Edge::Top), "LMDPanelFill5");
    LMDPanelFill6 = named(m_reader->strip(Edge::Left), "LMDPanelFill6");
    LMDPanelFill7 = named(m_reader->strip(Edge::Bottom), "LMDPanelFill7");
    LMDPanelFill8 = named(m_reader->strip(Edge::Right), "LMDPanelFill8");
    ScrollUp = m_reader->scrollUpButton();
    ScrollDown = m_reader->scrollDownButton();
    UpperPane = m_reader->upperPane();
    LowerPane = m_reader->lowerPane();
    MATN = named(m_reader->body(), "MATN");
    TOZIHAT = named(LowerPane->memo(), "TOZIHAT");
    named(DBMemo1, "DBMemo1");

    widgets::ItemNavigationBar* bar = named(NavigationBar, "NavigationBar");
    struct Group {
        char kind;
        QCheckBox** box;
        QLabel** label;
        QSpinBox** input;
    };
    // Each group pairs a kind letter with the addresses of its three members, which are filled
    // from the bar by that letter.
    for (const Group& g : {Group{'K', &Ckhotbeh, &Lkhotbeh, &KHOTBEH}, Group{'L', &Cnameh, &Lnameh, &NAMEH},
                           Group{'S', &Chekmat, &Lhekmat, &hekmat}, Group{'H', &cgharib, &lgharib, &gharib}}) {
        *g.box = bar->box(g.kind);
        *g.label = bar->label(g.kind);
        *g.input = bar->input(g.kind);
    }
    tatbigh = named(bar->unitInput(), "tatbigh");
    Rtatbigh = named(bar->unitMode(), "Rtatbigh");
    rsafeh = named(bar->pageMode(), "rsafeh");
    lmode = bar->modeLabel();
    safeh = named(bar->pageInput(), "safeh");
    lsafeh = named(bar->pageLabel(), "lsafeh");
}

void TMATN_ASLY::buildMenus()
{
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {}, 9);
    N1 = widgets::addMenuItem(itaPopupMenu1, "N1", text::captions::hideToolBar());
    N2 = widgets::addMenuItem(itaPopupMenu1, "N2", text::captions::hideFrame());
    N3 = widgets::addMenuItem(itaPopupMenu1, "N3", text::captions::hideBar());
    connect(N1, &QAction::triggered, this, &TMATN_ASLY::N1Click);
    connect(N2, &QAction::triggered, this, &TMATN_ASLY::N2Click);
    connect(N3, &QAction::triggered, this, &TMATN_ASLY::N3Click);
    // Captions are worked out at each opening, since restored settings can change visibility
    // without going through the menu.
    connect(itaPopupMenu1, &QMenu::aboutToShow, this, &TMATN_ASLY::refreshMenuCaptions);
    buildPopupMenus();

    itaPopupMenu4 = widgets::makeMenu(this, "itaPopupMenu4", {}, 9);
    N8 = widgets::addMenuItem(itaPopupMenu4, "N8", display::caption("پاک کردن گزینش"));
    itaPopupMenu5 = widgets::makeMenu(this, "itaPopupMenu5", {}, 9);
    MenuItem7 = widgets::addMenuItem(itaPopupMenu5, "MenuItem7", display::caption("چاپ موضوعات"));
    itaPopupMenu6 = widgets::makeMenu(this, "itaPopupMenu6", {}, 9);
    check1 = widgets::addMenuItem(itaPopupMenu6, "check1", display::caption("فقط دکمه‌های موجود"));
    // While this is off, loading leaves the category toggles alone; once it is on,
    // updateTogglesAfterLoad enables those whose marker is in the text.
    check1->setCheckable(true);
    check1->setChecked(false);

    const widgets::MenuLook look = widgets::MenuLook::styleB({110, 20}, 4, true);
    // Runs last because it needs all six menus; the second and third come from buildPopupMenus.
    for (QMenu* m : {itaPopupMenu1, itaPopupMenu2, itaPopupMenu3, itaPopupMenu4, itaPopupMenu5, itaPopupMenu6})
        widgets::applyMenuStyle(m, look);
}

// The font panel and printing come with their own windows; their items are
// here from the start.
void TMATN_ASLY::buildPopupMenus()
{
    struct Popup {
        QMenu** menu;
        const char* name;
        QAction** font;
        const char* fontName;
        const char* fontCaption;
        QAction** print;
        const char* printName;
        const char* printCaption;
        widgets::TExtColorMemo* memo;
    };
    // MATN and TOZIHAT are copied into the table here, so bindParts must have run before.
    const Popup popups[] = {
        {&itaPopupMenu2, "itaPopupMenu2", &FONT1, "FONT1", "قلم متن", &print1, "print1", "چاپ متن", MATN},
        {&itaPopupMenu3, "itaPopupMenu3", &FONT2, "FONT2", "قلم توضیحات", &print2, "print2", "چاپ توضیحات", TOZIHAT},
    };
    for (const Popup& p : popups) {
        QMenu* m = widgets::makeMenu(this, p.name, {}, 9);
        m->addSeparator();
        *p.font = widgets::addMenuItem(m, p.fontName, display::caption(p.fontCaption));
        m->addSeparator();
        *p.print = widgets::addMenuItem(m, p.printName, display::caption(p.printCaption));
        *p.menu = m;
        // The lambda below outlives this local table, so it captures copies of the two pointers
        // and not the row.
        widgets::TExtColorMemo* memo = p.memo;
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                [m, memo](const QPoint& at) { m->popup(memo->mapToGlobal(at)); });
    }
    // The reference is passed as a function, so it is worked out when asked for and not fixed at
    // start-up.
    widgets::offerCopy(MATN, QByteArray(text::kMarkerLetters), [this] { return copyReference(); }, itaPopupMenu2);
    widgets::offerCopy(TOZIHAT, {}, [this] { return copyReference(); }, itaPopupMenu3);
}

QString TMATN_ASLY::copyReference() const
{
    // Uses the view last loaded and not the inputs: when a chosen unit has no rows, the input has
    // moved on while the old text still stands.
    return widgets::unitReference(m_shownUnit, m_shownPage);
}

void TMATN_ASLY::buildSettings()
{
    // settings() needs the record that the base constructor made from the file and section names;
    // a window built without them has none to dereference.
    settings().setSizeLimits(QSize(600, 100), QSize(1045, QWIDGETSIZE_MAX));
    const auto visible = [this](const char* path, QWidget* w) {
        settings().addVisibility(QString::fromLatin1(path), w, this);
    };
    visible("ToolBar1.Visible", ToolBar1);
    visible("LMDPanelFill5.Visible", LMDPanelFill5);
    visible("LMDPanelFill6.Visible", LMDPanelFill6);
    visible("LMDPanelFill7.Visible", LMDPanelFill7);
    visible("LMDPanelFill8.Visible", LMDPanelFill8);
    settings().addProperty(QStringLiteral("MATN.Font"), [this] { return MATN->textFont().toString(); },
                           [this](const QString& v) {
                               // A font text that cannot be parsed leaves the present font.
                               if (const std::optional<QFont> f = shell::parseFont(v))
                                   MATN->setTextFont(*f);
                           });
    settings().addProperty(QStringLiteral("MATN.Color"), [this] { return MATN->background().name(); },
                           [this](const QString& v) {
                               const QColor c = QColor::fromString(v);
                               if (c.isValid())
                                   MATN->setBackground(c);
                           });
    addSplitterSetting("LMD2PaneSplitCtrl1.SplitterMain", LMD2PaneSplitCtrl1);
    addSplitterSetting("LMD2PaneSplitCtrl2.SplitterMain", LMD2PaneSplitCtrl2);
    // The window menu's captions carry whether the bar is shown.
    settings().addProperty(QStringLiteral("itaPopupMenu1.Items"),
                           [this] { return QString::fromLatin1(m_barShown ? "bar" : "nobar"); },
                           [this](const QString& v) {
                               // Any value other than "nobar" counts as shown, so a damaged record
                               // cannot hide the bar.
                               m_barShown = v != QLatin1String("nobar");
                               keepBarHeight();
                               refreshMenuCaptions();
                           });
}

void TMATN_ASLY::addSplitterSetting(const char* path, QSplitter* s)
{
    // Only the first pane's size is saved; the second follows from the total when the value is
    // restored.
    settings().addProperty(QString::fromLatin1(path), [s] { return shell::intText(s->sizes().value(0)); },
                           [s](const QString& v) {
                               // Text that is no number becomes -1 and is dropped, as is a
                               // negative size.
                               const int top = shell::parseInt(v, -1);
                               if (top < 0)
                                   return;
                               // After the restored size has reached the panes.
                               QMetaObject::invokeMethod(
                                   s,
                                   [s, top] {
                                       // Sizes are read inside the queued call, when they are
                                       // final. With panes of 300 and 100, a saved 250 gives 250
                                       // and 150, while a saved 500 exceeds the total of 400 and
                                       // is ignored.
                                       const QList<int> sizes = s->sizes();
                                       // A saved split beyond the panes is damage.
                                       if (sizes.size() == 2 && top <= sizes[0] + sizes[1])
                                           s->setSizes({top, sizes[0] + sizes[1] - top});
                                   },
                                   Qt::QueuedConnection);
                           });
}

void TMATN_ASLY::restoreSettings()
{
    WindowBase::restoreSettings();
    // Restored visibility and sizes change the geometry, so the parts placed by hand are laid out
    // again.
    FormResize();
}

// 1. Creation.
void TMATN_ASLY::FormCreate()
{
    try {
        // The directory and name can be set only on a closed handle; on an open one they throw.
        Table1.close();
        Table1.setDirectory(core::state().ProgramDir + QStringLiteral("VELMDATA\\"));
        Table1.setTableName(QStringLiteral("VELMDATA.DB"));
    } catch (const core::TableError&) {
        shell::reportError(shell::messages::tableOpenFailed("VELMDATA"));
    }
    setPaneTableLocations();
}

bool TMATN_ASLY::openBookTable()
{
    // Each load asks here first, so a table closed by closeEvent is opened again when the window
    // is next used.
    if (Table1.isOpen())
        return true;
    try {
        Table1.open();
        // The first record of the whole table: "previous" is disabled there.
        Table1.setFiltered(false);
        // Taken with filtering off, so it marks the first record of the book and not of a view.
        // Bookmarks survive filter changes, which lets Table1AfterScroll compare it under any
        // filter.
        if (Table1.first())
            m_firstRow = Table1.bookmark();
        return true;
    } catch (const core::TableError&) {
        shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
        return false;
    }
}

void TMATN_ASLY::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Activating the window puts the focus into the text body.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !m_activationHooked) {
        // Without the flag each showing would add another connection and queue the focus change
        // several times.
        m_activationHooked = true;
        connect(frame, &QMdiSubWindow::aboutToActivate, this,
                [this] { QMetaObject::invokeMethod(MATN, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection); });
    }
    // Runs once the window is on the screen: it may report through the modal
    // error dialog, and no nested event loop may run inside a show.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &TMATN_ASLY::FormShow, Qt::QueuedConnection);
}

// 2. Showing.
void TMATN_ASLY::FormShow()
{
    // A changed value loads through tatbighChange already. If tatbigh holds CurrentUnit from
    // before, setValue is silent and the loadView below is what shows the text.
    tatbigh->setValue(core::state().CurrentUnit);
    // Marks the page in the input as the one already dealt with, so safehChange acts when it
    // differs.
    m_rememberedPage = safeh->value();
    FormResize();
    if (openBookTable()) {
        applyModeInputs();
        if (isUnitMode() ? tatbigh->value() != 0 : safeh->value() != 0)
            loadView();
    }
    refreshMenuCaptions();
    MATN->setFocus();
}

// The rows of a view, read whole before anything on the screen changes, so
// a table that fails half-way leaves the text as it was.
std::optional<TMATN_ASLY::ViewRows> TMATN_ASLY::readView(const ViewQuery& query)
{
    Table1.setFilter(query.filter);
    Table1.setFiltered(true);
    // An empty result means that no row matches; a table failure leaves by exception instead, and
    // loadView treats the two differently.
    if (!Table1.findFirst())
        return std::nullopt;
    ViewRows rows;
    rows.firstPage = static_cast<int>(Table1.asInteger("P"));
    rows.lines = Table1.memoLines("DATA");
    if (!query.firstRowOnly) {
        // The first row is already read, so counting starts at 1: three rows need two calls of
        // findNext. A call that finds nothing ends the loop early.
        const int count = Table1.recordCount();
        for (int i = 1; i < count && Table1.findNext(); ++i)
            rows.lines.append(Table1.memoLines("DATA"));
    }
    // The label and, on a page, the unit come from the last row read.
    rows.lastCode = Table1.asText("C");
    rows.lastUnit = static_cast<int>(Table1.asInteger("U"));
    return rows;
}

// The one path that shows a view of the book: the unit of tatbigh in unit
// mode, the page of safeh (or a waiting jump) in page mode.
void TMATN_ASLY::loadView()
{
    const bool unitMode = isUnitMode();
    core::ProgramState& s = core::state();
    ViewRequest request;
    // Values for both modes are gathered and viewQuery takes the ones it needs. The saying matters
    // just for unit 742, where it picks the page.
    request.mode = unitMode ? ViewMode::Unit : ViewMode::Page;
    request.unit = tatbigh->value();
    request.page = safeh->value();
    request.saying = hekmat->value();
    request.jumpPending = s.JumpPending;
    request.jumpUnit = s.JumpUnit;
    request.jumpPage = s.JumpPage;
    const ViewQuery query = viewQuery(request);
    // A page load uses up the waiting jump before reading, so a failed read does not leave it to
    // redirect the next page. A unit load leaves it waiting.
    if (!unitMode)
        s.JumpPending = false;
    std::optional<ViewRows> rows;
    try {
        rows = readView(query);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("book view", failure);
        // The inputs agree with the text again before the error dialog opens.
        keepShownView();
        shell::reportError(shell::messages::tableReadFailed("ACTIVE"));
        return;
    }
    if (query.clearFirst)
        MATN->clear();
    if (rows) {
        // In unit mode setting safeh calls safehChange, which returns because the mode is not page
        // mode, so no second load starts. The old text is cleared here, after rows were found.
        if (unitMode) {
            safeh->setValue(rows->firstPage);
            MATN->clear();
        }
        MATN->appendLines(rows->lines);
        // Runs after the lines are in, since the toggles are decided from the text of MATN.
        updateTogglesAfterLoad(unitMode, tatbigh->value());
        makeItemLabel(rows->lastCode);
        // Setting tatbigh runs tatbighChange, which in page mode stores CurrentUnit and updates
        // the lower pane but does not load. With units 10 to 12 on a page, the input ends at 12.
        if (!unitMode)
            tatbigh->setValue(rows->lastUnit);
        // Recorded when rows were shown; after an empty result the pair still names the earlier
        // view, which copyReference and keepShownView rely on.
        m_shownUnit = tatbigh->value();
        m_shownPage = safeh->value();
        emit viewShown(tatbigh->value(), rows->firstPage);
    }
    // Decided once the view stands, with the unit it shows.
    Table1AfterScroll();
}

// The unit and page inputs go back to the view on the screen, without loading.
void TMATN_ASLY::keepShownView()
{
    // Zero means that no view has been shown yet, and the input is left as it is.
    if (m_shownUnit > 0) {
        const QSignalBlocker quietUnit(tatbigh);
        tatbigh->setValue(m_shownUnit);
        // With signals blocked tatbighChange does not run, so the shared unit is put back by hand.
        core::state().CurrentUnit = static_cast<quint16>(m_shownUnit);
    }
    if (m_shownPage > 0) {
        const QSignalBlocker quietPage(safeh);
        safeh->setValue(m_shownPage);
        // If page 50 is shown and 51 fails, the remembered page returns to 50, so entering 51
        // again counts as a change and is retried.
        m_rememberedPage = m_shownPage;
    }
}

void TMATN_ASLY::applyModeInputs()
{
    const bool unitMode = isUnitMode();
    safeh->setEnabled(!unitMode);
    tatbigh->setEnabled(unitMode);
}

// 3. Loading a unit.
void TMATN_ASLY::tatbighChange()
{
    const int unit = tatbigh->value();
    if (unit < 1 || unit > core::kUnitCount)
        return;
    // Stored before loading, because fillTopics filters by CurrentUnit and not by the input.
    core::state().CurrentUnit = static_cast<quint16>(unit);
    if (openBookTable() && isUnitMode()) {
        applyModeInputs();
        loadView();
    }
    // Comes after the load, whose text change empties a visible memo; a pressed N_SANAD then gets
    // its rows for the new unit.
    followUnitInPanes();
}

// 4. Loading a page.
void TMATN_ASLY::safehChange()
{
    const int page = safeh->value();
    if (page < kFirstPage || page > kLastPage)
        return;
    if (!openBookTable())
        return;
    // In unit mode the page input merely reports where the unit starts, so its changes must not
    // load. Stepping back to the page already loaded is skipped as well.
    if (isUnitMode() || page == m_rememberedPage)
        return;
    m_rememberedPage = page;
    loadView();
}

void TMATN_ASLY::moveTo(int unit, int page)
{
    // The inputs take their values quietly; the mode switch then loads the
    // view once.
    if (page <= 0) {
        {
            const QSignalBlocker quiet(tatbigh);
            tatbigh->setValue(unit);
        }
        // The blocked setValue started nothing. In unit mode the handler is called directly, which
        // reloads even an unchanged unit; from page mode the radio button's signal does the same
        // work.
        if (isUnitMode())
            tatbighChange();
        else
            selectUnitMode();
        return;
    }
    // The jump is stored before the inputs move, because loadView reads it while the mode switch
    // runs.
    core::ProgramState& s = core::state();
    s.JumpUnit = unit;
    s.JumpPage = page;
    s.JumpPending = true;
    {
        const QSignalBlocker quiet(safeh);
        safeh->setValue(page);
    }
    // A jump shows its unit's rows even on the page last loaded: the screen
    // may hold another unit of that page, or that page whole.
    m_rememberedPage = 0;
    // Checking a button that is already checked emits nothing, so in page mode the handler is
    // called directly.
    if (rsafeh->isChecked())
        RtatbighClick();
    else
        rsafeh->setChecked(true);
}

// 5. Item label.
void TMATN_ASLY::makeItemLabel(const QByteArray& code)
{
    setUserEdit(false);
    const text::ItemCode item = text::parseItemCode(code.trimmed());
    NavigationBar->showItem(item.kind, item.number);
    const QByteArray caption = text::captions::kindCaption(item.kind);
    // Drops the kind letter: code "K12" gives the number "12", which is joined with the caption
    // for 'K'. A code without digits clears the label.
    const QByteArray number = code.trimmed().mid(1);
    if (caption.isEmpty() || number.isEmpty())
        Label1->clear();
    else
        Label1->setText(display::toScreen(number + " : " + caption));
}

// 6. Next and previous.
void TMATN_ASLY::BADIClick()
{
    try {
        // From page mode this first reloads the unit in tatbigh; the step below then starts from
        // that unit.
        selectUnitMode();
        if (tatbigh->value() < tatbigh->maximum())
            tatbigh->setValue(tatbigh->value() + 1);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("next unit", failure);
    }
}

void TMATN_ASLY::GHABLIClick()
{
    try {
        // As in BADIClick the unit is loaded by the input's change signal, and at the lowest unit
        // nothing moves.
        selectUnitMode();
        if (tatbigh->value() > tatbigh->minimum())
            tatbigh->setValue(tatbigh->value() - 1);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("previous unit", failure);
    }
}

// 7. Enabling next and previous.
void TMATN_ASLY::Table1AfterScroll()
{
    try {
        // The comparison is by record and not by unit number: the button is off while the current
        // row is the book's first.
        GHABLI->setEnabled(Table1.bookmark() != m_firstRow);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("enabling previous", failure);
    }
    BADI->setEnabled(tatbigh->value() != core::kUnitCount);
}

// 8. Reading mode.
void TMATN_ASLY::RtatbighClick()
{
    // safehChange still skips a page equal to m_rememberedPage, which is why moveTo sets that to 0
    // before it comes here.
    applyModeInputs();
    if (isUnitMode())
        tatbighChange();
    else
        safehChange();
}

bool TMATN_ASLY::isUnitMode() const
{
    return Rtatbigh->isChecked();
}

void TMATN_ASLY::selectUnitMode()
{
    if (!Rtatbigh->isChecked())
        Rtatbigh->setChecked(true); // runs the mode switch, reloading the unit
    rsafeh->setChecked(false);
}

// 9. Item-number inputs.
void TMATN_ASLY::itemValueChanged(char kind, int value)
{
    // Whatever the mark: the saying that opens the two-page unit.
    if (kind == 'S' && value == kFirstPageSaying)
        tatbigh->setValue(kTwoPageUnit);
}

void TMATN_ASLY::itemChosen(char kind, int number)
{
    selectUnitMode();
    // An item without a unit gives no positive number; the window is then in unit mode but keeps
    // its unit.
    const int unit = text::firstUnitOfItem(kind, number);
    if (unit > 0)
        tatbigh->setValue(unit);
}

// 10. Layout.
void TMATN_ASLY::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMATN_ASLY::FormResize()
{
    layoutToolBar();
    NavigationBar->layOut();
    m_reader->anchorBodies();
    // Before layoutLowerPane, since the bar takes its height from the pane that the reader shares
    // out between text and explanation.
    keepBarHeight();
    layoutLowerPane();
    // Returns the focus to the text after a resize. The visibility test leaves out layouts made
    // before showing, such as the one from restoreSettings.
    if (isVisible() && !MATN->hasFocus())
        MATN->setFocus();
}

void TMATN_ASLY::layoutToolBar()
{
    const int w = ToolBar1->width();
    const QToolButton* order[] = {N_GOZINESHY, BADI, GHABLI, N_MASAL, N_ALAM, N_SANAD, N_HADIS, N_BADAL, N_LOGHAT, N_AYEH, N_MOZOO, ToolButton1};
    // The 12 buttons take 492 pixels at the right and PopupPanel 84 beside them. At width 800 the
    // buttons start at 308 and the label gets 224; at 600 it still gets 24.
    int x = w - 12 * kButtonWidth;
    const int labelWidth = std::max(0, x - PopupPanel->width());
    Label1->setGeometry(0, 2, labelWidth, kButtonHeight);
    PopupPanel->move(labelWidth, 2);
    for (const QToolButton* b : order) {
        const_cast<QToolButton*>(b)->move(x, 2);
        x += kButtonWidth;
    }
}

void TMATN_ASLY::keepBarHeight()
{
    const int h = LMD2PaneSplitCtrl1->height();
    // There is nothing to share out before the splitter has a height.
    if (h <= 0)
        return;
    const QList<int> sizes = LMD2PaneSplitCtrl1->sizes();
    const int top = sizes.value(0);
    const int handle = LMD2PaneSplitCtrl1->handleWidth();
    // At height 500 the reader gets 500 - 30 - 3 = 467. The sizes are set only when they differ,
    // so layouts that already fit are left alone.
    const int shown = h - kBarHeight - handle;
    if (m_barShown && top != shown)
        LMD2PaneSplitCtrl1->setSizes({shown, kBarHeight});
    else if (!m_barShown && sizes.value(1) != 0)
        LMD2PaneSplitCtrl1->setSizes({h, 0});
}

// 11. Window menu.
void TMATN_ASLY::refreshMenuCaptions()
{
    // isVisibleTo tells whether the bar would show with the window, so the caption is right even
    // while the window itself is hidden.
    N1->setText(display::toScreen(ToolBar1->isVisibleTo(this) ? text::captions::hideToolBar() : text::captions::showToolBar()));
    N2->setText(display::toScreen(m_reader->frameShown() ? text::captions::hideFrame() : text::captions::showFrame()));
    N3->setText(display::toScreen(m_barShown ? text::captions::hideBar() : text::captions::showBar()));
}

void TMATN_ASLY::N1Click()
{
    FormResize();
    if (ToolBar1->isVisibleTo(this)) {
        ToolBar1->hide();
    } else {
        ToolBar1->show();
        layoutToolBar();
    }
    refreshMenuCaptions();
}

void TMATN_ASLY::N2Click()
{
    m_reader->setFrameShown(!m_reader->frameShown());
    refreshMenuCaptions();
}

void TMATN_ASLY::N3Click()
{
    // Flipped first, because both calls below read it.
    m_barShown = !m_barShown;
    keepBarHeight();
    refreshMenuCaptions();
}

void TMATN_ASLY::contextMenuEvent(QContextMenuEvent* event)
{
    // The memos, category toggles and selection box handle their own right clicks by custom
    // policy, so this menu answers for the rest of the window.
    itaPopupMenu1->popup(event->globalPos());
}

// 12. Keys, and 13. small commands.
bool TMATN_ASLY::bodyKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_PageDown:
        BADIClick();
        // The load has finished by now, as it runs inside the click handler, so the caret lands at
        // the top of the new text.
        MATN->setCaretPosition(0);
        return true;
    case Qt::Key_PageUp:
        GHABLIClick();
        MATN->setCaretPosition(0);
        return true;
    case Qt::Key_Home:
        return true;
    case Qt::Key_End: {
        // End acts as Home: the start of the caret's line.
        const int line = MATN->lineFromChar(MATN->caretPosition());
        // A negative line start is turned into position 0.
        MATN->setCaretPosition(std::max(0, MATN->lineStart(line)));
        return true;
    }
    default:
        return false;
    }
}

bool TMATN_ASLY::previewKey(QKeyEvent& key, QWidget* receiver)
{
    // Shared shortcuts come before the keys of the text body, whichever widget has the focus.
    // Returning true keeps the press from the widget; false lets it go on.
    if (shell::runSharedShortcut(key))
        return true;
    if (receiver == MATN)
        return bodyKey(&key);
    if (receiver == TOZIHAT && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        TOZIHATDblClick();
        return true;
    }
    return false;
}

void TMATN_ASLY::watchWidgets()
{
    Label1->installEventFilter(this);
}

bool TMATN_ASLY::eventFilter(QObject* watched, QEvent* event)
{
    // The release is not consumed: the label still gets it through the base result.
    if (event->type() == QEvent::MouseButtonRelease && watched == Label1)
        MATN->setFocus();
    return QWidget::eventFilter(watched, event);
}

// The marked-text operations.
void TMATN_ASLY::showCategory(text::Category c)
{
    const text::CategoryInfo& info = text::info(c);
    // The present settings are copied, changed and set back, so fields not named here keep their
    // values. Marker letters drawn in the background colour disappear from sight but stay in the
    // text.
    widgets::HotSpot h = MATN->hotSpot();
    h.beginChar = info.begin;
    h.endChar = info.end;
    h.colour = info.colour;
    h.markerColour = MATN->background();
    h.active = true;
    MATN->setHotSpot(h);
    // Remembered for TOZIHATDblClick, which needs the category to know whether it has an alternate
    // table.
    m_category = c;
}

void TMATN_ASLY::hideCategory()
{
    widgets::HotSpot h = MATN->hotSpot();
    h.active = false;
    MATN->setHotSpot(h);
    m_category.reset();
}

bool TMATN_ASLY::openExplanations(text::Category c)
{
    const text::CategoryInfo& info = text::info(c);
    m_bound = &TABLEOFTOZIHAT;
    try {
        // Each category has its own directory and file, and the handle accepts a new location only
        // while closed.
        TABLEOFTOZIHAT.close();
        TABLEOFTOZIHAT.setDirectory(core::state().DataRoot + QString::fromLatin1(info.directory));
        TABLEOFTOZIHAT.setTableName(QString::fromLatin1(info.table));
        TABLEOFTOZIHAT.open();
        // Units start at 1, so this matches no row: the pane opens empty and waits for a click on
        // a marked word.
        TABLEOFTOZIHAT.setFilter("U=-1");
        TABLEOFTOZIHAT.setFiltered(true);
        showBoundExplanation();
        return true;
    } catch (const core::TableError&) {
        // Closed, the handle makes later clicks in the text stop at their isOpen test.
        TABLEOFTOZIHAT.close();
        TOZIHAT->clear();
        shell::reportError(shell::messages::tableOpenFailed(info.errorTag));
        return false;
    }
}

// TOZIHAT shows the TEXT of its table's first row in view.
void TMATN_ASLY::showBoundExplanation()
{
    try {
        // With no bound table, a closed one or no matching row the memo is emptied, so it does not
        // keep an explanation from before.
        if (m_bound && m_bound->isOpen() && m_bound->findFirst())
            TOZIHAT->setLines(m_bound->memoLines("TEXT"));
        else
            TOZIHAT->clear();
    } catch (const core::TableError&) {
        TOZIHAT->clear();
    }
}

void TMATN_ASLY::MATNHotSpotClick(const QByteArray& word)
{
    // The topics list gives way even when no explanation can be shown after it.
    if (listShown())
        LowerPane->hideList();
    if (Tableformozooat.isOpen())
        Tableformozooat.close();
    if (!memoShown() || !TABLEOFTOZIHAT.isOpen())
        return;
    try {
        // Page text can hold several units, so in page mode the word is looked up by page number
        // instead of unit number.
        const bool byUnit = isUnitMode();
        TABLEOFTOZIHAT.setFilter(text::explanationFilter(byUnit, byUnit ? tatbigh->value() : safeh->value(), word));
        TABLEOFTOZIHAT.setFiltered(true);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("explanation filter", failure);
    }
    showBoundExplanation();
    // Comes after the filter, since playVerse takes the recitation name from the row now in view.
    if (N_AYEH->isChecked())
        playVerse();
}

void TMATN_ASLY::TOZIHATDblClick()
{
    if (N_AYEH->isChecked()) {
        playVerse();
        return;
    }
    if (!m_category || !TABLEOFTOZIHAT.isOpen())
        return;
    if (!text::info(*m_category).alternate)
        return;
    // Saved before closing and set again on the twin, so the same word is shown from the other
    // table. The twin's name is derived from the current one, because the handle has to be closed
    // before it can be renamed.
    const QByteArray filter = TABLEOFTOZIHAT.filter();
    TOZIHAT->hide();
    try {
        TABLEOFTOZIHAT.close();
        TABLEOFTOZIHAT.setTableName(QString::fromLatin1(text::twinTable(TABLEOFTOZIHAT.tableName().toLatin1())));
        TABLEOFTOZIHAT.open();
        TABLEOFTOZIHAT.setFilter(filter);
        TABLEOFTOZIHAT.setFiltered(true);
        showBoundExplanation();
        TOZIHAT->show();
        // Hidden, the memo lost the focus; a second Enter switches back.
        TOZIHAT->setFocus();
    } catch (const core::TableError&) {
        // The memo stays hidden.
        TABLEOFTOZIHAT.close();
    }
}

void TMATN_ASLY::MATNChange()
{
    // The explanation belongs to the text before the change. While N_SANAD is down,
    // followUnitInPanes fills the memo again after the load.
    if (memoShown() && TOZIHAT->lineCount() > 0)
        TOZIHAT->clear();
    platform::stopSound();
}

// The lower pane: eight toggles, at most one down, choose what it shows.
void TMATN_ASLY::wireLowerPane()
{
    for (const text::CategoryInfo& info : text::categories()) {
        QToolButton* b = categoryToggle(info.category);
        // The lambda keeps the category by value. clicked comes from the user and not from
        // setChecked, so raising other toggles in code does not run their handlers.
        const text::Category c = info.category;
        connect(b, &QToolButton::clicked, this, [this, c] { categoryToggleClick(c); });
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](const QPoint& at) { itaPopupMenu6->popup(b->mapToGlobal(at)); });
    }
    connect(N_SANAD, &QToolButton::clicked, this, &TMATN_ASLY::N_SANADClick);
    connect(N_MOZOO, &QToolButton::clicked, this, &TMATN_ASLY::N_MOZOOClick);
    connect(check1, &QAction::triggered, this, &TMATN_ASLY::check1Click);
    connect(LowerPane, &widgets::ExplanationPane::topicsHeaderClicked, this,
            &TMATN_ASLY::SortableListView1ColumnClick);
    connect(LowerPane, &widgets::ExplanationPane::topicDoubleClicked, this, &TMATN_ASLY::SortableListView1DblClick);
    // The list is made late, so its menu and copying are attached when the pane reports it and not
    // here at start-up.
    connect(LowerPane, &widgets::ExplanationPane::listBuilt, this, [this](QTreeWidget* list) {
        list->setObjectName(QStringLiteral("SortableListView1"));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            itaPopupMenu5->popup(list->viewport()->mapToGlobal(at));
        });
        widgets::offerCopy(list, [this] { return copyReference(); }, itaPopupMenu5);
    });
    // The explanation a pixel smaller than the text.
    QFont memoFont = TOZIHAT->textFont();
    memoFont.setPixelSize(24);
    TOZIHAT->setTextFont(memoFont);
    TOZIHAT->viewport()->setCursor(Qt::ArrowCursor);
    // The print items are the program's print commands.
    shell::commands().attach(print1, shell::Command::PrintText);
    shell::commands().attach(print2, shell::Command::PrintExplanation);
    shell::commands().attach(MenuItem7, shell::Command::PrintTopicsList);
}

void TMATN_ASLY::setPaneTableLocations()
{
    const QString root = core::state().DataRoot;
    // Each table has its own try block, so trouble with one does not keep the other from its
    // location. TABLEOFTOZIHAT is missing here because its place depends on the category.
    try {
        TABLEOFSANAD.close();
        TABLEOFSANAD.setDirectory(root + QStringLiteral("SANAD\\"));
        TABLEOFSANAD.setTableName(QStringLiteral("MASADER.DB"));
    } catch (const core::TableError&) {
        shell::reportError(shell::messages::tableOpenFailed("MASADER"));
    }
    try {
        Tableformozooat.close();
        Tableformozooat.setDirectory(root + QStringLiteral("SUBJECTS\\"));
        Tableformozooat.setTableName(QStringLiteral("SUBJECTINU.DB"));
    } catch (const core::TableError&) {
        shell::reportError(shell::messages::tableOpenFailed("SUBJECTINU"));
    }
}

QToolButton* TMATN_ASLY::categoryToggle(text::Category c) const
{
    switch (c) {
    case text::Category::LOGHAT: return N_LOGHAT;
    case text::Category::BADAL: return N_BADAL;
    case text::Category::AYEH: return N_AYEH;
    case text::Category::HADIS: return N_HADIS;
    case text::Category::ALAM: return N_ALAM;
    case text::Category::MASAL: return N_MASAL;
    }
    return nullptr;
}

bool TMATN_ASLY::anyToggleDown() const
{
    for (const QToolButton* b : {N_MASAL, N_ALAM, N_SANAD, N_HADIS, N_BADAL, N_LOGHAT, N_AYEH, N_MOZOO})
        if (b->isChecked())
            return true;
    return false;
}

// By state only: the raised toggles' handlers do not run.
void TMATN_ASLY::raiseToggles(std::initializer_list<QToolButton*> toggles)
{
    for (QToolButton* b : toggles)
        b->setChecked(false);
}

// Opened to three fifths while a toggle is down, collapsed otherwise.
void TMATN_ASLY::layoutLowerPane()
{
    m_reader->setLowerOpen(anyToggleDown());
}

bool TMATN_ASLY::memoShown() const
{
    // Asks about the memo within its pane, so the answer holds while the window is hidden.
    return TOZIHAT->isVisibleTo(LowerPane);
}

bool TMATN_ASLY::listShown() const
{
    // hasList comes first because the list may not have been made yet.
    return LowerPane->hasList() && LowerPane->list()->isVisibleTo(LowerPane);
}

QTreeWidget* TMATN_ASLY::SortableListView1() const
{
    return LowerPane->list();
}

void TMATN_ASLY::closeSources()
{
    TABLEOFSANAD.close();
    // A binding to the explanations table is left alone; just a pointer to the table closed here
    // is dropped.
    if (m_bound == &TABLEOFSANAD)
        m_bound = nullptr;
}

void TMATN_ASLY::closeTopics()
{
    Tableformozooat.close();
    LowerPane->hideList();
}

void TMATN_ASLY::categoryToggleClick(text::Category c)
{
    // The click has already flipped the button, so this is its new state.
    if (categoryToggle(c)->isChecked())
        categoryDown(c);
    else
        categoryUp();
}

void TMATN_ASLY::categoryDown(text::Category c)
{
    // The other sources of the pane are shut before the new one opens, which keeps at most one
    // toggle down and m_bound free of a closed table.
    raiseToggles({N_SANAD});
    closeSources();
    raiseToggles({N_MOZOO});
    if (listShown())
        closeTopics();
    for (const text::CategoryInfo& other : text::categories())
        if (other.category != c)
            categoryToggle(other.category)->setChecked(false);
    // Reads the toggles to decide whether the pane is open, so it follows their change.
    layoutLowerPane();
    showCategory(c);
    const bool opened = openExplanations(c);
    // The words' memo is shown even without its table.
    if (opened || c == text::Category::LOGHAT)
        LowerPane->showMemo();
    else
        TOZIHAT->hide();
    // Last, because opening the pane changes the height of the text and the scroll must fit the
    // final size.
    caretToFirstMarker(c);
}

void TMATN_ASLY::categoryUp()
{
    // No toggle is down any more, so this collapses the pane.
    layoutLowerPane();
    hideCategory();
    TABLEOFTOZIHAT.close();
    m_bound = nullptr;
    TOZIHAT->hide();
}

void TMATN_ASLY::caretToFirstMarker(text::Category c)
{
    try {
        MATN->setCaretPosition(text::firstMarker(c, MATN->text()));
        MATN->scrollToCaret();
        MATN->setFocus();
    } catch (const std::exception& failure) {
        platform::ignoreFailure("caret at the first marker", failure);
    }
}

void TMATN_ASLY::N_SANADClick()
{
    if (!N_SANAD->isChecked()) {
        layoutLowerPane();
        closeSources();
        TOZIHAT->hide();
        return;
    }
    // Switches off the highlighted words, since their category toggle is raised next.
    if (MATN->hotSpot().active)
        hideCategory();
    raiseToggles({N_LOGHAT, N_BADAL, N_AYEH, N_HADIS, N_ALAM, N_MASAL});
    raiseToggles({N_MOZOO});
    if (listShown())
        closeTopics();
    TOZIHAT->hide();
    TABLEOFTOZIHAT.close();
    m_bound = &TABLEOFSANAD;
    try {
        TABLEOFSANAD.open();
        // Filters by the unit input in either mode; on a page that is the unit of the last row
        // read.
        TABLEOFSANAD.setFilter("U=" + QByteArray::number(tatbigh->value()));
        TABLEOFSANAD.setFiltered(true);
    } catch (const core::TableError&) {
        // The toggle stays down over an empty pane.
        TABLEOFSANAD.close();
        shell::reportError(shell::messages::tableOpenFailed("MASADER"));
    }
    layoutLowerPane();
    LowerPane->showMemo();
    // After a failed opening the table is closed, and this empties the memo instead of leaving the
    // previous text.
    showBoundExplanation();
}

void TMATN_ASLY::N_MOZOOClick()
{
    if (!N_MOZOO->isChecked()) {
        layoutLowerPane();
        closeTopics();
        return;
    }
    raiseToggles({N_SANAD});
    closeSources();
    TABLEOFTOZIHAT.close();
    m_bound = nullptr;
    TOZIHAT->hide();
    hideCategory();
    raiseToggles({N_LOGHAT, N_BADAL, N_AYEH, N_HADIS, N_ALAM, N_MASAL});
    // N_MOZOO is already down here, so the load below passes through tatbighChange to
    // followUnitInPanes, which calls fillTopics.
    layoutLowerPane();
    // The unit is loaded again, and the list filled with it.
    if (isUnitMode())
        RtatbighClick();
    else
        selectUnitMode();
}

// After each load of a unit (unit mode or a page's last unit).
void TMATN_ASLY::followUnitInPanes()
{
    // Topics are listed for a single unit; in page mode, or with the toggle up, their table is
    // closed and the list hidden.
    if (isUnitMode() && N_MOZOO->isChecked())
        fillTopics();
    else
        closeTopics();
    if (N_SANAD->isChecked())
        refilterSources();
}

void TMATN_ASLY::refilterSources()
{
    if (!TABLEOFSANAD.isOpen())
        return;
    try {
        // The table stays open between units, so a new filter is enough to follow the text.
        TABLEOFSANAD.setFilter("U=" + QByteArray::number(tatbigh->value()));
        TABLEOFSANAD.setFiltered(true);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("sources filter", failure);
    }
    // The memo is touched only while it is bound to this table.
    if (m_bound == &TABLEOFSANAD)
        showBoundExplanation();
}

void TMATN_ASLY::fillTopics()
{
    // Emptied first, so the topics of the unit before are gone while the new table is being
    // opened.
    LowerPane->setTopics(text::topicsHeader(0), {});
    try {
        Tableformozooat.open();
    } catch (const core::TableError&) {
        shell::reportError(shell::messages::tableOpenFailed("ACTIVE"));
    }
    QList<widgets::Topic> topics;
    int count = 0;
    if (Tableformozooat.isOpen()) {
        try {
            // tatbighChange stored this unit just before the call.
            Tableformozooat.setFilter("U=" + QByteArray::number(core::state().CurrentUnit));
            Tableformozooat.setFiltered(true);
            Tableformozooat.first();
            count = Tableformozooat.recordCount();
            for (int i = 0; i < count; ++i) {
                topics.append({Tableformozooat.asText("Adres"), Tableformozooat.asText("Mozoo")});
                // Ends the loop when the view runs out before the count does.
                if (!Tableformozooat.next())
                    break;
            }
        } catch (const core::TableError& failure) {
            platform::ignoreFailure("topics of the unit", failure);
        }
    }
    // Runs after a failure too: topics read up to then are listed, and a count that could not be
    // read stays 0.
    LowerPane->setTopics(text::topicsHeader(count), topics);
    if (!listShown())
        LowerPane->showList();
}

void TMATN_ASLY::SortableListView1ColumnClick(int column)
{
    LowerPane->sortTopics(column);
}

void TMATN_ASLY::SortableListView1DblClick()
{
    const std::optional<widgets::Topic> topic = LowerPane->selectedTopic();
    if (!topic)
        return;
    // Stored before the signal, so receivers can already read it from the shared state.
    core::state().TopicAddress = topic->address;
    emit topicChosen(topic->address, topic->title.trimmed());
}

void TMATN_ASLY::check1Click()
{
    // Switching the item on tests the text at once; switching it off enables all six category
    // toggles again.
    if (check1->isChecked()) {
        updateToggles();
        return;
    }
    for (const text::CategoryInfo& info : text::categories())
        categoryToggle(info.category)->setEnabled(true);
}

// A category toggle is enabled exactly when its letter is in the text; a
// disabled toggle keeps its state.
void TMATN_ASLY::updateToggles()
{
    const QByteArray body = MATN->text();
    for (const text::Category c : {text::Category::AYEH, text::Category::LOGHAT, text::Category::BADAL,
                                   text::Category::HADIS, text::Category::ALAM, text::Category::MASAL})
        categoryToggle(c)->setEnabled(text::present(c, body));
}

// The two-page unit by its number is not tested again.
void TMATN_ASLY::updateTogglesAfterLoad(bool unitMode, int unit)
{
    // For unit 742 in unit mode the toggles keep what the view before it gave them.
    if (check1->isChecked() && !(unitMode && unit == kTwoPageUnit))
        updateToggles();
}

// The recitation of the explanation row in view.
void TMATN_ASLY::playVerse()
{
    QByteArray name;
    try {
        // A closed table, an empty view or a failed read leaves the name empty, and playRecitation
        // then stops the sound that is playing.
        if (TABLEOFTOZIHAT.isOpen() && TABLEOFTOZIHAT.recordCount() > 0)
            name = TABLEOFTOZIHAT.asText("ADRES");
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("recitation name", failure);
    }
    text::playRecitation(core::state().DataRoot, name);
}

void TMATN_ASLY::closeEvent(QCloseEvent* event)
{
    // The files are released with the window; showing it again queues FormShow, which reopens the
    // book table through openBookTable.
    Table1.close();
    TABLEOFTOZIHAT.close();
    TABLEOFSANAD.close();
    Tableformozooat.close();
    QWidget::closeEvent(event);
}

} // namespace text
