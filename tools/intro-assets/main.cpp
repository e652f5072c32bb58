// Writes stand-ins for the intro's own files into a folder: two sounds, an
// invisible cursor, the lens, the particle and the logo. Everything is drawn
// or synthesised here.
//   intro-assets <folder>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace {

// Builds six small media files in memory and writes them to one folder. The image functions return
// a QImage that tga32 serialises, while the cursor and the sounds are assembled directly as bytes.
// put16 and put32 store numbers low byte first, as the TGA, CUR and WAV headers need, and
// overwrite bytes in place, so a buffer must already have its full size. main chains the writes
// and stops at the first that fails.
void put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
void put32(QByteArray& b, int at, quint32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Uncompressed 32-bit TGA, bottom-left origin: bytes blue, green, red, alpha,
// which the intro's reader takes as red in byte 2.
QByteArray tga32(const QImage& source)
{
    // The cast of scan lines to QRgb below relies on this 32-bit format; opaque sources come out
    // with alpha 255.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The zeros left in the 18-byte header mean no image ID, no colour map and an origin at 0, 0.
    QByteArray out(18, '\0');
    out[2] = 2;
    put16(out, 12, quint32(image.width()));
    put16(out, 14, quint32(image.height()));
    out[16] = 32;
    // Eight alpha bits, with the top-origin bit clear; that is why the loop starts at the image's
    // last row. Going down from row 0 would turn the picture upside down.
    out[17] = 8;
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    return out;
}

QImage lens(int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    // Pixel indices run from 0 to size - 1, so the middle of 160 pixels is 79.5 and the drawing is
    // symmetric.
    const double c = (size - 1) / 2.0, radius = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x - c, y - c) / radius;
            double glow = 0;
            if (r < 1) {
                glow = 0.55 * std::pow(1 - r, 1.6);                     // soft centre
                glow += 0.6 * std::exp(-std::pow((r - 0.78) / 0.07, 2)); // bright rim
            }
            // Keeps the channels within 255. At the rim, r = 0.78, the two terms give about 0.05 +
            // 0.6 = 0.65, so red is 165.
            glow = std::min(glow, 1.0);
            img.setPixel(x, y, qRgb(int(255 * glow), int(235 * glow), int(180 * glow)));
        }
    }
    return img;
}

QImage particle(int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c) / (size / 2.0);
            // For size 9 the centre gives 255, the middle of an edge 53, and a corner, with d
            // about 1.26, would be negative. Without the floor at 0, qRgb would keep just the low
            // byte and corners would light up.
            const int v = int(255 * std::max(0.0, 1 - d * d));
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

QImage logo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the drawing below covers only part of them.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(255, 220, 120);
    p.setPen(QPen(gold, 4));
    p.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 24, 24);
    p.setPen(QPen(gold, 1.5));
    p.drawRoundedRect(QRectF(16, 16, w - 32, h - 32), 16, 16);
    QFont small(QStringLiteral("DejaVu Serif"));
    // Text sizes follow the height by whole-number division: h = 200 gives 22 pixels here and 66
    // for the large line.
    small.setPixelSize(h / 9);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(small);
    p.setPen(gold);
    p.drawText(QRect(0, h / 8, w, h / 4), Qt::AlignCenter, QStringLiteral("THE ENCYCLOPEDIC"));
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(h / 3);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(0, h / 3, w, h / 2), Qt::AlignCenter, QStringLiteral("TALVERAN"));
    return img;
}

// An invisible 32 x 32 cursor: every pixel transparent, hot spot in the middle.
QByteArray invisibleCursor()
{
    const int side = 32;
    QByteArray dib(40, '\0');
    put32(dib, 0, 40);
    put32(dib, 4, side);
    put32(dib, 8, side * 2); // colour and mask rows
    put16(dib, 12, 1);
    put16(dib, 14, 32);
    dib.append(QByteArray(side * side * 4, '\0'));
    // The mask has one bit per pixel, 4 bytes per row. Ones keep the screen's pixel and the zero
    // colours add nothing to it, so the cursor stays unseen even where alpha is ignored.
    dib.append(QByteArray(side * 4, char(0xFF)));
    // A 6-byte file header and one 16-byte directory entry, hence the image offset of 22 stored
    // below.
    QByteArray out(22, '\0');
    put16(out, 2, 2);
    put16(out, 4, 1);
    out[6] = char(side);
    out[7] = char(side);
    // In a cursor entry these two fields hold the hot spot; an icon has planes and bit depth
    // there.
    put16(out, 10, side / 2);
    put16(out, 12, side / 2);
    put32(out, 14, quint32(dib.size()));
    put32(out, 18, 22);
    return out + dib;
}

// Mono 16-bit PCM: a few partials under a soft attack and a long decay.
QByteArray chime(double seconds, std::initializer_list<double> partials)
{
    const int rate = 22050;
    const int n = int(seconds * rate);
    QByteArray pcm(n * 2, '\0');
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The attack rises over the first 20 ms, avoiding a click; the decay scales with the
        // length and always ends near e^-3, about 5 percent.
        const double env = std::min(1.0, t / 0.02) * std::exp(-3.0 * t / seconds);
        double v = 0;
        int k = 0;
        // Partials weigh 1, 1/2, 1/3 and so on. Three of them sum to at most 1.83, so the peak
        // stays below 16500 and fits 16 bits; a longer list needs that checked again.
        for (double f : partials)
            v += std::sin(2 * std::numbers::pi * f * t) / (1 + k++);
        // A negative sample is sign-extended on its way to quint32, and the mask keeps its two's
        // complement low half: -1 becomes 0xFFFF.
        put16(pcm, i * 2, quint32(qint16(std::lround(9000 * env * v))) & 0xFFFF);
    }
    QByteArray wav(44, '\0');
    wav.replace(0, 4, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 2.5 seconds make 110250 data bytes, so
    // 110286 is stored.
    put32(wav, 4, quint32(36 + pcm.size()));
    wav.replace(8, 8, "WAVEfmt ");
    put32(wav, 16, 16);
    put16(wav, 20, 1);
    put16(wav, 22, 1);
    put32(wav, 24, rate);
    put32(wav, 28, rate * 2);
    put16(wav, 32, 2);
    put16(wav, 34, 16);
    wav.replace(36, 4, "data");
    put32(wav, 40, quint32(pcm.size()));
    return wav + pcm;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform when constructed.
    // Offscreen lets the tool run without a display, and a value set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: intro-assets <folder>\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;
    // Files written before a failure stay in the folder.
    const bool ok = writeFile(dir.filePath("0.WAV"), chime(2.5, {220.0, 330.0, 440.0}))
                    && writeFile(dir.filePath("BESM.WAV"), chime(1.5, {523.25, 659.25, 784.0}))
                    && writeFile(dir.filePath("NOCUR.CUR"), invisibleCursor())
                    && writeFile(dir.filePath("lens2.tga"), tga32(lens(160)))
                    && writeFile(dir.filePath("i2.tga"), tga32(particle(9)))
                    && writeFile(dir.filePath("LOGO4.TGA"), tga32(logo(560, 200)));
    return ok ? 0 : 1;
}
