/*
 * Reads a Paradox table and its memo file straight from their bytes and offers the records through
 * a view, a find set and a current record. Loading checks the header, field list and block chain
 * once and keeps the file offset of each record; from then on a record is known by its 1-based
 * number in chain order, and values are decoded from the bytes when asked for. Filters run through
 * per-field indexes where one fits and by a scan otherwise. The indexes, the find set and the
 * position are kept in the object, so even lookups change it.
 */
#include "core/paradox_table.h"

#include "platform/file_access.h"
#include "platform/paths.h"
#include "core/compressed_field.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace core {

namespace {

// Field types by their codes in the header.
enum : unsigned char {
    kAlpha = 0x01, kDate = 0x02, kShort = 0x03, kLong = 0x04, kCurrency = 0x05, kNumber = 0x06,
    kLogical = 0x09, kMemo = 0x0C, kBlob = 0x0D, kFmtMemo = 0x0E, kOle = 0x0F, kGraphic = 0x10,
    kTime = 0x14, kTimestamp = 0x15, kAutoInc = 0x16, kBcd = 0x17, kBytes = 0x18,
};

constexpr int kChunk = 4096; // the memo file's unit
constexpr qsizetype kMinHeader = 0x58;
// Far above any table of the disc; a larger file is not read into memory.
constexpr qint64 kMaxFileBytes = qint64(2) << 30;

unsigned le16(const char* p) { return unsigned(quint8(p[0])) | unsigned(quint8(p[1])) << 8; }
quint32 le32(const char* p) { return quint32(le16(p)) | quint32(le16(p + 2)) << 16; }

// Record values are stored most significant byte first, while header and pointer numbers are
// little-endian. With n above 8 the first bytes would be shifted out.
quint64 be(const char* p, int n)
{
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | quint8(p[i]);
    return v;
}

bool isBlobType(unsigned char t) { return t == kMemo || t == kBlob || t == kFmtMemo || t == kOle || t == kGraphic; }
bool isIntegerType(unsigned char t)
{
    return t == kShort || t == kLong || t == kAutoInc || t == kDate || t == kTime || t == kLogical;
}
bool isRealType(unsigned char t) { return t == kNumber || t == kCurrency || t == kTimestamp; }

// The size a field of the type has, where the type fixes it; 0 where the header gives it.
int fixedSize(unsigned char t)
{
    switch (t) {
    case kShort: return 2;
    case kLong: case kAutoInc: case kDate: case kTime: return 4;
    case kNumber: case kCurrency: case kTimestamp: return 8;
    case kLogical: return 1;
    case kBcd: return 17;
    default: return 0;
    }
}

// A packed blob of the old compression component cannot be told by a tag
// we know; what is plain can: text without NULs and few control bytes, and
// pictures that begin as pictures do.
bool plainText(const QByteArray& b)
{
    qsizetype controls = 0;
    for (char ch : b) {
        const auto c = quint8(ch);
        if (c == 0)
            return false;
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t')
            ++controls;
    }
    return controls * 8 <= b.size();
}

bool plainPicture(const QByteArray& b)
{
    static const char* const signatures[] = {"BM", "\x89PNG", "GIF8", "\xFF\xD8\xFF", "II*", "MM\0*"};
    // "MM\0*" has a NUL inside, so strlen stops at 2 and the two missing bytes are added for it;
    // the other signatures hold no NUL.
    for (const char* s : signatures)
        if (b.startsWith(QByteArray::fromRawData(s, qsizetype(std::strlen(s)) + (s[0] == 'M' ? 2 : 0))))
            return true;
    return false;
}

unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

bool foldMatch(const QByteArray& a, const QByteArray& b, bool partial)
{
    // Here a is the stored value and b the one looked for: with partial, a may be longer and only
    // its first b.size() bytes are compared, so an empty b fits everything.
    if (partial ? a.size() < b.size() : a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < b.size(); ++i)
        if (fold(quint8(a[i])) != fold(quint8(b[i])))
            return false;
    return true;
}

} // namespace

bool looksLikeParadoxTable(const QByteArray& head)
{
    if (head.size() < kMinHeader)
        return false;
    const char* h = head.constData();
    // The offsets read here all lie below 0x58, which the size test above has made sure of. A
    // record size of zero must be refused here, as readBlocks() divides by it.
    const unsigned recordSize = le16(h), headerSize = le16(h + 2), blockKb = quint8(h[5]);
    const unsigned fields = le16(h + 0x21), version = quint8(h[0x39]);
    return recordSize > 0 && headerSize >= kMinHeader && (quint8(h[4]) == 0 || quint8(h[4]) == 2) && blockKb >= 1 &&
           blockKb <= 32 && fields > 0 && fields <= 255 && version >= 3 && version <= 0x0C;
}

// The bytes of the table and what load() has worked out from them. Layout fields and file fields
// are numbered separately: a field number passed to the methods is a layout number and goes
// through byLayout to reach the type, size and offset.
struct ParadoxTable::File {
    struct Field {
        QByteArray name;
        unsigned char type;
        int size;
        int offset; // in the record
    };
    // Declared before the bytes, which may be their mappings.
    std::unique_ptr<QFile> dbFile, mbFile;
    QByteArray db, mb;
    int recordSize = 0;
    std::vector<Field> fields;
    std::vector<int> byLayout;     // file field of each layout field
    std::vector<qint64> records;   // offset of each record in db
    // Per layout field, its index; built on first use.
    std::vector<std::unique_ptr<Index>> index;
};

ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::fail(const std::string& what) const { throw TableError(label + ": " + what); }

namespace {

// The whole file, mapped read-only where the system can (no copy, and pages
// are read as they are used), else read; the open file is kept in keep.
QByteArray readWhole(const QString& path, std::unique_ptr<QFile>& keep,
                     const std::function<void(const std::string&)>& fail)
{
    keep = std::make_unique<QFile>(path);
    QFile& file = *keep;
    if (!platform::openForReading(file))
        fail("cannot be read: " + file.errorString().toStdString());
    if (file.size() > kMaxFileBytes)
        fail("the file is too large to be a table of the disc");
    // An empty file cannot be mapped, so it is left to readAll(). The returned array does not own
    // the mapped bytes: they stay valid only as long as the QFile in keep lives.
    if (file.size() > 0)
        if (const uchar* mapped = file.map(0, file.size()))
            return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size()));
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        fail("the file could not be read whole");
    return bytes;
}

} // namespace

ParadoxTable::ParadoxTable(const QString& dbFile, const RecordLayout& l, std::string what)
    : f(std::make_unique<File>()), layout(l), label(std::move(what))
{
    const auto failHere = [this](const std::string& why) { fail(why); };
    f->db = readWhole(dbFile, f->dbFile, failHere);
    // The memo file is opened only if load() calls this, which it does when a field of the layout
    // is a blob in the file; a table without one needs no .MB beside it.
    load([&] {
        const QFileInfo info(dbFile);
        const QString mb = platform::resolvePath(info.path() + "/" + info.completeBaseName() + ".MB");
        if (!QFileInfo(mb).isFile())
            fail("the memo file " + QFileInfo(mb).fileName().toStdString() + " beside the table is missing");
        return readWhole(mb, f->mbFile, failHere);
    });
}

ParadoxTable::ParadoxTable(const QByteArray& db, const QByteArray& mb, const RecordLayout& l, std::string what)
    : f(std::make_unique<File>()), layout(l), label(std::move(what))
{
    f->db = db;
    load([&] {
        if (mb.isNull())
            fail("the memo file beside the table is missing");
        return mb;
    });
}

// The records of the data blocks, in chain order; each block once.
void ParadoxTable::readBlocks(qint64 headerSize, int blockBytes)
{
    const QByteArray& db = f->db;
    const char* h = db.constData();
    const qint64 fileBlocks = le16(h + 0x0C);
    // One block of slack is granted, so the last block may be cut short in the file; whether its
    // records are really there is tested for each block below.
    if (headerSize + fileBlocks * blockBytes > db.size() + blockBytes)
        fail("the header counts more data blocks than the file holds");
    // Block numbers start at 1 and 0 ends the chain, hence the extra element. A block met twice
    // would make the chain endless, so it is refused.
    std::vector<bool> seen(std::size_t(fileBlocks) + 1, false);
    for (qint64 b = le16(h + 0x0E); b != 0;) {
        if (b > fileBlocks || seen[std::size_t(b)])
            fail("a block pointer is out of range or loops (block " + std::to_string(b) + ")");
        seen[std::size_t(b)] = true;
        const qint64 at = headerSize + (b - 1) * blockBytes;
        if (at + 6 > db.size())
            fail("data block " + std::to_string(b) + " lies past the end of the file");
        // The block states where its last record begins, counted from the first, so one record
        // size is added: with records of 50 bytes, 100 means 150 used bytes and three records. The
        // number is signed, and -50 gives 0, an empty block.
        const int used = qint16(le16(db.constData() + at + 4)) + f->recordSize;
        if (used < 0 || used % f->recordSize != 0 || used > blockBytes - 6 || at + 6 + used > db.size())
            fail("data block " + std::to_string(b) + " states a bad length");
        // The position in this list plus one is the record number used everywhere else, in views,
        // indexes and bookmarks.
        for (int r = 0; r < used; r += f->recordSize)
            f->records.push_back(at + 6 + r);
        b = le16(db.constData() + at);
    }
}

void ParadoxTable::load(const std::function<QByteArray()>& readMemo)
{
    const QByteArray& db = f->db;
    // The checks run from the outside in: sizes are established before the offsets that rely on
    // them are read. Each failure throws, so the field and record offsets of a constructed table
    // need no further checks.
    if (!looksLikeParadoxTable(db.left(kMinHeader)))
        fail("the file is not a Paradox table");
    const char* h = db.constData();
    f->recordSize = int(le16(h));
    const qsizetype headerSize = le16(h + 2);
    const int blockBytes = quint8(h[5]) * 1024;
    const int nf = int(le16(h + 0x21));
    const int version = quint8(h[0x39]);
    if (headerSize > db.size() || (version >= 5 && headerSize < 0x78))
        fail("the header is cut short");
    // 0xFF00FF00 in the first word means no password; 4.0 and later tables keep theirs in the second.
    const quint32 crypt1 = le32(h + 0x25);
    if ((crypt1 != 0 && crypt1 != 0xFF00FF00u) || (version >= 5 && le32(h + 0x5C) != 0))
        fail("the table is encrypted");
    // 4.0 and later keep a second header part before the field list.
    const qsizetype fieldInfo = version >= 5 ? 0x78 : 0x58;
    qsizetype p = fieldInfo;
    if (p + 2 * nf > headerSize)
        fail("the field list runs past the header");
    int offset = 0;
    for (int i = 0; i < nf; ++i, p += 2) {
        const auto type = quint8(h[p]);
        // A BCD field's header size is its count of digits; it takes 17 bytes.
        const int size = type == kBcd ? 17 : quint8(h[p + 1]);
        // A blob field keeps 10 bytes for its pointer and length, so a smaller one would give
        // bytesOf() a negative leader.
        if (size == 0 || (fixedSize(type) && fixedSize(type) != size) || (isBlobType(type) && size < 10))
            fail("field " + std::to_string(i + 1) + " has a size its type cannot have");
        f->fields.push_back({{}, type, size, offset});
        offset += size;
    }
    if (offset != f->recordSize)
        fail("the fields do not add up to the record size");
    if (f->recordSize + 6 > blockBytes)
        fail("a record does not fit a data block");
    // Pointers the old engine kept in memory, then the table name.
    p += 4 + 4 * nf + (version >= 0x0C ? 261 : 79);
    for (File::Field& field : f->fields) {
        const qsizetype end = p < headerSize ? db.indexOf('\0', p) : -1;
        if (end < 0 || end >= headerSize)
            fail("the field names run past the header");
        field.name = db.mid(p, end - p);
        p = end + 1;
    }

    readBlocks(headerSize, blockBytes);

    bool anyBlob = false;
    for (const FieldDef& def : layout.fields) {
        int found = -1;
        // Names are matched in any case and the first match wins. File fields the layout does not
        // name are left out of byLayout and are reported only by fileFields().
        for (std::size_t i = 0; i < f->fields.size() && found < 0; ++i)
            if (f->fields[i].name.compare(def.name, Qt::CaseInsensitive) == 0)
                found = int(i);
        if (found < 0)
            fail(std::string("the table lacks the field \"") + def.name + "\" of the " + layout.name + " layout");
        f->byLayout.push_back(found);
        anyBlob = anyBlob || isBlobType(f->fields[std::size_t(found)].type);
    }
    f->index.resize(layout.fields.size());
    if (anyBlob)
        f->mb = readMemo();
    setView(nullptr);
}

std::vector<ParadoxTable::FileField> ParadoxTable::fileFields() const
{
    std::vector<FileField> out;
    for (const File::Field& x : f->fields)
        out.push_back({x.name, x.type, x.size});
    return out;
}

FieldKind ParadoxTable::kindOf(const FileField& field)
{
    switch (field.type) {
    case kShort: case kLogical: return FieldKind::Short;
    case kMemo: case kFmtMemo: return FieldKind::Memo;
    case kBlob: case kOle: return FieldKind::CompressedMemo;
    case kGraphic: return FieldKind::CompressedGraphic;
    default: return isIntegerType(field.type) || isRealType(field.type) ? FieldKind::Number : FieldKind::Text;
    }
}

// ------------------------------------------------------------ values

QByteArray ParadoxTable::bytesOf(qint64 rec, int field)
{
    const File::Field& ff = f->fields[std::size_t(f->byLayout[std::size_t(field)])];
    const char* d = f->db.constData() + f->records[std::size_t(rec - 1)] + ff.offset;
    if (!isBlobType(ff.type)) {
        // A text shorter than its field ends at the first NUL; one that fills the field has none,
        // and then the field's full size counts.
        const void* nul = std::memchr(d, 0, std::size_t(ff.size));
        return QByteArray(d, nul ? static_cast<const char*>(nul) - d : ff.size);
    }
    // The last 10 bytes hold the pointer and length; what comes before is the leader. A blob that
    // fits is wholly there and the memo file is not touched: a field of 20 bytes keeps up to 10
    // bytes itself.
    const int leader = ff.size - 10;
    const quint32 ptr = le32(d + leader);
    const quint32 len = le32(d + leader + 4);
    if (len == 0)
        return {};
    if (len <= quint32(leader))
        return QByteArray(d, qsizetype(len));
    const auto bad = [&](const std::string& why) {
        fail(std::string("field \"") + layout.fields[std::size_t(field)].name + "\" of record " + std::to_string(rec) +
             ": " + why);
    };
    // The low byte is the entry number, the rest the offset of the block: 0x00002003 is entry 3 of
    // the block at 0x2000. Offsets within the first 4096 bytes are refused. The 12 bytes tested
    // cover the reads of type and length that follow.
    const qint64 block = ptr & 0xFFFFFF00u;
    const unsigned index = ptr & 0xFFu;
    const qint64 mbSize = f->mb.size();
    if (block < kChunk || block + 12 > mbSize)
        bad("the memo pointer lies past the end of the memo file");
    const char* m = f->mb.constData() + block;
    const bool graphic = ff.type == kGraphic;
    if (quint8(m[0]) == 2) {
        // One blob in chunks of its own: type, chunks, length, modifier, data.
        const int head = graphic ? 17 : 9;
        if (index != 0xFF || le32(m + 3) != len || (graphic && len < 8))
            bad("the memo pointer does not match its block");
        // The length of a picture counts 8 bytes that precede its data: 108 gives 100 bytes, read
        // from offset 17.
        const qint64 n = qint64(len) - (graphic ? 8 : 0);
        if (block + head + n > mbSize)
            bad("the memo runs past the end of the memo file");
        return QByteArray(m + head, qsizetype(n));
    }
    if (quint8(m[0]) == 3) {
        // Up to 64 small blobs in one chunk, each found through its entry.
        if (index >= 64 || block + 12 + 5 * (index + 1) > mbSize)
            bad("the memo pointer names no entry of its block");
        const char* e = m + 12 + 5 * index;
        // The start counts in units of 16 bytes, and so does the length, with the used bytes of
        // the last unit given apart: 3 units and 5 give 2 * 16 + 5 = 37. It must equal the length
        // in the record, begin behind the 64 entries, that is at 332 or later, and end within the
        // chunk.
        const qint64 start = qint64(quint8(e[0])) * 16;
        const qint64 stated = (qint64(quint8(e[1])) - 1) * 16 + quint8(e[4]);
        if (start < 12 + 5 * 64 || stated != qint64(len) || start + stated > kChunk || block + start + stated > mbSize)
            bad("the memo entry does not match its block");
        const qint64 skip = graphic ? std::min<qint64>(8, stated) : 0;
        return QByteArray(m + start + skip, qsizetype(stated - skip));
    }
    bad("the memo pointer names a block of type " + std::to_string(quint8(m[0])));
    return {};
}

StoredValue ParadoxTable::value(int field)
{
    if (!hasCur)
        fail("there is no current record");
    return valueAt(cur, field);
}

StoredValue ParadoxTable::valueAt(qint64 rec, int field)
{
    const File::Field& ff = f->fields[std::size_t(f->byLayout[std::size_t(field)])];
    const char* d = f->db.constData() + f->records[std::size_t(rec - 1)] + ff.offset;
    StoredValue v;
    if (isIntegerType(ff.type)) {
        // All zero bytes stand for NULL. Otherwise the top bit is stored flipped, so that the
        // bytes sort in number order: for a short, 0x8005 is 5 and 0x7FFF is -1. A logical keeps
        // its truth in the lowest bit: 0x80 is false, 0x81 true.
        const quint64 raw = be(d, ff.size);
        if (raw == 0)
            return v;
        const quint64 top = quint64(1) << (ff.size * 8 - 1);
        v.kind = StoredValue::Integer;
        v.i = ff.type == kLogical ? qint64(raw & 1) : qint64(raw ^ top) - ((raw & top) ? 0 : qint64(top) * 2);
        return v;
    }
    if (isRealType(ff.type)) {
        quint64 bits = be(d, 8);
        if (bits == 0)
            return v;
        // Positive numbers are stored with the sign bit set, negative ones with every bit
        // inverted: BF F0 00.. gives 3F F0 00.., which is 1.0, and 40 0F FF.. gives BF F0 00..,
        // which is -1.0.
        bits = (bits & (quint64(1) << 63)) ? bits & ~(quint64(1) << 63) : ~bits;
        v.kind = StoredValue::Real;
        std::memcpy(&v.r, &bits, 8);
        return v;
    }
    v.kind = StoredValue::Bytes;
    v.b = bytesOf(rec, field);
    const FieldDef& def = layout.fields[std::size_t(field)];
    const bool memoKind = def.kind == FieldKind::CompressedMemo, pictureKind = def.kind == FieldKind::CompressedGraphic;
    // A tagged blob is inflated. An untagged one is handed out only if it looks like plain text or
    // a known picture; otherwise the caller would take packed bytes for content.
    if ((memoKind || pictureKind) && !v.b.isEmpty()) {
        if (isCompressedField(v.b))
            v.b = decompressField(v.b);
        else if (memoKind ? !plainText(v.b) : !plainPicture(v.b))
            fail(std::string("field \"") + def.name + "\" of record " + std::to_string(rec) +
                 " is packed by the old compression component, whose format cannot be read");
    }
    return v;
}

// ------------------------------------------------------------ views

bool ParadoxTable::compare(qint64 rec, const Comparison& c)
{
    // The comparison must name a field of the layout, or there is no field number to work out
    // here. findSet() has filterToSql() check this before it collects.
    const int field = int(layout.field(c.field.constData()) - layout.fields.data());
    const File::Field& ff = f->fields[std::size_t(f->byLayout[std::size_t(field)])];
    // A filter compares a blob as stored; only packed kinds refuse filters.
    const StoredValue v = isBlobType(ff.type) ? StoredValue{StoredValue::Bytes, 0, 0, bytesOf(rec, field)}
                                              : valueAt(rec, field);
    const FieldKind kind = layout.fields[std::size_t(field)].kind;
    if (kind == FieldKind::Number || kind == FieldKind::Short) {
        const double want = c.quoted ? c.text.trimmed().toDouble() : double(c.number);
        if (v.kind == StoredValue::Null)
            return false;
        // The file may keep a number of the layout as text; then "12" and " 12.0" both equal 12,
        // and text that is no number equals nothing.
        if (v.kind == StoredValue::Bytes) {
            bool ok = false;
            const double d = v.b.trimmed().toDouble(&ok);
            return ok && d == want;
        }
        return (v.kind == StoredValue::Integer ? double(v.i) : v.r) == want;
    }
    const QByteArray want = c.quoted ? c.text : QByteArray::number(c.number);
    // Numbers become decimal text and NULL becomes no bytes, so a comparison with '' finds blank
    // fields, as the IS NULL branch of the SQL does.
    const QByteArray have = v.kind == StoredValue::Bytes ? v.b
                            : v.kind == StoredValue::Integer ? QByteArray::number(v.i)
                            : v.kind == StoredValue::Real    ? QByteArray::number(v.r, 'g', 15)
                                                             : QByteArray();
    return c.prefix ? have.startsWith(want) : have == want;
}

bool ParadoxTable::matches(qint64 rec, const std::vector<Comparison>& all, std::size_t known)
{
    // The comparison numbered known has already been settled by an index; passing all.size() skips
    // none.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (i != known && !compare(rec, all[i]))
            return false;
    return true;
}

// The records a comparison can only hold for, through the field's index;
// false when no index serves it (a blob, a packed field, a number against
// a text field or the other way round, an empty begins-with).
bool ParadoxTable::candidates(const Comparison& c, std::vector<quint32>* out)
{
    const int field = int(layout.field(c.field.constData()) - layout.fields.data());
    const FieldDef& def = layout.fields[std::size_t(field)];
    const File::Field& ff = f->fields[std::size_t(f->byLayout[std::size_t(field)])];
    const bool numericFile = isIntegerType(ff.type) || isRealType(ff.type);
    const bool numericKind = def.kind == FieldKind::Number || def.kind == FieldKind::Short;
    if (isBlobType(ff.type) || numericFile != numericKind || (c.prefix && c.text.isEmpty()))
        return false;
    // The result must be exact and not just a superset, because matches() skips the comparison
    // served here.
    const Index& index = indexOf(field);
    const auto& order = index.order;
    if (numericFile) {
        const double want = c.quoted ? c.text.trimmed().toDouble() : double(c.number);
        const auto [lo, hi] = std::equal_range(index.numbers.begin(), index.numbers.end(), want);
        out->assign(order.begin() + (lo - index.numbers.begin()), order.begin() + (hi - index.numbers.begin()));
        return true;
    }
    const QByteArray want = c.quoted ? c.text : QByteArray::number(c.number);
    const auto keyLess = [&](quint32 rec, const QByteArray& v) { return alphaAt(rec, ff.offset, ff.size) < v; };
    const auto lo = std::lower_bound(order.begin(), order.end(), want, keyLess);
    auto hi = lo;
    // Values that begin with want sort together from the lower bound on, so the walk may stop at
    // the first that does not: AB, ABC, ABD, then AC.
    if (c.prefix)
        while (hi != order.end() && alphaAt(*hi, ff.offset, ff.size).startsWith(want))
            ++hi;
    else
        hi = std::upper_bound(lo, order.end(), want, [&](const QByteArray& v, quint32 rec) { return v < alphaAt(rec, ff.offset, ff.size); });
    out->assign(lo, hi);
    return true;
}

// Records in key order, found once per field: numbers by value (NULLs left
// out, as they equal nothing), text by its bytes; equal keys in table order.
const ParadoxTable::Index& ParadoxTable::indexOf(int field)
{
    auto& slot = f->index[std::size_t(field)];
    if (slot)
        return *slot;
    slot = std::make_unique<Index>();
    const File::Field& ff = f->fields[std::size_t(f->byLayout[std::size_t(field)])];
    const quint32 n = quint32(f->records.size());
    if (isIntegerType(ff.type) || isRealType(ff.type)) {
        std::vector<std::pair<double, quint32>> keys;
        keys.reserve(n);
        for (quint32 r = 1; r <= n; ++r) {
            const StoredValue v = valueAt(r, field);
            if (v.kind != StoredValue::Null)
                keys.push_back({v.kind == StoredValue::Integer ? double(v.i) : v.r, r});
        }
        // Tables keyed by unit or page are mostly in order already.
        if (!std::is_sorted(keys.begin(), keys.end()))
            std::sort(keys.begin(), keys.end());
        for (const auto& [k, r] : keys) {
            slot->numbers.push_back(k);
            slot->order.push_back(r);
        }
        return *slot;
    }
    // The first eight bytes as one number decide most comparisons.
    std::vector<std::pair<quint64, quint32>> keys(n);
    for (quint32 r = 1; r <= n; ++r) {
        const QByteArray b = alphaAt(r, ff.offset, ff.size);
        // Built from the most significant byte down, with zeros behind a short value, so number
        // order is byte order: "AB" gives 0x4142000000000000 and sorts before "ABC". Only when all
        // eight bytes agree are the texts themselves compared.
        quint64 head = 0;
        for (int i = 0; i < 8; ++i)
            head = head << 8 | (i < b.size() ? quint8(b[i]) : 0);
        keys[r - 1] = {head, r};
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const QByteArray x = alphaAt(a.second, ff.offset, ff.size), y = alphaAt(b.second, ff.offset, ff.size);
        return x != y ? x < y : a.second < b.second;
    });
    slot->order.reserve(n);
    for (const auto& k : keys)
        slot->order.push_back(k.second);
    return *slot;
}

// The bytes of an alpha field, without a copy.
QByteArray ParadoxTable::alphaAt(qint64 rec, int offset, int size) const
{
    const char* d = f->db.constData() + f->records[std::size_t(rec - 1)] + offset;
    const void* nul = std::memchr(d, 0, std::size_t(size));
    return QByteArray::fromRawData(d, nul ? static_cast<const char*>(nul) - d : size);
}

RowSet ParadoxTable::collect(const Filter& filter)
{
    const qint64 n = qint64(f->records.size());
    RowSet::Builder b(1, std::max<qint64>(n, 1));
    std::vector<quint32> some;
    // A record two alternatives find goes in once.
    std::vector<bool> taken(filter.anyOf.size() > 1 ? std::size_t(n) + 1 : 0, false);
    const auto take = [&](qint64 r, const std::vector<Comparison>& all, std::size_t known) {
        if ((taken.empty() || !taken[std::size_t(r)]) && matches(r, all, known)) {
            b.add(r);
            if (!taken.empty())
                taken[std::size_t(r)] = true;
        }
    };
    for (const auto& all : filter.anyOf) {
        // The first comparison an index serves gives the candidates, which
        // then need only the others.
        std::size_t indexed = all.size();
        // The search stops at the first comparison served, so the order in the expression decides
        // which index is built: in U=3 AND S='a', with both fields indexable, the one on U.
        for (std::size_t i = 0; i < all.size() && indexed == all.size(); ++i)
            if (candidates(all[i], &some))
                indexed = i;
        if (indexed < all.size()) {
            for (quint32 r : some)
                take(r, all, indexed);
            continue;
        }
        for (qint64 r = 1; r <= n; ++r)
            take(r, all, all.size());
    }
    return b.finish();
}

void ParadoxTable::setView(const Filter* filter)
{
    // The cached find set is dropped with the old view. A null or empty filter leaves rows empty
    // and sets whole; the record number then doubles as the position, which spares a list of all
    // records.
    findRows.reset();
    whole = !filter || filter->empty();
    rows = whole ? RowSet() : collect(*filter);
    clearPosition();
    first();
}

void ParadoxTable::setFindExpression(const QByteArray& expression)
{
    // An empty and a null array compare equal, so the null state is tested separately.
    if (expression != findText || expression.isNull() != findText.isNull())
        findRows.reset();
    findText = expression;
}

const RowSet& ParadoxTable::findSet()
{
    if (!findRows) {
        const Filter filter = parseFilter(findText);
        filterToSql(filter, layout); // the checks and their messages
        findRows = std::make_unique<RowSet>(filter.empty() ? RowSet::range(1, qint64(f->records.size()))
                                                           : collect(filter));
    }
    return *findRows;
}

qint64 ParadoxTable::count() const { return whole ? qint64(f->records.size()) : rows.size(); }

void ParadoxTable::clearPosition()
{
    hasCur = false;
    atEof = atBof = true;
}

void ParadoxTable::jump(qint64 rec, qint64 index)
{
    // The position is kept for a filtered view only. A negative index means the caller knows the
    // record but not its place, so it is looked up in rows.
    if (!whole)
        pos = index >= 0 ? index : rows.indexOf(rec);
    cur = rec;
    hasCur = true;
    atEof = atBof = false;
}

bool ParadoxTable::first()
{
    if (count() == 0)
        return false;
    jump(whole ? 1 : rows.at(0), 0);
    atBof = true;
    return true;
}

bool ParadoxTable::moveOne(bool forward)
{
    bool& atEnd = forward ? atEof : atBof;
    if (!hasCur) {
        atEnd = true;
        return false;
    }
    // In the whole table the index is the record number less one. A step past either end raises
    // the flag of its direction and leaves the current record where it is.
    const qint64 index = whole ? cur - 1 : pos;
    const qint64 next = index + (forward ? 1 : -1);
    if (next < 0 || next >= count()) {
        atEnd = true;
        return false;
    }
    jump(whole ? next + 1 : rows.at(next), next);
    return true;
}

bool ParadoxTable::findFirst(bool onView)
{
    if (onView)
        return first();
    const RowSet& s = findSet();
    if (s.empty())
        return false;
    jump(s.at(0), -1);
    atBof = true;
    return true;
}

bool ParadoxTable::findOne(bool forward, bool onView)
{
    if (onView)
        return moveOne(forward);
    bool& atEnd = forward ? atEof : atBof;
    if (!hasCur) {
        atEnd = true;
        return false;
    }
    const RowSet& s = findSet();
    // The current record need not be in the set: with records 2, 5 and 9 and cur at 6, forward
    // gives 9 and backward 5; with cur at 5 they give 9 and 2.
    const qint64 i = forward ? s.lowerBound(cur + 1) : s.lowerBound(cur) - 1;
    if (i < 0 || i >= s.size()) {
        atEnd = true;
        return false;
    }
    jump(s.at(i), -1);
    return true;
}

qint64 ParadoxTable::recordNumber() const
{
    if (!hasCur)
        return 0;
    // The place in the view, counted from 1, not the table's own record number: in a view of
    // records 4 and 7, record 7 is number 2.
    return whole ? cur : pos + 1;
}

bool ParadoxTable::moveToRecord(qint64 number)
{
    if (number < 1 || number > count())
        return false;
    jump(whole ? number : rows.at(number - 1), number - 1);
    return true;
}

void ParadoxTable::gotoBookmark(qint64 mark)
{
    if (mark == 0)
        fail("going to an empty bookmark");
    // A mark is a record number of the table, so it survives a change of view as long as the new
    // view still holds the record.
    const qint64 index = whole ? (mark >= 1 && mark <= count() ? mark - 1 : -1) : rows.indexOf(mark);
    if (index < 0)
        fail("the bookmarked record is not in the current view");
    jump(mark, index);
}

bool ParadoxTable::locate(int field, const QByteArray& value, bool caseInsensitive, bool partial)
{
    const FieldDef& def = layout.fields[std::size_t(field)];
    if (def.kind == FieldKind::CompressedMemo || def.kind == FieldKind::CompressedGraphic)
        fail(std::string("field \"") + def.name + "\" is compressed and cannot be located on");
    Comparison c{def.name, true, partial, value, 0};
    bool numberOk = true;
    // On a number field the value must read as a number, or nothing is found, and partial is
    // ignored.
    if (def.kind == FieldKind::Number || def.kind == FieldKind::Short) {
        value.trimmed().toDouble(&numberOk);
        c.prefix = false;
    }
    if (!numberOk)
        return false;
    const bool fold = caseInsensitive && def.kind != FieldKind::Number && def.kind != FieldKind::Short;
    const qint64 n = count();
    // Runs through the view from its start, not from the current record, and without an index.
    // When nothing fits, the position and its flags stay as they were.
    for (qint64 i = 0; i < n; ++i) {
        const qint64 rec = whole ? i + 1 : rows.at(i);
        if (fold ? foldMatch(bytesOf(rec, field), value, partial) : compare(rec, c)) {
            jump(rec, i);
            return true;
        }
    }
    return false;
}

} // namespace core
