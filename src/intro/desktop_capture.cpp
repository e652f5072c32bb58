/*
 * Captures the primary screen and writes pictures out as 32-bit BMP files. A refused capture gives
 * a null image, which the writer answers with false, so a caller can pass one straight to the
 * other. The file is written front to back, header first, then the rows from the bottom up.
 */
#include "intro/desktop_capture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtEndian>

namespace intro {

QImage grabDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0).toImage();
}

bool saveBmp32(const QImage& source, const QString& nativePath)
{
    if (source.isNull())
        return false;
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Four bytes a pixel make each row a multiple of four, so the rows need no BMP padding. At 640
    // x 480 a row is 2560 bytes and the pixels take 1228800.
    const quint32 rowBytes = quint32(image.width()) * 4;
    const quint32 imageBytes = rowBytes * quint32(image.height());
    // Fields not set below stay zero, among them the compression field, where zero means
    // uncompressed.
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    char* h = header.data();
    qToLittleEndian<quint32>(54 + imageBytes, h + 2);
    qToLittleEndian<quint32>(54, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<quint32>(quint32(image.width()), h + 18);
    qToLittleEndian<quint32>(quint32(image.height()), h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(32, h + 28);
    qToLittleEndian<quint32>(imageBytes, h + 34);
    qToLittleEndian<quint32>(2835, h + 38); // 72 dpi
    qToLittleEndian<quint32>(2835, h + 42);

    QFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write returns false and leaves the partial file behind, here and in the row loop.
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
