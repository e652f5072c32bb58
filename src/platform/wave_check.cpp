#include "platform/wave_check.h"

#include <QtEndian>

namespace platform {

namespace {

quint32 le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// The body of a "fmt " chunk starting at `at`, `size` bytes long (both inside).
bool readableFormat(const QByteArray& b, qsizetype at, quint32 size)
{
    if (size < 16)
        return false;
    const quint16 format = le16(b, at);
    const quint16 channels = le16(b, at + 2);
    const quint32 rate = le32(b, at + 4);
    const quint16 blockAlign = le16(b, at + 12);
    const quint16 bits = le16(b, at + 14);
    return format == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1
           && rate <= 384000 && blockAlign == channels * bits / 8;
}

} // namespace

bool isPlayableWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    // Chunks: a 4-byte id, a 4-byte length, the body and a pad byte after an odd length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "data")
            return format;
        if (size > quint32(bytes.size() - body))
            return false;
        if (id == "fmt ") {
            if (!readableFormat(bytes, body, size))
                return false;
            format = true;
        }
        at = body + qsizetype(size) + qsizetype(size & 1u);
    }
    return false;
}

} // namespace platform
