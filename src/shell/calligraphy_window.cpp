/*
 * Shows one picture record at a time from a table, in one of two views that share an area. Opening
 * a set runs openSet, then positionOnUnit, which finds the record and loads m_picture, then
 * showPicture, which hands the image to the visible view. Paging and following the main text
 * replace m_picture in the same way, so it is the source for both views, and a view gets the
 * current picture when it is switched in. Closing the window closes Table1, and openSet opens it
 * again.
 */
#include "shell/calligraphy_window.h"

#include "core/filter.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/file_access.h"
#include "platform/ignored.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "shell/commands.h"
#include "shell/error_dialog.h"
#include "shell/picture_print.h"
#include "widgets/menu_styles.h"
#include "widgets/menus.h"
#include "widgets/panels.h"
#include "widgets/theme.h"
#include "widgets/tool_buttons.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace shell {

using calligraphy::PictureSet;

namespace {
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 26;
// The frame strips around the views: under the tool bar, left, right, bottom.
constexpr QMargins kFrame(11, 10, 11, 11);

QByteArray openFailed(PictureSet set)
{
    return display::caption("تصویر خوشنویسی این بخش باز نشد") + "\r" + calligraphy::setCaption(set);
}

QByteArray pictureFailed()
{
    return display::caption("تصویر نمایش داده نمی‌شود");
}

// The viewport paints itself from the Window role of its palette, which works because buildViews
// turns on autoFillBackground for it.
void setViewColour(QScrollArea* view, const QColor& colour)
{
    QPalette p = view->viewport()->palette();
    p.setColor(QPalette::Window, colour);
    view->viewport()->setPalette(p);
    view->viewport()->update();
}
} // namespace

ZoomImage::ZoomImage(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ZoomImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ZoomImage::setKeepAspect(bool keep)
{
    m_keepAspect = keep;
    update();
}

// The largest rectangle of the picture's proportions that fits, centred. A 400 by 200 picture in a
// 300 by 300 view becomes 300 by 150, 75 pixels from the top. With no picture, or without the
// aspect ratio, it is the whole view.
QRect ZoomImage::pictureRect() const
{
    if (m_picture.isNull() || !m_keepAspect)
        return rect();
    const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ZoomImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), widgets::theme::panelColour());
    if (!m_picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(pictureRect(), m_picture);
    }
}

TKHATIFORM::TKHATIFORM(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , WindowBase(this, QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"))
    , Table1(core::layouts::pictures())
    , m_unitSource([] { return int(core::state().CurrentUnit); })
{
    setObjectName(QStringLiteral("KHATIFORM"));
    // Blank: an empty title would show the program's name.
    setWindowTitle(QStringLiteral(" "));
    settings().setSizeLimits(QSize(255, 350));
    // The child widgets do not exist yet. Qt holds back the resize event of a hidden widget until
    // it is shown, so resizeEvent runs after the build methods below have set the pointers it
    // uses.
    resize(449, 396);
    applyPanelLook();
    buildToolBar();
    buildViews();
    buildMenu();
    connect(&Table1, &core::TableHandle::afterScroll, this, &TKHATIFORM::Table1AfterScroll);
}

TKHATIFORM::~TKHATIFORM()
{
    // Closing the table must not call Table1AfterScroll while the window is being destroyed.
    const QSignalBlocker quiet(&Table1);
    Table1.close();
}

void TKHATIFORM::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    const widgets::ToolButtonSpec specs[] = {
        {&exit1, "exit1", false, 16, "بستن"},
        {&BADI, "BADI", false, 7, "تصویر بعدی"},
        {&GHABLI, "GHABLI", false, 6, "تصویر قبلی"},
    };
    // Fills exit1, BADI and GHABLI through the addresses in specs, so it has to come before the
    // first use of these members.
    widgets::makeToolButtons(ToolBar1, specs, QSize(kButtonWidth, kButtonHeight));
    // The keys belong to the picture view.
    for (QToolButton* b : {exit1, BADI, GHABLI})
        b->setFocusPolicy(Qt::NoFocus);
    LMDPanelFill9 = new widgets::GradientPanel(widgets::theme::bandStart(), widgets::theme::bandEnd(), ToolBar1);
    LMDPanelFill9->setObjectName(QStringLiteral("LMDPanelFill9"));
    connect(exit1, &QToolButton::clicked, this, &TKHATIFORM::exit1Click);
    connect(BADI, &QToolButton::clicked, this, &TKHATIFORM::BADIClick);
    connect(GHABLI, &QToolButton::clicked, this, &TKHATIFORM::GHABLIClick);
}

void TKHATIFORM::buildViews()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The label's size is set by showInScrollView, natural or stretched, so the scroll area must
    // not resize it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    setViewColour(ScrollBox1, palette().color(QPalette::ToolTipBase));
    QScrollBar* bar = ScrollBox1->horizontalScrollBar();
    // The range can change after showInScrollView has set the position, when the layout settles or
    // a vertical bar appears. While m_atRightEnd is on, the view then moves to the new maximum.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_atRightEnd)
            bar->setValue(maximum);
    });
    // Once the user works the bar, the view stops returning to the right. setValue does not emit
    // actionTriggered, so the move in the handler above leaves the flag on.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_atRightEnd = false; });
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);
    ZImage1 = new ZoomImage(this);
    ZImage1->setObjectName(QStringLiteral("ZImage1"));
    ZImage1->hide();
}

void TKHATIFORM::buildMenu()
{
    itaPopupMenu1 = widgets::makeMenu(this, "itaPopupMenu1", {});
    N2 = widgets::addMenuItem(itaPopupMenu1, "N2", display::caption("نمای دیگر"));
    N1 = widgets::addMenuItem(itaPopupMenu1, "N1", display::caption("اندازه تصویر"));
    connect(N2, &QAction::triggered, this, &TKHATIFORM::N2Click);
    connect(N1, &QAction::triggered, this, &TKHATIFORM::N1Click);
    widgets::applyMenuStyle(itaPopupMenu1, widgets::MenuLook::styleB({110, 20}));
}

// The source is called at each opening and each step of the main text, so it must stay callable as
// long as the window is used. An empty function throws when called, and openSet then reports the
// set as not opened.
void TKHATIFORM::setUnitSource(std::function<int()> source)
{
    m_unitSource = std::move(source);
}

void TKHATIFORM::setPrintComposition(widgets::PrintComposition* preview)
{
    m_preview = preview;
}

void TKHATIFORM::KHATIClick()
{
    openSet(PictureSet::First);
}

void TKHATIFORM::N16Click()
{
    openSet(PictureSet::Second);
}

// Any exception while opening or positioning ends in a message and false before show() is reached,
// so a hidden window stays hidden. The table is closed first because directory and name are about
// to change, possibly to the other set.
bool TKHATIFORM::openSet(PictureSet set)
{
    try {
        Table1.close();
        Table1.setDirectory(core::state().DataRoot + QStringLiteral("AKSHA\\"));
        Table1.setTableName(calligraphy::tableName(set));
        Table1.open();
        positionOnUnit(m_unitSource());
    } catch (const std::exception& failure) {
        platform::ignoreFailure("calligraphy set", failure);
        reportError(openFailed(set));
        return false;
    }
    // Shown first, so that the scroll range is known when the view goes to
    // the picture's right-hand end.
    show();
    showPicture(calligraphy::background(set));
    if (ScrollBox1->isVisible())
        ScrollBox1->setFocus();
    raise();
    activateWindow();
    return true;
}

// Steps 2 to 5 of opening: the record of the unit's picture in the whole
// set, or the missing-picture picture with the view left empty.
void TKHATIFORM::positionOnUnit(int mainTextUnit)
{
    // The set is read from the open table's name, since followMainText calls this without knowing
    // the set. Unit 384 therefore becomes the filter NAME=385 in the first set and NAME=384 in the
    // second.
    const int unit = calligraphy::pictureUnit(mainTextUnit, calligraphy::setOfTable(Table1.tableName()));
    Table1.setFilter("NAME=" + QByteArray::number(unit));
    Table1.setFiltered(true);
    if (Table1.recordCount() > 0) {
        // The filter only serves to find the record. The bookmark carries the position over its
        // removal, so that paging then runs through the whole set and not through the single
        // match.
        const core::Bookmark mark = Table1.bookmark();
        Table1.setFiltered(false);
        Table1.setFilter({});
        Table1.gotoBookmark(mark);
        Table1.freeBookmark(mark);
        m_picture = Table1.picture("AKSHA");
        if (m_picture.isNull())
            throw core::TableError("the picture field holds no picture");
    } else {
        // No record matches the unit. The filter stays on here, which keeps the table view empty
        // until the next call sets a new one.
        const QString file = core::state().DataRoot + QStringLiteral("AKSHA\\error.bmp");
        QFile picture(platform::resolvePath(file));
        if (!platform::openForReading(picture) || !m_picture.load(&picture, nullptr))
            throw core::TableError("the missing-picture picture does not load");
    }
    Table1AfterScroll();
}

// Chooses the view by isVisible(), which is false for a child of a hidden window. The window must
// therefore be shown first, or the picture would go to the scroll view even when the zooming view
// is selected. The background colour applies to the scroll view alone.
void TKHATIFORM::showPicture(const QColor& background)
{
    if (ZImage1->isVisible()) {
        ZImage1->setPicture(m_picture);
        return;
    }
    setViewColour(ScrollBox1, background);
    showInScrollView();
}

void TKHATIFORM::showInScrollView()
{
    Image1->setPixmap(QPixmap::fromImage(m_picture));
    if (stretched()) {
        Image1->resize(ScrollBox1->viewport()->size());
    } else {
        Image1->adjustSize();
    }
    // A picture wider than the window starts at its right-hand end, also
    // once the scroll bars have settled.
    m_atRightEnd = true;
    // The picture's width is at or beyond the maximum, and the bar clamps it. A picture 900 pixels
    // wide in a 427 pixel viewport has the maximum 473, and 900 ends up there.
    ScrollBox1->horizontalScrollBar()->setValue(m_picture.width());
}

bool TKHATIFORM::stretched() const
{
    return Image1->hasScaledContents();
}

// Both views keep the unscaled image, so the result has the picture's own pixels even when it is
// shown stretched or zoomed.
QImage TKHATIFORM::visiblePicture() const
{
    return ZImage1->isVisible() ? ZImage1->picture() : Image1->pixmap().toImage();
}

void TKHATIFORM::exit1Click()
{
    close();
}

void TKHATIFORM::GHABLIClick()
{
    stepRecord(false);
}

void TKHATIFORM::BADIClick()
{
    stepRecord(true);
}

// At either end of the set next() or prior() gives false and the picture stays. The new image is
// tested in a local variable first, so a record without a picture leaves m_picture and the views
// as they were. The buttons are brought up to date in either case.
void TKHATIFORM::stepRecord(bool next)
{
    try {
        if (next ? Table1.next() : Table1.prior()) {
            const QImage picture = Table1.picture("AKSHA");
            if (picture.isNull())
                throw core::TableError("the picture field holds no picture");
            m_picture = picture;
            if (ScrollBox1->isVisible())
                showInScrollView();
            if (ZImage1->isVisible())
                ZImage1->setPicture(m_picture);
        }
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("calligraphy paging", failure);
        reportError(pictureFailed());
    }
    Table1AfterScroll();
}

// Runs from the table's signal as well as from direct calls. Errors are caught here because an
// exception must not pass through a Qt signal; the buttons then keep the state they had.
void TKHATIFORM::Table1AfterScroll()
{
    if (!Table1.isOpen())
        return;
    try {
        const calligraphy::PagingButtons b = calligraphy::pagingButtons(Table1.recordNumber(), Table1.recordCount());
        GHABLI->setEnabled(b.previous);
        BADI->setEnabled(b.next);
    } catch (const core::TableError& failure) {
        platform::ignoreFailure("calligraphy buttons", failure);
    }
}

// The view coming up may still hold an older picture, since paging updates just the visible one.
// It is therefore given m_picture at the switch.
void TKHATIFORM::N2Click()
{
    const bool zoom = !ZImage1->isVisible();
    ZImage1->setVisible(zoom);
    ScrollBox1->setVisible(!zoom);
    if (zoom)
        ZImage1->setPicture(m_picture);
    else
        showInScrollView();
}

// Each view has its own fit setting: the aspect ratio in the zooming view, scaled contents in the
// scroll view. Changing scaled contents does not resize the label, so showInScrollView has to
// follow.
void TKHATIFORM::N1Click()
{
    if (ZImage1->isVisible()) {
        ZImage1->setKeepAspect(!ZImage1->keepsAspect());
        return;
    }
    Image1->setScaledContents(!stretched());
    showInScrollView();
}

void TKHATIFORM::printPicture()
{
    if (m_preview)
        composePicturePage(*m_preview, visiblePicture());
}

// Ctrl+comma and Ctrl+full stop: the main text moves and the picture follows
// it, in the table already open, on the first set's background.
void TKHATIFORM::followMainText(bool next)
{
    // The request goes out before the unit is read. Slots connected directly have finished when
    // emit returns, so m_unitSource then gives the unit the main text has moved to.
    if (next)
        emit nextUnitRequested();
    else
        emit previousUnitRequested();
    try {
        positionOnUnit(m_unitSource());
        showPicture(calligraphy::background(PictureSet::First));
    } catch (const std::exception& failure) {
        platform::ignoreFailure("calligraphy follows the main text", failure);
        reportError(openFailed(PictureSet::First));
    }
}

// Returns true in every case, so an arrow key counts as handled even when the zooming view is up
// or the bar is hidden and nothing moves.
bool TKHATIFORM::arrowKey(int qtKey)
{
    if (!ScrollBox1->isVisible())
        return true;
    using calligraphy::Arrow;
    const bool horizontal = qtKey == Qt::Key_Left || qtKey == Qt::Key_Right;
    QScrollBar* bar = horizontal ? ScrollBox1->horizontalScrollBar() : ScrollBox1->verticalScrollBar();
    if (!bar->isVisible())
        return true;
    const Arrow arrow = qtKey == Qt::Key_Left    ? Arrow::Left
                        : qtKey == Qt::Key_Right ? Arrow::Right
                        : qtKey == Qt::Key_Up    ? Arrow::Up
                                                 : Arrow::Down;
    const QSize client = ScrollBox1->viewport()->size();
    // setValue does not report a user action, so the flag is cleared here by hand. Otherwise the
    // next range change would send the view back to the right-hand end.
    m_atRightEnd = false;
    if (const auto to = calligraphy::arrowMove(arrow, bar->value(), horizontal ? client.width() : client.height()))
        bar->setValue(*to);
    return true;
}

bool TKHATIFORM::previewKey(QKeyEvent& key, QWidget*)
{
    const int k = key.key();
    if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down)
        return arrowKey(k);
    if (k == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    const bool alt = key.modifiers() & Qt::AltModifier;
    if (!ctrl)
        return false;
    const int vk = platform::virtualKey(key);
    // In the order of the keys: Ctrl+1 runs the first entry, and Ctrl+4 gives index 3,
    // MinimiseRestore. A new entry also needs the upper bound of the test below changed.
    static const Command windowCommands[] = {Command::ShowMainText, Command::ArrangeIcons,    Command::NextWindow,
                                             Command::MinimiseRestore, Command::RestoreAll, Command::MinimiseAll};
    if (!alt && vk >= '1' && vk <= '6') {
        commands().run(windowCommands[vk - '1']);
        return true;
    }
    // The Windows key codes of comma and full stop: comma moves on, full stop moves back. This
    // test ignores Alt, unlike the digits above, which require it to be up.
    if (vk == 0xBC || vk == 0xBE) {
        followMainText(vk == 0xBC);
        return true;
    }
    if (alt && vk == 'P') {
        printPicture();
        return true;
    }
    return false;
}

// The window less the tool bar and the frame strips. At the initial 449 by 396 it starts at (11,
// 36) and measures 427 by 349.
QRect TKHATIFORM::viewArea() const
{
    return rect().adjusted(kFrame.left(), kButtonHeight + kFrame.top(), -kFrame.right(), -kFrame.bottom());
}

void TKHATIFORM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ToolBar1->setGeometry(0, 0, width(), kButtonHeight);
    int x = 0;
    for (QToolButton* b : {exit1, BADI, GHABLI}) {
        b->move(x, 0);
        x += b->width();
    }
    // The panel takes what the three buttons leave: with buttons 41 wide in a 449 wide window, it
    // starts at 123 and is 326 wide.
    LMDPanelFill9->setGeometry(x, 0, ToolBar1->width() - exit1->width() - BADI->width() - GHABLI->width(),
                               kButtonHeight);
    ScrollBox1->setGeometry(viewArea());
    ZImage1->setGeometry(viewArea());
    // Has to follow the scroll area's new geometry, because the viewport takes its size from it.
    if (stretched())
        Image1->resize(ScrollBox1->viewport()->size());
}

void TKHATIFORM::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The tool bar's own background, under its flat buttons.
    p.fillRect(0, 0, width(), kButtonHeight, widgets::theme::panelColour());
    const QRect frame = rect().adjusted(0, kButtonHeight, 0, 0);
    widgets::FrameStrip::paintEdges(p, frame, kFrame, widgets::FrameStrip::tile());
}

void TKHATIFORM::contextMenuEvent(QContextMenuEvent* event)
{
    itaPopupMenu1->popup(event->globalPos());
}

void TKHATIFORM::closeEvent(QCloseEvent* event)
{
    Table1.close();
    QWidget::closeEvent(event);
}

// Another window became active: this one closes.
void TKHATIFORM::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes for gaining and for losing activation, hence the test of isActiveWindow(). A
    // window already hidden is left alone.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}

} // namespace shell
