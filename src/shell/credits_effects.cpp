/*
 * Draws four small widgets with QPainter. In the stars and the fire a timer calls tick, which
 * changes the stored state and asks for a repaint, and paintEvent only reads that state. The
 * scrolling text has no timer: its owner pushes in lines, font and step, and each setter schedules
 * a repaint. The caption button keeps a hover flag that its enter and leave events switch.
 */
#include "shell/credits_effects.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace shell {

namespace {
constexpr int kStarCount = 150;
constexpr int kStarTickMs = 40;
constexpr int kFireTickMs = 60;
} // namespace

StarField::StarField(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent must cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kStarTickMs);
    connect(&m_timer, &QTimer::timeout, this, &StarField::tick);
    for (int i = 0; i < kStarCount; ++i)
        m_stars.push_back(newStar(true));
}

void StarField::start()
{
    m_timer.start();
}

void StarField::stop()
{
    m_timer.stop();
}

void StarField::setBrightness(int brightness)
{
    m_brightness = std::clamp(brightness, 0, 120);
    update();
}

QPoint StarField::randomPoint()
{
    // At width 0 the limit stays 0; a distribution whose maximum is below its minimum is
    // undefined.
    std::uniform_int_distribution<int> x(0, std::max(0, width() - 1));
    std::uniform_int_distribution<int> y(0, std::max(0, height() - 1));
    return {x(m_rng), y(m_rng)};
}

// A star near the centre heading out slowly in a random direction; at the
// start the field is already full, so stars begin anywhere on their way.
StarField::Star StarField::newStar(bool anywhere)
{
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    std::uniform_real_distribution<double> speed(0.15, 0.6);
    std::uniform_real_distribution<double> reach(0, anywhere ? 90 : 4);
    std::uniform_int_distribution<int> hue(0, 359);
    // Position and velocity share one angle, so a star moves along a straight ray from the centre.
    const double a = angle(m_rng);
    const double r = reach(m_rng);
    const double v = speed(m_rng);
    return {std::cos(a) * r, std::sin(a) * r, std::cos(a) * v, std::sin(a) * v, QColor::fromHsv(hue(m_rng), 90, 255)};
}

void StarField::tick()
{
    // With the centre inside the field no corner is farther away than the diagonal, so a star is
    // replaced only when out of sight.
    const double reach = std::hypot(width(), height());
    for (Star& s : m_stars) {
        s.x += s.dx;
        s.y += s.dy;
        s.dx *= 1.03;
        s.dy *= 1.03;
        if (std::hypot(s.x, s.y) > reach)
            s = newStar(false);
    }
    update();
}

void StarField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Even a dark field shows its stars faintly; brightness brings them up.
    const double light = (30.0 + m_brightness) / 150.0;
    for (const Star& s : m_stars) {
        const double distance = std::hypot(s.x, s.y);
        // Brightness 0 gives light 0.2 and 120 gives 1.0, while near climbs from 0.3 to 1.0 at 56
        // pixels. Neither exceeds 1, which keeps the channels in the range fromRgbF accepts.
        const double near = std::min(1.0, 0.3 + distance / 80.0);
        const QColor c = QColor::fromRgbF(s.colour.redF() * light * near, s.colour.greenF() * light * near,
                                          s.colour.blueF() * light * near);
        const int size = distance > 60 ? 2 : 1;
        p.fillRect(QRect(m_centre.x() + int(s.x), m_centre.y() + int(s.y), size, size), c);
    }
}

Fire::Fire(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kFireTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Fire::tick);
}

void Fire::setBurning(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

// The classic fire: a hot random bottom row, each cell above the cooled
// average of the cells under it.
void Fire::tick()
{
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    m_heat.resize(std::size_t(w) * h);
    std::uniform_int_distribution<int> hot(96, 255);
    std::uniform_int_distribution<int> cool(0, 4);
    for (int x = 0; x < w; ++x)
        m_heat[std::size_t(h - 1) * w + x] = hot(m_rng);
    // Top to bottom matters: a row reads the rows below before they are rewritten, so heat climbs
    // gradually over several ticks. Going upwards would carry the new bottom row to the top in one
    // tick.
    for (int y = 0; y < h - 1; ++y)
        for (int x = 0; x < w; ++x) {
            // Side neighbours are clamped at the edges, and the row above the bottom has no second
            // row below it, so it counts the bottom cell twice.
            const int below = (y + 1) * w;
            const int sum = m_heat[below + std::max(0, x - 1)] + m_heat[below + x] + m_heat[below + std::min(w - 1, x + 1)] +
                            m_heat[std::min(h - 1, y + 2) * w + x];
            m_heat[std::size_t(y) * w + x] = std::max(0, sum / 4 - cool(m_rng));
        }
    update();
}

void Fire::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    // Before the first tick the heat is empty, and the image stays black rather than being read
    // out of range.
    if (m_heat.size() == std::size_t(w) * h)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int t = m_heat[std::size_t(y) * w + x];
                // Red rises first, green above 80 and blue above 200: heat 100 gives (200, 40, 0),
                // heat 255 gives (255, 255, 165).
                img.setPixel(x, y, qRgb(std::min(255, t * 2), std::clamp(t * 2 - 160, 0, 255), std::clamp(t * 3 - 600, 0, 255)));
            }
    p.drawImage(0, 0, img);
}

ScrollingText::ScrollingText(QWidget* parent)
    : QWidget(parent)
{
}

void ScrollingText::setLines(const QList<QByteArray>& lines)
{
    m_lines = lines;
    update();
}

void ScrollingText::setTextFont(const QFont& font)
{
    m_font = font;
    update();
}

void ScrollingText::setStep(int step)
{
    m_step = step;
    update();
}

void ScrollingText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The square gradient: 26 rings from the edge in to the dark green.
    constexpr int kSteps = 26;
    const QColor edge(0, 24, 12), centre(2, 77, 39);
    for (int i = 0; i < kSteps; ++i) {
        const double f = double(i) / (kSteps - 1);
        const QColor c = QColor::fromRgbF(edge.redF() + (centre.redF() - edge.redF()) * f,
                                          edge.greenF() + (centre.greenF() - edge.greenF()) * f,
                                          edge.blueF() + (centre.blueF() - edge.blueF()) * f);
        const int dx = width() * i / (2 * kSteps), dy = height() * i / (2 * kSteps);
        p.fillRect(rect().adjusted(dx, dy, -dx, -dy), c);
    }
    p.setFont(m_font);
    p.setPen(Qt::white);
    // In a right-to-left layout Qt would mirror AlignRight to the left edge.
    p.setLayoutDirection(Qt::LeftToRight);
    const int lh = p.fontMetrics().height();
    // At step 0 the first line rests on the bottom edge and each step lifts it by one line: with
    // height 130 and line height 20 its top is 110, then 90.
    const int firstTop = height() - lh * (m_step + 1);
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRect line(0, firstTop + i * lh, width() - 6, lh);
        if (line.bottom() < 0 || line.top() > height())
            continue;
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, display::toScreen(m_lines[i], m_font));
    }
}

void ScrollingText::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

CaptionButton::CaptionButton(const QByteArray& caption, const QColor& colour, const QColor& hot, QWidget* parent)
    : QAbstractButton(parent)
    , m_caption(caption)
    , m_colour(colour)
    , m_hotColour(hot)
{
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFont(display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize));
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setLayoutDirection(Qt::LeftToRight);
    if (isDown())
        p.fillRect(rect(), QColor(0, 0, 0, 60));
    p.setPen(m_hot ? m_hotColour : m_colour);
    p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter, display::toScreen(m_caption, font()));
}

void CaptionButton::enterEvent(QEnterEvent*)
{
    m_hot = true;
    update();
}

void CaptionButton::leaveEvent(QEvent*)
{
    m_hot = false;
    update();
}

} // namespace shell
