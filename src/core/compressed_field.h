#pragma once
// The codec of compressed memo and picture fields: a four-byte tag, the
// uncompressed length (4 bytes, little-endian) and a zlib stream. A blob
// without the tag is stored plain and returned as it is.
#include <QByteArray>

namespace core {

QByteArray compressField(const QByteArray& plain);
// Plain blobs come back unchanged; a tagged blob that does not inflate to
// its stated length throws TableError.
QByteArray decompressField(const QByteArray& stored);
bool isCompressedField(const QByteArray& stored);

} // namespace core
