#include "widgets/button_images.h"

#include "widgets/theme.h"

#include <QCoreApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <functional>
#include <map>

namespace widgets {

namespace {
constexpr int kSize = 24;

// A block arrow; the one pointing right is the other mirrored.
void arrow(QPainter& p, bool pointsLeft, const QColor& c)
{
    static const QPointF leftPointing[] = {{5, 12}, {14, 4}, {14, 9}, {19, 9}, {19, 15}, {14, 15}, {14, 20}};
    auto place = [pointsLeft](const QPointF& corner) {
        return pointsLeft ? corner : QPointF(kSize - corner.x(), corner.y());
    };
    QPainterPath path(place(leftPointing[0]));
    for (size_t i = 1; i < std::size(leftPointing); ++i)
        path.lineTo(place(leftPointing[i]));
    path.closeSubpath();
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    p.drawPath(path);
}

// A rounded tablet in the category colour with a few lines of "text" on it.
void tablet(QPainter& p, const QColor& c, int lines)
{
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(c.lighter(150));
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
    p.setPen(QPen(c.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < lines; ++i) {
        const int y = 8 + i * 4;
        p.drawLine(QPointF(17 - (i % 2) * 3, y), QPointF(7, y));
    }
}

// The disabled state: light grey, half transparent.
QPixmap greyed(const QPixmap& pix)
{
    QImage img = pix.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            const int g = qGray(px) / 2 + 100;
            img.setPixel(x, y, qRgba(g, g, g, qAlpha(px) / 2));
        }
    return QPixmap::fromImage(img);
}

// The indexes the switch below draws.
bool hasPicture(int index)
{
    return (index >= 0 && index <= 14) || index == 16 || index == 19 || index == 20 || index == 21;
}

// Drawn on a 24 by 24 grid, scaled to side.
QPixmap draw(int index, QIcon::Mode mode, int side = kSize)
{
    if (!hasPicture(index))
        return {};
    QPixmap pix(side, side);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(side) / kSize, qreal(side) / kSize);
    static const std::map<int, QColor> colours = {
        {0, QColor(0, 110, 110)},  {1, QColor(40, 120, 40)},  {8, QColor(0, 0, 255)},   {9, QColor(255, 0, 0)},
        {10, QColor(255, 0, 255)}, {11, QColor(150, 150, 150)}, {12, QColor(120, 80, 20)}, {13, QColor(200, 50, 0)},
        {14, QColor(120, 4, 136)}, {19, QColor(20, 90, 160)},  {20, QColor(0, 128, 64)},
    };
    QColor c = colours.count(index) ? colours.at(index) : theme::bandStart();
    if (mode == QIcon::Active)
        c = c.lighter(125);
    switch (index) {
    case 2:
    case 6: // previous picture or page
        arrow(p, false, QColor(0, 140, 90));
        break;
    case 3:
    case 7: // next picture or page
        arrow(p, true, QColor(0, 140, 90));
        break;
    case 4: // next and previous work: a book behind its page arrow
    case 5:
        tablet(p, QColor(20, 90, 160), 3);
        p.scale(0.7, 0.7);
        p.translate(index == 4 ? 0 : 10, 10);
        arrow(p, index == 4, QColor(0, 140, 90));
        break;
    case 0: // topics: a small tree
        p.setPen(QPen(c, 2));
        p.drawLine(6, 5, 6, 19);
        p.drawLine(6, 9, 12, 9);
        p.drawLine(6, 15, 12, 15);
        p.setBrush(c.lighter(160));
        p.drawRect(12, 6, 7, 6);
        p.drawRect(12, 12, 7, 6);
        break;
    case 1: // selection: ticked list
        tablet(p, c, 0);
        p.setPen(QPen(c.darker(150), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 12), QPointF(10.5, 16));
        p.drawLine(QPointF(10.5, 16), QPointF(17, 7));
        break;
    case 16: // close: a maroon cross on a tablet
        tablet(p, QColor(128, 0, 0), 0);
        p.setPen(QPen(QColor(128, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
        break;
    case 19: // next window: two overlapping frames
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c.lighter(170));
        p.drawRect(QRectF(3.5, 3.5, 12, 10));
        p.setBrush(c.lighter(120));
        p.drawRect(QRectF(8.5, 9.5, 12, 10));
        break;
    case 21: // the topic tree's main topic: an open book
        p.setPen(QPen(QColor(120, 4, 136), 1.5));
        p.setBrush(QColor(255, 250, 220));
        p.drawPolygon(QPolygonF({QPointF(12, 7), QPointF(3, 5), QPointF(3, 18), QPointF(12, 20)}));
        p.drawPolygon(QPolygonF({QPointF(12, 7), QPointF(21, 5), QPointF(21, 18), QPointF(12, 20)}));
        break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 20: // the program's own picture
        tablet(p, c, index == 12 ? 2 : 3);
        break;
    default:
        return {};
    }
    p.end();
    return mode == QIcon::Disabled ? greyed(pix) : pix;
}

// Draws each state of a picture at each size the first time it is asked
// for: most tool bars belong to windows that are not shown at start-up.
class DrawnIcon : public QIconEngine {
public:
    // draw makes a state's picture `pixels` device pixels square; units is
    // the side of the picture's own square.
    using Drawer = std::function<QPixmap(QIcon::Mode mode, int pixels)>;
    DrawnIcon(int units, Drawer draw) : m_units(units), m_draw(std::move(draw)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels: QIcon asks for the logical size times the
    // screen's ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        const int side = size.isEmpty() ? m_units : std::min(size.width(), size.height());
        const QIcon::Mode drawn = mode == QIcon::Selected ? QIcon::Normal : mode;
        QPixmap& pix = m_drawn[{drawn, side}];
        if (pix.isNull())
            pix = m_draw(drawn, side);
        return pix;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(rect.width(), rect.height());
        const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(target, scaledPixmap(QSize(side, side) * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(m_units, m_units).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(m_units, m_units));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_units, m_units)}; }
    QIconEngine* clone() const override { return new DrawnIcon(*this); }
    QString key() const override { return QStringLiteral("talveran-drawn"); }

private:
    int m_units;
    Drawer m_draw;
    std::map<std::pair<QIcon::Mode, int>, QPixmap> m_drawn; // by mode and side
};

} // namespace

QIcon buttonImage(int index)
{
    // One icon per picture for all the windows' tool bars; the pixmaps go
    // with the application that drew them.
    static std::map<int, QIcon> drawn;
    static QPointer<QCoreApplication> owner;
    if (owner != QCoreApplication::instance()) {
        drawn.clear();
        owner = QCoreApplication::instance();
        if (owner)
            QObject::connect(owner, &QObject::destroyed, [] { drawn.clear(); });
    }
    if (const auto it = drawn.find(index); it != drawn.end())
        return it->second;
    if (!hasPicture(index))
        return {};
    QIcon icon(new DrawnIcon(kSize, [index](QIcon::Mode mode, int pixels) { return draw(index, mode, pixels); }));
    drawn.emplace(index, icon);
    return icon;
}

QIcon paintedIcon(int units, std::function<void(QPainter&)> paint)
{
    return QIcon(new DrawnIcon(units, [units, paint = std::move(paint)](QIcon::Mode mode, int pixels) {
        QPixmap pix(pixels, pixels);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(qreal(pixels) / units, qreal(pixels) / units);
        paint(p);
        p.end();
        return mode == QIcon::Disabled ? greyed(pix) : pix;
    }));
}

QImage programPicture(int side)
{
    return draw(20, QIcon::Normal, side).toImage();
}

} // namespace widgets
