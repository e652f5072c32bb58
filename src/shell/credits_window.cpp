/*
 * Runs the credits window: it builds the child widgets, loads a text and moves it step by step.
 * Buttons and showText lead to startText, which fills m_scroll and starts m_stepTimer; each
 * timeout runs scrollStep, which advances m_scroll and passes the step to the text view. Keys
 * change the same m_scroll, and applyScroll then brings timer and view into line with it. Clicks
 * and keys also feed two hidden sequences that change what the third-text button does. Losing
 * activation or closing stops all movement.
 */
#include "shell/credits_window.h"

#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/file_access.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "shell/credits_effects.h"
#include "shell/error_dialog.h"
#include "widgets/button_images.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace shell {

using credits::Text;

namespace {
constexpr int kEdge = 4; // each of the two frame strips along an edge
constexpr int kInset = 2 * kEdge;
// The parts fill the frame exactly: 8 + 160 + 440 + 16 + 8 = 632 across and 8 + 130 + 26 + 8 = 172
// down, so a changed size has to be carried through the rectangles below.
constexpr QSize kWindowSize(632, 172);
constexpr QRect kStarField(kInset, kInset, 160, 156);
constexpr QRect kText(kInset + 160, kInset, 440, 130);
constexpr QRect kSideStrip(kInset + 600, kInset, 16, 130);
constexpr QRect kButtonBar(kInset + 160, kInset + 130, 456, 26);
const QColor kPurple(128, 0, 255);

// A text file of the disc, one display line a line; throws when it cannot be read.
QList<QByteArray> readLines(const char* file)
{
    QFile f(platform::resolvePath(core::state().DataRoot + QString::fromLatin1(file)));
    if (!platform::openForReading(f))
        throw std::runtime_error("the credits text cannot be read");
    QByteArray all = f.readAll();
    all.replace("\r\n", "\n");
    QList<QByteArray> lines = all.split('\n');
    // A file ending in a line break splits into one empty piece too many, which would lengthen the
    // pass. Only one is dropped, so further blank lines at the end stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray readFailed(const char* file)
{
    return QByteArray(file) + " ! " + display::caption("پرونده خوانده نشد");
}

// One frame strip: a gradient across its thickness.
void paintStrip(QPainter& p, const QRect& r, bool vertical, const QColor& from, const QColor& to)
{
    QLinearGradient g(r.topLeft(), vertical ? QPointF(r.right() + 1, r.top()) : QPointF(r.left(), r.bottom() + 1));
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(r, g);
}
} // namespace

Tabout3_4_form::Tabout3_4_form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , WindowBase(this)
{
    setObjectName(QStringLiteral("about3_4_form"));
    setFixedSize(kWindowSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    buildParts();
    connect(&m_stepTimer, &QTimer::timeout, this, &Tabout3_4_form::scrollStep);
}

void Tabout3_4_form::buildParts()
{
    LightSpeed1 = new StarField(this);
    LightSpeed1->setObjectName(QStringLiteral("LightSpeed1"));
    LightSpeed1->setGeometry(kStarField);
    about3_4 = new ScrollingText(this);
    about3_4->setObjectName(QStringLiteral("about3_4"));
    about3_4->setGeometry(kText);
    connect(about3_4, &ScrollingText::clicked, this, &Tabout3_4_form::about3_4Click);

    LMDPanelFill3 = new widgets::GradientPanel(QColor(0, 64, 32), QColor(0, 119, 60), this);
    LMDPanelFill3->setObjectName(QStringLiteral("LMDPanelFill3"));
    LMDPanelFill3->setGeometry(kSideStrip);
    // The panel's mouse presses reach LMDPanelFill3Click through eventFilter.
    LMDPanelFill3->installEventFilter(this);
    // Created after the panel, so it is stacked above it and covers its lowest 68 pixels.
    Fire1 = new Fire(this);
    Fire1->setObjectName(QStringLiteral("Fire1"));
    Fire1->setGeometry(kSideStrip.left(), kSideStrip.bottom() + 1 - 68, 15, 68);
    Fire1->hide();

    ButtonBar = new widgets::GradientPanel(QColor(64, 0, 128), Qt::black, this);
    ButtonBar->setObjectName(QStringLiteral("ButtonBar"));
    ButtonBar->setGeometry(kButtonBar);
    const QColor caption = widgets::theme::panelColour(), hot(255, 0, 128);
    LMDExplorerButton1 = new CaptionButton(display::caption("دست‌اندرکاران"), caption, hot, ButtonBar);
    LMDExplorerButton2 = new CaptionButton(display::caption("سپاس"), caption, hot, ButtonBar);
    LMDExplorerButton1->setObjectName(QStringLiteral("LMDExplorerButton1"));
    LMDExplorerButton2->setObjectName(QStringLiteral("LMDExplorerButton2"));
    LMDExplorerButton1->setGeometry(kButtonBar.width() - 104, 2, 100, 22);
    LMDExplorerButton2->setGeometry(kButtonBar.width() - 208, 2, 100, 22);
    LMDOfficeButton1 = new QToolButton(ButtonBar);
    LMDOfficeButton1->setObjectName(QStringLiteral("LMDOfficeButton1"));
    LMDOfficeButton1->setAutoRaise(true);
    LMDOfficeButton1->setFocusPolicy(Qt::NoFocus);
    LMDOfficeButton1->setIcon(widgets::programImage());
    LMDOfficeButton1->setIconSize(QSize(18, 18));
    LMDOfficeButton1->setGeometry(4, 2, 24, 22);
    connect(LMDExplorerButton1, &QAbstractButton::clicked, this, &Tabout3_4_form::LMDExplorerButton1Click);
    connect(LMDExplorerButton2, &QAbstractButton::clicked, this, &Tabout3_4_form::LMDExplorerButton2Click);
    connect(LMDOfficeButton1, &QToolButton::clicked, this, &Tabout3_4_form::LMDOfficeButton1Click);
}

void Tabout3_4_form::showText(Text text)
{
    centreOnScreen();
    show();
    raise();
    activateWindow();
    // The click handlers also count towards the hidden click sequence, though a mark set out of
    // turn is ignored. Any value but Second shows the first text.
    if (text == Text::Second)
        LMDExplorerButton2Click();
    else
        LMDExplorerButton1Click();
}

void Tabout3_4_form::LMDExplorerButton1Click()
{
    m_clicks.click(credits::ClickSequence::FirstButton);
    startText(Text::First);
}

void Tabout3_4_form::LMDExplorerButton2Click()
{
    m_clicks.click(credits::ClickSequence::SecondButton);
    startText(Text::Second);
}

void Tabout3_4_form::LMDOfficeButton1Click()
{
    // Once armed, the keys take this button over for the life of the window, since m_keys is never
    // cleared.
    if (m_keys.armed()) {
        reportError(credits::creditsMessage());
        return;
    }
    m_clicks.click(credits::ClickSequence::ThirdButton);
    // The sequence ends on the side strip, so the hidden text appears at the next click here, and
    // again at later ones until closing clears the marks.
    startText(m_clicks.complete() ? Text::Hidden : Text::Third);
}

void Tabout3_4_form::LMDPanelFill3Click()
{
    m_clicks.click(credits::ClickSequence::SideStrip);
}

void Tabout3_4_form::about3_4Click()
{
    m_clicks.click(credits::ClickSequence::ScrollingText);
}

// Stop, set the font, replace the lines, set the interval and the pass, and
// run from the top.
void Tabout3_4_form::startText(Text text)
{
    m_stepTimer.stop();
    // Zero steps keep applyScroll from starting the timer, so after a failed read the keys cannot
    // set an empty text moving.
    m_scroll = credits::Scroll{};
    const credits::TextLook look = credits::look(text);
    if (!look.family.isEmpty())
        about3_4->setTextFont(display::displayFont(look.family, look.pointSize, look.bold));
    // Emptied before reading: if that fails, the old text is gone and changeEvent finds nothing to
    // resume.
    about3_4->setLines({});
    about3_4->setStep(0);
    m_text = text;
    const bool hidden = text == Text::Hidden;
    Fire1->setVisible(hidden);
    Fire1->setBurning(hidden);
    QList<QByteArray> lines;
    try {
        lines = hidden ? credits::hiddenLines() : readLines(look.file);
    } catch (const std::exception&) {
        reportError(readFailed(look.file));
        return;
    }
    about3_4->setLines(lines);
    m_stepTimer.setInterval(look.intervalMs);
    // The steps must be known before startAt, which clamps to them.
    m_scroll.steps = credits::stepsPerPass(text, int(lines.size()));
    m_scroll.startAt(0);
    applyScroll();
}

void Tabout3_4_form::scrollStep()
{
    credits::advance(m_scroll);
    // Keeps the position for changeEvent, which resumes from the saved step.
    m_scroll.saved = m_scroll.step;
    // Full light takes 120 steps: two minutes at 1000 ms, six seconds at the hidden text's 50 ms.
    LightSpeed1->setBrightness(credits::brighter(LightSpeed1->brightness()));
    // In the 110 hidden steps the centre jumps at 50, at 100 and on the return to 0.
    if (hiddenMode() && m_scroll.step % 50 == 0)
        LightSpeed1->setCentre(LightSpeed1->randomPoint());
    about3_4->setStep(m_scroll.step);
}

// The timer and the text follow the scrolling state.
void Tabout3_4_form::applyScroll()
{
    about3_4->setStep(m_scroll.step);
    if (m_scroll.running && m_scroll.steps > 0) {
        // Starting an active timer would begin its interval anew, so quick key presses could hold
        // back the next step.
        if (!m_stepTimer.isActive())
            m_stepTimer.start();
    } else {
        m_stepTimer.stop();
    }
}

bool Tabout3_4_form::previewKey(QKeyEvent& key, QWidget*)
{
    const int vk = platform::virtualKey(key);
    // The sequence keys count as any other key here too: on a running text F12 pauses, F11 resumes
    // and F10 pauses again.
    credits::pressKey(m_scroll, vk);
    m_keys.press(vk);
    applyScroll();
    if (key.key() == Qt::Key_Escape)
        close();
    return true;
}

// Leaves m_scroll as it is, so the saved step survives. The fire returns only through startText.
void Tabout3_4_form::stopMoving()
{
    LightSpeed1->stop();
    m_stepTimer.stop();
    Fire1->setBurning(false);
    Fire1->hide();
}

void Tabout3_4_form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LightSpeed1->stop();
    LightSpeed1->setBrightness(0);
    LightSpeed1->start();
}

void Tabout3_4_form::closeEvent(QCloseEvent* event)
{
    stopMoving();
    m_clicks.clear();
    QWidget::closeEvent(event);
}

// Active: the stars run and the text goes on from the saved step. Another
// window active: everything stops and the window closes.
void Tabout3_4_form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // An activation change on a hidden window, as after closing, must neither start the timers nor
    // close again.
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow()) {
        LightSpeed1->start();
        if (!about3_4->lines().isEmpty()) {
            // This also resumes a text that a key had paused.
            m_scroll.startAt(m_scroll.saved);
            applyScroll();
        }
    } else {
        stopMoving();
        close();
    }
}

bool Tabout3_4_form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LMDPanelFill3 && event->type() == QEvent::MouseButtonPress)
        LMDPanelFill3Click();
    return QWidget::eventFilter(watched, event);
}

void Tabout3_4_form::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Two strips along each edge: black to purple outside, purple to black inside.
    for (int i = 0; i < 2; ++i) {
        const QRect band = r.adjusted(i * kEdge, i * kEdge, -i * kEdge, -i * kEdge);
        const QColor from = i == 0 ? Qt::black : kPurple, to = i == 0 ? kPurple : Qt::black;
        paintStrip(p, QRect(band.left(), band.top(), band.width(), kEdge), false, from, to);
        paintStrip(p, QRect(band.left(), band.bottom() + 1 - kEdge, band.width(), kEdge), false, to, from);
        // The side strips leave out the corners, which the top and bottom strips already cover:
        // 164 high outside and 156 inside.
        paintStrip(p, QRect(band.left(), band.top() + kEdge, kEdge, band.height() - 2 * kEdge), true, from, to);
        paintStrip(p, QRect(band.right() + 1 - kEdge, band.top() + kEdge, kEdge, band.height() - 2 * kEdge), true, to,
                   from);
    }
}

void Tabout3_4_form::centreOnScreen()
{
    // The window's middle lands on the middle of the free area: for 1920 by 1040 at the origin,
    // (959, 519) less (315, 85) gives (644, 434).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace shell
