#include "core/compressed_field.h"

#include "core/table_store.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <string>

namespace core {

namespace {

// A NUL first byte: display-font text never holds one, and neither BMP nor
// PNG data begins with it, so a plain blob is not taken for a packed one.
constexpr char kTag[4] = {'\0', 'T', 'Z', '1'};
constexpr qsizetype kHeaderSize = 8;
// Far above any memo or picture of the disc; a larger stated length means a
// damaged field, and allocating it would be the damage spreading.
constexpr quint32 kMaxFieldBytes = 256u * 1024u * 1024u;

} // namespace

bool isCompressedField(const QByteArray& stored)
{
    return stored.size() >= kHeaderSize && std::memcmp(stored.constData(), kTag, 4) == 0;
}

QByteArray compressField(const QByteArray& plain)
{
    if (quint64(plain.size()) > kMaxFieldBytes)
        throw TableError("compressed field: " + std::to_string(plain.size()) +
                         " bytes exceed the field limit");
    uLongf bound = compressBound(uLong(plain.size()));
    QByteArray out(kHeaderSize + qsizetype(bound), Qt::Uninitialized);
    std::memcpy(out.data(), kTag, 4);
    qToLittleEndian<quint32>(quint32(plain.size()), out.data() + 4);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderSize), &bound,
                             reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw TableError("compressed field: zlib error " + std::to_string(rc));
    out.resize(kHeaderSize + qsizetype(bound));
    return out;
}

QByteArray decompressField(const QByteArray& stored)
{
    if (!isCompressedField(stored))
        return stored;
    const quint32 n = qFromLittleEndian<quint32>(stored.constData() + 4);
    if (n > kMaxFieldBytes)
        throw TableError("compressed field: stated length " + std::to_string(n) +
                         " exceeds the field limit");

    QByteArray out(qsizetype(n), Qt::Uninitialized);
    char spare = 0; // zlib wants somewhere to write even for an empty result
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw TableError("compressed field: cannot start inflating");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData() + kHeaderSize));
    z.avail_in = uInt(stored.size() - kHeaderSize);
    z.next_out = reinterpret_cast<Bytef*>(n ? out.data() : &spare);
    z.avail_out = n;
    const int rc = inflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    const uInt leftOver = z.avail_in;
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw TableError("compressed field: broken stream (zlib " + std::to_string(rc) + ", " +
                         std::to_string(produced) + " of " + std::to_string(n) + " bytes)");
    if (produced != n || leftOver != 0)
        throw TableError("compressed field: stream does not match its stated length");
    return out;
}

} // namespace core
