#include "shell/main_window.h"

#include "display/display_text.h"
#include "widgets/display_widget.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "platform/wallpaper.h"
#include "shell/articles.h"
#include "shell/error_dialog.h"
#include "core/locations.h"
#include "core/program_state.h"
#include "shell/shortcuts.h"
#include "core/unit_map.h"
#include "widgets/button_images.h"
#include "widgets/menu_styles.h"
#include "widgets/panels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolTip>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kPanelColour(192, 220, 192);
const char* kMenuFont = "sarv_nur_mnu1";

// The client area: the workspace colour, covered by a stretched picture.
class PictureArea : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    QImage picture;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (picture.isNull()) {
            QMdiArea::paintEvent(e);
            return;
        }
        QPainter p(viewport());
        p.drawImage(viewport()->rect(), picture);
    }
};

QMdiSubWindow* frameOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}

// A tool bar face: a rounded tablet with a display-font caption.
QPixmap buttonFace(const QByteArray& caption, int width, bool hot)
{
    QPixmap pix(width, 22);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 22);
    g.setColorAt(0, hot ? QColor(236, 250, 236) : QColor(214, 234, 214));
    g.setColorAt(1, hot ? QColor(150, 204, 160) : QColor(160, 196, 166));
    p.setBrush(g);
    p.setPen(QPen(hot ? QColor(0, 128, 0) : QColor(96, 140, 104), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 21), 5, 5);
    display::setupDisplayPainter(p, QString::fromLatin1(kMenuFont), 9, true);
    p.setPen(hot ? QColor(128, 0, 0) : QColor(0, 70, 40));
    p.drawText(QRect(2, 0, width - 4, 22), Qt::AlignCenter, display::toScreen(caption));
    return pix;
}
} // namespace

void TForm1::setupHints()
{
    // Hints of every window: the panel colour, a green frame, the menu font.
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, kPanelColour);
    p.setColor(QPalette::ToolTipText, QColor(0, 100, 0));
    p.setColor(QPalette::Window, kPanelColour);
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    QToolTip::setPalette(p);
    QToolTip::setFont(display::displayFont(QString::fromLatin1(kMenuFont), 9));
}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , m_settings(QStringLiteral("VELMKTR"), QStringLiteral("MAINWINDOW"))
{
    setupHints();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(core::kApplicationTitle));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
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
        resize(std::max(630, area.width() * 9 / 10), std::max(400, area.height() * 9 / 10));
        move(area.center() - rect().center());
    } else {
        resize(1024, 720);
    }
    qApp->installEventFilter(this);

    m_settings.setSizeLimits(QSize(630, 400));
    m_settings.addProperty(QStringLiteral("LMDFormFill1.DefaultFill"), [] { return shell::boolText(false); },
                           [](const QString&) {});
    m_settings.addProperty(QStringLiteral("LMDFormFill1.FillObject"), [] { return QStringLiteral("Stretch"); },
                           [](const QString&) {});
    m_settings.addProperty(QStringLiteral("ToolBar1.Visible"), [this] { return shell::boolText(ToolBar1->isVisibleTo(this)); },
                           [this](const QString& v) { ToolBar1->setVisible(shell::parseBool(v, true)); });
    m_settings.addProperty(QStringLiteral("LMDPanelFill2.Visible"),
                           [this] { return shell::boolText(LMDPanelFill2->isVisibleTo(this)); },
                           [this](const QString& v) { LMDPanelFill2->setVisible(shell::parseBool(v, true)); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::FormCreate()
{
    core::ProgramState& s = core::state();
    const core::Locations loc = core::computeLocations(
        platform::toComposedPath(platform::executablePath()),
        platform::readRegistryTextOrEmpty(QStringLiteral("VELMCDROM")),
        platform::readRegistryTextOrEmpty(QStringLiteral("MASIREDATA")));
    s.DriveRoot = loc.driveRoot;
    s.DataRoot = loc.dataRoot;
    s.ProgramDir = loc.programDir;
    s.CurrentUnit = 1;
    core::unitMap();
}

void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("itaMenu1"));
    bar->setFont(display::displayFont(QString::fromLatin1(kMenuFont), 8));
    bar->setLayoutDirection(Qt::RightToLeft); // the first menu stands at the right end

    auto menu = [this](QWidget* parent, const char* name, const QByteArray& caption) {
        auto* m = new QMenu(display::toScreen(caption), parent);
        m->setObjectName(QString::fromLatin1(name));
        m->setFont(display::displayFont(QString::fromLatin1(kMenuFont), 8));
        m->setLayoutDirection(Qt::LeftToRight);
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QByteArray& caption, void (TForm1::*handler)()) {
        QAction* a = m->addAction(display::toScreen(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    using display::caption;

    QAction* help = bar->addAction(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N22"));
    connect(help, &QAction::triggered, this, &TForm1::N22Click);

    darbareh1 = menu(this, "darbareh1", caption("درباره کتاب"));
    std::map<QByteArray, QMenu*> groups;
    QMenu* moghadameh1 = menu(darbareh1, "moghadameh1", caption("مقدمه‌ها"));
    QMenu* moghadameh2 = menu(darbareh1, "moghadameh2", caption("مقاله‌ها"));
    groups["moghadameh1"] = moghadameh1;
    groups["maghal1"] = menu(moghadameh2, "maghal1", caption("گفتارها"));
    groups["N10"] = menu(moghadameh2, "N10", caption("ترجمه‌ها"));
    groups["maghal2"] = menu(moghadameh2, "maghal2", caption("آیات در کتاب"));
    groups["maghal3"] = menu(moghadameh2, "maghal3", caption("جستارهای گردآورنده"));
    for (const char* g : {"maghal1", "N10", "maghal2", "maghal3"})
        moghadameh2->addMenu(groups[g]);
    for (const shell::Article& a : shell::articles()) {
        QMenu* m = groups[a.group];
        QAction* act = m->addAction(a.english ? QString::fromLatin1(a.caption) : display::toScreen(a.caption));
        act->setObjectName(QString::fromLatin1(a.item));
        if (a.english)
            act->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        const QByteArray key = a.caption;
        connect(act, &QAction::triggered, this, [this, key] { articleClick(key); });
    }
    darbareh1->addMenu(moghadameh1);
    darbareh1->addMenu(moghadameh2);
    item(darbareh1, "moghadameh3", caption("دست‌اندرکاران"), &TForm1::moghadameh3Click);
    item(darbareh1, "moghadameh4", caption("سپاس"), &TForm1::moghadameh4Click);
    bar->addMenu(darbareh1);

    emkan1 = menu(this, "emkan1", caption("امکانات"));
    N23 = menu(emkan1, "N23", caption("پنجره‌ها"));
    item(N23, "N24", caption("متن اصلی و چیدن پنجره‌ها"), &TForm1::N24Click);
    item(N23, "N25", caption("مرتب کردن نمادها"), &TForm1::N25Click);
    item(N23, "N26", caption("پنجره بعدی"), &TForm1::N26Click);
    item(N23, "N27", caption("کوچک و بازگرداندن"), &TForm1::N27Click);
    item(N23, "N28", caption("بازگرداندن سه پنجره"), &TForm1::N28Click);
    item(N23, "N29", caption("کوچک کردن سه پنجره"), &TForm1::N29Click);
    item(N23, "N31", caption("متن اصلی"), &TForm1::N31Click);
    item(N23, "N32", caption("ترجمه و شرح ۱"), &TForm1::N32Click);
    item(N23, "N33", caption("ترجمه و شرح ۲"), &TForm1::N33Click);
    emkan1->addMenu(N23);
    emkan1->addSeparator();
    item(emkan1, "N15", caption("پیش‌نمایش چاپ"), &TForm1::N15Click);
    emkan1->addSeparator();
    bar->addMenu(emkan1);

    struct One {
        const char* menu;
        const char* menuCaption;
        const char* item;
        const char* itemCaption;
        void (TForm1::*handler)();
    };
    const One ones[] = {
        {"amsal1", "امثال", "N8", "فهرست امثال", &TForm1::N8Click},
        {"shakhsiatha1", "شخصیت‌ها", "N7", "فهرست شخصیت‌ها", &TForm1::N7Click},
        {"N13", "اسناد", "N14", "نمایش اسناد", &TForm1::N14Click},
        {"AHADIS", "احادیث", "N18", "فهرست احادیث", &TForm1::N18Click},
        {"AYAT", "آیات", "N17", "فهرست آیات", &TForm1::N17Click},
        {"mojam1", "معجم", "namayeshmojam", "نمایش معجم", &TForm1::namayeshmojamClick},
        {"N3", "موضوعات", "N5", "فهرست موضوعات", &TForm1::N5Click},
    };
    for (const One& o : ones) {
        QMenu* m = menu(this, o.menu, caption(o.menuCaption));
        item(m, o.item, caption(o.itemCaption), o.handler);
        bar->addMenu(m);
    }

    show1 = menu(this, "show1", caption("نمایش"));
    QMenu* matnasly1 = menu(show1, "matnasly1", caption("متن اصلی"));
    item(matnasly1, "khotbeha1", caption("خطبه‌ها"), &TForm1::khotbeha1Click);
    item(matnasly1, "nameha1", caption("نامه‌ها"), &TForm1::nameha1Click);
    item(matnasly1, "kalamat1", caption("حکمت‌ها"), &TForm1::kalamat1Click);
    item(matnasly1, "N4", caption("غریب"), &TForm1::N4Click);
    show1->addMenu(matnasly1);
    item(show1, "KHATI", caption("خوشنویسی ۱"), &TForm1::KHATIClick);
    item(show1, "N16", caption("خوشنویسی ۲"), &TForm1::N16Click);
    item(show1, "tarjomeh1", caption("ترجمه‌ها"), &TForm1::tarjomeh1Click);
    item(show1, "sharh1", caption("شرح‌ها"), &TForm1::sharh1Click);
    exit2 = item(show1, "exit2", caption("خروج"), &TForm1::exit2Click);
    bar->addMenu(show1);

    itaPopupMenu1 = menu(this, "itaPopupMenu1", {});
    item(itaPopupMenu1, "N1", caption("تصویر زمینه"), &TForm1::N1Click);
    itaPopupMenu1->addSeparator();
    item(itaPopupMenu1, "namayeshmenu", caption("نوار ابزار"), &TForm1::namayeshmenuClick);
    itaPopupMenu1->addSeparator();
    item(itaPopupMenu1, "N9", caption("نوار وضعیت"), &TForm1::N9Click);
    itaPopupMenu2 = menu(this, "itaPopupMenu2", {});
    item(itaPopupMenu2, "changedesktop1", caption("تصویر میز کار"), &TForm1::changedesktop1Click);

    // Drawn by the program: style A with a black bevel, a gradient band on
    // the right of each drop-down, the exit item in maroon.
    widgets::MenuLook look = widgets::MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4);
    look.widthByParent = widgets::mainMenuWidthsByParent();
    look.exitCaption = exit2->text();
    look.bandWidth = 6;
    look.bandTop = QColor(0, 128, 128);
    look.bandBottom = QColor(14, 86, 84);
    widgets::applyMenuStyle(bar, look);
    widgets::applyMenuStyle(itaPopupMenu1, look);
    widgets::MenuLook wide = look;
    wide.itemSize = QSize(150, 20);
    widgets::applyMenuStyle(itaPopupMenu2, wide);

    widgets::MenuBarLook skin;
    skin.items[QStringLiteral("darbareh1")].text = QColor(128, 0, 128);
    skin.items[QStringLiteral("show1")] = {Qt::black, QColor(192, 192, 192)};
    skin.items[QStringLiteral("N22")].shadow = QColor(128, 128, 128);
    show1->menuAction()->setIcon(widgets::buttonImage(1));
    widgets::applyMenuBarSkin(bar, skin);
}

void TForm1::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    ToolBar1->setAutoFillBackground(true);
    QPalette p = ToolBar1->palette();
    p.setColor(QPalette::Window, kPanelColour);
    ToolBar1->setPalette(p);
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));

    struct Face {
        const char* caption;
        void (TForm1::*handler)();
    };
    const Face faces[] = {
        {"خروج", &TForm1::exit2Click},         {"معجم", &TForm1::namayeshmojamClick}, {"خوشنویسی", &TForm1::KHATIClick},
        {"ترجمه‌ها", &TForm1::tarjomeh1Click}, {"شرح‌ها", &TForm1::sharh1Click},      {"غریب", &TForm1::N4Click},
        {"حکمت‌ها", &TForm1::kalamat1Click},   {"نامه‌ها", &TForm1::nameha1Click},    {"خطبه‌ها", &TForm1::khotbeha1Click},
    };
    int i = 0;
    for (const Face& f : faces) {
        const int width = i == 5 ? 66 : 62;
        const QByteArray caption = display::caption(f.caption);
        auto* b = new widgets::PictureButton(buttonFace(caption, width, false), buttonFace(caption, width, true), ToolBar1);
        b->setObjectName(QStringLiteral("LMDMMButton%1").arg(i + 1));
        b->setToolTip(display::toScreen(caption));
        connect(b, &widgets::PictureButton::entered, this, [] { platform::playBuiltinSound(QStringLiteral("click")); });
        if (i > 0)
            connect(b, &widgets::PictureButton::pressed, this, [] { platform::playBuiltinSound(QStringLiteral("click")); });
        connect(b, &widgets::PictureButton::clicked, this, f.handler);
        LMDMMButtons << b;
        ++i;
    }
}

void TForm1::buildStatusStrip()
{
    LMDPanelFill2 = new widgets::GradientPanel(QColor(0, 128, 128), QColor(14, 86, 84), 30, this);
    LMDPanelFill2->setObjectName(QStringLiteral("LMDPanelFill2"));
    LMDPanelFill2->setFixedHeight(14 + 2);
    RxClock1 = new widgets::DigitalClock(LMDPanelFill2);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->move(0, 0);
}

void TForm1::buildBackgroundPanel()
{
    ExFloatPanel1 = new widgets::FloatPanel(m_mdi);
    ExFloatPanel1->setObjectName(QStringLiteral("ExFloatPanel1"));
    ExFloatPanel1->setFixedSize(155, 129);
    LMDPanelFill1 = new QLabel(ExFloatPanel1);
    LMDPanelFill1->setObjectName(QStringLiteral("LMDPanelFill1"));
    LMDPanelFill1->setGeometry(8, 6, 139, 96);
    LMDPanelFill1->setScaledContents(true);
    LMDPanelFill1->setFrameShape(QFrame::Box);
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
    Button2 = small("Button2", display::toScreen(display::caption("تأیید")), QColor(0, 128, 0), QRect(82, 105, 40, 18));
    Button3 = small("Button3", display::toScreen(display::caption("انصراف")), QColor(128, 0, 0), QRect(34, 105, 44, 18));
    for (QPushButton* b : {Button2, Button3})
        b->setFont(display::displayFont(QString::fromLatin1(kMenuFont), 8, true));
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ExFloatPanel1->hide();
}

void TForm1::setDocumentWindows(QWidget* mainText, QWidget* translation1, QWidget* translation2)
{
    m_mainText = mainText;
    m_translation1 = translation1;
    m_translation2 = translation2;
}

void TForm1::restoreSettings()
{
    m_settings.restore(this);
    FormResize();
}

void TForm1::saveSettings()
{
    m_settings.save(this);
}

// Windows that are not part of the program yet: their commands do nothing.
void TForm1::khotbeha1Click() {}
void TForm1::nameha1Click() {}
void TForm1::kalamat1Click() {}
void TForm1::N4Click() {}
void TForm1::N5Click() {}
void TForm1::namayeshmojamClick() {}
void TForm1::sharh1Click() {}
void TForm1::tarjomeh1Click() {}
void TForm1::KHATIClick() {}
void TForm1::N16Click() {}
void TForm1::N15Click() {}
void TForm1::N8Click() {}
void TForm1::N7Click() {}
void TForm1::N17Click() {}
void TForm1::N18Click() {}
void TForm1::N14Click() {}
void TForm1::moghadameh3Click() {}
void TForm1::moghadameh4Click() {}
void TForm1::articleClick(const QByteArray&) {}

void TForm1::N22Click()
{
    platform::processStarter().startProgram(core::state().DriveRoot + QStringLiteral("HELP.EXE"));
}

void TForm1::N24Click()
{
    if (QMdiSubWindow* sub = frameOf(m_mainText)) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
    m_mdi->tileSubWindows();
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
        sub->move(x, m_mdi->viewport()->height() - s.height());
        x += s.width();
    }
}

void TForm1::N26Click()
{
    m_mdi->activateNextSubWindow();
}

void TForm1::N27Click()
{
    if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) {
        sub->showMinimized();
        sub->showNormal();
    }
}

void TForm1::N28Click()
{
    for (QWidget* w : {m_translation2, m_translation1, m_mainText})
        if (QMdiSubWindow* sub = frameOf(w))
            sub->showNormal();
    m_mdi->tileSubWindows();
}

void TForm1::N29Click()
{
    for (QWidget* w : {m_mainText, m_translation1, m_translation2})
        if (QMdiSubWindow* sub = frameOf(w))
            sub->showMinimized();
    N25Click();
}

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

QString TForm1::pictureFolder() const
{
    return core::state().ProgramDir + QStringLiteral("PROPIC\\");
}

void TForm1::N1Click()
{
    if (ExFloatPanel1->isVisible())
        return;
    ExFloatPanel1->move(m_mdi->width() / 2 - ExFloatPanel1->width() / 2, m_mdi->height() / 2 - ExFloatPanel1->height() / 2);
    ExFloatPanel1->show();
    ExFloatPanel1->raise();
    const QDir dir(platform::resolvePath(pictureFolder()));
    FileListBox1 = dir.exists() ? dir.entryList(QDir::Files, QDir::Name) : QStringList();
    FileListIndex = -1;
    if (!FileListBox1.isEmpty())
        showPreview(0, false);
}

void TForm1::showPreview(int index, bool quietOnFailure)
{
    FileListIndex = index;
    QImageReader reader(platform::resolvePath(pictureFolder() + FileListBox1.at(index)));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Next and previous leave the preview as it was; the first file that
        // is no picture gets the generic report.
        if (!quietOnFailure)
            shell::reportError(display::caption("تصویر نمایش داده نمی‌شود"));
        return;
    }
    m_preview = picture;
    LMDPanelFill1->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::Button4Click()
{
    if (FileListIndex + 1 < FileListBox1.size())
        showPreview(FileListIndex + 1, true);
}

void TForm1::Button5Click()
{
    if (FileListIndex > 0)
        showPreview(FileListIndex - 1, true);
}

void TForm1::Button2Click()
{
    static_cast<PictureArea*>(m_mdi)->picture = m_preview;
    m_mdi->viewport()->update();
    ExFloatPanel1->hide();
}

void TForm1::Button3Click()
{
    ExFloatPanel1->hide();
}

QImage TForm1::backgroundPicture() const
{
    return static_cast<PictureArea*>(m_mdi)->picture;
}

void TForm1::changedesktop1Click()
{
    try {
        QString dir = platform::windowsDirectory().trimmed();
        if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
            dir += QLatin1Char('/');
        if (FileListIndex < 0 || FileListIndex >= FileListBox1.size() || m_preview.isNull())
            throw std::runtime_error("no picture");
        const QString target = dir + QFileInfo(FileListBox1.at(FileListIndex)).fileName();
        if (!m_preview.save(target, "BMP"))
            throw std::runtime_error("not saved");
        if (!platform::setDesktopWallpaper(target))
            throw std::runtime_error("not set");
    } catch (const std::exception&) {
        shell::reportError(display::caption("تصویر میز کار تغییر نکرد"));
    }
}

void TForm1::namayeshmenuClick()
{
    ToolBar1->setVisible(!ToolBar1->isVisibleTo(this));
    FormResize();
}

void TForm1::N9Click()
{
    LMDPanelFill2->setVisible(!LMDPanelFill2->isVisibleTo(this));
}

void TForm1::FormResize()
{
    // The picture buttons sit at the right end of the tool bar.
    if (!ToolBar1->isVisibleTo(this))
        return;
    int buttons = 0;
    for (widgets::PictureButton* b : LMDMMButtons)
        buttons += b->width();
    const int spacer = std::max(0, ToolBar1->width() - buttons);
    ToolButton1->setGeometry(0, 0, spacer, ToolBar1->height());
    int x = spacer;
    for (widgets::PictureButton* b : LMDMMButtons) {
        b->move(x, (ToolBar1->height() - b->height()) / 2);
        x += b->width();
    }
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program.
    event->accept();
    QApplication::quit();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    itaPopupMenu1->popup(event->globalPos());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ToolBar1 && event->type() == QEvent::Resize)
        FormResize();
    // The drop-downs of the bar open under their item, right edges aligned,
    // as the bar reads from the right.
    if (event->type() == QEvent::Show) {
        if (auto* m = qobject_cast<QMenu*>(watched); m && m->parentWidget() == this && m != itaPopupMenu1 &&
                                                        m != itaPopupMenu2) {
            const QRect item = menuBar()->actionGeometry(m->menuAction());
            if (item.isValid()) {
                const QPoint right = menuBar()->mapToGlobal(item.topRight());
                m->move(right.x() + 1 - m->width(), m->y());
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys inside a document window are that window's; the rest are ours.
        if (w && (w == this || isAncestorOf(w)) && !frameOf(w) && shell::isFirstKeyDelivery(w)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && w == Button2 && ExFloatPanel1->isVisible()) {
                if (!m_helpNote) {
                    auto* note = new QLabel(this, Qt::ToolTip);
                    note->setFixedSize(266, 200);
                    note->setWordWrap(true);
                    note->setStyleSheet(QStringLiteral("QLabel { background: palette(tooltip-base); border: 2px solid black; }"));
                    widgets::setupDisplayWidget(note, QString::fromLatin1(kMenuFont), 9);
                    note->setText(display::toScreen(display::caption(
                        "با این دکمه تصویر پیش‌نمایش، زمینه پنجره اصلی می‌شود.")));
                    m_helpNote = note;
                }
                m_helpNote->move(Button2->mapToGlobal(QPoint(Button2->width(), 0)));
                m_helpNote->show();
                return true;
            }
            if (shell::runSharedShortcut(*key, shell::ShortcutTable::MainWindow))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
