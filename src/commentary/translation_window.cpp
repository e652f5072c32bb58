/*
 * Shows the pages of one chosen work that belong to the unit of the main text window. Two tables
 * feed two readers, Table1 the AMemo1 and Table2 the CDBRichEdit1 for Latin works, and opening a
 * work in one closes the other. Setting the choice box's text is what opens a work: its change
 * signal runs PopupBox1Change, which opens the table and filters it by unit. Table moves then come
 * back through tableAfterScroll, which fills the reader and the position panel. No work opens
 * unless N_GOZINESHY is checked.
 */
#include "commentary/translation_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "core/unit_map.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "shell/commands.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/shortcuts.h"
#include "widgets/button_images.h"
#include "widgets/colour_memo.h"
#include "widgets/copy_text.h"
#include "widgets/display_widget.h"
#include "widgets/explanation_pane.h"
#include "widgets/font_panel.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/page_printer.h"
#include "widgets/panels.h"
#include "widgets/reader_pane.h"
#include "widgets/status_bar.h"
#include "widgets/theme.h"
#include "widgets/tool_buttons.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace commentary {

namespace {
using widgets::theme::panelColour;
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 26;
constexpr int kBoxPanelWidth = 204;
const QString kListFont = QStringLiteral("sarv_nur_mnu2 thin-boldple");
const QString kBoxFont = QStringLiteral("sarv_nur_mnu2 EXTRA BOLD");
const QColor kNavy(0, 0, 128);

// The Windows codes of the comma and period keys, which the shared key
// table does not know.
int punctuationKey(const QKeyEvent& key)
{
    // A keypad period arrives as Key_Period too, so the modifier is what keeps the keypad out.
    if (key.modifiers() & Qt::KeypadModifier)
        return 0;
    switch (key.key()) {
    case Qt::Key_Comma:
    // With Shift held, some keyboard layouts report the comma key as Less and the period key as
    // Greater, so both names lead to one code.
    case Qt::Key_Less: return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    default: return 0;
    }
}

QByteArray showToolBar() { return display::caption("نمایش نوار ابزار"); }
QByteArray hideToolBar() { return display::caption("پنهان کردن نوار ابزار"); }
QByteArray showFrame() { return display::caption("نمایش قاب"); }
QByteArray hideFrame() { return display::caption("پنهان کردن قاب"); }

QFont listFont()
{
    return display::displayFont(kListFont, widgets::theme::menuPointSize);
}
} // namespace

// Any number other than 1 gets the second window's values.
WindowTraits WindowTraits::of(int number)
{
    if (number == 1)
        return {1, "ST_1", 110, "...", 11, true};
    return {2, "ST_2", 100, "....", 12, false};
}

// The choice list's items: each entry's work line at the top of its row,
// from the right for a right-to-left work, from the left otherwise.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(const TSHARH_TARJOMEH* window, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_window(window)
    {
    }
    // The whole entry is read from the user role, as drawChoice needs its script character and the
    // display text lacks it. Painter state is saved because drawChoice changes font, pen and
    // direction.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        m_window->drawChoice(*p, option.rect, index.data(Qt::UserRole).toByteArray(),
                             option.state & QStyle::State_Selected);
        p->restore();
    }
    // Rows are always 19 high; only the width follows the item's text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 19};
    }

private:
    // Not owned. The delegate is a child of the box inside that window and so goes with it.
    const TSHARH_TARJOMEH* m_window;
};

ChoiceBox::ChoiceBox(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("PopupBox1"));
    setEditable(false);
    setFont(display::displayFont(kBoxFont, widgets::theme::menuPointSize, true));
    // The list may be wider than the box itself, which gets only 200 pixels on the tool bar.
    view()->setMinimumWidth(500);
}

// Only repaints. No textChanged is sent, so switching the script does not open a work.
void ChoiceBox::setLatinText(bool latin)
{
    m_latin = latin;
    update();
}

// An equal text is dropped without a signal, so a caller who wants the work opened must set a text
// that differs from the present one. The text is separate from the current item, and setting one
// leaves the other alone.
void ChoiceBox::setText(const QByteArray& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
    emit textChanged();
}

QList<QByteArray> ChoiceBox::entries() const
{
    QList<QByteArray> out;
    for (int i = 0; i < count(); ++i)
        out << entry(i);
    return out;
}

// Each item shows its work line and carries the full entry in the user role, from where entry()
// reads it back. The box's own text is not touched.
void ChoiceBox::setEntries(const QList<QByteArray>& entries)
{
    // clear and the first addItem both change the current index, and nobody should hear of these
    // passing states.
    const QSignalBlocker quiet(this);
    clear();
    for (const QByteArray& e : entries)
        addItem(display::toScreen(WorkEntry::workLine(e), kListFont), e);
    // Adding chooses the first item; nothing is chosen until the window chooses.
    setCurrentIndex(-1);
}

QByteArray ChoiceBox::entry(int index) const
{
    return itemData(index, Qt::UserRole).toByteArray();
}

// The signal goes out before the list opens, so that a listener can still choose the current item.
void ChoiceBox::showPopup()
{
    emit aboutToPopup();
    QComboBox::showPopup();
}

// Closed, the box shows its own text, not the chosen item's.
void ChoiceBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setFont(m_latin ? QApplication::font() : font());
    // In a right-to-left layout Qt swaps left and right alignment, so the direction is fixed for
    // the flags below to mean what they say.
    p.setLayoutDirection(Qt::LeftToRight);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(field, (m_latin ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
               m_latin ? QString::fromLatin1(m_text) : display::toScreen(m_text, font()));
}

// The build order matters: the menus attach to buttons made by buildToolBar and readers made by
// buildReaders, and the settings refer to both. The table signals are connected last, when
// everything their handler writes to exists.
TSHARH_TARJOMEH::TSHARH_TARJOMEH(int number, QWidget* parent)
    : QWidget(parent)
    , WindowBase(this, QStringLiteral("VELMKTR"), QString::fromLatin1(WindowTraits::of(number).section))
    , Table1(core::layouts::workText())
    , Table2(core::layouts::workText())
    , m_traits(WindowTraits::of(number))
    , m_unit(core::state().CurrentUnit)
{
    setObjectName(number == 1 ? QStringLiteral("SHARH_TARJOMEH1") : QStringLiteral("SHARH_TARJOMEH2"));
    const QByteArray title = display::caption(number == 1 ? "ترجمه و شرح ۱" : "ترجمه و شرح ۲");
    setWindowTitle(display::decode(title));
    setProperty(shell::kDisplayCaption, title);
    applyPanelLook();
    // Something inside must take the focus, or the keys go to the frame.
    setFocusPolicy(Qt::StrongFocus);
    m_kindTitles[0] = display::caption("ترجمه");
    m_kindTitles[1] = display::caption("شرح");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    column->addWidget(ToolBar1);
    buildReaders();
    column->addWidget(BACKPANEL, 1);
    buildStatusBar();
    column->addWidget(FriendlyStatusBar1);
    buildMenus();
    buildSettings();

    connect(&Table1, &core::TableHandle::afterScroll, this, [this] { tableAfterScroll(Table1); });
    connect(&Table2, &core::TableHandle::afterScroll, this, [this] { tableAfterScroll(Table2); });
    // Closing runs the same handler as moving, which is how a closed table empties its reader.
    connect(&Table1, &core::TableHandle::afterClose, this, [this] { tableAfterScroll(Table1); });
    connect(&Table2, &core::TableHandle::afterClose, this, [this] { tableAfterScroll(Table2); });
}

// The blockers keep the two closes from running tableAfterScroll, which would write to the readers
// and move the focus panel state while the window is being destroyed.
TSHARH_TARJOMEH::~TSHARH_TARJOMEH()
{
    const QSignalBlocker quiet1(&Table1);
    const QSignalBlocker quiet2(&Table2);
    Table1.close();
    Table2.close();
}

void TSHARH_TARJOMEH::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kButtonHeight + 4);
    Label1 = new QLabel(ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));

    PopupPanel = new QWidget(ToolBar1);
    PopupPanel->setFixedSize(kBoxPanelWidth, kButtonHeight);
    PopupBox1 = new ChoiceBox(PopupPanel);
    PopupBox1->setGeometry(2, 2, kBoxPanelWidth - 4, kButtonHeight - 4);
    // The box stays disabled until N_GOZINESHYClick or receiveSelection has given it a list.
    PopupBox1->setEnabled(false);
    PopupBox1->setItemDelegate(new ChoiceDelegate(this, PopupBox1));
    QPalette bp = PopupBox1->view()->palette();
    bp.setColor(QPalette::Highlight, Qt::green);
    PopupBox1->view()->setPalette(bp);
    connect(PopupBox1, &ChoiceBox::textChanged, this, &TSHARH_TARJOMEH::PopupBox1Change);
    connect(PopupBox1, &ChoiceBox::aboutToPopup, this, &TSHARH_TARJOMEH::PopupBox1Popup);
    // Qt sends activated only for a choice by the user, also when the same item is chosen again. A
    // setCurrentIndex from code does not run choose.
    connect(PopupBox1, &QComboBox::activated, this, &TSHARH_TARJOMEH::choose);

    const widgets::ToolButtonSpec specs[] = {
        {&N_GOZINESHY, "N_GOZINESHY", true, 1, "گزینش آثار"},
        {&GHABLI, "GHABLI", false, 2, "صفحه قبلی"},
        {&BADI, "BADI", false, 3, "صفحه بعدی"},
        {&ToolButton1, "ToolButton1", false, 5, "اثر قبلی"},
        {&ToolButton2, "ToolButton2", false, 4, "اثر بعدی"},
        {&ToolButton3, "ToolButton3", false, 19, "پنجره بعدی"},
    };
    // This creates the buttons and fills the member pointers named in the table, so the
    // connections have to come after it.
    widgets::makeToolButtons(ToolBar1, specs, QSize(kButtonWidth, kButtonHeight));
    if (!m_traits.nextWindowHint)
        ToolButton3->setToolTip({});
    connect(N_GOZINESHY, &QToolButton::clicked, this, &TSHARH_TARJOMEH::N_GOZINESHYClick);
    connect(BADI, &QToolButton::clicked, this, &TSHARH_TARJOMEH::BADIClick);
    connect(GHABLI, &QToolButton::clicked, this, &TSHARH_TARJOMEH::GHABLIClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TSHARH_TARJOMEH::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TSHARH_TARJOMEH::ToolButton2Click);
    // The button runs the program's own command; this window has no handler for it.
    shell::commands().attach(ToolButton3, shell::Command::NextWindow);
}

void TSHARH_TARJOMEH::buildReaders()
{
    using Edge = widgets::ReaderPane::Edge;
    BACKPANEL = new widgets::ReaderPane(this);
    BACKPANEL->setObjectName(QStringLiteral("BACKPANEL"));
    // The window has no lower pane; the arrows scroll whichever reader is shown.
    BACKPANEL->useOwnArrows("LMDPanelFill1", "LMDPanelFill6", "LMDPanelFill8", "LMDPanelFill7");
    LMDPanelFill1 = BACKPANEL->strip(Edge::Top);
    LMDPanelFill6 = BACKPANEL->strip(Edge::Left);
    LMDPanelFill7 = BACKPANEL->strip(Edge::Bottom);
    LMDPanelFill8 = BACKPANEL->strip(Edge::Right);
    LMDShapeButton2 = BACKPANEL->scrollUpButton();
    LMDShapeButton1 = BACKPANEL->scrollDownButton();
    connect(LMDShapeButton1, &QToolButton::clicked, this, &TSHARH_TARJOMEH::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QToolButton::clicked, this, &TSHARH_TARJOMEH::LMDShapeButton2Click);

    AMemo1 = BACKPANEL->body();
    AMemo1->setObjectName(QStringLiteral("AMemo1"));
    QFont memoFont = display::displayFont(widgets::theme::textFont(), 18);
    // A QFont holds either a point size or a pixel size, so this replaces the 18 given above.
    memoFont.setPixelSize(24);
    AMemo1->setTextFont(memoFont);
    AMemo1->setBackground(panelColour());
    AMemo1->viewport()->setCursor(Qt::ArrowCursor);
    connect(AMemo1, &widgets::TExtColorMemo::textChanged, this, &TSHARH_TARJOMEH::AMemo1Change);

    QWidget* upper = BACKPANEL->upperPane();
    // No layout holds this reader. It lies over the upper pane and gets its size from FormResize
    // and from the event filter installed below.
    CDBRichEdit1 = new QTextEdit(upper);
    CDBRichEdit1->setObjectName(QStringLiteral("CDBRichEdit1"));
    CDBRichEdit1->setReadOnly(true);
    CDBRichEdit1->setFrameShape(QFrame::NoFrame);
    QFont latin(QStringLiteral("Verdana"));
    latin.setPixelSize(13);
    CDBRichEdit1->setFont(latin);
    QPalette lp = CDBRichEdit1->palette();
    lp.setColor(QPalette::Base, panelColour());
    CDBRichEdit1->setPalette(lp);
    // With the Latin reader hidden, latinShown is false and Table1 with AMemo1 is the pair in use
    // until a Latin work is opened.
    CDBRichEdit1->hide();
    connect(CDBRichEdit1, &QTextEdit::textChanged, this, &TSHARH_TARJOMEH::AMemo1Change);
    upper->installEventFilter(this);

    ExFloatPanel1 = new widgets::FontPanel(widgets::FontPanel::Host::Translation, upper);
    ExFloatPanel1->attach(AMemo1);
}

// Panel 0 holds the position and panel 1 the line of the chosen work. Both are painted by
// drawStatusPanel, which tells them apart by their text and not by the index.
void TSHARH_TARJOMEH::buildStatusBar()
{
    FriendlyStatusBar1 = new widgets::StatusBar(this);
    FriendlyStatusBar1->setObjectName(QStringLiteral("FriendlyStatusBar1"));
    FriendlyStatusBar1->setPanels({{320, false, {}}, {-1, true, {}}});
    QFont f = display::displayFont(kListFont, widgets::theme::menuPointSize);
    f.setPixelSize(m_traits.statusPixels);
    FriendlyStatusBar1->setTextFont(f);
    FriendlyStatusBar1->setTextColour(kNavy);
    FriendlyStatusBar1->setDrawPanel([this](QPainter& p, int index, const QRect& rect, const QByteArray& text) {
        drawStatusPanel(p, index, rect, text);
    });
}

void TSHARH_TARJOMEH::buildMenus()
{
    // A widget with a custom menu policy keeps the right click to itself, so it does not also
    // reach contextMenuEvent, which would open itaPopupMenu1. The point is relative to the widget
    // and has to be mapped to the screen.
    const auto attach = [this](QMenu* menu, QWidget* to) {
        to->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(to, &QWidget::customContextMenuRequested, this,
                [menu, to](const QPoint& at) { menu->popup(to->mapToGlobal(at)); });
    };
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {}, 9);
    N1 = widgets::addMenuItem(itaPopupMenu1, "N1", hideToolBar());
    N2 = widgets::addMenuItem(itaPopupMenu1, "N2", hideFrame());
    connect(N1, &QAction::triggered, this, &TSHARH_TARJOMEH::N1Click);
    connect(N2, &QAction::triggered, this, &TSHARH_TARJOMEH::N2Click);
    // The tool bar and the frame can also be switched by the stored settings, so the captions are
    // worked out each time the menu opens.
    connect(itaPopupMenu1, &QMenu::aboutToShow, this, &TSHARH_TARJOMEH::itaPopupMenu1Popup);

    itaPopupMenu2 = widgets::makeMenu(this, "itaPopupMenu2", {}, 9);
    FONT1 = widgets::addMenuItem(itaPopupMenu2, "FONT1", display::caption("قلم"));
    itaPopupMenu2->addSeparator();
    print1 = widgets::addMenuItem(itaPopupMenu2, "print1", display::caption("چاپ صفحه"));
    connect(FONT1, &QAction::triggered, this, &TSHARH_TARJOMEH::FONT1Click);
    attach(itaPopupMenu2, AMemo1);

    itaPopupMenu3 = widgets::makeMenu(this, "itaPopupMenu3", {}, 9);
    N6 = widgets::addMenuItem(itaPopupMenu3, "N6", display::caption("چاپ صفحه"));
    attach(itaPopupMenu3, CDBRichEdit1);
    widgets::offerCopy(AMemo1, {}, [this] { return copyReference(); }, itaPopupMenu2);
    widgets::offerCopy(CDBRichEdit1, [this] { return copyReference(); }, itaPopupMenu3);

    itaPopupMenu4 = widgets::makeMenu(this, "itaPopupMenu4", {}, 9);
    N8 = widgets::addMenuItem(itaPopupMenu4, "N8", display::caption("پاک کردن فهرست"));
    connect(N8, &QAction::triggered, this, &TSHARH_TARJOMEH::N8Click);
    attach(itaPopupMenu4, N_GOZINESHY);

    itaPopupMenu5 = widgets::makeMenu(this, "itaPopupMenu5", {}, 9);
    MenuItem1 = widgets::addMenuItem(itaPopupMenu5, "MenuItem1", display::caption("بازگرداندن فهرست"));
    connect(MenuItem1, &QAction::triggered, this, &TSHARH_TARJOMEH::MenuItem1Click);
    attach(itaPopupMenu5, PopupBox1);

    itaPopupMenu6 = widgets::makeMenu(this, "itaPopupMenu6", {}, 9);
    MenuItem2 = widgets::addMenuItem(itaPopupMenu6, "MenuItem2", display::caption("چاپ تا این صفحه"));
    attach(itaPopupMenu6, GHABLI);
    itaPopupMenu7 = widgets::makeMenu(this, "itaPopupMenu7", {}, 9);
    CHAP1 = widgets::addMenuItem(itaPopupMenu7, "CHAP1", display::caption("چاپ از این صفحه"));
    attach(itaPopupMenu7, BADI);

    // The print items are the program's print commands, for this window.
    const QByteArray window = QByteArray::number(m_traits.number);
    // The window's number goes along as the argument, which lets one command serve both windows.
    shell::commands().attach(print1, shell::Command::PrintPage, window);
    shell::commands().attach(N6, shell::Command::PrintPage, window);
    shell::commands().attach(MenuItem2, shell::Command::PrintToHere, window);
    shell::commands().attach(CHAP1, shell::Command::PrintFromHere, window);

    const widgets::MenuLook look = widgets::MenuLook::styleB({m_traits.menuWidth, 20}, 4, true);
    for (QMenu* m : {itaPopupMenu1, itaPopupMenu2, itaPopupMenu3, itaPopupMenu4, itaPopupMenu5, itaPopupMenu6,
                     itaPopupMenu7})
        widgets::applyMenuStyle(m, look);
}

void TSHARH_TARJOMEH::buildSettings()
{
    // QWIDGETSIZE_MAX is Qt's value for no limit, so only the width has a real upper bound.
    settings().setSizeLimits(QSize(600, 100), QSize(1045, QWIDGETSIZE_MAX));
    const auto visible = [this](const char* path, QWidget* w) {
        settings().addVisibility(QString::fromLatin1(path), w, this);
    };
    settings().addProperty(QStringLiteral("AMemo1.Color"), [this] { return AMemo1->background().name(); },
                           [this](const QString& v) {
                               // An unreadable stored colour is ignored and the present one stays;
                               // the font below is treated alike.
                               const QColor c = QColor::fromString(v);
                               if (c.isValid())
                                   AMemo1->setBackground(c);
                           });
    settings().addProperty(QStringLiteral("AMemo1.Font"), [this] { return AMemo1->textFont().toString(); },
                           [this](const QString& v) {
                               if (const std::optional<QFont> f = shell::parseFont(v))
                                   AMemo1->setTextFont(*f);
                           });
    visible("ToolBar1.Visible", ToolBar1);
    visible("LMDPanelFill1.Visible", LMDPanelFill1);
    visible("LMDPanelFill6.Visible", LMDPanelFill6);
    visible("LMDPanelFill7.Visible", LMDPanelFill7);
    visible("LMDPanelFill8.Visible", LMDPanelFill8);
}

// A text of blanks counts as no work. Clearing the box's text is thus enough to stop
// SyncWithMainText from filtering the tables.
bool TSHARH_TARJOMEH::showsWork() const
{
    return !PopupBox1->text().trimmed().isEmpty();
}

// drawStatusPanel recognises a work line by finding one of these titles in it, so the bar is
// painted again when they change.
void TSHARH_TARJOMEH::setKindTitles(const QByteArray& translations, const QByteArray& commentaries)
{
    m_kindTitles[0] = translations;
    m_kindTitles[1] = commentaries;
    FriendlyStatusBar1->update();
}

// Called by N_GOZINESHYClick when the box has no items. It may be left unset, which counts as an
// empty selection.
void TSHARH_TARJOMEH::setSelectionSource(std::function<QList<QByteArray>()> take)
{
    m_takeSelection = std::move(take);
}

PositionCaptions TSHARH_TARJOMEH::positionCaptions()
{
    PositionCaptions c;
    c.page = display::caption("صفحه");
    c.records = display::caption("تعداد صفحات");
    c.volume = display::caption("جلد");
    // A kind without a word gives an empty caption, for which kindLabel shows the bare letter.
    c.kind = [](char kind) {
        const char* word = core::kindWord(kind);
        return word ? display::caption(word) : QByteArray();
    };
    return c;
}

QByteArray TSHARH_TARJOMEH::workUnavailable()
{
    return display::caption("این اثر در دسترس نیست") + "\r" + display::caption("اثر دیگری را برگزینید");
}

// Choosing copies the entry's full text into the box, which runs the change handler.
void TSHARH_TARJOMEH::choose(int index)
{
    if (index < 0 || index >= PopupBox1->count())
        return;
    {
        // The index has to be in place before the text, because PopupBox1Change finds the entry by
        // the index.
        const QSignalBlocker quiet(PopupBox1);
        PopupBox1->setCurrentIndex(index);
    }
    // Once a work is open the box holds only its name. The full entry differs from that, so
    // choosing the same item again opens it again.
    PopupBox1->setText(PopupBox1->entry(index));
}

// 1. Opening the chosen work.
void TSHARH_TARJOMEH::PopupBox1Change()
{
    // Handlers that clear the box rely on this branch to switch off the page buttons. It leaves
    // the tables alone, so those handlers close them.
    if (!showsWork()) {
        GHABLI->setEnabled(false);
        BADI->setEnabled(false);
        return;
    }
    // While the button is not checked the text may change freely without opening anything;
    // receiveSelection makes use of this.
    if (!N_GOZINESHY->isChecked())
        return;
    // The second run, caused by the name below, would end in the same state.
    if (m_naming)
        return;
    const int index = PopupBox1->currentIndex();
    if (index < 0)
        return;
    const QByteArray entry = PopupBox1->entry(index);
    const QByteArray table = WorkEntry::tableName(entry);
    switch (WorkEntry::script(entry)) {
    case '0':
        if (openWork(Table1, table)) {
            // The filter comes first, so the reader appears with the pages of the current unit.
            syncTables();
            AMemo1->show();
            Table2.close();
            CDBRichEdit1->hide();
            // Closing Table2 while its reader was still visible has cleared the position panel.
            // Now that latinShown gives the new answer, the panel is filled from Table1.
            AMemo1Change();
            focusReader(AMemo1);
        }
        break;
    case '1':
        if (openWork(Table2, table)) {
            syncTables();
            AMemo1->hide();
            // The close empties AMemo1 through tableAfterScroll. The Latin reader is shown after
            // it, and the call below then fills the panel from Table2.
            Table1.close();
            CDBRichEdit1->show();
            AMemo1Change();
            focusReader(CDBRichEdit1);
        }
        break;
    default:
        break;
    }
    FriendlyStatusBar1->setPanelText(1, WorkEntry::workLine(entry));
    m_naming = true;
    // The flag does more than choose the box's font: drawStatusPanel reads it for the work line
    // and copyReference for decoding the name.
    PopupBox1->setLatinText(WorkEntry::script(entry) == '1');
    // Shortens the box from the full entry to the name. This sends textChanged again, which
    // m_naming turns away.
    PopupBox1->setText(WorkEntry::name(entry));
    m_naming = false;
}

// The table is closed before its directory and name change, and closed again when opening fails.
// The error window does not block; false tells the caller to leave the readers as they are.
bool TSHARH_TARJOMEH::openWork(core::TableHandle& table, const QByteArray& name)
{
    try {
        table.close();
        table.setDirectory(core::state().DataRoot + QStringLiteral("ALLDATA\\"));
        // A name from an entry that would leave the directory fails to open.
        table.setTableName(QString::fromLatin1(name));
        table.open();
        return true;
    } catch (const core::TableError&) {
        table.close();
        shell::reportErrorModeless(workUnavailable());
        return false;
    }
}

// 2. Following the main text window.
void TSHARH_TARJOMEH::SyncWithMainText(int unit, int)
{
    // Kept even when no work is shown, so that one opened later starts at the right unit.
    m_unit = unit;
    if (showsWork())
        syncTables();
}

// Moves every open table to the first record of m_unit. The move itself fills the reader through
// the afterScroll signal.
void TSHARH_TARJOMEH::syncTables()
{
    for (core::TableHandle* t : {&Table1, &Table2}) {
        if (!t->isOpen())
            continue;
        try {
            // For unit 57 the filter reads "U=57".
            t->setFilter("U=" + QByteArray::number(m_unit));
            t->setFiltered(true);
            t->findFirst();
            // Paging needs at least two records; with one or none both buttons go off.
            const bool pages = t->recordCount() >= 2;
            BADI->setEnabled(pages);
            GHABLI->setEnabled(pages);
        } catch (const core::TableError& failure) {
            platform::ignoreFailure("work filter", failure);
            // After a failure the buttons must not offer pages of a filter that was not applied.
            // The loop still goes on to the other table.
            BADI->setEnabled(false);
            GHABLI->setEnabled(false);
        }
    }
}

// 3. Taking over the chosen works.
void TSHARH_TARJOMEH::N_GOZINESHYClick()
{
    if (!N_GOZINESHY->isChecked()) {
        // The emptied text makes PopupBox1Change switch off the page buttons. The items and the
        // current index stay, so checking the button again can bring back the same work.
        PopupBox1->setText({});
        PopupBox1->setEnabled(false);
        Table1.close();
        Table2.close();
        clearPosition();
        return;
    }
    if (PopupBox1->count() > 0) {
        if (PopupBox1->currentIndex() < 0)
            choose(0);
        // The box was emptied when the button was switched off, so this text is a change and opens
        // the work at the kept index. After choose(0) the name is already there and nothing more
        // happens.
        PopupBox1->setText(WorkEntry::name(PopupBox1->entry(PopupBox1->currentIndex())));
        PopupBox1->setEnabled(true);
        return;
    }
    const QList<QByteArray> taken = m_takeSelection ? m_takeSelection() : QList<QByteArray>();
    if (taken.isEmpty()) {
        emit chooseWorks();
        // setChecked does not send clicked, so this handler is not entered again, and the user's
        // next click checks the button anew.
        N_GOZINESHY->setChecked(false);
        return;
    }
    PopupBox1->setEntries(taken);
    // The button is checked by now, so this opens the first work at once. Its name is then in the
    // box and the next line changes nothing.
    choose(0);
    PopupBox1->setText(WorkEntry::name(PopupBox1->entry(0)));
    PopupBox1->setEnabled(true);
}

// The book list's send.
void TSHARH_TARJOMEH::receiveSelection(const QList<QByteArray>& entries)
{
    // An empty list is ignored when the box is empty too. With items present it keeps them and
    // returns to the first one.
    if (entries.isEmpty() && PopupBox1->count() == 0)
        return;
    if (!entries.isEmpty()) {
        // Clearing the text first makes sure that the choice below counts as a change, even when
        // the new first entry equals the old text.
        PopupBox1->setText({});
        PopupBox1->setEntries(entries);
        choose(0);
        PopupBox1->setEnabled(true);
    }
    choose(0);
    // setChecked sends no clicked signal, so the handler is called directly. If the button was
    // unchecked until now, the choices above set a text but opened nothing.
    N_GOZINESHY->setChecked(true);
    N_GOZINESHYClick();
    // The full entry differs from the name now in the box, so PopupBox1Change runs once more and
    // shortens it to the name again.
    PopupBox1->setText(PopupBox1->entry(0));
    if (number() == 2)
        PopupBox1Change();
}

// 4. Clearing the choice list.
void TSHARH_TARJOMEH::N8Click()
{
    PopupBox1->setText({});
    // Switching N_GOZINESHY off keeps the items, but here they go. The next click on that button
    // therefore asks the selection source for a new list.
    PopupBox1->setEntries({});
    PopupBox1->setEnabled(false);
    N_GOZINESHY->setChecked(false);
    Table1.close();
    Table2.close();
    clearPosition();
}

// 5. Handing the list back.
void TSHARH_TARJOMEH::MenuItem1Click()
{
    // The box keeps its own list; the receiver gets a copy. An empty list is not sent.
    if (PopupBox1->count() > 0)
        emit handBack(PopupBox1->entries());
}

// Null when no work is open; callers have to test for it. Table1 is asked first.
core::TableHandle* TSHARH_TARJOMEH::openTable()
{
    if (Table1.isOpen())
        return &Table1;
    if (Table2.isOpen())
        return &Table2;
    return nullptr;
}

// 6. Next and previous page.
void TSHARH_TARJOMEH::BADIClick()
{
    // The method can be called without a click, so the button's state is tested here as well.
    if (!BADI->isEnabled())
        return;
    core::TableHandle* t = openTable();
    try {
        // The button goes off when findNext reports no further record, or when no table is open.
        // The end is thus noticed by the move that fails and not by the one that reaches the last
        // page.
        BADI->setEnabled(t && t->findNext());
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("next page", failure);
    }
    // The way back is offered without a test; GHABLIClick switches its button off if findPrior
    // finds nothing.
    GHABLI->setEnabled(true);
}

// The counterpart of BADIClick: findPrior decides about this button, and the other one is enabled
// in any case.
void TSHARH_TARJOMEH::GHABLIClick()
{
    if (!GHABLI->isEnabled())
        return;
    core::TableHandle* t = openTable();
    try {
        GHABLI->setEnabled(t && t->findPrior());
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("previous page", failure);
    }
    BADI->setEnabled(true);
}

// 7. Next and previous work.
void TSHARH_TARJOMEH::ToolButton2Click()
{
    // Stops at the last work without going round. With no current item the index is -1, so the
    // first work is chosen.
    const int n = PopupBox1->count();
    if (n > 0 && PopupBox1->currentIndex() < n - 1)
        choose(PopupBox1->currentIndex() + 1);
}

// Does nothing at the first work or when no item is current.
void TSHARH_TARJOMEH::ToolButton1Click()
{
    if (PopupBox1->count() > 0 && PopupBox1->currentIndex() > 0)
        choose(PopupBox1->currentIndex() - 1);
}

// 8. After every move, the reader shows the record and, shown, takes the focus.
void TSHARH_TARJOMEH::tableAfterScroll(core::TableHandle& table)
{
    // Stays empty when the table is closed, has no record or fails to read. The reader is then
    // cleared and does not keep the last page.
    QList<QByteArray> lines;
    try {
        if (table.isOpen() && table.recordCount() > 0)
            lines = table.memoLines("DATA");
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("work record", failure);
    }
    if (&table == &Table1) {
        // The reader's textChanged would run AMemo1Change as well. It is held back so that the
        // position panel is worked out once, by the call after both branches.
        const QSignalBlocker quiet(AMemo1);
        AMemo1->setLines(lines);
    } else {
        const QSignalBlocker quiet(CDBRichEdit1);
        // Latin works are decoded byte by byte as Latin-1, while AMemo1 takes the raw lines in the
        // display-font coding.
        CDBRichEdit1->setPlainText(QString::fromLatin1(lines.join("\n")));
    }
    AMemo1Change();
    // A close must not move the focus, as the reader it empties may be about to be hidden.
    if (table.isOpen())
        focusReader(&table == &Table1 ? static_cast<QWidget*>(AMemo1) : CDBRichEdit1);
}

void TSHARH_TARJOMEH::focusReader(QWidget* reader)
{
    if (!reader->isVisibleTo(this))
        return;
    // Only inside the active window: a move made by the main text window
    // must not take the focus from it.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    // Inside an MDI area the active subwindow decides, since isActiveWindow is true for every
    // child of an active main window. A frame that belongs to no area counts as not active.
    const bool active = frame ? frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame : isActiveWindow();
    if (active)
        reader->setFocus();
}

// Where a copied record comes from: the work, and the unit with its item and
// the record's page.
QString TSHARH_TARJOMEH::copyReference()
{
    const QByteArray name = PopupBox1->text();
    // The name follows the script of the work: Latin-1 for a Latin one, the display-font coding
    // for the rest.
    const QString work = PopupBox1->latinText() ? QString::fromLatin1(name) : display::decode(name);
    // Remains 0 when there is no record, when the read fails or when "P" holds no number.
    int page = 0;
    try {
        core::TableHandle& t = latinShown() ? Table2 : Table1;
        if (t.isOpen() && t.recordCount() > 0)
            page = t.asText("P").trimmed().toInt();
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("copy reference", failure);
    }
    return widgets::unitReference(m_unit, page, work.trimmed());
}

// Decides which table and reader the other methods use. isVisibleTo asks whether the reader would
// be visible if this window were, so the answer holds while the window itself is hidden.
bool TSHARH_TARJOMEH::latinShown() const
{
    return CDBRichEdit1->isVisibleTo(this);
}

void TSHARH_TARJOMEH::clearPosition()
{
    FriendlyStatusBar1->setPanelText(0, {});
}

// 10. The position panel.
void TSHARH_TARJOMEH::AMemo1Change()
{
    // Despite its name this serves both readers. It has to run after the shown reader has changed,
    // because that choice decides which table is asked.
    const bool latin = latinShown();
    core::TableHandle& t = latin ? Table2 : Table1;
    if (!t.isOpen()) {
        clearPosition();
        return;
    }
    try {
        PositionRecord r;
        r.count = t.recordCount();
        r.page = t.asText("P");
        r.code = t.asText("C");
        r.volume = static_cast<int>(t.asInteger("Jeld"));
        // Emptiness is read from the reader and not from the table, so the reader must be filled
        // first, as tableAfterScroll does.
        r.textEmpty = latin ? CDBRichEdit1->toPlainText().isEmpty() : AMemo1->text().isEmpty();
        const QByteArray placeholder = latin ? m_traits.latinPlaceholder : QByteArray("...");
        FriendlyStatusBar1->setPanelText(0, positionText(r, positionCaptions(), placeholder));
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("position panel", failure);
        clearPosition();
    }
}

// 9. Opening the drop-down list.
void TSHARH_TARJOMEH::PopupBox1Popup()
{
    // Gives the list a current row to open at. With N_GOZINESHY checked this also opens the first
    // work.
    if (PopupBox1->currentIndex() < 0)
        choose(0);
}

// 11. Drawing the status bar.
void TSHARH_TARJOMEH::drawStatusPanel(QPainter& p, int, const QRect& rect, const QByteArray& text) const
{
    QFont f = display::displayFont(kListFont, widgets::theme::menuPointSize);
    f.setPixelSize(m_traits.statusPixels);
    p.setFont(f);
    p.setLayoutDirection(Qt::LeftToRight);
    const QFontMetricsF fm(f);
    // Measures the converted text, because that is what gets drawn.
    const auto width = [&fm, &f](const QByteArray& t) { return fm.horizontalAdvance(display::toScreen(t, f)); };
    const qreal right = rect.x() + rect.width();
    // drawText with a point takes the baseline, so the ascent is added to put the letters' top at
    // the panel's edge.
    const qreal top = rect.top() + fm.ascent();
    bool workLine = false;
    // Empty titles are skipped, since every text contains the empty one and the position text
    // would pass for a work line.
    for (const QByteArray& title : m_kindTitles)
        workLine = workLine || (!title.isEmpty() && text.contains(title));
    if (workLine && PopupBox1->latinText()) {
        drawLatinWorkLine(p, rect, text, f, true);
        return;
    }
    // The cut takes the beginning away, so the kind title at the end of a long work line stays
    // readable. A panel 320 wide leaves 318 for the text.
    const QByteArray shown = cutFromStart(text, rect.width() - 2, width);
    const qreal w = width(shown);
    if (workLine) {
        // The grey shadow lies one pixel right of and below the text and is drawn first, so the
        // navy text covers it.
        p.setPen(Qt::gray);
        p.drawText(QPointF(right - w - 1, top + 1), display::toScreen(shown, f));
        p.setPen(kNavy);
        p.drawText(QPointF(right - w - 2, top), display::toScreen(shown, f));
    } else {
        p.setPen(kNavy);
        p.drawText(QPointF(right - w - 1, top), display::toScreen(shown, f));
    }
}

// A Latin work's line: its name and title in an ordinary font (the display
// fonts draw their marker capitals blank), the kind title after them in the
// list font. Right-aligned it is cut from the start and shadowed, as the
// status bar's work line; left-aligned it is a line of the choice list.
void TSHARH_TARJOMEH::drawLatinWorkLine(QPainter& p, const QRect& rect, const QByteArray& text, const QFont& kindFont,
                                        bool statusLine) const
{
    // The last dash is used because a title may contain dashes of its own. " Name : Title - Kind"
    // is split into " Name : Title " and "- Kind"; without a dash the whole line is Latin.
    const qsizetype dash = text.lastIndexOf('-');
    const QByteArray kind = dash < 0 ? QByteArray() : text.mid(dash);
    const QString latin = QString::fromLatin1(dash < 0 ? text : text.left(dash));
    QFont plain = QApplication::font();
    // QFontInfo gives the pixel size really in use, while the font's own value is -1 when it was
    // set in points. Both parts of the line thus get the same height.
    plain.setPixelSize(QFontInfo(kindFont).pixelSize());
    const QFontMetricsF kindMetrics(kindFont);
    const QFontMetricsF plainMetrics(plain);
    const QString kindShown = display::toScreen(kind, kindFont);
    const qreal kindWidth = kindMetrics.horizontalAdvance(kindShown);
    // Only the Latin part is shortened, to what the kind title leaves. The lower bound of 0 covers
    // a kind title wider than the panel.
    const QString latinShown = statusLine ? plainMetrics.elidedText(latin, Qt::ElideLeft,
                                                                    std::max<qreal>(0, rect.width() - 2 - kindWidth))
                                          : latin;
    const qreal latinWidth = plainMetrics.horizontalAdvance(latinShown);
    // In a panel from 0 to 320, with a kind title of 40 and a Latin part of 200, the line starts
    // at 78. The kind title then ends 2 pixels before the edge.
    const qreal latinLeft = statusLine ? rect.x() + rect.width() - 2 - kindWidth - latinWidth : rect.x();
    const qreal top = rect.top() + kindMetrics.ascent();
    const QColor ink = statusLine ? kNavy : QColor(Qt::black);
    // Both parts are drawn once per pass, the shadow first where there is one, so that the ink
    // ends up on top.
    std::vector<std::pair<int, QColor>> passes;
    if (statusLine)
        passes.push_back({1, QColor(Qt::gray)});
    passes.push_back({0, ink});
    for (const auto& [offset, colour] : passes) {
        p.setPen(colour);
        p.setFont(plain);
        p.drawText(QPointF(latinLeft + offset, top + offset), latinShown);
        p.setFont(kindFont);
        p.drawText(QPointF(latinLeft + latinWidth + offset, top + offset), kindShown);
    }
}

// 12. Drawing the choice list.
void TSHARH_TARJOMEH::drawChoice(QPainter& p, const QRect& rect, const QByteArray& entry, bool selected) const
{
    // The row is filled here, as the delegate calls no base painting that would draw a background
    // or a selection.
    p.fillRect(rect, selected ? QColor(Qt::green) : PopupBox1->view()->palette().color(QPalette::Base));
    const QFont f = listFont();
    p.setFont(f);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setPen(Qt::black);
    if (WorkEntry::script(entry) == '1') {
        drawLatinWorkLine(p, rect, WorkEntry::workLine(entry), f, false);
        return;
    }
    const QFontMetricsF fm(f);
    const QString line = display::toScreen(WorkEntry::workLine(entry), f);
    // Script '0' ends at the right edge. Entries with another or no script character start at the
    // left.
    const qreal x = WorkEntry::script(entry) == '0' ? rect.x() + rect.width() - fm.horizontalAdvance(line) : rect.x();
    p.drawText(QPointF(x, rect.top() + fm.ascent()), line);
}

// 15. Tool bar and frame.
void TSHARH_TARJOMEH::FormResize()
{
    const QWidget* items[] = {N_GOZINESHY, PopupPanel, GHABLI, BADI, ToolButton1, ToolButton2, ToolButton3};
    int others = 0;
    for (const QWidget* w : items)
        others += w->width();
    // The items are packed against the right edge and Label1 fills what is left. Six buttons of 41
    // and the panel of 204 make 450, so a bar of 600 leaves 150. On a narrower bar the items start
    // at 0 and run out on the right.
    int x = std::max(0, ToolBar1->width() - others);
    Label1->setGeometry(0, 2, x, kButtonHeight);
    // The order of the array is the order on the bar from left to right.
    for (const QWidget* w : items) {
        const_cast<QWidget*>(w)->move(x, 2);
        x += w->width();
    }
    QWidget* upper = BACKPANEL->upperPane();
    CDBRichEdit1->setGeometry(upper->rect());
}

void TSHARH_TARJOMEH::FormShow()
{
    // Runs at every show, since the tool bar's items are placed by hand and no layout does it for
    // them.
    FormResize();
    itaPopupMenu1Popup();
}

void TSHARH_TARJOMEH::itaPopupMenu1Popup()
{
    // Each caption names what a click will do next, so a visible bar gets the text for hiding it.
    N1->setText(display::toScreen(ToolBar1->isVisibleTo(this) ? hideToolBar() : showToolBar()));
    N2->setText(display::toScreen(BACKPANEL->frameShown() ? hideFrame() : showFrame()));
}

void TSHARH_TARJOMEH::N1Click()
{
    if (ToolBar1->isVisibleTo(this)) {
        ToolBar1->hide();
    } else {
        ToolBar1->show();
        // A hidden bar gets no new width from the layout when the window is resized, so its items
        // are placed anew.
        FormResize();
    }
    itaPopupMenu1Popup();
}

void TSHARH_TARJOMEH::N2Click()
{
    BACKPANEL->setFrameShown(!BACKPANEL->frameShown());
    itaPopupMenu1Popup();
}

void TSHARH_TARJOMEH::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TSHARH_TARJOMEH::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Right clicks arrive here from places that have no menu of their own.
void TSHARH_TARJOMEH::contextMenuEvent(QContextMenuEvent* event)
{
    itaPopupMenu1->popup(event->globalPos());
}

bool TSHARH_TARJOMEH::eventFilter(QObject* watched, QEvent* event)
{
    // The pane also changes size when the frame is shown or hidden. The window's own size stays
    // the same then and resizeEvent does not run, so the Latin reader is fitted here.
    if (watched == BACKPANEL->upperPane() && event->type() == QEvent::Resize)
        CDBRichEdit1->setGeometry(BACKPANEL->upperPane()->rect());
    // The pane still has to handle its own resize, so the event is not held back.
    return QWidget::eventFilter(watched, event);
}

// 16. Font panel: centred in the reading area, applied to AMemo1 only.
void TSHARH_TARJOMEH::FONT1Click()
{
    QWidget* upper = BACKPANEL->upperPane();
    // The font panel is a child of the upper pane, so the area of BACKPANEL is converted to that
    // pane's coordinates.
    const QRect area(upper->mapFrom(BACKPANEL, QPoint(0, 0)), BACKPANEL->size());
    ExFloatPanel1->open(area, AMemo1);
}

// 17. Line scrolling.
void TSHARH_TARJOMEH::LMDShapeButton1Click()
{
    if (latinShown())
        CDBRichEdit1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else
        AMemo1->scrollLines(1);
}

// The upward counterpart of LMDShapeButton1Click: one step of the scroll bar for the Latin reader,
// one line for AMemo1.
void TSHARH_TARJOMEH::LMDShapeButton2Click()
{
    if (latinShown())
        CDBRichEdit1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else
        AMemo1->scrollLines(-1);
}

// 18. Keys.
void TSHARH_TARJOMEH::readerKey(QKeyEvent& key, bool* consumed)
{
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    *consumed = false;
    switch (key.key()) {
    // With Ctrl the key goes to the next work, without it to the next page. It is consumed even
    // when BADI is off, or the reader would scroll by itself at the last page.
    case Qt::Key_PageDown:
        *consumed = true;
        if (ctrl)
            ToolButton2Click();
        else if (BADI->isEnabled())
            BADIClick();
        return;
    // Mirrors PageDown, with the previous work and the previous page.
    case Qt::Key_PageUp:
        *consumed = true;
        if (ctrl)
            ToolButton1Click();
        else if (GHABLI->isEnabled())
            GHABLIClick();
        return;
    default:
        break;
    }
    // From here on only Ctrl with the comma or period key has a meaning, and *consumed stays
    // false.
    if (!ctrl)
        return;
    // The main text window moves; the key goes on to the reader.
    if (const int code = punctuationKey(key); code == 188)
        emit nextUnitRequested();
    else if (code == 190)
        emit previousUnitRequested();
}

// True means the key is used up. Shared shortcuts come first and work wherever the focus is in the
// window; the reader keys need the focus in a reader. A failure is noted and the key goes on as if
// unused.
bool TSHARH_TARJOMEH::previewKey(QKeyEvent& key, QWidget* receiver)
{
    try {
        if (shell::runSharedShortcut(key))
            return true;
        // The receiver can be a child of the reader, such as its viewport, so ancestors count too.
        const auto inside = [receiver](QWidget* reader) {
            return receiver == reader || (receiver && reader->isAncestorOf(receiver));
        };
        if (inside(AMemo1) || inside(CDBRichEdit1)) {
            bool consumed = false;
            readerKey(key, &consumed);
            return consumed;
        }
    } catch (const std::exception& failure) {
        platform::ignoreFailure("translation window key", failure);
    }
    return false;
}

} // namespace commentary

namespace commentary {

// The shown reader's records of the unit, each record's lines written as
// lines, up to the current record or from it to the last; the current
// record is shown again afterwards.
void TSHARH_TARJOMEH::composePages(widgets::PrintComposition& preview, bool upToCurrent)
{
    preview.startComposition();
    const bool latin = latinShown();
    core::TableHandle& table = latin ? Table2 : Table1;
    preview.setComposition(latin ? CDBRichEdit1->font() : AMemo1->textFont(),
                           latin ? widgets::PageAlignment::Left : widgets::PageAlignment::Right, latin ? 1 : 0);
    widgets::TPagePrinter& prn = preview.pagePrinter();
    prn.BeginUpdate();
    prn.BeginDoc();
    // Zero means that no place was saved, and the move back at the end is left out.
    core::Bookmark current = 0;
    try {
        if (table.isOpen() && table.recordCount() > 0) {
            current = table.bookmark();
            // Remembered before the jump to the first record, as it marks where printing up to
            // here has to stop.
            const int last = table.recordNumber();
            if (upToCurrent)
                table.first();
            for (;;) {
                // The text comes from the reader and not from the table. This works because each
                // move fills the reader through tableAfterScroll, so the table's signals must stay
                // on during the loop.
                QStringList lines = latin ? CDBRichEdit1->toPlainText().split(QLatin1Char('\n')) : QStringList();
                if (!latin)
                    for (const QByteArray& line : AMemo1->lines())
                        lines << display::toScreen(line, AMemo1->textFont());
                for (const QString& line : lines) {
                    prn.NewLine();
                    prn.WriteLine(line);
                }
                // Tested after writing and before moving, so the current record is included.
                // Standing on record 3 of 5, this prints 1 to 3, and the other direction prints 3
                // to 5.
                if (upToCurrent && table.recordNumber() == last)
                    break;
                table.next();
                if (table.eof())
                    break;
            }
        }
    } catch (const std::exception& failure) {
        platform::ignoreFailure("printing the work", failure);
    }
    // A separate block, so that the reader returns to its record even when the loop above has
    // failed.
    try {
        if (current)
            table.gotoBookmark(current);
    } catch (const std::exception& failure) {
        platform::ignoreFailure("back to the printed record", failure);
    }
    // Outside both blocks, so that the document and the update begun above are closed after a
    // failure too, with the pages written so far.
    prn.EndDoc();
    prn.EndUpdate();
    preview.compositionDone();
}

void TSHARH_TARJOMEH::MenuItem2Click(widgets::PrintComposition& preview)
{
    composePages(preview, true);
}

void TSHARH_TARJOMEH::CHAP1Click(widgets::PrintComposition& preview)
{
    composePages(preview, false);
}

} // namespace commentary
