/*
 * Makes the disc's sounds and pictures in memory, either as the bytes of WAV, TGA, cursor and BMP
 * files or as images drawn with QPainter. The functions share no changing state, so their output
 * follows from their arguments. Backgrounds and calligraphy each seed a Prng of their own from an
 * argument: the order in which callers ask for pictures does not matter, but inside one picture
 * the order of the draws decides the result. The drawing functions return 32-bit images, which
 * tgaTrueColour and bmpFile can turn into file bytes.
 */
#include "media.h"

#include "platform/sound.h"

#include "prng.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>

namespace disc::media {

namespace {

// Appends the value's bytes lowest first whatever the machine's own order, as the cursor format
// wants them.
template <typename T>
void putLe(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out.append(b, sizeof b);
}

void putLe16(QByteArray& out, int v) { putLe<quint16>(out, quint16(v)); }
void putLe32(QByteArray& out, quint32 v) { putLe<quint32>(out, v); }

// Moves each channel from a towards b in integer steps: 0 gives a, 100 gives b, and from 20 to 220
// at 25 percent gives 20 + 50 = 70. Alpha is not carried over.
QColor mix(const QColor& a, const QColor& b, int percentOfB)
{
    const auto m = [&](int x, int y) { return x + (y - x) * percentOfB / 100; };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

} // namespace

QByteArray wavTones(const std::vector<int>& frequencies, double noteSeconds, int sampleRate)
{
    // Cut to whole samples, so every note has the same length: 0.25 s at 11025 Hz is 2756 samples,
    // with a fade of 275 at each end.
    const int perNote = int(noteSeconds * sampleRate);
    const int fade = std::max(1, perNote / 10);
    std::vector<qint16> samples;
    samples.reserve(frequencies.size() * perNote);
    for (int f : frequencies) {
        for (int i = 0; i < perNote; ++i) {
            double v = 0;
            if (f > 0) {
                const double t = double(i) / sampleRate;
                // The tone and a quieter octave above it. The two weights add up to 0.75, so after
                // the factor 20000 below a sample stays within 15000 and fits 16 bits.
                v = std::sin(2 * M_PI * f * t) * 0.6 + std::sin(4 * M_PI * f * t) * 0.15;
                // Distance to the nearer end of the note. It is 0 at the first and last sample, so
                // each tone starts and ends in silence and neighbouring notes join without a
                // click.
                const int edge = std::min(i, perNote - 1 - i);
                if (edge < fade)
                    v *= double(edge) / fade;
            }
            samples.push_back(qint16(std::lround(v * 20000)));
        }
    }
    return platform::pcmMonoWav(samples, sampleRate);
}

QByteArray tgaTrueColour(const QImage& source)
{
    // The row loop reads scan lines as QRgb, which holds only for a 32-bit format.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // The 18-byte header starts as zeros, which already means no image ID, no colour map and
    // origin 0,0; only the other fields are set.
    QByteArray out(18, '\0');
    out[2] = 2; // uncompressed true colour
    qToLittleEndian<quint16>(quint16(image.width()), out.data() + 12);
    qToLittleEndian<quint16>(quint16(image.height()), out.data() + 14);
    out[16] = 24;
    out[17] = 0; // lower-left origin
    out.reserve(18 + image.width() * image.height() * 3);
    // Starts with the last scan line because the descriptor byte above declares a lower-left
    // origin. Rows follow each other without padding, so a 2 by 2 image makes 18 + 12 = 30 bytes.
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Red first: the byte order of the program's own 24-bit files,
            // which the intro's reader expects (not the usual blue first).
            out += char(qRed(row[x]));
            out += char(qGreen(row[x]));
            out += char(qBlue(row[x]));
        }
    }
    return out;
}

// Writes a directory, one entry, a bitmap header, two colours and two masks, strictly in file
// order. A row of 32 one-bit pixels fills exactly 4 bytes, so the masks need no row padding.
QByteArray transparentCursor()
{
    constexpr int size = 32;
    constexpr int maskBytes = size * size / 8;
    // 32 * 32 / 8 is 128 bytes for a mask, so this is 40 + 8 + 256 = 304 and the whole file has
    // 326 bytes.
    constexpr int imageBytes = 40 + 8 + maskBytes * 2; // header, two colours, XOR and AND masks
    QByteArray out;
    putLe16(out, 0);
    putLe16(out, 2); // cursor
    putLe16(out, 1); // one image
    out += char(size);
    out += char(size);
    out += char(2); // colours
    out += char(0);
    putLe16(out, size / 2); // hot spot
    putLe16(out, size / 2);
    putLe32(out, imageBytes);
    // Offset of the image data: 6 bytes of directory plus the 16-byte entry that ends with this
    // field.
    putLe32(out, 22);
    // The bitmap header starts here with its own size.
    putLe32(out, 40);
    putLe32(out, size);
    putLe32(out, size * 2); // XOR and AND masks stacked
    putLe16(out, 1);
    putLe16(out, 1);
    putLe32(out, 0);
    putLe32(out, maskBytes * 2);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 2);
    putLe32(out, 0);
    putLe32(out, 0x00000000); // black
    putLe32(out, 0x00FFFFFF); // white
    out += QByteArray(maskBytes, '\0');        // XOR: nothing drawn
    out += QByteArray(maskBytes, char(0xFF)); // AND: screen kept everywhere
    return out;
}

// The conversion drops any palette or alpha first; an indexed image would otherwise be saved with
// its palette instead of 24 bits per pixel.
QByteArray bmpFile(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return bytes;
}

// The same index and size give the same picture. The index must not be negative, as its remainder
// picks the palette row.
QImage backgroundPicture(int index, int width, int height)
{
    static const QColor palettes[][2] = {
        {QColor(14, 86, 84), QColor(192, 220, 192)}, {QColor(60, 20, 80), QColor(230, 200, 150)},
        {QColor(10, 40, 90), QColor(120, 200, 230)}, {QColor(90, 50, 10), QColor(240, 220, 170)},
        {QColor(20, 70, 30), QColor(200, 230, 120)}, {QColor(70, 10, 20), QColor(240, 170, 140)},
    };
    const QColor a = palettes[index % 6][0];
    const QColor b = palettes[index % 6][1];
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    // A new QImage has undefined pixels, so this fill over the whole area has to come first.
    p.fillRect(img.rect(), g);
    Prng rng(0xBAC0u + std::uint64_t(index));
    // Arches and rosettes, a tiled ornament.
    for (int i = 0; i < 14; ++i) {
        // Radius from 20 to a third of the height, so 20 to 160 for a height of 480. Below a
        // height of 60 the range is empty and the radius is 20.
        const int cx = rng.below(width), cy = rng.below(height), r = rng.between(20, height / 3);
        QRadialGradient rg(cx, cy, r);
        QColor c = mix(b, a, rng.between(10, 60));
        c.setAlpha(120);
        rg.setColorAt(0, c);
        // Fading to transparent at the rim lets the circles melt into the gradient and each other.
        rg.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(QPoint(cx, cy), r, r);
    }
    QPen pen(mix(a, b, 80), 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // 40, 50 or 60 pixels between arches. Indexes 0 and 6 share both palette and spacing and
    // differ only in their circles.
    const int step = 40 + 10 * (index % 3);
    for (int x = step / 2; x < width; x += step) {
        QPainterPath arch;
        // Each arch is an open path from the bottom edge up to three quarters of the way down the
        // picture, then over a curve that peaks half a step higher. At step 40 it is 26 pixels
        // wide, leaving 14 to the next.
        arch.moveTo(x - step / 3, height);
        arch.lineTo(x - step / 3, height - height / 4);
        arch.quadTo(x, height - height / 4 - step, x + step / 3, height - height / 4);
        arch.lineTo(x + step / 3, height);
        p.drawPath(arch);
    }
    return img;
}

QImage calligraphyPicture(std::uint64_t seed, int width, int height, bool secondSet)
{
    // The added 7 or 3 gives the two sets different strokes for the same seed, besides their
    // different colours.
    Prng rng(seed * 0x9E37u + (secondSet ? 7 : 3));
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paper = secondSet ? QColor(236, 214, 186) : QColor(240, 236, 214);
    const QColor ink = secondSet ? QColor(90, 20, 20) : QColor(20, 20, 40);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, paper.lighter(106));
    g.setColorAt(1, paper.darker(108));
    p.fillRect(img.rect(), g);
    // Frame of two lines.
    p.setPen(QPen(mix(paper, ink, 55), 3));
    p.drawRect(QRectF(6, 6, width - 12, height - 12));
    p.setPen(QPen(mix(paper, ink, 35), 1));
    p.drawRect(QRectF(11, 11, width - 22, height - 22));
    // Strokes from right to left along a baseline, like a line of script,
    // kept inside the frame.
    p.setClipRect(QRectF(13, 13, width - 26, height - 26));
    const double base = height * 0.62;
    double x = width - 24;
    p.setPen(Qt::NoPen);
    // x falls by at least 14 + 4 = 18 each turn, so the loop ends. The last stroke may start just
    // right of 30 and reach past the frame, where the clip cuts it.
    while (x > 30) {
        const double w = rng.between(14, 46);
        const double rise = rng.between(8, int(height * 0.45));
        QPainterPath stroke;
        stroke.moveTo(x, base);
        // The first curve runs left to the stroke's tip and the second returns just below it, so
        // the closed shape fills as a tapering brush stroke.
        stroke.cubicTo(x - w * 0.2, base - rise, x - w * 0.8, base - rise * 0.3, x - w, base + rng.between(-6, 10));
        stroke.cubicTo(x - w * 0.7, base + 4, x - w * 0.3, base - rise * 0.5 + 5, x + 2, base + 3);
        stroke.closeSubpath();
        p.setBrush(ink);
        p.drawPath(stroke);
        // A tall upright now and then, and dots above or below.
        if (rng.chance(30)) {
            QPainterPath alef;
            alef.moveTo(x - w - 2, base);
            alef.quadTo(x - w - 6, base - height * 0.3, x - w + 1, base - height * 0.48);
            alef.lineTo(x - w + 5, base - height * 0.46);
            alef.quadTo(x - w + 1, base - height * 0.3, x - w + 3, base);
            alef.closeSubpath();
            p.drawPath(alef);
        }
        // None, one or two dots, each choosing above or below on its own.
        const int dots = rng.below(3);
        for (int d = 0; d < dots; ++d) {
            const double dx = x - w * 0.5 + d * 7;
            const double dy = rng.chance(50) ? base - rise - 10 : base + 14;
            QPolygonF diamond({QPointF(dx, dy - 4), QPointF(dx + 4, dy), QPointF(dx, dy + 4), QPointF(dx - 4, dy)});
            p.drawPolygon(diamond);
        }
        x -= w + rng.between(4, 14);
    }
    // A vowel sweep over the whole line.
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The sweep is an open curve; with the ink brush still set, its inside would be filled.
    p.setBrush(Qt::NoBrush);
    QPainterPath sweep;
    sweep.moveTo(width - 40, height * 0.22);
    sweep.cubicTo(width * 0.6, height * 0.08, width * 0.4, height * 0.32, 40, height * 0.2);
    p.drawPath(sweep);
    return img;
}

QImage missingPicture()
{
    QImage img(200, 120, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 200, 120);
    g.setColorAt(0, QColor(220, 219, 193));
    g.setColorAt(1, QColor(180, 170, 150));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(150, 30, 30), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPoint(100, 60), 40, 40);
    // Both ends lie 28 pixels across and 28 down or up from the centre (100, 60), about 39.6 away,
    // so the bar just meets the ring of radius 40.
    p.drawLine(72, 88, 128, 32);
    return img;
}

// The gradient reaches black exactly at the circle's edge, on a black ground, so the glow shows no
// rim.
QImage lensPicture()
{
    constexpr int size = 96;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(size / 2, size / 2, size / 2);
    g.setColorAt(0, QColor(255, 250, 220));
    g.setColorAt(0.35, QColor(180, 200, 120));
    g.setColorAt(0.7, QColor(40, 90, 60));
    g.setColorAt(1, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(0, 0, size, size);
    return img;
}

QImage particlePicture()
{
    constexpr int size = 8;
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre is 4.0 in both directions, with the same fade to black at the edge as in the
    // lens.
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, QColor(255, 255, 200));
    g.setColorAt(1, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(0, 0, size, size);
    return img;
}

QImage logoPicture()
{
    constexpr int w = 320, h = 120;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(200, 160, 40));
    g.setColorAt(0.5, QColor(255, 230, 120));
    g.setColorAt(1, QColor(200, 160, 40));
    p.setPen(QPen(QBrush(g), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, w - 16, h - 16), 20, 20);
    // A medallion and a calligraphic sweep, in gold on black.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath sweep;
    sweep.moveTo(w - 40, h * 0.7);
    sweep.cubicTo(w * 0.7, h * 0.1, w * 0.45, h * 0.95, 60, h * 0.45);
    // Runs back to the right along a slightly different curve. The two meet in a point at x = 60
    // and stand 6 pixels apart at the right end.
    sweep.cubicTo(w * 0.45, h * 0.8, w * 0.7, h * 0.25, w - 40, h * 0.75);
    sweep.closeSubpath();
    p.drawPath(sweep);
    p.drawEllipse(QPointF(w / 2.0, h * 0.3), 10, 10);
    p.drawEllipse(QPointF(w / 2.0 - 40, h * 0.75), 5, 5);
    p.drawEllipse(QPointF(w / 2.0 + 40, h * 0.75), 5, 5);
    return img;
}

} // namespace disc::media
