// Draws the desktop's icons of reader and intro from the program's own picture:
//   program-icons --out DIR
// writes DIR/hicolor/<n>x<n>/apps/<name>.png for each hicolor size.
#include "widgets/button_images.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Draws two icons at each listed size and saves them as PNG files in an icon theme tree. Each size
// is drawn afresh instead of being scaled from one master, so line widths can be chosen per size.
// main takes the root from --out, goes through the sizes in order and stops at the first failed
// write, leaving earlier icons in place. It returns 2 for a missing option and 1 for a failed
// write.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The intro sweeps a lens over the desktop: the picture behind a lens on black.
QImage introPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the image.
    const QRectF disc(0.5, 0.5, side - 1.0, side - 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(disc);
    // Side 16 gives a 12-pixel picture at offset 2, leaving a black margin for the ring.
    const int inner = side * 3 / 4;
    const int offset = (side - inner) / 2;
    p.drawImage(QRect(offset, offset, inner, inner), widgets::programPicture(inner));
    // The focal point lies a sixth of the side up and left of the centre, so the highlight looks
    // lit from there. It is painted after the picture to lie over it like glass.
    QRadialGradient glass(disc.center(), side / 2.0, disc.center() - QPointF(side / 6.0, side / 6.0));
    glass.setColorAt(0, QColor(255, 255, 255, 110));
    glass.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glass);
    p.setPen(QPen(QColor(200, 170, 60), qMax(1.0, side / 16.0)));
    // A pen is centred on its outline, so the ellipse shrinks by half the pen width to keep the
    // ring within the disc. Side 256 has a 16-pixel pen and an inset of 8.
    const qreal ring = qMax(1.0, side / 16.0) / 2;
    p.drawEllipse(disc.adjusted(ring, ring, -ring, -ring));
    return image;
}

// Existing folders are fine for mkpath; the image format follows from the .png suffix.
bool write(const QString& root, int side, const QString& name, const QImage& image)
{
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(side);
    if (!QDir().mkpath(dir))
        return false;
    return image.save(QStringLiteral("%1/%2.png").arg(dir, name));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Icon theme root."), QStringLiteral("DIR"));
    parser.addOption(out);
    // process ends the program itself on an unknown option, so just the absence of --out is left
    // to test.
    parser.process(application);
    if (!parser.isSet(out)) {
        std::fputs("usage: program-icons --out DIR\n", stderr);
        return 2;
    }
    const QString root = parser.value(out);
    for (const int side : kSizes) {
        if (!write(root, side, QStringLiteral("org.talveran.reader"), widgets::programPicture(side)) ||
            !write(root, side, QStringLiteral("org.talveran.intro"), introPicture(side))) {
            std::fprintf(stderr, "program-icons: cannot write %d x %d icons under %s\n", side, side,
                         qPrintable(root));
            return 1;
        }
    }
    return 0;
}
