/*
 * Encodes rows into a Paradox table and its memo file, both held in memory until they are written.
 * The constructor checks the field list, then each addRecord turns one row into a fixed-length
 * record appended to the data, sending long blob values to memo chunks on the way. Alpha fields
 * may widen between rows, so block count, header size and offsets are worked out from the current
 * record size when they are asked for. build lays out header and blocks without changing the
 * writer, and write puts the result on disk. Bad input or a failed save ends in a WriterError.
 */
#include "table-writer/paradox_writer.h"

#include "table-writer/table_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <string>

namespace tablewriter {

namespace {

constexpr int kChunk = 4096;        // the memo file's unit
constexpr int kSubEntries = 64;     // pointers of a suballocated chunk
// The entry table starts at byte 12 with 5 bytes an entry, so 64 entries end at 332, just below
// 0x150 (336). More entries would run into the data.
constexpr int kSubData = 0x150;     // where its data begins
constexpr int kSubLargest = 2048;   // larger blobs get chunks of their own
constexpr int kFieldInfo = 0x78;    // field types and sizes in a 4.0 and later header
constexpr int kTableNameBytes = 261;
constexpr unsigned char kVersion = 0x0C;

[[noreturn]] void fail(const std::string& what) { throw WriterError("paradox writer: " + what); }

void putLe16(char* p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

void putLe32(char* p, quint32 v)
{
    putLe16(p, v & 0xFFFF);
    putLe16(p + 2, v >> 16);
}

// Big-endian, lowest byte last, so that comparing stored bytes from the left orders them like the
// numbers.
void putBe(char* p, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, v >>= 8)
        p[i] = char(v & 0xFF);
}

bool isBlob(PxType t) { return t == PxType::Memo || t == PxType::Blob || t == PxType::Graphic; }

bool numeric(const QVariant& v)
{
    bool ok = false;
    v.toDouble(&ok);
    return ok && v.typeId() != QMetaType::QByteArray && v.typeId() != QMetaType::QString;
}

// A QByteArray passes through unchanged, whatever its encoding; only a QString is converted, to
// Latin-1.
QByteArray bytesOf(const QVariant& v, const PxField& f)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toLatin1();
    fail("field " + f.name.toStdString() + ": bytes expected, got " + v.typeName());
}

// A number whose bytes sort as the value: positive values with the sign bit
// set, negative ones with every bit inverted.
void putNumber(char* p, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    // 1.0 is 3FF0... and becomes BFF0...; -1.0 is BFF0... and becomes 400F FF..., which sorts
    // below it.
    bits = (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
    putBe(p, bits, 8);
}

void putInteger(char* p, const QVariant& v, const PxField& f, int bytes)
{
    const double d = v.toDouble();
    const double limit = bytes == 2 ? 32767 : 2147483647.0;
    // The lowest value of the width is the NULL of the format.
    if (!numeric(v) || d != std::floor(d) || d > limit || d < -limit)
        fail("field " + f.name.toStdString() + ": an integer of " + std::to_string(bytes * 8) + " bits expected");
    // Flipping the sign bit makes negatives sort first: in two bytes 5 becomes 0x8005 and -1
    // becomes 0x7FFF. The mask drops the sign bits that the 64-bit value carries above the field's
    // width.
    const quint64 flip = quint64(1) << (bytes * 8 - 1);
    putBe(p, (quint64(qint64(d)) ^ flip) & ((flip << 1) - 1), bytes);
}

} // namespace

ParadoxWriter::ParadoxWriter(std::vector<PxField> f, int blockKb) : fields(std::move(f)), blockBytes(blockKb * 1024)
{
    if (fields.empty() || fields.size() > 255)
        fail("a table has 1 to 255 fields");
    if (blockKb < 1 || blockKb > 32)
        fail("a data block is 1 to 32 KiB");
    // A zero byte in a name would end it early in the header, where names are zero-terminated. A
    // blob field needs at least the 10 bytes of its pointer, length and modification number.
    for (const PxField& x : fields) {
        if (x.name.isEmpty() || x.name.contains('\0') || x.size < 1 || x.size > 255 ||
            (isBlob(x.type) && x.size < 10))
            fail("field " + x.name.toStdString() + ": bad name or size");
        recSize += x.size;
    }
    if (recSize + 6 > blockBytes)
        fail("a record does not fit a data block");
}

// Six bytes of each block are its own header. With 4 KiB blocks and 100-byte records that gives
// 4090 / 100 = 40. The size checks here and in widenFor keep the result at 1 or more.
int ParadoxWriter::recordsPerBlock() const { return (blockBytes - 6) / recSize; }

// Returns the blob's place in the memo file: the chunk's offset, with the entry number in the low
// byte, or 0xFF for a blob that has chunks to itself. Chunk offsets are multiples of 4096, so the
// low byte is free for this.
quint32 ParadoxWriter::storeInMb(const QByteArray& bytes, quint16 mod, bool single)
{
    const int n = int(bytes.size());
    if (n <= kSubLargest && !single) {
        const int need = (n + 15) / 16 * 16;
        // The open chunk is remembered by index, since mbBlocks may move its contents as it grows.
        // Large blobs can be added in between and small ones still go on filling this chunk.
        if (subChunk < 0 || subEntries == kSubEntries || subUsed + need > kChunk) {
            mbBlocks.push_back(QByteArray(kChunk, '\0'));
            subChunk = int(mbBlocks.size()) - 1;
            subEntries = 0;
            subUsed = kSubData;
            char* h = mbBlocks.back().data();
            h[0] = 3;
            putLe16(h + 1, 1);
        }
        char* c = mbBlocks[std::size_t(subChunk)].data();
        char* e = c + 12 + 5 * subEntries;
        e[0] = char(subUsed / 16);
        e[1] = char(need / 16);
        putLe16(e + 2, mod);
        // For 20 bytes, need is 32, two paragraphs, and this stores 20 - 16 = 4. A full last
        // paragraph stores 16, not 0.
        e[4] = char(n - (need / 16 - 1) * 16); // 1 to 16: the bytes of the last paragraph
        std::memcpy(c + subUsed, bytes.constData(), std::size_t(n));
        subUsed += need;
        // Chunk 0 of the file is its header.
        return quint32(subChunk + 1) * kChunk | quint32(subEntries++);
    }
    // Nine header bytes precede the data and the sum rounds up: 4087 bytes fill one chunk exactly,
    // 4088 take two.
    const int chunks = (9 + n + kChunk - 1) / kChunk;
    const int first = int(mbBlocks.size());
    QByteArray all(chunks * kChunk, '\0');
    all[0] = 2;
    putLe16(all.data() + 1, quint32(chunks));
    putLe32(all.data() + 3, quint32(n));
    putLe16(all.data() + 7, mod);
    std::memcpy(all.data() + 9, bytes.constData(), std::size_t(n));
    for (int k = 0; k < chunks; ++k)
        mbBlocks.push_back(all.mid(k * kChunk, kChunk));
    return quint32(first + 1) * kChunk | 0xFF;
}

// The field holds a leader of f.size - 10 bytes, then pointer, length and modification number. A
// value that fits the leader stays wholly in the record with a zero pointer; a longer one goes
// complete to the memo file, its start repeated in the leader. Graphics leave the leader zero.
void ParadoxWriter::putBlob(char* at, const PxField& f, const QByteArray& bytes)
{
    const int leader = f.size - 10;
    char* ptr = at + leader;
    const quint16 mod = ++modNumber;
    if (f.type == PxType::Graphic) {
        // A graphic has 8 more header bytes in its own block, counted in its length.
        const QByteArray stored = QByteArray(8, '\0') + bytes;
        putLe32(ptr, storeInMb(stored, mod, true));
        putLe32(ptr + 4, quint32(stored.size()));
        putLe16(ptr + 8, mod);
        return;
    }
    std::memcpy(at, bytes.constData(), std::size_t(std::min<qsizetype>(leader, bytes.size())));
    if (bytes.size() > leader)
        putLe32(ptr, storeInMb(bytes, mod, false));
    putLe32(ptr + 4, quint32(bytes.size()));
    putLe16(ptr + 8, mod);
}

// An alpha field grows to its widest value (up to the format's 255 bytes):
// the records written so far get the new bytes at the field's end.
void ParadoxWriter::widenFor(const QVariantList& values)
{
    for (std::size_t i = 0; i < fields.size() && qsizetype(i) < values.size(); ++i) {
        PxField& f = fields[i];
        const QVariant& v = values[qsizetype(i)];
        if (f.type != PxType::Alpha || v.isNull())
            continue;
        const int want = int(bytesOf(v, f).size());
        // A value above 255 bytes is left alone here; addRecord then refuses it because it is
        // longer than the field.
        if (want <= f.size || want > 255)
            continue;
        // The offset just past this field, where padding goes in. With sizes 4 and 3, a 6-byte
        // value in the first field puts 2 zeros after byte 4 of each old record, and records grow
        // from 7 to 9 bytes.
        int end = 0;
        for (std::size_t k = 0; k <= i; ++k)
            end += fields[k].size;
        const int grow = want - f.size;
        if (recSize + grow + 6 > blockBytes)
            fail("field " + f.name.toStdString() + ": a record of " + std::to_string(want) + " bytes does not fit a block");
        QByteArray widened;
        widened.reserve(data.size() + records * grow);
        for (qint64 r = 0; r < records; ++r) {
            widened += data.mid(r * recSize, end);
            widened += QByteArray(grow, '\0');
            widened += data.mid(r * recSize + end, recSize - end);
        }
        data = widened;
        f.size = want;
        recSize += grow;
    }
}

void ParadoxWriter::addRecord(const QVariantList& values)
{
    if (std::size_t(values.size()) != fields.size())
        fail("record " + std::to_string(records + 1) + " has " + std::to_string(values.size()) + " values for " +
             std::to_string(fields.size()) + " fields");
    // Must come before rec is allocated, as it can change recSize and the field sizes used below.
    widenFor(values);
    QByteArray rec(recSize, '\0');
    char* p = rec.data();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const PxField& f = fields[i];
        const QVariant& v = values[qsizetype(i)];
        // A null value leaves its bytes zero, which is why false is stored as 0x80 and not 0.
        if (!v.isNull()) {
            switch (f.type) {
            case PxType::Alpha: {
                const QByteArray b = bytesOf(v, f);
                if (b.size() > f.size)
                    fail("field " + f.name.toStdString() + ": " + std::to_string(b.size()) + " bytes for " +
                         std::to_string(f.size));
                std::memcpy(p, b.constData(), std::size_t(b.size()));
                break;
            }
            case PxType::Short: putInteger(p, v, f, 2); break;
            case PxType::Long: putInteger(p, v, f, 4); break;
            case PxType::Number:
                if (!numeric(v))
                    fail("field " + f.name.toStdString() + ": a number expected");
                putNumber(p, v.toDouble());
                break;
            case PxType::Logical: p[0] = char(v.toBool() ? 0x81 : 0x80); break;
            case PxType::Memo:
            case PxType::Blob:
            case PxType::Graphic: putBlob(p, f, bytesOf(v, f)); break;
            }
        }
        p += f.size;
    }
    // Appended only once the whole row is encoded, so a refused value leaves no partial record in
    // data.
    data += rec;
    ++records;
}

// The sum must match the steps p takes in build, down to the 6 bytes for "ascii" and its zero. It
// rounds up to a multiple of 2048: one field named ID needs 402 bytes and gets 2048.
int ParadoxWriter::headerSize() const
{
    int n = kFieldInfo + 2 * int(fields.size()) + 4 + 4 * int(fields.size()) + kTableNameBytes;
    for (const PxField& f : fields)
        n += int(f.name.size()) + 1;
    n += 2 * int(fields.size()) + 6;
    return (n + 0x7FF) / 0x800 * 0x800;
}

// The offset holds only until a later record widens a field, which moves records and can change
// how many fit a block.
qint64 ParadoxWriter::recordOffset(qint64 index) const
{
    const int per = recordsPerBlock();
    return headerSize() + (index / per) * blockBytes + 6 + (index % per) * recSize;
}

ParadoxFiles ParadoxWriter::build(const QByteArray& tableName) const
{
    const int per = recordsPerBlock();
    // Zero records give zero blocks, and the file is then the header alone.
    const qint64 blocks = (records + per - 1) / per;
    if (blocks > 0xFFFF)
        fail("more data blocks than a table holds; use larger blocks");
    const int hsize = headerSize();
    QByteArray db(hsize + int(blocks) * blockBytes, '\0');
    char* h = db.data();
    const int nf = int(fields.size());
    putLe16(h + 0x00, quint32(recSize));
    putLe16(h + 0x02, quint32(hsize));
    h[0x04] = 2; // a table without a primary key
    h[0x05] = char(blockBytes / 1024);
    putLe32(h + 0x06, quint32(records));
    putLe16(h + 0x0A, quint32(blocks));
    putLe16(h + 0x0C, quint32(blocks));
    putLe16(h + 0x0E, blocks ? 1 : 0);
    putLe16(h + 0x10, quint32(blocks));
    putLe16(h + 0x21, quint32(nf));
    h[0x29] = 0x62;
    putLe32(h + 0x34, kFieldInfo);
    h[0x39] = char(kVersion);
    putLe16(h + 0x3A, quint32(blocks));
    putLe16(h + 0x58, kVersion);
    putLe16(h + 0x5A, kVersion);
    putLe16(h + 0x64, quint32(nf + 1));
    putLe16(h + 0x6A, 1252);
    char* p = h + kFieldInfo;
    for (const PxField& f : fields) {
        p[0] = char(f.type);
        p[1] = char(f.size);
        p += 2;
    }
    p += 4 + 4 * nf; // pointers the old engine kept in memory
    // The cut to 260 bytes keeps a terminating zero within the fixed 261.
    std::memcpy(p, tableName.constData(), std::size_t(std::min<qsizetype>(tableName.size(), kTableNameBytes - 1)));
    p += kTableNameBytes;
    for (const PxField& f : fields) {
        std::memcpy(p, f.name.constData(), std::size_t(f.name.size()));
        p += f.name.size() + 1;
    }
    for (int i = 0; i < nf; ++i, p += 2)
        putLe16(p, quint32(i + 1));
    std::memcpy(p, "ascii", 5);

    for (qint64 b = 0; b < blocks; ++b) {
        char* blk = h + hsize + b * blockBytes;
        const qint64 first = b * per;
        const qint64 count = std::min<qint64>(per, records - first);
        // Blocks are numbered from 1, so block b of this loop is number b + 1 and its successor b
        // + 2; 0 ends the chain.
        putLe16(blk, b + 1 < blocks ? quint32(b + 2) : 0);
        putLe16(blk + 2, quint32(b)); // the previous block's number, 0 for the first
        // The offset of the block's last record, not the bytes used: 40 records of 100 bytes give
        // 3900, a single record gives 0.
        putLe16(blk + 4, quint32((count - 1) * recSize) & 0xFFFF);
        std::memcpy(blk + 6, data.constData() + first * recSize, std::size_t(count * recSize));
    }

    ParadoxFiles out{db, {}};
    bool anyBlob = false;
    for (const PxField& f : fields)
        anyBlob = anyBlob || isBlob(f.type);
    // A table with a blob field gets a memo file even if no value needed one. The header chunk
    // written first is what the + 1 in storeInMb's offsets allows for.
    if (anyBlob) {
        QByteArray head(kChunk, '\0');
        putLe16(head.data() + 1, 1);
        out.mb = head;
        for (const QByteArray& c : mbBlocks)
            out.mb += c;
    }
    return out;
}

// The extension follows the case of the table's first suffix letter: x.db gives x.mb, X.DB gives
// X.MB. Only the last suffix is replaced, so a.b.db gives a.b.mb.
QString ParadoxWriter::memoPath(const QString& dbPath)
{
    const QFileInfo info(dbPath);
    const QString suffix = info.suffix();
    const QString mb = suffix.isEmpty() || suffix[0].isLower() ? QStringLiteral("mb") : QStringLiteral("MB");
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + mb;
}

void ParadoxWriter::write(const QString& dbPath, const QByteArray& tableName) const
{
    // Built before the disk is touched, so a table too large for the format leaves existing files
    // alone.
    const ParadoxFiles files = build(tableName);
    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    const auto save = [](const QString& path, const QByteArray& bytes) {
        // QSaveFile replaces the target only at commit, so a failed write keeps the old file.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            fail("cannot write " + path.toStdString());
    };
    // The memo file first: a table whose memos are missing is worse than none.
    if (!files.mb.isEmpty())
        save(memoPath(dbPath), files.mb);
    save(dbPath, files.db);
}

} // namespace tablewriter
