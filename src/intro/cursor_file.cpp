#include "intro/cursor_file.h"

#include "platform/paths.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace intro {

namespace {

// Callers check that the bytes reach `at` + 2 (+ 4) first.
quint32 le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

void put16(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian<quint16>(quint16(v), b.data() + at); }

} // namespace

std::optional<QCursor> cursorFromCurData(const QByteArray& bytes)
{
    // ICONDIR (6 bytes) and the first 16-byte entry.
    if (bytes.size() < 22 || le16(bytes, 0) != 0 || le16(bytes, 2) != 2 || le16(bytes, 4) < 1)
        return std::nullopt;
    const int hotX = int(le16(bytes, 10));
    const int hotY = int(le16(bytes, 12));
    const quint32 size = le32(bytes, 14);
    const quint32 offset = le32(bytes, 18);
    if (offset > quint32(bytes.size()) || size > quint32(bytes.size()) - offset || size < 4)
        return std::nullopt;

    // As an icon file of that one image: type 1, and the entry's planes and
    // bit count where a cursor keeps its hot spot.
    QByteArray icon = bytes.left(22);
    put16(icon, 4, 1);
    put16(icon, 10, 1);
    const bool dib = le32(bytes, offset) == 40 && size >= 40;
    put16(icon, 12, dib ? le16(bytes, offset + 14) : 32);
    icon.append(bytes.mid(offset, size));
    put16(icon, 18, 22);
    put16(icon, 20, 0);

    QBuffer buffer(&icon);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), qBound(0, hotX, image.width() - 1), qBound(0, hotY, image.height() - 1));
}

std::optional<QCursor> loadCursorFile(const QString& fileName)
{
    QFile file(platform::resolvePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A cursor file is small; anything large is not one.
    if (file.size() > 4 * 1024 * 1024)
        return std::nullopt;
    return cursorFromCurData(file.readAll());
}

} // namespace intro
