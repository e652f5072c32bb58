#include "intro/desktop_capture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace intro {

QImage grabDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0).toImage();
}

namespace {

void put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void put32(QByteArray& b, int at, quint32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

} // namespace

bool saveBmp32(const QImage& source, const QString& nativePath)
{
    if (source.isNull())
        return false;
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const quint32 rowBytes = quint32(image.width()) * 4;
    const quint32 imageBytes = rowBytes * quint32(image.height());
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    put32(header, 2, 54 + imageBytes);
    put32(header, 10, 54);
    put32(header, 14, 40);
    put32(header, 18, quint32(image.width()));
    put32(header, 22, quint32(image.height()));
    put16(header, 26, 1);
    put16(header, 28, 32);
    put32(header, 34, imageBytes);
    put32(header, 38, 2835); // 72 dpi
    put32(header, 42, 2835);

    QFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(header) != header.size())
        return false;
    QByteArray row(int(rowBytes), '\0');
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x * 4] = char(qBlue(line[x]));
            row[x * 4 + 1] = char(qGreen(line[x]));
            row[x * 4 + 2] = char(qRed(line[x]));
            row[x * 4 + 3] = char(0);
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

} // namespace intro
