// The codec of compressed memo and picture fields.
#include "core/compressed_field.h"
#include "core/table_store.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QtEndian>

namespace {

using core::compressField;
using core::decompressField;
using core::isCompressedField;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Random bytes
// hardly compress, which makes them the hard case for the codec.
QByteArray noise(qsizetype n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

TEST(CompressedField, RoundTripsEveryShape)
{
    // The last case begins with the same bytes as a packed field. It must be packed like the
    // others, not taken for a field that is packed already. Its length is given because a plain
    // literal would end at the leading zero.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("a"),
        QByteArray("\r\n\r\n"),
        QByteArray(1000, 'x'),
        noise(70000, 1),
        QByteArray("\0TZ1 looks like a tag", 21),
    };
    for (const QByteArray& plain : cases) {
        const QByteArray packed = compressField(plain);
        // Even the empty field gets a header, so a packed field can be told from a plain one
        // whatever it holds.
        EXPECT_TRUE(isCompressedField(packed));
        EXPECT_EQ(decompressField(packed), plain) << plain.size();
    }
    // The round trip alone would also pass with a codec that only stores; this bound proves that
    // repeats shrink.
    EXPECT_LT(compressField(QByteArray(1000, 'x')).size(), 100);
}

TEST(CompressedField, PlainBlobsComeBackUnchanged)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("plain memo text"),
        QByteArray("BM\x36\x00\x00\x00", 6),
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        QByteArray("\0TZ", 3),        // a tag cut short is no tag
        QByteArray("\0TZ2abcd", 8),   // another tag
    };
    for (const QByteArray& b : cases) {
        EXPECT_FALSE(isCompressedField(b));
        EXPECT_EQ(decompressField(b), b);
    }
}

TEST(CompressedField, DamageIsATableError)
{
    // 5000 equal bytes and 3000 random ones make 8000 plain bytes.
    const QByteArray good = compressField(QByteArray(5000, 'q') + noise(3000, 7));
    auto withLength = [&](quint32 n) {
        QByteArray b = good;
        // The length stands at offset 4, little-endian, behind the four tag bytes, so the header
        // takes 8 bytes.
        qToLittleEndian<quint32>(n, b.data() + 4);
        return b;
    };
    QByteArray flipped = good;
    // Byte 20 lies behind the header, in the stream itself, and XOR with a nonzero value is sure
    // to change it.
    flipped[20] = char(flipped[20] ^ 0x55);

    const QByteArray damaged[] = {
        good.left(good.size() - 5),       // stream cut short
        good.left(8),                     // header only
        withLength(8000 - 1),             // states too little
        withLength(8000 + 1),             // states too much
        withLength(0xFFFFFFFFu),          // far over the limit: refused before allocating
        withLength(300u * 1024 * 1024),
        good + "trailing",                // bytes after the stream
        flipped,
    };
    for (const QByteArray& b : damaged)
        EXPECT_THROW(decompressField(b), core::TableError);
    // The untouched field still unpacks, so the errors above come from the damage.
    EXPECT_EQ(decompressField(good).size(), 8000);
}

TEST(CompressedField, HugeMemoRoundTrips)
{
    QByteArray plain;
    plain.reserve(20 * 1024 * 1024);
    // 97 bytes become 194 hex digits, and with the line end 196 bytes.
    const QByteArray line = noise(97, 3).toHex() + "\r\n";
    while (plain.size() < 20 * 1024 * 1024)
        plain += line;
    const QByteArray packed = compressField(plain);
    EXPECT_LT(packed.size(), plain.size());
    EXPECT_EQ(decompressField(packed), plain);
}

} // namespace
