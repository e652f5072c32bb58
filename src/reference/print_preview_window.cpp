/*
 * Builds pages from a chosen source, shows them in the page printer Prn and sends them to a real
 * printer. The owner supplies readers that are called at build time, and SherlockButton2Click is
 * the build: it reads the checked source, applies the page settings and writes heading and lines
 * between BeginDoc and EndDoc. Many setting changes end in that same build, while the plain
 * setters change state and leave building to the caller. Another window can compose its own pages
 * instead, through startComposition, pagePrinter and compositionDone. The printer's page is taken
 * once, before the first show, build or zoom.
 */
#include "reference/print_preview_window.h"

#include "display/display_text.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/settings_store.h"
#include "widgets/display_widget.h"
#include "widgets/font_box.h"
#include "widgets/font_family_box.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/theme.h"
#include "widgets/tool_buttons.h"
#include "widgets/window_parts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace reference {

using widgets::PageAlignment;

namespace {
// Entries 0 to 5 of the zoom box, in its order. Both zoomEntry and PopupBox1Change index this
// array, so a change in its length must also change their limits of 6 and 9.
constexpr int kZoomPercents[] = {200, 175, 150, 125, 100, 50};
// Width of the settings side at first, and again when a saved width cannot be used.
constexpr int kSplit = 160;

struct SourceSpec {
    PrintSource source;
    const char* name;
    const char* caption;
};
// The rows give the order on screen, while each button is stored under its enum value. Every
// source needs a row, since the loops over `sources` use each slot without a test.
constexpr SourceSpec kSources[] = {
    {PrintSource::MainText, "RadioButton1", "متن اصلی"},
    {PrintSource::Explanation, "RadioButton3", "توضیحات"},
    {PrintSource::TopicsList, "RadioButton14", "فهرست موضوعات"},
    {PrintSource::Translation1, "RadioButton4", "ترجمه ۱"},
    {PrintSource::Translation2, "RadioButton2", "ترجمه ۲"},
    {PrintSource::TopicsArabic, "RadioButton6", "موضوعات عربی"},
    {PrintSource::TopicsPersian, "RadioButton13", "موضوعات فارسی"},
    {PrintSource::Article, "RadioButton5", "مقاله"},
};

// The parent given here owns the widget, as is usual in Qt; the caller only borrows the pointer.
template <typename T>
T* named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QRadioButton* radio(QWidget* parent, const char* name, const char* caption)
{
    auto* r = named<QRadioButton>(parent, name);
    widgets::setMenuCaption(r, caption);
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption)
{
    auto* c = named<QCheckBox>(parent, name);
    widgets::setMenuCaption(c, caption);
    return c;
}

QLabel* label(QWidget* parent, const char* caption)
{
    auto* l = new QLabel(parent);
    widgets::setMenuCaption(l, caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Returns the widget and hands its column back through the last argument, because callers add rows
// to the column and place the widget elsewhere.
QWidget* box(QWidget* parent, const char* name, QVBoxLayout** column)
{
    auto* w = named<QWidget>(parent, name);
    *column = new QVBoxLayout(w);
    (*column)->setContentsMargins(4, 2, 4, 2);
    (*column)->setSpacing(1);
    return w;
}

// The display-font entries of a list, drawn in the menu font.
void addDisplayEntries(QComboBox* list, const QList<QByteArray>& entries)
{
    // The converted text is what the list shows; the unconverted bytes go along as the item's
    // data.
    for (const QByteArray& e : entries)
        list->addItem(display::toScreen(e, widgets::theme::menuFont()), e);
}

bool isDisplayFace(const QString& family)
{
    return family.toUpper().contains(QLatin1String("VELM"));
}
} // namespace

QByteArray Tprintprev::nothingToPrint()
{
    return display::caption("صفحه‌ای برای چاپ نیست");
}

QByteArray Tprintprev::printStopped()
{
    return display::caption("چاپ متوقف شد");
}

QByteArray Tprintprev::zoomEntry(int index)
{
    static const char* const kFits[] = {"عرض صفحه", "طول صفحه", "تمام صفحه"};
    // Entry 3 is "125%" and entry 7 is the second fit caption, at 7 - 6 = 1. An index outside 0 to
    // 8 gives an empty entry.
    if (index >= 0 && index < 6)
        return QByteArray::number(kZoomPercents[index]) + '%';
    return index >= 6 && index < 9 ? display::caption(kFits[index - 6]) : QByteArray();
}

QByteArray Tprintprev::alignmentEntry(PageAlignment alignment)
{
    return display::caption(alignment == PageAlignment::Right  ? "راست‌چین"
                            : alignment == PageAlignment::Left ? "چپ‌چین"
                                                               : "وسط‌چین");
}

Tprintprev::Tprintprev(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("PRINT"))
{
    setObjectName(QStringLiteral("printprev"));
    widgets::setDisplayTitle(this, "پیش‌نمایش چاپ", shell::kDisplayCaption);
    applyPanelLook();
    settings().setSizeLimits(QSize(630, 200));
    setMinimumSize(630, 200);

    auto* outer = widgets::flatColumn(this);
    LMD2PaneSplitCtrl1 = widgets::makeSplitter(Qt::Horizontal, this, "LMD2PaneSplitCtrl1");
    outer->addWidget(LMD2PaneSplitCtrl1);
    // The settings scroll rather than squeeze when the window is short.
    auto* scroller = new QScrollArea(LMD2PaneSplitCtrl1);
    scroller->setObjectName(QStringLiteral("SettingsPane"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* left = new QWidget;
    // The scroll area takes ownership of the widget, which is why it was made without a parent.
    scroller->setWidget(left);
    auto* column = widgets::flatColumn(left);
    // The build order matters. buildPageSide makes Prn and the tool bar, which the menu, the
    // connections and the saved settings need. Connecting after the controls have their first
    // values keeps those values from starting a build.
    buildSources(column);
    buildFonts(column);
    buildPageSettings(column);
    buildPageSide();
    buildMenu();
    connectControls();
    setupPagePrinter();
    addSettings();

    ZoomTimer = new QTimer(this);
    ZoomTimer->setObjectName(QStringLiteral("ZoomTimer"));
    // A single shot that restarts on each zoom choice, so several quick choices update the zoom
    // text once, 50 milliseconds after the last.
    ZoomTimer->setSingleShot(true);
    ZoomTimer->setInterval(50);
    connect(ZoomTimer, &QTimer::timeout, this, &Tprintprev::ZoomTimerTimer);
    // The default chooser shows the print dialog, and its result decides whether printing goes on.
    // setPrinterChooser can put another in its place.
    m_choosePrinter = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };

    resize(648, 488);
    // Sized at first show: sizing a hidden splitter lays out both sides now.
    m_pendingSplit = kSplit;
}

Tprintprev::~Tprintprev() = default;

void Tprintprev::buildSources(QVBoxLayout* column)
{
    QVBoxLayout* inner = nullptr;
    Panel1 = box(this, "Panel1", &inner);
    for (const SourceSpec& s : kSources) {
        QRadioButton* r = radio(Panel1, s.name, s.caption);
        // Qt does not let the checked button of an exclusive group be unchecked, but clearSources
        // needs a state with none checked. sourceClicked therefore keeps the choice single by
        // hand.
        r->setAutoExclusive(false);
        sources[size_t(s.source)] = r;
        inner->addWidget(r);
        // A click only moves the choice; the pages change at the next build.
        connect(r, &QRadioButton::clicked, this, [this, r] { sourceClicked(r); });
    }
    CHAPADDRESS = check(Panel1, "CHAPADDRESS", "چاپ نشانی");
    CHAPADDRESS->setChecked(true);
    inner->addWidget(CHAPADDRESS);
    column->addWidget(Panel1);
}

void Tprintprev::buildFonts(QVBoxLayout* column)
{
    QVBoxLayout* inner = nullptr;
    Panel2 = box(this, "Panel2", &inner);
    WPopOutFntCBox1 = named<widgets::TWPopOutFntCBox>(Panel2, "WPopOutFntCBox1");
    FontComboBox1 = named<widgets::FontFamilyBox>(Panel2, "FontComboBox1");
    // Presses on the box and on its open list are both watched, because eventFilter uses them to
    // tell a user's choice from a change made by the program.
    FontComboBox1->installEventFilter(this);
    FontComboBox1->view()->viewport()->installEventFilter(this);
    auto* row = new QHBoxLayout;
    SpinEdit1 = named<QSpinBox>(Panel2, "SpinEdit1");
    SpinEdit1->setRange(8, 100);
    SpinEdit1->setValue(19);
    RxSpinEdit3 = named<QSpinBox>(Panel2, "RxSpinEdit3");
    RxSpinEdit3->setRange(1, 10);
    // Narrow enough that the pane at its design width shows the labels too.
    for (QSpinBox* spin : {SpinEdit1, RxSpinEdit3})
        spin->setMaximumWidth(46);
    WPopOutFntCBox1->setMinimumWidth(0);
    FontComboBox1->setMinimumWidth(0);
    FontComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    row->addWidget(RxSpinEdit3);
    row->addWidget(label(Panel2, "نسخه"));
    row->addWidget(SpinEdit1);
    row->addWidget(label(Panel2, "اندازه"));
    PopupBox2 = named<QComboBox>(Panel2, "PopupBox2");
    // The order has to match the numeric values of PageAlignment: PopupBox2Change casts the index
    // to the enum, and setAlignment casts it back.
    addDisplayEntries(PopupBox2, {alignmentEntry(PageAlignment::Right), alignmentEntry(PageAlignment::Left),
                                  alignmentEntry(PageAlignment::Centre)});
    widgets::setupDisplayWidget(PopupBox2, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    inner->addWidget(WPopOutFntCBox1);
    inner->addWidget(FontComboBox1);
    inner->addLayout(row);
    inner->addWidget(PopupBox2);
    column->addWidget(Panel2);
}

void Tprintprev::buildPageSettings(QVBoxLayout* column)
{
    SherlockPane1 = widgets::makeSplitter(Qt::Vertical, this, "SherlockPane1");
    QVBoxLayout* margins = nullptr;
    Pane3 = box(SherlockPane1, "Pane3", &margins);
    // Each row holds the address of a member pointer, so one loop can make the four margin boxes
    // and fill in the members.
    const struct {
        QDoubleSpinBox** spin;
        const char* name;
        const char* caption;
    } spins[] = {{&RxSpinEdit7, "RxSpinEdit7", "بالا"},
                 {&RxSpinEdit4, "RxSpinEdit4", "پایین"},
                 {&RxSpinEdit5, "RxSpinEdit5", "چپ"},
                 {&RxSpinEdit6, "RxSpinEdit6", "راست"}};
    for (const auto& s : spins) {
        auto* row = new QHBoxLayout;
        *s.spin = named<QDoubleSpinBox>(Pane3, s.name);
        (*s.spin)->setRange(0, 200);
        (*s.spin)->setDecimals(2);
        (*s.spin)->setValue(25.4);
        (*s.spin)->setMaximumWidth(72);
        row->addWidget(*s.spin);
        row->addWidget(label(Pane3, s.caption));
        margins->addLayout(row);
    }
    // Radio buttons with the same parent exclude each other in Qt. These two in Pane3 and the four
    // spacing buttons in Pane1 are thus separate groups, and each can keep its own choice.
    RadioButton12 = radio(Pane3, "RadioButton12", "عمودی");
    RadioButton11 = radio(Pane3, "RadioButton11", "افقی");
    RadioButton12->setChecked(true);
    CheckBox1 = check(Pane3, "CheckBox1", "ترتیب نسخه‌ها");
    for (QWidget* w : {static_cast<QWidget*>(RadioButton12), static_cast<QWidget*>(RadioButton11),
                       static_cast<QWidget*>(CheckBox1)})
        margins->addWidget(w);
    margins->addStretch();
    QVBoxLayout* spacing = nullptr;
    Pane1 = box(SherlockPane1, "Pane1", &spacing);
    RadioButton9 = radio(Pane1, "RadioButton9", "نیم فاصله");
    RadioButton7 = radio(Pane1, "RadioButton7", "یک فاصله");
    RadioButton8 = radio(Pane1, "RadioButton8", "یک و نیم فاصله");
    RadioButton10 = radio(Pane1, "RadioButton10", "دو فاصله");
    RadioButton7->setChecked(true);
    for (QRadioButton* r : {RadioButton9, RadioButton7, RadioButton8, RadioButton10})
        spacing->addWidget(r);
    spacing->addStretch();
    column->addWidget(SherlockPane1, 1);
}

void Tprintprev::buildPageSide()
{
    // Added to the splitter after the settings pane, so it is side 1. The saved width and the
    // sizes set at first show rely on the settings being side 0.
    auto* right = new QWidget(LMD2PaneSplitCtrl1);
    auto* column = widgets::flatColumn(right);
    buildToolBar();
    column->addWidget(ToolBar1);
    Gauge1 = named<QProgressBar>(right, "Gauge1");
    Gauge1->setFixedHeight(2);
    Gauge1->setTextVisible(false);
    QPalette p = Gauge1->palette();
    p.setColor(QPalette::Highlight, Qt::green);
    p.setColor(QPalette::Base, widgets::theme::panelColour());
    Gauge1->setPalette(p);
    column->addWidget(Gauge1);
    Prn = new widgets::TPagePrinter(right);
    column->addWidget(Prn, 1);
}

void Tprintprev::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    const widgets::ToolButtonSpec pages[] = {
        {&ToolButton2, "ToolButton2", false, 6, "صفحه قبل"},
        {&ToolButton3, "ToolButton3", false, 7, "صفحه بعد"},
    };
    widgets::makeToolButtons(ToolBar1, pages, QSize(24, 24));
    lblPage = named<QLabel>(ToolBar1, "lblPage");
    widgets::setupDisplayWidget(lblPage, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    lblPage->setAlignment(Qt::AlignCenter);
    PopupBox1 = named<QComboBox>(ToolBar1, "PopupBox1");
    PopupBox1->setEditable(true);
    PopupBox1->setInsertPolicy(QComboBox::NoInsert);
    // Typed "150" stays "150": completing it to the entry "150%" would make it no number.
    PopupBox1->setCompleter(nullptr);
    for (int i = 0; i < 9; ++i)
        PopupBox1->addItem(display::toScreen(zoomEntry(i), widgets::theme::menuFont()));
    PopupBox1->setEditText(QStringLiteral("25%"));
    // Enter in the zoom text is caught by eventFilter, which applies the typed number.
    PopupBox1->lineEdit()->installEventFilter(this);
    ZoomLabel = label(ToolBar1, "بزرگنمایی");
    SherlockButton3 = widgets::makeCaptionButton(ToolBar1, "SherlockButton3", "چاپ");
    SherlockButton2 = widgets::makeCaptionButton(ToolBar1, "SherlockButton2", "ساختن");
    SherlockButton1 = widgets::makeCaptionButton(ToolBar1, "SherlockButton1", "تنظیم چاپگر");
    // Laid out from the right: setup, build, print, zoom, pages, the label.
    row->addWidget(lblPage, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{ToolButton3, ToolButton2, PopupBox1, ZoomLabel,
                                                      SherlockButton3, SherlockButton2, SherlockButton1})
        row->addWidget(w);
}

void Tprintprev::buildMenu()
{
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {}, 9);
    N1 = widgets::addMenuItem(itaPopupMenu1, "N1", alignmentEntry(PageAlignment::Right));
    N2 = widgets::addMenuItem(itaPopupMenu1, "N2", alignmentEntry(PageAlignment::Left));
    N3 = widgets::addMenuItem(itaPopupMenu1, "N3", alignmentEntry(PageAlignment::Centre));
    N4 = widgets::addMenuItem(itaPopupMenu1, "N4", display::caption("شکستن سطرها"));
    widgets::applyMenuStyle(itaPopupMenu1, widgets::MenuLook::styleA(widgets::theme::captionGreen(), widgets::theme::captionGreen(), {90, 20}));
    Prn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Prn, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { itaPopupMenu1->popup(Prn->mapToGlobal(at)); });
    connect(N1, &QAction::triggered, this, &Tprintprev::N1Click);
    connect(N2, &QAction::triggered, this, &Tprintprev::N2Click);
    connect(N3, &QAction::triggered, this, &Tprintprev::N3Click);
    connect(N4, &QAction::triggered, this, &Tprintprev::N4Click);
}

void Tprintprev::connectControls()
{
    connect(SherlockButton1, &QToolButton::clicked, this, &Tprintprev::SherlockButton1Click);
    connect(SherlockButton2, &QToolButton::clicked, this, &Tprintprev::SherlockButton2Click);
    connect(SherlockButton3, &QToolButton::clicked, this, &Tprintprev::SherlockButton3Click);
    connect(ToolButton2, &QToolButton::clicked, this, &Tprintprev::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &Tprintprev::ToolButton3Click);
    // `activated` comes only from a user's choice, not from setCurrentIndex. That lets
    // setAlignment change its box without a build, and it is why selectZoomEntry calls
    // PopupBox1Change itself.
    connect(PopupBox1, &QComboBox::activated, this, &Tprintprev::PopupBox1Change);
    connect(PopupBox2, &QComboBox::activated, this, &Tprintprev::PopupBox2Change);
    connect(WPopOutFntCBox1, &widgets::TWPopOutFntCBox::fontNameChanged, this, &Tprintprev::WPopOutFntCBox1Change);
    // `valueChanged` also comes when the program sets the value, and WPopOutFntCBox1Change relies
    // on this to pass on a font's default size.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &Tprintprev::SpinEdit1Change);
    connect(FontComboBox1, &widgets::FontFamilyBox::currentFontChanged, this, &Tprintprev::FontComboBox1Change);
    connect(RxSpinEdit3, &QSpinBox::valueChanged, this, [this](int copies) { Prn->Copies = copies; });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { Prn->Collate = on; });
    // `clicked` arrives after the pair has switched, so testing RadioButton11 alone gives the new
    // orientation. The pages are then built again to fit it.
    for (QRadioButton* r : {RadioButton12, RadioButton11})
        connect(r, &QRadioButton::clicked, this, [this] {
            Prn->setLandscape(RadioButton11->isChecked());
            SherlockButton2Click();
        });
    connect(Prn, &widgets::TPagePrinter::pageChanged, this, [this] { FormShow(); });
}

void Tprintprev::setupPagePrinter()
{
    QFont font = display::displayFont(widgets::theme::textFont(), 24);
    Prn->setPageFont(font);
    // Both fonts must be set before the texts below, since the two lambdas convert the words for
    // whichever font Prn holds when they run.
    Prn->HeaderFont = display::displayFont(QStringLiteral("VELMTHULUTH1"), 12);
    Prn->FooterFont = display::displayFont(widgets::theme::textFont(), 11.25);
    const auto header = [this](const char* persian) { return display::toScreen(display::caption(persian), Prn->HeaderFont); };
    const auto footer = [this](const char* persian) { return display::toScreen(display::caption(persian), Prn->FooterFont); };
    Prn->FriendlyHeader = QStringLiteral("&r") + header("دانشنامه تالوران");
    Prn->FriendlyFooter = QStringLiteral("&l") + footer("چاپ از دانشنامه") + QStringLiteral("&r&p : ") + footer("صفحه");
}

QPrinter& Tprintprev::printer()
{
    // Made at first need and then kept. The setup dialog, the print dialog and the printing share
    // this one object, so what is chosen in one carries over to the next.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void Tprintprev::takePrinterPage()
{
    if (m_printerPageTaken)
        return;
    // Marked as taken even when there is no printer, so later calls cost nothing and do not undo a
    // layout chosen in SherlockButton1Click.
    m_printerPageTaken = true;
    // Without a printer the page is A4 at 300 dots per inch.
    if (!QPrinterInfo::defaultPrinter().isNull())
        Prn->useDevice(printer());
}

widgets::TPagePrinter& Tprintprev::pagePrinter()
{
    // A caller that composes its own pages gets the page size settled first, before it begins a
    // document.
    takePrinterPage();
    return *Prn;
}

void Tprintprev::addSettings()
{
    settings().addVisibility(QStringLiteral("ToolBar1.Visible"), ToolBar1, this);
    // Until the first show the width lives in m_pendingSplit, so a window that was never shown
    // saves that value and not the sizes of a splitter that has not been laid out.
    settings().addProperty(
        QStringLiteral("LMD2PaneSplitCtrl1.SplitterMain"),
        [this] { return shell::intText(m_pendingSplit > 0 ? m_pendingSplit : LMD2PaneSplitCtrl1->sizes().value(0)); },
        [this](const QString& v) {
            // Text that is not a number falls back to 160, and so does 0 or less. The width is
            // only noted here; showEvent applies it.
            const int split = shell::parseInt(v, kSplit);
            m_pendingSplit = split > 0 ? split : kSplit;
        });
}

void Tprintprev::setSourceReader(PrintSource source, ContentReader read)
{
    // The reader is kept and called at each build, so the pages take the content as it is then. A
    // later call replaces the reader.
    m_readers[size_t(source)] = std::move(read);
}

void Tprintprev::setPassageReader(std::function<PassageSelectors()> read)
{
    m_passage = std::move(read);
}

void Tprintprev::setMarkingReader(std::function<MarkingDown()> read)
{
    m_marking = std::move(read);
}

void Tprintprev::setPrinterChooser(std::function<bool(QPrinter&)> choose)
{
    m_choosePrinter = std::move(choose);
}

QRadioButton* Tprintprev::sourceButton(PrintSource source) const
{
    return sources[size_t(source)];
}

void Tprintprev::sourceClicked(QRadioButton* button)
{
    // A radio button is not unchecked by a click on it.
    button->setChecked(true);
    for (QRadioButton* r : sources)
        if (r != button)
            r->setChecked(false);
}

void Tprintprev::checkSource(PrintSource source)
{
    sourceClicked(sourceButton(source));
}

void Tprintprev::clearSources()
{
    for (QRadioButton* r : sources)
        r->setChecked(false);
}

std::optional<PrintSource> Tprintprev::checkedSource() const
{
    // Goes through the sources by enum value and stops at the first checked one. After
    // clearSources there is none, and the build takes that as nothing to do.
    for (int k = 0; k < kPrintSourceCount; ++k)
        if (sources[size_t(k)]->isChecked())
            return PrintSource(k);
    return std::nullopt;
}

void Tprintprev::setPageFont(const QFont& font)
{
    Prn->setPageFont(font);
}

void Tprintprev::setAlignment(PageAlignment alignment)
{
    // Keeps the box and the page printer in step. Pages already built are not rebuilt here;
    // callers that need that start the build themselves.
    PopupBox2->setCurrentIndex(int(alignment));
    Prn->Alignment = alignment;
}

void Tprintprev::selectZoomEntry(int index)
{
    PopupBox1->setCurrentIndex(index);
    PopupBox1Change(index);
}

// Margins and line spacing are read when a document begins.
void Tprintprev::applyPageSettings()
{
    Prn->MarginTop = RxSpinEdit7->value();
    Prn->MarginBottom = RxSpinEdit4->value();
    Prn->MarginLeft = RxSpinEdit5->value();
    Prn->MarginRight = RxSpinEdit6->value();
    // RadioButton7 is not tested: single spacing is what remains when none of the other three is
    // checked.
    Prn->lineSpacing = RadioButton9->isChecked()   ? widgets::LineSpacing::Half
                       : RadioButton8->isChecked()  ? widgets::LineSpacing::SingleAndAHalf
                       : RadioButton10->isChecked() ? widgets::LineSpacing::Double
                                                    : widgets::LineSpacing::Single;
}

QString Tprintprev::lineText(const QByteArray& line, bool unicode) const
{
    // A reader's text is either UTF-8 or display-font bytes, and the flag decides. Display-font
    // bytes are converted for the current page font, so a font change needs a new build.
    return unicode ? QString::fromUtf8(line) : display::toScreen(line, Prn->pageFont());
}

void Tprintprev::writeRun(const QList<QByteArray>& lines, bool unicode)
{
    // The gauge counts from 0, so a run of 40 lines has the maximum 39 and is full at its last
    // line.
    Gauge1->setMaximum(int(lines.size()) - 1);
    for (int k = 0; k < lines.size(); ++k) {
        Gauge1->setValue(k);
        Prn->NewLine();
        Prn->WriteLine(lineText(lines[k], unicode));
    }
}

void Tprintprev::SherlockButton2Click()
{
    const std::optional<PrintSource> source = checkedSource();
    // With no source checked an empty reader takes the place of a stored one. Binding the result
    // to a const reference keeps it alive to the end of the function.
    const ContentReader& read = source ? m_readers[size_t(*source)] : ContentReader();
    const SourceContent content = read ? read() : SourceContent();
    // An empty source keeps the pages of the previous build.
    if (!source || !read || !sourceBuildable(*source, content)) {
        FormShow();
        return;
    }
    // Settings and page size must be in place before BeginDoc.
    applyPageSettings();
    takePrinterPage();
    Prn->BeginDoc();
    // The heading needs both the check box and a source that has one. If no passage or marking
    // reader was set, it is made from default values.
    if (CHAPADDRESS->isChecked() && sourceHasHeading(*source, content)) {
        const PassageSelectors passage = m_passage ? m_passage() : PassageSelectors();
        const MarkingDown down = m_marking ? m_marking() : MarkingDown();
        Prn->NewLine();
        Prn->WriteLine(lineText(headingLine(*source, passage, down), false));
    }
    const std::vector<QList<QByteArray>> runs = sourceRuns(*source, content);
    // The runs are the visible readers, in order.
    size_t reader = 0;
    // Hidden readers have no run, so they are skipped to find each run's own encoding flag. With
    // readers shown, hidden, shown and two runs, run 0 takes reader 0 and run 1 takes reader 2. A
    // run beyond the last reader is treated as display-font text.
    for (const QList<QByteArray>& run : runs) {
        while (reader < content.readers.size() && !content.readers[reader].visible)
            ++reader;
        writeRun(run, reader < content.readers.size() && content.readers[reader].unicode);
        ++reader;
    }
    Gauge1->setValue(0);
    Prn->EndDoc();
    FormShow();
}

void Tprintprev::FormShow()
{
    // The page count comes first and the current page last, since the line is read from the right:
    // on page 2 of 5 the bytes hold 5, the word, then 2.
    m_label = QByteArray::number(Prn->PageCount()) + ' ' + display::caption("از") + ' ' +
              QByteArray::number(Prn->CurrentPage());
    lblPage->setText(display::toScreen(m_label, widgets::theme::menuFont()));
    // A press on the font box counts only until the next refresh, so a later change made by the
    // program is not taken for a user's choice.
    m_fontBoxClicked = false;
}

void Tprintprev::showEvent(QShowEvent* event)
{
    // Before the base handler, so the printer's page is already in use when the window first
    // appears.
    takePrinterPage();
    QWidget::showEvent(event);
    // The saved split, once the splitter has its width: given before, it
    // would be shared out in proportion.
    if (m_pendingSplit > 0) {
        // With 640 pixels of room, a saved 200 gives 200 and 440, while a saved 900 falls back to
        // 160 and 480. If the room is under 160, the settings take all of it and the pages get 0.
        const int room = LMD2PaneSplitCtrl1->width() - LMD2PaneSplitCtrl1->handleWidth();
        // A saved split wider than the window leaves no room for the pages.
        const int split = m_pendingSplit < room ? m_pendingSplit : std::min(kSplit, room);
        LMD2PaneSplitCtrl1->setSizes({split, std::max(0, room - split)});
        // Cleared so that a later show keeps the width the user has dragged to.
        m_pendingSplit = 0;
    }
    FormShow();
}

void Tprintprev::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Coming back to the window also drops an earlier press on the font box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_fontBoxClicked = false;
}

bool Tprintprev::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == FontComboBox1 || watched == FontComboBox1->view()->viewport()))
        m_fontBoxClicked = true;
    // The pointer is tested because the font box is filtered from buildFonts on, before
    // buildToolBar makes this one. Returning true stops Enter here, so the box does not also act
    // on it.
    if (PopupBox1 && watched == PopupBox1->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (widgets::isEnter(*key)) {
            zoomTyped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tprintprev::ToolButton2Click()
{
    // On the first page, or with no pages, the page stays and only the label is refreshed.
    if (Prn->CurrentPage() >= 2)
        Prn->GoToPage(Prn->CurrentPage() - 1);
    FormShow();
}

void Tprintprev::ToolButton3Click()
{
    if (Prn->CurrentPage() < Prn->PageCount())
        Prn->GoToPage(Prn->CurrentPage() + 1);
    FormShow();
}

void Tprintprev::PopupBox1Change(int index)
{
    // Takes the nine entries: index 3 sets 125 percent, index 7 fits the height, index 8 the whole
    // page. A value such as -1 changes nothing.
    if (index < 0 || index > 8)
        return;
    takePrinterPage();
    if (index < 6)
        Prn->setZoomPercent(kZoomPercents[index]);
    else
        Prn->zoomTo(index == 6 ? widgets::ZoomTo::Width : index == 7 ? widgets::ZoomTo::Height : widgets::ZoomTo::Page);
    // The box writes the chosen entry into its own text, so the actual percentage is put there a
    // moment later.
    ZoomTimer->start();
}

void Tprintprev::ZoomTimerTimer()
{
    ZoomTimer->stop();
    // Shows the percentage the page printer reports, so a choice that fits the width also ends as
    // a number.
    PopupBox1->setEditText(QString::number(Prn->ZoomPercent()) + QLatin1Char('%'));
}

void Tprintprev::zoomTyped()
{
    bool number = false;
    // "150" with blanks around it is accepted. Text that is not a whole number leaves the zoom as
    // it is.
    const int percent = PopupBox1->currentText().trimmed().toInt(&number);
    if (number) {
        takePrinterPage();
        Prn->setZoomPercent(percent);
    }
}

void Tprintprev::WPopOutFntCBox1Change()
{
    const QByteArray name = WPopOutFntCBox1->fontName();
    // Done before the page font is read: a changed value runs SpinEdit1Change, which gives Prn the
    // new size, and the copy taken below then carries it. A font without a default size keeps the
    // present one.
    if (const std::optional<int> size = widgets::defaultSize(name))
        SpinEdit1->setValue(*size);
    QFont font = Prn->pageFont();
    font.setFamily(widgets::TWPopOutFntCBox::faceOf(name));
    Prn->setPageFont(font);
    // A newly chosen display font starts aligned right and without wrapping, because its text
    // cannot be broken at blanks. Both are set before the build that uses them.
    setAlignment(PageAlignment::Right);
    Prn->WordWrap = false;
    SherlockButton2Click();
}

void Tprintprev::SpinEdit1Change()
{
    // With no display font chosen the size box has no effect, and the page font keeps the size it
    // was given through setPageFont.
    if (!WPopOutFntCBox1->fontName().isEmpty())
        Prn->setFontPointSize(SpinEdit1->value());
}

void Tprintprev::FontComboBox1Change()
{
    // Only a choice the user made counts, not the box filling itself.
    if (!m_fontBoxClicked)
        return;
    const QString family = FontComboBox1->currentFont().family();
    // Choosing the same family again would only repeat the build, so it ends here.
    if (family == Prn->pageFont().family())
        return;
    QFont font = Prn->pageFont();
    font.setFamily(family);
    Prn->setPageFont(font);
    SherlockButton2Click();
}

void Tprintprev::PopupBox2Change(int index)
{
    // The range test comes before the cast, so only the three listed alignments reach the page
    // printer.
    if (index < 0 || index > 2)
        return;
    Prn->Alignment = PageAlignment(index);
    SherlockButton2Click();
}

void Tprintprev::N1Click()
{
    alignmentItemClick(PageAlignment::Right);
}

void Tprintprev::N2Click()
{
    alignmentItemClick(PageAlignment::Left);
}

void Tprintprev::N3Click()
{
    alignmentItemClick(PageAlignment::Centre);
}

void Tprintprev::alignmentItemClick(PageAlignment alignment)
{
    // Choosing the alignment already in use does not build the pages again.
    if (Prn->Alignment == alignment)
        return;
    setAlignment(alignment);
    SherlockButton2Click();
}

// Wrapping breaks at blanks, which display-font text does not stand.
void Tprintprev::N4Click()
{
    // The menu item only turns wrapping on; choosing a display font turns it off again. The second
    // test avoids a build when wrapping is already on.
    if (isDisplayFace(Prn->pageFont().family()) || Prn->WordWrap)
        return;
    Prn->WordWrap = true;
    SherlockButton2Click();
}

void Tprintprev::reportPrintFailure(const QByteArray& message)
{
    shell::reportError(message);
}

void Tprintprev::SherlockButton3Click()
{
    // Tested before the chooser, so the user is not asked for a printer when there are no pages.
    if (Prn->PageCount() == 0) {
        reportPrintFailure(nothingToPrint());
        return;
    }
    // Read from the box again here, so the count is right even if the box was never changed and
    // its signal never came.
    Prn->Copies = RxSpinEdit3->value();
    takePrinterPage();
    // The tests run from left to right: no chooser or a cancelled dialog ends before Print is
    // called. Those cases and a failed print give the same message.
    if (!m_choosePrinter || !m_choosePrinter(printer()) || !Prn->Print(printer()))
        reportPrintFailure(printStopped());
}

void Tprintprev::SherlockButton1Click()
{
    takePrinterPage();
    QPageSetupDialog dialog(&printer(), this);
    // takePrinterPage works only once, so a layout accepted here is handed to the page printer
    // directly. Without a default printer the page stays as it is.
    if (dialog.exec() == QDialog::Accepted && !QPrinterInfo::defaultPrinter().isNull())
        Prn->useDevice(printer());
}

void Tprintprev::startComposition()
{
    clearSources();
    CHAPADDRESS->setChecked(false);
    // With the sources just cleared, this builds nothing: it refreshes the label and leaves the
    // former pages until the caller begins its own document.
    SherlockButton2Click();
    show();
    raise();
}

void Tprintprev::setComposition(const QFont& font, PageAlignment alignment, int zoomEntry)
{
    // Sets the look for pages another window will compose and starts no build. A zoom entry
    // outside 0 to 8 leaves the zoom unchanged.
    setPageFont(font);
    setAlignment(alignment);
    selectZoomEntry(zoomEntry);
}

} // namespace reference
