/*
 * Puts together small picture files in memory: a zeroed header gets its numbers in little-endian
 * order at fixed offsets, then the pixel bytes follow. Sizes, depth and type go in exactly as
 * passed, so a header can claim more than the file holds.
 */
#include "picture_files.h"

#include <QtEndian>

namespace introtest {

void put16(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint16>(quint16(v), b.data() + at); }

void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

QByteArray bmpFile(int width, int height, int bits, const QList<QByteArray>& rows, qint64 imageSize)
{
    QByteArray data;
    for (QByteArray row : rows) {
        while (row.size() % 4)
            row.append('\0');
        data += row;
    }
    QByteArray h(54, '\0');
    h[0] = 'B';
    h[1] = 'M';
    put32(h, 2, quint32(54 + data.size()));
    put32(h, 10, 54);
    put32(h, 14, 40);
    put32(h, 18, quint32(width));
    put32(h, 22, quint32(height));
    put16(h, 26, 1);
    put16(h, 28, quint32(bits));
    // Only a negative imageSize is replaced; zero is written as zero.
    put32(h, 34, quint32(imageSize < 0 ? data.size() : imageSize));
    return h + data;
}

QByteArray tgaFile(int type, int width, int height, int bits, const QByteArray& pixels)
{
    QByteArray h(18, '\0');
    h[2] = char(type);
    put16(h, 12, quint32(width));
    put16(h, 14, quint32(height));
    h[16] = char(bits);
    return h + pixels;
}

} // namespace introtest
