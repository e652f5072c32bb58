// Every window of the program at the desktop's scale factor (QT_SCALE_FACTOR,
// set per run by CTest) on the sample disc, on a real X server: each window
// shown at its normal size and active, then every visible control checked
// for lying inside its parent and for showing its whole text.
#include "app/startup.h"
#include "app/windows.h"
#include "platform/environment.h"
#include "fresh_disc.h"
#include "report_closer.h"
#include "shell/main_window.h"
#include "shell/topic_help_window.h"
#include "shell/window_base.h"
#include "widgets/panels.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <vector>

namespace {

// Names a control by its way down from its window, such as "Probe/Out". The walk starts at the
// control and goes up, so each step is put in front; a parent without an object name appears under
// its class name. For a window itself the loop does not run and the result is the bare name.
QString describe(const QWidget* w)
{
    QString path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        path.prepend(QLatin1Char('/') + (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                                   : p->objectName()));
    return w->window()->objectName() + path;
}

// Gives position and size, for instance "150,10 80x20". A test below compares a whole message with
// this form in it, so the format is fixed.
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a control draws its text; empty when it shows none to check.
QRect textArea(QWidget* w)
{
    // The result is in the control's own coordinates. Where the style decides the place of the
    // text, it is asked directly, so the check follows whichever style is in use.
    QStyle* style = w->style();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton o;
        // initFrom copies the control's rectangle and state; without it the style would work from
        // an empty rectangle.
        o.initFrom(b);
        o.text = b->text();
        return style->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<QAbstractButton*>(w)->text();
        return style->subElementRect(qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                                                 : QStyle::SE_RadioButtonContents,
                                     &o, w);
    }
    if (auto* t = qobject_cast<QToolButton*>(w)) {
        // The label's place as the style lays it out: inside the frame,
        // beside the picture when there is one.
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        // With a frame of 1, a 100x30 button leaves 1,1 98x28. A 16 pixel picture beside the text
        // moves the left edge by 20 to 21 while the right edge stays, leaving a width of 78.
        QRect r = t->rect().adjusted(frame, frame, -frame, -frame);
        if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
            r.setLeft(r.left() + t->iconSize().width() + 4);
        return r;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        // initFrom does not know these two, and the style needs them to place the edit field,
        // which leaves out the arrow.
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        return style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QMargins m = e->textMargins();
        // A framed line edit loses two more pixels at each side, so four of its width; the height
        // is not reduced.
        return e->contentsRect().marginsRemoved(m).adjusted(e->hasFrame() ? 2 : 0, 0, e->hasFrame() ? -2 : 0, 0);
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const int m = l->margin();
        return l->contentsRect().adjusted(m, m, -m, -m);
    }
    // An invalid rectangle tells problemsIn to skip the text check for other kinds of control.
    return {};
}

QString shownText(QWidget* w)
{
    // A tool button set to show only its picture draws no caption, so it counts as having none.
    // Without a picture its text is still returned and checked.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return qobject_cast<QToolButton*>(w) && static_cast<QToolButton*>(w)->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                       !b->icon().isNull()
                   ? QString()
                   : b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    // displayText is what the field draws, which differs from its content when the echo mode hides
    // the characters.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->displayText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->pixmap().isNull() ? l->text() : QString();
    return {};
}

// Width of a text as the control lays it out: a rich or wrapped label's
// document at the label's width, else one line per line of the text.
QSize textSize(QWidget* w, const QString& text, const QRect& area)
{
    auto* label = qobject_cast<QLabel*>(w);
    if (label && (label->wordWrap() || Qt::mightBeRichText(text) || label->textFormat() == Qt::RichText)) {
        // A wrapped label cannot be too wide, so its width is given as 0. heightForWidth includes
        // the margins, which area leaves out, so they are taken off: a label 40 high with an area
        // of 36 that asks for 50 needs 46 and is reported.
        if (label->wordWrap())
            return {0, label->heightForWidth(label->width()) - (label->height() - area.height())};
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        // A text document has a margin of its own by default, which would make the text seem
        // larger than it is in the label.
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        return doc.size().toSize();
    }
    const QFontMetrics fm = w->fontMetrics();
    QString plain = text;
    // Takes out the marks of keyboard shortcuts, which are not drawn as characters: "Sa&ve"
    // becomes "Save". In "A && B" only the second sign goes, leaving the one that is drawn.
    if (qobject_cast<QAbstractButton*>(w))
        plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // The rectangle is far larger than any caption here, so nothing limits the measurement, and
    // line breaks in the text still start new lines.
    const QRect bounds = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, plain);
    return {bounds.width(), std::max(bounds.height(), fm.height())};
}

// Children of a scrolled viewport move under it by design.
bool scrolledContent(const QWidget* w)
{
    // Looks exactly two levels up, from the control to the viewport and to the scroll area. An MDI
    // area is excluded, so the windows in it must still lie inside.
    const QWidget* parent = w->parentWidget();
    const QWidget* grand = parent ? parent->parentWidget() : nullptr;
    auto* area = qobject_cast<const QAbstractScrollArea*>(grand);
    return area && area->viewport() == parent && !qobject_cast<const QMdiArea*>(area);
}

// Text bodies are wider than their pane, against its right edge, so that
// long lines run out of view on the left.
bool wideBody(const QWidget* w)
{
    // Only the left edge may run out. In a pane 300 wide, a body at x -200 with width 500 has its
    // right edge at 299, the same as the pane's, and passes; one pixel further either way and the
    // ordinary containment check applies.
    const QRect r = w->geometry();
    const QRect room = w->parentWidget()->rect();
    return qobject_cast<const QAbstractScrollArea*>(w) && r.right() == room.right() && r.top() >= 0 &&
           r.bottom() <= room.bottom();
}

// What is wrong with the visible controls of a window at the present scale;
// windows inside it are checked on their own.
QStringList problemsIn(shell::WindowBase* base)
{
    QWidget* window = base->windowWidget();
    QStringList problems;
    // The search goes through all levels, so it also meets controls of windows nested in this one.
    // The owning test drops those, and the qt_ test drops the parts Qt makes for itself.
    // Visibility is asked relative to the window, not to the screen.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) ||
            shell::WindowBase::owning(w) != base)
            continue;
        const QWidget* parent = w->parentWidget();
        // A control's geometry is in its parent's coordinates, so it is compared with the parent's
        // rect and not with its geometry.
        if (!scrolledContent(w) && !wideBody(w) && !parent->rect().contains(w->geometry()))
            problems << describe(w) + QStringLiteral(": at ") + rectText(w->geometry()) +
                            QStringLiteral(" outside its parent's ") + rectText(parent->rect());
        const QString text = shownText(w);
        if (text.trimmed().isEmpty())
            continue;
        const QRect area = textArea(w);
        if (!area.isValid())
            continue;
        const QSize need = textSize(w, text, area);
        // An editable field scrolls sideways to its cursor, so a long text is no fault there. Its
        // height still counts, and a read-only field must show its whole width.
        const bool scrollsItsText = qobject_cast<QLineEdit*>(w) && !static_cast<QLineEdit*>(w)->isReadOnly();
        // A text that fits exactly passes. Too wide and too high together still make one entry.
        if ((!scrollsItsText && need.width() > area.width()) || need.height() > area.height())
            problems << describe(w) + QStringLiteral(": text needs %1x%2, has ").arg(need.width()).arg(need.height()) +
                            rectText(area);
    }
    return problems;
}

// 125 % and 150 % desktops get their own factor, not 100 % or 200 %.
TEST(ScaleFactors, TheProgramKeepsFractionalOnes)
{
    const auto saved = QGuiApplication::highDpiScaleFactorRoundingPolicy();
    // Starts from a policy that differs from the expected one, so PassThrough can only come from
    // prepareEnvironment. The setting belongs to the whole process and is put back at the end.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    platform::prepareEnvironment();
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(), Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(saved);
}

// The smallest window problemsIn can examine. QWidget comes first among the bases, so the widget
// is already constructed when it is handed to WindowBase. Its name starts the messages expected
// below.
class ProbeWindow : public QWidget, public shell::WindowBase {
public:
    ProbeWindow() : WindowBase(this) { setObjectName(QStringLiteral("Probe")); }
};

// The checks themselves: each kind of control, roomy and then too small for
// its caption, and a control pushed partly out of its window.
TEST(ScalingChecks, FindClippedCaptionsOfEveryKindAndControlsOutside)
{
    const QString caption = QStringLiteral("A caption of some length");
    // Each entry makes one control as a child of the given window, which then owns it. The line
    // edit is read-only because an editable one may be narrower than its text.
    const std::vector<std::function<QWidget*(QWidget*)>> kinds = {
        [&](QWidget* p) { return new QLabel(caption, p); },
        [&](QWidget* p) { return new QLabel(QStringLiteral("<b>") + caption + QStringLiteral("</b>"), p); },
        [&](QWidget* p) { return new QPushButton(caption, p); },
        [&](QWidget* p) { return new QCheckBox(caption, p); },
        [&](QWidget* p) { return new QRadioButton(caption, p); },
        [&](QWidget* p) {
            auto* b = new QToolButton(p);
            b->setText(caption);
            return b;
        },
        [&](QWidget* p) {
            auto* c = new QComboBox(p);
            c->addItem(caption);
            return c;
        },
        [&](QWidget* p) {
            auto* e = new QLineEdit(caption, p);
            e->setReadOnly(true);
            return e;
        },
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
        for (const bool roomy : {true, false}) {
            // A new window each time, so the one control in it is the only source of problems and
            // goes away with it.
            ProbeWindow window;
            window.resize(600, 200);
            QWidget* w = kinds[i](&window);
            w->setObjectName(QStringLiteral("Control"));
            const QSize hint = w->sizeHint();
            // The small size keeps the full hinted height and a third of the width, so a hint of
            // 180x24 gives 60x24. Both sizes stay inside the 600x200 window, which leaves the
            // caption as the only thing that can fail.
            w->setGeometry(QRect(QPoint(10, 10), roomy ? QSize(500, hint.height() + 10) : QSize(hint.width() / 3, hint.height())));
            const QStringList problems = problemsIn(&window);
            SCOPED_TRACE(testing::Message() << w->metaObject()->className() << " #" << i << (roomy ? " roomy" : " small")
                                            << "\n" << qPrintable(problems.join('\n')));
            EXPECT_EQ(problems.size(), roomy ? 0 : 1);
            if (!roomy && !problems.isEmpty()) {
                EXPECT_TRUE(problems.first().startsWith(QLatin1String("Probe/Control: text needs")));
            }
        }
    }
    ProbeWindow window;
    window.resize(200, 100);
    auto* out = new QLabel(QStringLiteral("x"), &window);
    out->setObjectName(QStringLiteral("Out"));
    // 150 and 80 reach to 230 in a window 200 wide. The single "x" fits its label, so the position
    // is the one problem.
    out->setGeometry(150, 10, 80, 20);
    const QStringList problems = problemsIn(&window);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems.first(), QStringLiteral("Probe/Out: at 150,10 80x20 outside its parent's 0,0 200x100"));
}

// Events handled in one round can post more, such as layout after a resize; the four rounds give
// these at least 100 ms to run out.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(25);
        QCoreApplication::processEvents();
    }
}

// Shows the window first, since a hidden one cannot become active. The result tells whether it
// became active before the wait timed out; the events are settled in either case.
bool activate(QWidget* window)
{
    window->show();
    window->raise();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window);
    settle();
    return active;
}

double requestedScale()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    // No variable means a scale of 1. Text that is not a number gives 0, which no screen ratio
    // equals, so the scale test then fails.
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// One sample disc serves all the tests, put in place before any window is made; the windows
// themselves are new for each test. A test body runs only with the main window active.
class Scaling : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_disc = new QTemporaryDir;
        testsupport::startOnFreshDisc(*s_disc);
    }
    static void TearDownTestSuite()
    {
        delete s_disc;
        s_disc = nullptr;
    }
    void SetUp() override
    {
        // Skipping leaves SetUp before main is set, but TearDown still runs. Its check of main
        // keeps it from destroying windows that were never made.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server";
        app::createWindows();
        main = app::windows().Form1;
        // By now main is set, so a failed activation still has its windows destroyed in TearDown.
        ASSERT_TRUE(activate(main));
    }
    void TearDown() override
    {
        if (main)
            app::destroyWindows();
    }

    testsupport::ReportCloser reports;
    shell::TForm1* main = nullptr;
    static QTemporaryDir* s_disc;
};
QTemporaryDir* Scaling::s_disc = nullptr;

// A run that meant to scale and did not would pass every check below.
TEST_F(Scaling, TheWindowsDrawAtTheRequestedScale)
{
    EXPECT_DOUBLE_EQ(main->devicePixelRatioF(), requestedScale());
    // The native window exists only because SetUp has shown the main window; before that
    // windowHandle() could be null.
    EXPECT_DOUBLE_EQ(main->windowHandle()->devicePixelRatio(), requestedScale());
}

TEST_F(Scaling, EveryWindowKeepsItsControlsInsideAndItsTextWhole)
{
    int checked = 0;
    for (shell::WindowBase* base : shell::WindowBase::all()) {
        QWidget* window = base->windowWidget();
        // The main window is already active from SetUp, and document windows are checked without
        // being activated. Each remaining window is shown for its own check and hidden again, so
        // it does not lie over the next.
        const bool ownWindow = !base->isDocumentWindow() && window != main;
        if (ownWindow) {
            ASSERT_TRUE(activate(window)) << qPrintable(window->objectName());
        }
        const QStringList problems = problemsIn(base);
        EXPECT_TRUE(problems.isEmpty()) << "at " << requestedScale() << ":\n" << qPrintable(problems.join('\n'));
        if (ownWindow)
            window->hide();
        ++checked;
    }
    // An empty or shortened list of windows would pass the loop unnoticed; this count prevents
    // that.
    EXPECT_GE(checked, 16);
}

// Pictures the program draws itself are drawn at the screen's pixel
// density, not drawn small and enlarged.
TEST_F(Scaling, DrawnPicturesHaveTheScreensPixelDensity)
{
    const qreal ratio = main->devicePixelRatioF();
    const QList<widgets::PictureButton*> faces = main->findChildren<widgets::PictureButton*>();
    // Without any picture button the loop below would check nothing and pass.
    ASSERT_FALSE(faces.isEmpty());
    for (widgets::PictureButton* b : faces) {
        const QPixmap& face = b->face(false);
        EXPECT_DOUBLE_EQ(face.devicePixelRatio(), ratio) << qPrintable(b->objectName());
        // A pixmap's size is in real pixels, a button's in scaled units. At 1.25 a 30x21 button
        // asks for 37.5 by 26.25, rounded to 38x26.
        EXPECT_EQ(face.size(), (QSizeF(b->size()) * ratio).toSize()) << qPrintable(b->objectName());
    }
    // Every tool button's picture, as its button asks for it.
    int pictures = 0;
    for (shell::WindowBase* base : shell::WindowBase::all())
        for (const QToolButton* b : base->windowWidget()->findChildren<QToolButton*>()) {
            // Qt's own buttons (a bar's extension arrow) draw the style's pictures.
            if (b->icon().isNull() || b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++pictures;
            // An icon with too few pixels returns a pixmap of lower ratio: a lone 16x16 picture
            // asked for at 16x16 and ratio 2 comes back with ratio 1. The tolerance leaves room
            // for rounding to whole pixels.
            const QPixmap pix = b->icon().pixmap(b->iconSize(), ratio);
            EXPECT_NEAR(pix.devicePixelRatio(), ratio, 0.01) << qPrintable(describe(b));
        }
    // Guards against the filters above passing over nearly every button.
    EXPECT_GT(pictures, 20);
    shell::Tmozoohelp* help = app::windows().mozoohelp;
    ASSERT_TRUE(activate(help));
    EXPECT_DOUBLE_EQ(help->picture().devicePixelRatio(), ratio);
    // Divided by its ratio, the picture must have the window's own size, so it covers the window
    // without being stretched.
    EXPECT_EQ(help->picture().deviceIndependentSize().toSize(), help->size());
}

} // namespace
