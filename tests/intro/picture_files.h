#pragma once
// Builders of small BMP and TGA files for the intro's tests.
#include <QByteArray>
#include <QList>

namespace introtest {

// A BMP with a 40-byte information header; `rows` are given bottom row
// first (file order), unpadded; padding to 4 bytes is added here.
// imageSize < 0 writes the true size of the pixel data.
QByteArray bmpFile(int width, int height, int bits, const QList<QByteArray>& rows, qint64 imageSize = -1);

// An 18-byte TGA header followed by `pixels`.
QByteArray tgaFile(int type, int width, int height, int bits, const QByteArray& pixels);

void put16(QByteArray& b, int at, quint32 v);
void put32(QByteArray& b, int at, quint32 v);

} // namespace introtest
