/*
 * Small custom-painted widgets: tiled strips, a gradient, a segment clock, a draggable panel and a
 * two-faced button. Each paintEvent draws straight from the widget's own members or, for the
 * clock, from the current time, so changing what is shown comes down to a repaint. Pictures that
 * would be costly to redraw are kept: the two tiles are built once for the whole program, and a
 * button's faces once per button and pixel ratio. The static helpers for edges and for the clock
 * face paint through a caller's painter and need no widget.
 */
#include "widgets/panels.h"

#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTime>

namespace widgets {

FrameStrip::FrameStrip(QWidget* parent)
    : FrameStrip(tile(), parent)
{
}

FrameStrip::FrameStrip(const QPixmap& tile, QWidget* parent)
    : QWidget(parent)
    , m_tile(tile)
{
}

QPixmap FrameStrip::tile()
{
    // Built on the first call and kept, so that call needs a running GUI application; later calls
    // return cheap copies sharing the same pixels.
    static const QPixmap t = [] {
        QPixmap p(6, 6);
        p.fill(QColor(120, 170, 140));
        QPainter g(&p);
        g.setPen(QColor(176, 210, 186));
        g.drawLine(0, 0, 5, 5);
        g.setPen(QColor(70, 120, 96));
        g.drawLine(0, 5, 5, 0);
        return p;
    }();
    return t;
}

QPixmap FrameStrip::dialogTile()
{
    static const QPixmap t = [] {
        QPixmap p(4, 4);
        p.fill(QColor(96, 140, 96));
        QPainter g(&p);
        g.setPen(QColor(160, 200, 160));
        g.drawPoint(0, 0);
        g.drawPoint(2, 2);
        g.setPen(QColor(48, 88, 48));
        g.drawPoint(1, 3);
        g.drawPoint(3, 1);
        return p;
    }();
    return t;
}

void FrameStrip::paintEdges(QPainter& p, const QRect& area, const QMargins& widths, const QPixmap& tile)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1: for an area 100 wide
    // from 0 and a right margin of 6, the strip starts at 99 + 1 - 6 = 94. The strips overlap in
    // the corners, where the later one in the list shows.
    const QRect strips[] = {
        {area.left(), area.top(), area.width(), widths.top()},
        {area.left(), area.top(), widths.left(), area.height()},
        {area.right() + 1 - widths.right(), area.top(), widths.right(), area.height()},
        {area.left(), area.bottom() + 1 - widths.bottom(), area.width(), widths.bottom()},
    };
    // A margin of zero gives an empty strip, which is skipped.
    for (const QRect& r : strips)
        if (!r.isEmpty())
            p.drawTiledPixmap(r, tile);
}

void FrameStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawTiledPixmap(rect(), m_tile);
}

GradientPanel::GradientPanel(const QColor& from, const QColor& to, int steps, QWidget* parent)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
    , m_steps(std::max(1, steps))
{
}

GradientPanel::GradientPanel(const QColor& from, const QColor& to, QWidget* parent)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
    , m_steps(0)
{
}

void GradientPanel::resizeEvent(QResizeEvent*)
{
    emit resized();
}

void GradientPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Zero can only mean smooth here, because the stepped constructor raises its count to at least
    // 1.
    if (m_steps == 0) {
        p.fillRect(rect(), theme::horizontal(m_from, m_to, width()));
        return;
    }
    const int w = width();
    for (int i = 0; i < m_steps; ++i) {
        // Dividing by one less than the count makes the last step reach the end colour: 3 steps
        // give 0, 0.5 and 1. A single step would divide by zero, so it takes the first colour.
        const qreal t = m_steps == 1 ? 0 : qreal(i) / (m_steps - 1);
        const QColor c = QColor::fromRgbF(m_from.redF() + (m_to.redF() - m_from.redF()) * t,
                                          m_from.greenF() + (m_to.greenF() - m_from.greenF()) * t,
                                          m_from.blueF() + (m_to.blueF() - m_from.blueF()) * t);
        // Multiplying before dividing spreads the remainder, and each band ends where the next
        // starts: width 10 in 3 steps gives edges 0, 3, 6, 10, with no gap.
        const int x0 = w * i / m_steps;
        const int x1 = w * (i + 1) / m_steps;
        p.fillRect(QRect(x0, 0, x1 - x0, height()), c);
    }
}

DigitalClock::DigitalClock(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(87, 16);
    m_timer.setInterval(1000);
    // The tick only asks for a repaint, and painting reads the system time, so late ticks add up
    // to no error.
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_timer.start();
}

QString DigitalClock::format(const QTime& t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

namespace {
// Segments a to g of each digit, bit 0 for a (top), clockwise, g the middle.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr int kDigitWidth = 8;
constexpr int kDigitHeight = 12;
constexpr int kStroke = 2;
constexpr int kGap = 2;
constexpr int kSeparatorWidth = 4;

void drawDigit(QPainter& p, int x, int y, int digit, const QColor& lit)
{
    // The digit indexes the segment table and must be 0 to 9. The upright bars are 5 high and meet
    // at half height, while the level bars are inset by a pixel at both ends.
    const int w = kDigitWidth, h = kDigitHeight, t = kStroke, half = h / 2;
    const QRect bars[7] = {
        {x + 1, y, w - 2, t},                 // a
        {x + w - t, y + 1, t, half - 1},      // b
        {x + w - t, y + half, t, half - 1},   // c
        {x + 1, y + h - t, w - 2, t},         // d
        {x, y + half, t, half - 1},           // e
        {x, y + 1, t, half - 1},              // f
        {x + 1, y + half - t / 2, w - 2, t},  // g
    };
    for (int i = 0; i < 7; ++i)
        if (kSegments[digit] & (1 << i))
            p.fillRect(bars[i], lit);
}
} // namespace

void DigitalClock::drawFace(QPainter& p, const QRect& r, const QTime& t)
{
    p.fillRect(r, Qt::black);
    const QString text = format(t);
    int width = 0;
    for (QChar c : text)
        width += (c.isDigit() ? kDigitWidth : kSeparatorWidth) + kGap;
    // The measured width includes a gap after the last character, which is added back for
    // centring. "9:05:03" measures 5 * 10 + 2 * 6 = 62, so in a face 87 wide it starts at (87 - 62
    // + 2) / 2 = 13.
    int x = r.left() + (r.width() - width + kGap) / 2;
    const int y = r.top() + (r.height() - kDigitHeight) / 2;
    for (QChar c : text) {
        if (c.isDigit()) {
            drawDigit(p, x, y, c.digitValue(), theme::panelColour());
            x += kDigitWidth + kGap;
        } else {
            // The dots cover rows 3 to 4 and 7 to 8 of the 12, leaving three rows free above and
            // below.
            for (int dotY : {y + 3, y + kDigitHeight - 5})
                p.fillRect(QRect(x + 1, dotY, 2, 2), Qt::yellow);
            x += kSeparatorWidth + kGap;
        }
    }
}

void DigitalClock::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFace(p, rect(), QTime::currentTime());
}

void FloatPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = e->position().toPoint();
    }
}

void FloatPanel::mouseMoveEvent(QMouseEvent* e)
{
    // The mouse position is relative to the panel, which itself moves, so the grab point stays
    // fixed during a drag. Grabbed at (10, 10) and now at (15, 12), a panel at (100, 50) moves to
    // (105, 52), which brings the grab point back under the mouse.
    if (m_dragging)
        move(mapToParent(e->position().toPoint() - m_grab));
}

void FloatPanel::mouseReleaseEvent(QMouseEvent*)
{
    // Releasing any button ends the drag, not just the left one.
    m_dragging = false;
}

void FloatPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), theme::panelColour());
    p.setPen(theme::captionGreen());
    // A one-pixel outline reaches a pixel beyond its rectangle's width and height, so without the
    // shrink the right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

PictureButton::PictureButton(const QSize& size, FaceDrawer draw, QWidget* parent)
    : QAbstractButton(parent)
    , m_draw(std::move(draw))
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

const QPixmap& PictureButton::face(bool hot)
{
    QPixmap& f = m_faces[hot ? 1 : 0];
    const qreal ratio = devicePixelRatioF();
    // A face is redrawn when the pixel ratio changes, as on a move to another screen. Size is not
    // checked, since the constructor fixes it. Without a drawer the face stays a null pixmap.
    if ((f.isNull() || f.devicePixelRatio() != ratio) && m_draw) {
        f = QPixmap((QSizeF(size()) * ratio).toSize());
        // The pixmap is sized in device pixels, 30 by 15 for a 20 by 10 button at ratio 1.5;
        // setting the ratio before painting lets the drawer keep to button coordinates.
        f.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined until filled.
        f.fill(Qt::transparent);
        QPainter p(&f);
        p.setRenderHint(QPainter::Antialiasing);
        m_draw(p, hot);
    }
    return f;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), face(m_hot));
    // The pressed look is a dark veil over the current face, so it needs no picture of its own.
    if (isDown())
        p.fillRect(rect(), QColor(0, 0, 0, 40));
}

void PictureButton::enterEvent(QEnterEvent*)
{
    // Set before the signal goes out, so a slot connected directly already finds isHot() true.
    m_hot = true;
    update();
    emit entered();
}

void PictureButton::leaveEvent(QEvent*)
{
    m_hot = false;
    update();
}

} // namespace widgets
