/*
 * Builds the program's main window: a column of tool bar, document area and status strip, with a
 * menu bar above and a floating panel for choosing the background picture. Bar items and tool bar
 * faces are tied to Command values through commands(), while the two popup menus call slots
 * directly. The document windows are handed in by setDocumentWindows, and the slots that show,
 * minimise or tile them find their frames with frameOf. The panel keeps its file list, position
 * and preview between clicks. FormCreate fills the shared program state with the folders that
 * pictureFolder and N22Click read, so it must run before them.
 */
#include "shell/main_window.h"

#include "display/display_text.h"
#include "widgets/display_widget.h"
#include "platform/file_access.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "platform/wallpaper.h"
#include "shell/articles.h"
#include "shell/commands.h"
#include "shell/error_dialog.h"
#include "shell/no_data_dialog.h"
#include "core/locations.h"
#include "core/program_state.h"
#include "core/unit_map.h"
#include "shell/shortcuts.h"
#include "widgets/button_images.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolTip>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {
using widgets::theme::menuFont;
using widgets::theme::panelColour;

// The client area: the workspace colour, covered by a stretched picture.
class PictureArea : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    // Null until Button2Click puts a preview here; while it is null the area paints itself in the
    // usual way.
    QImage picture;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (picture.isNull()) {
            QMdiArea::paintEvent(e);
            return;
        }
        // The area is a scroll area, whose paint events belong to its viewport, so the painter
        // must open on that and not on the widget. The picture is stretched to the whole rectangle
        // without keeping its proportions.
        QPainter p(viewport());
        p.drawImage(viewport()->rect(), picture);
    }
};

// Walks up from the widget itself to the first document frame. A null widget, or one that was
// never put into the area, gives null, which the callers test before they act.
QMdiSubWindow* frameOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}

// A note in a popup: Esc or a press anywhere else closes it, as a popup's
// own handlers do (a label's would keep them for its text).
class HelpNote : public QLabel {
public:
    explicit HelpNote(QWidget* parent)
        : QLabel(parent, Qt::Popup)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { QWidget::keyPressEvent(e); }
    void mousePressEvent(QMouseEvent* e) override { QWidget::mousePressEvent(e); }
};

// Shared by the painter and the button size in buildToolBar, so the drawn tablet fills the button;
// it must stay below the bar's fixed height of 30.
constexpr int kFaceHeight = 22;

// A tool bar face: a rounded tablet with a display-font caption.
void paintButtonFace(QPainter& p, const QByteArray& caption, int width, bool hot)
{
    QLinearGradient g(0, 0, 0, kFaceHeight);
    g.setColorAt(0, hot ? QColor(236, 250, 236) : QColor(214, 234, 214));
    g.setColorAt(1, hot ? QColor(150, 204, 160) : QColor(160, 196, 166));
    p.setBrush(g);
    p.setPen(QPen(hot ? widgets::theme::captionGreen() : QColor(96, 140, 104), 1));
    // The half-pixel inset centres the one-pixel outline on whole pixels: at width 62 it runs from
    // 0.5 to 61.5, so no side is blurred or cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, kFaceHeight - 1), 5, 5);
    display::setupDisplayPainter(p, menuFont(), 9, true);
    p.setPen(hot ? widgets::theme::alertMaroon() : QColor(0, 70, 40));
    p.drawText(QRect(2, 0, width - 4, kFaceHeight), Qt::AlignCenter, display::toScreen(caption));
}
} // namespace

void TForm1::setupHints()
{
    // Hints of every window: the panel colour, a green frame, the menu font.
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, panelColour());
    p.setColor(QPalette::ToolTipText, QColor(0, 100, 0));
    p.setColor(QPalette::Window, panelColour());
    p.setColor(QPalette::WindowText, widgets::theme::captionGreen());
    // Palette and font are static settings of QToolTip, so one call from the constructor reaches
    // the hints of other windows too.
    QToolTip::setPalette(p);
    QToolTip::setFont(display::displayFont(menuFont(), 9));
}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("MAINWINDOW"))
{
    setupHints();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(core::kApplicationTitle));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order of the build calls matters. The bar and the strip must exist before they go into
    // the column, and buildBackgroundPanel needs m_mdi as the parent of its panel.
    buildToolBar();
    column->addWidget(ToolBar1);
    m_mdi = new PictureArea(central);
    m_mdi->setObjectName(QStringLiteral("LMDFormFill1"));
    column->addWidget(m_mdi, 1);
    buildStatusStrip();
    column->addWidget(LMDPanelFill2);
    setCentralWidget(central);
    buildMenus();
    buildBackgroundPanel();
    setMinimumSize(630, 400);
    // Without a settings record the window takes most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Nine tenths of the free screen, but not below the minimum size: 1920 x 1040 gives 1728 x
        // 936, while a width of 600 would give 540 and is raised to 630. The size is set first
        // because the centring in the next step reads rect().
        resize(std::max(630, area.width() * 9 / 10), std::max(400, area.height() * 9 / 10));
        move(area.center() - rect().center());
    } else {
        resize(1024, 720);
    }
    buildSettings();
}

void TForm1::buildSettings()
{
    SettingsStore& s = settings();
    s.setSizeLimits(QSize(630, 400));
    // This entry and the next are written with fixed values, and what is read back is ignored, so
    // a stored record cannot change how the area is filled.
    s.addProperty(QStringLiteral("LMDFormFill1.DefaultFill"), [] { return boolText(false); }, [](const QString&) {});
    s.addProperty(QStringLiteral("LMDFormFill1.FillObject"), [] { return QStringLiteral("Stretch"); },
                  [](const QString&) {});
    // isVisibleTo(this) tells whether the bar would show along with the window. Plain isVisible()
    // is false while the window itself is hidden, and would record a bar the user left on as
    // switched off.
    s.addProperty(QStringLiteral("ToolBar1.Visible"), [this] { return boolText(ToolBar1->isVisibleTo(this)); },
                  [this](const QString& v) { ToolBar1->setVisible(parseBool(v, true)); });
    s.addProperty(QStringLiteral("LMDPanelFill2.Visible"), [this] { return boolText(LMDPanelFill2->isVisibleTo(this)); },
                  [this](const QString& v) { LMDPanelFill2->setVisible(parseBool(v, true)); });
}

TForm1::~TForm1() = default;

// Finds the data folders and puts them into the shared state, then registers them as read-only.
// The old list is cleared first, so a second call replaces the folders instead of adding to them.
void TForm1::FormCreate()
{
    core::ProgramState& s = core::state();
    // A disc named on the command line stands for this run; the registry is not read.
    const core::Locations loc = lookForData().locations;
    s.DriveRoot = loc.driveRoot;
    s.DataRoot = loc.dataRoot;
    s.ProgramDir = loc.programDir;
    // The program only reads its data; a disc named for the run is read-only as a whole.
    platform::clearReadOnlyFolders();
    platform::addReadOnlyFolder(s.DataRoot);
    platform::addReadOnlyFolder(s.ProgramDir);
    if (core::chosenLocations())
        platform::addReadOnlyFolder(s.DriveRoot);
    s.CurrentUnit = 1;
    core::unitMap();
}

// The skin has to come before the first item and the styling after the last, since styleMenus
// reads exit2, show1 and both popup menus, which the build calls before it create. The order of
// those calls is also the order on the bar: with the right-to-left layout "?" stands at the right
// end and show1 at the left.
void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("itaMenu1"));
    skinMenuBar();
    bar->setLayoutDirection(Qt::RightToLeft); // the first menu stands at the right end

    QAction* help = bar->addAction(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N22"));
    commands().attach(help, Command::Help);

    buildArticleMenu();
    buildWindowMenu();
    buildListMenus();
    buildShowMenu();
    buildPopupMenus();
    styleMenus();
    // The drop-downs of the bar open under their item, right edges aligned,
    // as the bar reads from the right.
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu())
            m->installEventFilter(this);
}

void TForm1::buildArticleMenu()
{
    using display::caption;
    darbareh1 = widgets::makeMenu(this, "darbareh1", caption("درباره کتاب"));
    // The article items share one command; the caption passed along with it is what tells them
    // apart when one is chosen.
    fillArticleMenu(darbareh1, false,
                    [](QAction* item, const Article& a) { commands().attach(item, Command::Article, a.caption); });
    commands().addMenuItem(darbareh1, Command::Credits1, "moghadameh3", caption("دست‌اندرکاران"));
    commands().addMenuItem(darbareh1, Command::Credits2, "moghadameh4", caption("سپاس"));
    menuBar()->addMenu(darbareh1);
}

void TForm1::buildWindowMenu()
{
    using display::caption;
    emkan1 = widgets::makeMenu(this, "emkan1", caption("امکانات"));
    N23 = widgets::makeMenu(emkan1, "N23", caption("پنجره‌ها"));
    // One row for each item of the submenu, in the order shown; the name becomes the item's object
    // name.
    const struct {
        Command id;
        const char* name;
        const char* caption;
    } items[] = {
        {Command::ShowMainText, "N24", "متن اصلی و چیدن پنجره‌ها"},
        {Command::ArrangeIcons, "N25", "مرتب کردن نمادها"},
        {Command::NextWindow, "N26", "پنجره بعدی"},
        {Command::MinimiseRestore, "N27", "کوچک و بازگرداندن"},
        {Command::RestoreAll, "N28", "بازگرداندن سه پنجره"},
        {Command::MinimiseAll, "N29", "کوچک کردن سه پنجره"},
        {Command::FrontMainText, "N31", "متن اصلی"},
        {Command::FrontTranslation1, "N32", "ترجمه و شرح ۱"},
        {Command::FrontTranslation2, "N33", "ترجمه و شرح ۲"},
    };
    for (const auto& i : items)
        commands().addMenuItem(N23, i.id, i.name, caption(i.caption));
    emkan1->addMenu(N23);
    emkan1->addSeparator();
    commands().addMenuItem(emkan1, Command::PrintPreview, "N15", caption("پیش‌نمایش چاپ"));
    emkan1->addSeparator();
    menuBar()->addMenu(emkan1);
}

void TForm1::buildListMenus()
{
    // Menus of one item each.
    const struct {
        const char* menu;
        const char* menuCaption;
        const char* item;
        const char* itemCaption;
        Command id;
    } ones[] = {
        {"amsal1", "امثال", "N8", "فهرست امثال", Command::Proverbs},
        {"shakhsiatha1", "شخصیت‌ها", "N7", "فهرست شخصیت‌ها", Command::Personalities},
        {"N13", "اسناد", "N14", "نمایش اسناد", Command::Documents},
        {"AHADIS", "احادیث", "N18", "فهرست احادیث", Command::Traditions},
        {"AYAT", "آیات", "N17", "فهرست آیات", Command::Verses},
        {"mojam1", "معجم", "namayeshmojam", "نمایش معجم", Command::Dictionary},
        {"N3", "موضوعات", "N5", "فهرست موضوعات", Command::TopicIndex},
    };
    // Rows become bar menus in table order, so moving a row moves its menu on the bar.
    for (const auto& o : ones) {
        QMenu* m = widgets::makeMenu(this, o.menu, display::caption(o.menuCaption));
        commands().addMenuItem(m, o.id, o.item, display::caption(o.itemCaption));
        menuBar()->addMenu(m);
    }
}

void TForm1::buildShowMenu()
{
    using display::caption;
    show1 = widgets::makeMenu(this, "show1", caption("نمایش"));
    QMenu* matnasly1 = widgets::makeMenu(show1, "matnasly1", caption("متن اصلی"));
    commands().addMenuItem(matnasly1, Command::SermonsList, "khotbeha1", caption("خطبه‌ها"));
    commands().addMenuItem(matnasly1, Command::LettersList, "nameha1", caption("نامه‌ها"));
    commands().addMenuItem(matnasly1, Command::SayingsList, "kalamat1", caption("حکمت‌ها"));
    commands().addMenuItem(matnasly1, Command::FourthKindList, "N4", caption("غریب"));
    show1->addMenu(matnasly1);
    commands().addMenuItem(show1, Command::Calligraphy1, "KHATI", caption("خوشنویسی ۱"));
    commands().addMenuItem(show1, Command::Calligraphy2, "N16", caption("خوشنویسی ۲"));
    commands().addMenuItem(show1, Command::Translations, "tarjomeh1", caption("ترجمه‌ها"));
    commands().addMenuItem(show1, Command::Commentaries, "sharh1", caption("شرح‌ها"));
    // Kept in a member because styleMenus needs the text of this item to mark it.
    exit2 = commands().addMenuItem(show1, Command::Exit, "exit2", caption("خروج"));
    menuBar()->addMenu(show1);
}

// Neither menu hangs on the bar. The first is opened by contextMenuEvent, the second by a right
// click on the preview picture, and their items call slots of this window without going through
// commands().
void TForm1::buildPopupMenus()
{
    using display::caption;
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {});
    connect(widgets::addMenuItem(itaPopupMenu1, "N1", caption("تصویر زمینه")), &QAction::triggered, this, &TForm1::N1Click);
    itaPopupMenu1->addSeparator();
    connect(widgets::addMenuItem(itaPopupMenu1, "namayeshmenu", caption("نوار ابزار")), &QAction::triggered, this,
            &TForm1::namayeshmenuClick);
    itaPopupMenu1->addSeparator();
    connect(widgets::addMenuItem(itaPopupMenu1, "N9", caption("نوار وضعیت")), &QAction::triggered, this, &TForm1::N9Click);
    itaPopupMenu2 = widgets::makeMenu(this, "itaPopupMenu2", {});
    connect(widgets::addMenuItem(itaPopupMenu2, "changedesktop1", caption("تصویر میز کار")), &QAction::triggered, this,
            &TForm1::changedesktop1Click);
}

void TForm1::styleMenus()
{
    // Drawn by the program: style A with a black bevel, a gradient band on
    // the right of each drop-down, the exit item in maroon.
    widgets::MenuLook look = widgets::MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4);
    look.widthByParent = widgets::mainMenuWidthsByParent();
    // Taken from the action and not written out again, so a changed caption cannot leave the exit
    // item without its colour.
    look.exitCaption = exit2->text();
    look.bandWidth = 6;
    look.bandTop = widgets::theme::bandStart();
    look.bandBottom = widgets::theme::bandEnd();
    widgets::applyMenuStyle(menuBar(), look);
    widgets::applyMenuStyle(itaPopupMenu1, look);
    // A copy, so the larger item size stays with this one menu.
    widgets::MenuLook wide = look;
    wide.itemSize = QSize(150, 20);
    widgets::applyMenuStyle(itaPopupMenu2, wide);
    show1->menuAction()->setIcon(widgets::buttonImage(1));
}

// Before the bar has any item: what the bar holds then takes the skin as it
// is made instead of being restyled.
void TForm1::skinMenuBar()
{
    widgets::MenuBarLook skin;
    // The keys repeat the object names given in buildArticleMenu, buildShowMenu and buildMenus; a
    // name changed there has to be changed here as well.
    skin.items[QStringLiteral("darbareh1")].text = QColor(128, 0, 128);
    skin.items[QStringLiteral("show1")] = {Qt::black, QColor(192, 192, 192)};
    skin.items[QStringLiteral("N22")].shadow = QColor(128, 128, 128);
    widgets::applyMenuBarSkin(menuBar(), skin);
}

void TForm1::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    ToolBar1->setAutoFillBackground(true);
    QPalette p = ToolBar1->palette();
    p.setColor(QPalette::Window, panelColour());
    ToolBar1->setPalette(p);
    // The picture buttons sit at the right end, after a spacer.
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch factor gives this empty widget the spare width, which pushes the buttons to the
    // right. The nine faces take 8 x 62 + 66 = 562 pixels and so fit the minimum window width of
    // 630.
    row->addWidget(ToolButton1, 1);

    const struct {
        const char* caption;
        Command id;
    } faces[] = {
        {"خروج", Command::Exit},         {"معجم", Command::Dictionary},   {"خوشنویسی", Command::Calligraphy1},
        {"ترجمه‌ها", Command::Translations}, {"شرح‌ها", Command::Commentaries}, {"غریب", Command::FourthKindList},
        {"حکمت‌ها", Command::SayingsList},  {"نامه‌ها", Command::LettersList},  {"خطبه‌ها", Command::SermonsList},
    };
    int i = 0;
    for (const auto& f : faces) {
        // The wider face is picked by position: index 5 is the sixth row of the table, so
        // reordering the rows hands the extra width to another caption.
        const int width = i == 5 ? 66 : 62;
        const QByteArray caption = display::caption(f.caption);
        // The paint function is kept by the button and runs long after this loop, so it captures
        // caption and width by value; references would dangle.
        auto* b = new widgets::PictureButton(QSize(width, kFaceHeight),
                                             [caption, width](QPainter& p, bool hot) {
                                                 paintButtonFace(p, caption, width, hot);
                                             },
                                             ToolBar1);
        b->setObjectName(QStringLiteral("LMDMMButton%1").arg(i + 1));
        b->setToolTip(display::toScreen(caption));
        connect(b, &widgets::PictureButton::entered, this, [] { platform::playBuiltinSound(QStringLiteral("click")); });
        // The first face, the exit button, gets only the sound for the pointer entering it; the
        // other eight click when pressed too.
        if (i > 0)
            connect(b, &widgets::PictureButton::pressed, this, [] { platform::playBuiltinSound(QStringLiteral("click")); });
        commands().attach(b, f.id);
        row->addWidget(b, 0, Qt::AlignVCenter);
        LMDMMButtons << b;
        ++i;
    }
}

void TForm1::buildStatusStrip()
{
    LMDPanelFill2 = new widgets::GradientPanel(widgets::theme::bandStart(), widgets::theme::bandEnd(), 30, this);
    LMDPanelFill2->setObjectName(QStringLiteral("LMDPanelFill2"));
    LMDPanelFill2->setFixedHeight(14 + 2);
    RxClock1 = new widgets::DigitalClock(LMDPanelFill2);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->move(0, 0);
}

// The panel is a plain child of the document area, not a document window, so it floats above the
// documents and takes no part in tiling. Its arrows step through the pictures, and the two text
// buttons confirm or cancel.
void TForm1::buildBackgroundPanel()
{
    ExFloatPanel1 = new widgets::FloatPanel(m_mdi);
    ExFloatPanel1->setObjectName(QStringLiteral("ExFloatPanel1"));
    ExFloatPanel1->setFixedSize(155, 129);
    LMDPanelFill1 = new QLabel(ExFloatPanel1);
    LMDPanelFill1->setObjectName(QStringLiteral("LMDPanelFill1"));
    LMDPanelFill1->setGeometry(8, 6, 139, 96);
    // Fits a picture of any size into the 139 x 96 box; the full-size image stays in m_preview.
    LMDPanelFill1->setScaledContents(true);
    LMDPanelFill1->setFrameShape(QFrame::Box);
    // With this policy a right click on the picture becomes a signal. Otherwise it could travel up
    // to contextMenuEvent and open itaPopupMenu1 instead.
    LMDPanelFill1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LMDPanelFill1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { itaPopupMenu2->popup(LMDPanelFill1->mapToGlobal(at)); });

    auto small = [this](const char* name, const QString& text, QColor colour, QRect geometry) {
        auto* b = new QPushButton(text, ExFloatPanel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, colour);
        b->setPalette(p);
        return b;
    };
    Button5 = small("Button5", QStringLiteral("\u25C0"), Qt::black, QRect(8, 105, 22, 18));
    Button4 = small("Button4", QStringLiteral("\u25B6"), Qt::black, QRect(125, 105, 22, 18));
    Button2 = small("Button2", display::toScreen(display::caption("تأیید")), widgets::theme::captionGreen(), QRect(82, 105, 40, 18));
    Button3 = small("Button3", display::toScreen(display::caption("انصراف")), widgets::theme::alertMaroon(), QRect(34, 105, 44, 18));
    for (QPushButton* b : {Button2, Button3})
        b->setFont(display::displayFont(menuFont(), 8, true));
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ExFloatPanel1->hide();
}

// Only the widgets are stored. Their frames are looked up anew at each use, so a window may be put
// into the area before or after this call.
void TForm1::setDocumentWindows(QWidget* mainText, QWidget* translation1, QWidget* translation2)
{
    m_mainText = mainText;
    m_translation1 = translation1;
    m_translation2 = translation2;
}

void TForm1::restoreSettings()
{
    WindowBase::restoreSettings();
}

void TForm1::N22Click()
{
    // The name is appended directly, so DriveRoot must end with its separator.
    platform::processStarter().startProgram(core::state().DriveRoot + QStringLiteral("HELP.EXE"));
}

void TForm1::tileDocumentWindows()
{
    // One above the other, the active window first, then the others from
    // the front back; each the full width of the client area.
    QList<QMdiSubWindow*> order;
    // StackingOrder lists the backmost window first, hence the walk from the end. Hidden and
    // minimised windows are left out and get no share of the height.
    const QList<QMdiSubWindow*> stack = m_mdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            order << *it;
    // removeOne fails when the active window was left out above, so a minimised or hidden one is
    // not brought back into the tiling here.
    if (QMdiSubWindow* active = m_mdi->activeSubWindow(); active && order.removeOne(active))
        order.prepend(active);
    if (order.isEmpty())
        return;
    const QSize area = m_mdi->viewport()->size();
    const int n = int(order.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = order[i];
        // A maximised window must return to the normal state first, as it would otherwise go on
        // filling the area instead of taking its strip.
        if (sub->isMaximized())
            sub->showNormal();
        // Both edges come from the same formula, so the bottom of one strip is exactly the top of
        // the next and rounding leaves no gap. A height of 500 for three windows gives edges 0,
        // 166, 333 and 500, so strips of 166, 167 and 167.
        const int top = area.height() * i / n;
        const int bottom = area.height() * (i + 1) / n;
        sub->setGeometry(0, top, area.width(), bottom - top);
    }
}

void TForm1::N24Click()
{
    if (QMdiSubWindow* sub = frameOf(m_mainText)) {
        sub->show();
        // Made active before the tiling, which puts the active window at the top.
        m_mdi->setActiveSubWindow(sub);
    }
    tileDocumentWindows();
}

void TForm1::N25Click()
{
    // Minimised document windows line up along the bottom of the area.
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    int x = 0;
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isMinimized() || !sub->isVisible())
            continue;
        const QSize s = sub->size();
        // The bottom edge of the window meets that of the area, and x moves on by the width just
        // placed: three windows 160 wide land at 0, 160 and 320.
        sub->move(x, m_mdi->viewport()->height() - s.height());
        x += s.width();
    }
}

void TForm1::N26Click()
{
    m_mdi->activateNextSubWindow();
}

// Minimises the active window and restores it at once, so it ends in the normal state even if it
// was maximised. Without an active window nothing happens.
void TForm1::N27Click()
{
    if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) {
        sub->showMinimized();
        sub->showNormal();
    }
}

void TForm1::N28Click()
{
    // Tiling waits until the loop is through because it skips frames that are hidden or still
    // minimised. Windows without a frame are passed over.
    for (QWidget* w : {m_translation2, m_translation1, m_mainText})
        if (QMdiSubWindow* sub = frameOf(w))
            sub->showNormal();
    tileDocumentWindows();
}

void TForm1::N29Click()
{
    for (QWidget* w : {m_mainText, m_translation1, m_translation2})
        if (QMdiSubWindow* sub = frameOf(w))
            sub->showMinimized();
    // Lines up the frames just minimised, together with any that already were.
    N25Click();
}

// Brings the window to the front without tiling, unlike N24Click. The show() is needed because a
// document window may have been hidden; making it active alone is not meant to unhide it.
void TForm1::N31Click()
{
    if (QMdiSubWindow* sub = frameOf(m_mainText)) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
}

void TForm1::N32Click()
{
    if (QMdiSubWindow* sub = frameOf(m_translation1)) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
}

void TForm1::N33Click()
{
    if (QMdiSubWindow* sub = frameOf(m_translation2)) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
}

void TForm1::exit2Click()
{
    QApplication::quit();
}

// ProgramDir must end with its separator, as nothing is put between the two parts. The result has
// a backslash form, so users of it pass it through platform::resolvePath before opening anything.
QString TForm1::pictureFolder() const
{
    return core::state().ProgramDir + QStringLiteral("PROPIC\\");
}

void TForm1::N1Click()
{
    // A second call while the panel is open must not reset the list and the position the user has
    // reached.
    if (ExFloatPanel1->isVisible())
        return;
    ExFloatPanel1->move(m_mdi->width() / 2 - ExFloatPanel1->width() / 2, m_mdi->height() / 2 - ExFloatPanel1->height() / 2);
    ExFloatPanel1->show();
    ExFloatPanel1->raise();
    const QDir dir(platform::resolvePath(pictureFolder()));
    // Read again at each opening, so files added or removed since then are noticed. A missing
    // folder gives an empty list, and the panel still opens.
    FileListBox1 = dir.exists() ? dir.entryList(QDir::Files, QDir::Name) : QStringList();
    // Names are joined to the folder with "\": one holding "\" or ".." would
    // lead below the folder or out of it.
    FileListBox1.removeIf([](const QString& name) { return !platform::isPlainFileName(name); });
    // -1 means that no file is selected. With an empty list it stays so, and the preview keeps
    // whatever it held before.
    FileListIndex = -1;
    if (!FileListBox1.isEmpty())
        showPreview(0, false);
}

// Loads one file of the list into the preview. The index must lie within FileListBox1, since at()
// does not allow any other; the three callers check this first.
void TForm1::showPreview(int index, bool quietOnFailure)
{
    // Moves on before the file is read, and stays there if reading fails, so the next press goes
    // past a bad file instead of trying it again. With a.bmp, b.txt and c.bmp, the first press of
    // next leaves a.bmp on show at index 1 and the second shows c.bmp.
    FileListIndex = index;
    QFile file(platform::resolvePath(pictureFolder() + FileListBox1.at(index)));
    // A file that cannot be opened and one that is no picture both end as a null image and share
    // the branch below.
    const QImage picture = platform::openForReading(file) ? QImageReader(&file).read() : QImage();
    if (picture.isNull()) {
        // Next and previous leave the preview as it was; the first file that
        // is no picture gets the generic report.
        if (!quietOnFailure)
            reportError(display::caption("تصویر نمایش داده نمی‌شود"));
        return;
    }
    m_preview = picture;
    LMDPanelFill1->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::Button4Click()
{
    // Also covers the empty list: -1 + 1 is 0, which is not below a size of 0.
    if (FileListIndex + 1 < FileListBox1.size())
        showPreview(FileListIndex + 1, true);
}

void TForm1::Button5Click()
{
    // Stops at the first file, and does nothing at -1 when no file is selected.
    if (FileListIndex > 0)
        showPreview(FileListIndex - 1, true);
}

void TForm1::Button2Click()
{
    // The cast is valid because the constructor makes m_mdi as a PictureArea; another class there
    // would break this and backgroundPicture. If nothing was ever loaded, m_preview is null and
    // the area returns to its plain painting.
    static_cast<PictureArea*>(m_mdi)->picture = m_preview;
    // The picture is painted on the viewport, so that is the widget to redraw.
    m_mdi->viewport()->update();
    hideBackgroundPanel();
}

void TForm1::Button3Click()
{
    hideBackgroundPanel();
}

void TForm1::hideBackgroundPanel()
{
    // The note is a window of its own and would stay on screen after the panel is gone. It is null
    // until F1 has been used once.
    if (m_helpNote)
        m_helpNote->hide();
    ExFloatPanel1->hide();
}

QImage TForm1::backgroundPicture() const
{
    return static_cast<PictureArea*>(m_mdi)->picture;
}

void TForm1::changedesktop1Click()
{
    QString dir = platform::windowsDirectory().trimmed();
    // Adds a separator only if there is none, so "C:\Windows" becomes "C:\Windows/" and "C:\"
    // stays as it is.
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    // One fixed name: a picture's own name could be that of a settings file.
    const bool chosen = FileListIndex >= 0 && FileListIndex < FileListBox1.size() && !m_preview.isNull();
    const QString target = dir + QString::fromLatin1(kWallpaperFile);
    // The tests stop at the first failure: without a chosen picture no file is written, and a
    // failed save leaves the wallpaper alone. What is saved is m_preview, the picture on show,
    // which can differ from the file at FileListIndex when that one failed to load.
    if (!chosen || !m_preview.save(target, "BMP") || !platform::setDesktopWallpaper(target))
        reportError(display::caption("تصویر میز کار تغییر نکرد"));
}

void TForm1::namayeshmenuClick()
{
    // Compared against this window, as in buildSettings, so the toggle and the recorded setting
    // agree on what visible means.
    ToolBar1->setVisible(!ToolBar1->isVisibleTo(this));
}

void TForm1::N9Click()
{
    LMDPanelFill2->setVisible(!LMDPanelFill2->isVisibleTo(this));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program.
    event->accept();
    // An explicit quit is needed because other top-level windows, such as an open error dialog,
    // could keep the program running after this one closes.
    QApplication::quit();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    itaPopupMenu1->popup(event->globalPos());
}

// Moves the drop-downs of the bar, on which buildMenus installs this filter. Show arrives when the
// popup already has its place and size, so only x is corrected and y is kept.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* m = qobject_cast<QMenu*>(watched)) {
            const QRect item = menuBar()->actionGeometry(m->menuAction());
            // A menu with no item on the bar has no valid rectangle and stays where it was opened.
            if (item.isValid()) {
                const QPoint right = menuBar()->mapToGlobal(item.topRight());
                // topRight() is the last pixel inside the item, hence the + 1. An item from 500 to
                // 559 and a menu 100 wide give 559 + 1 - 100 = 460, so both end at pixel 559.
                m->move(right.x() + 1 - m->width(), m->y());
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// F1 on the confirm button of the open panel is taken before the shared table sees it, and true
// marks it as handled. Other keys, and F1 elsewhere, go on to the main window's shortcuts.
bool TForm1::previewKey(QKeyEvent& key, QWidget* receiver)
{
    if (key.key() == Qt::Key_F1 && receiver == Button2 && ExFloatPanel1->isVisible()) {
        showHelpNote();
        return true;
    }
    return runSharedShortcut(key, ShortcutTable::MainWindow);
}

void TForm1::showHelpNote()
{
    // Made at the first use and then kept as a child of this window, so later calls only place and
    // show it.
    if (!m_helpNote) {
        auto* note = new HelpNote(this);
        note->setObjectName(QStringLiteral("helpNote"));
        note->setFixedSize(266, 200);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("QLabel { background: palette(tooltip-base); border: 2px solid black; }"));
        widgets::setupDisplayWidget(note, menuFont(), 9);
        note->setText(display::toScreen(display::caption("با این دکمه تصویر پیش‌نمایش، زمینه پنجره اصلی می‌شود.")));
        m_helpNote = note;
    }
    // The popup is placed in screen coordinates, its corner at the button's top right. This is
    // worked out at each call because the window may have moved since the last one.
    m_helpNote->move(Button2->mapToGlobal(QPoint(Button2->width(), 0)));
    m_helpNote->show();
}

} // namespace shell
