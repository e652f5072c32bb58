/*
 * Reads fonts held in memory as big-endian table files: it checks the directory, answers which
 * characters are mapped and what the family is called, and builds a copy in which extra code
 * points share existing glyphs. tablesOf does the splitting and accepts only the TrueType version
 * number, so table queries on other font kinds come back empty or false. The low-level readers do
 * not check bounds; their callers compare offsets with the size first. withAliases takes the glyph
 * numbers from Qt, writes a fresh character map and reassembles the tables.
 */
#include "display/font_cmap.h"

#include <QList>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace display {

namespace {

// The directory is a 12-byte header followed by 16 bytes per table: tag, checksum, offset and
// length.
constexpr int kHeaderSize = 12;
constexpr int kRecordSize = 16;
constexpr char32_t kLastBmp = 0xFFFF;

// The caller must make sure that four bytes exist from `at` on. They are read as unsigned, since a
// negative char would spill ones into the higher bits.
quint32 read32(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

quint16 read16(const QByteArray& d, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + at);
    return quint16(p[0] << 8 | p[1]);
}

void put32(QByteArray& d, quint32 v)
{
    d.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void put16(QByteArray& d, quint16 v)
{
    d.append(char(v >> 8)).append(char(v));
}

// Adds the table up as 32-bit words, wrapping on overflow. Zeros fill the last word: 5 bytes get 3
// more, while 8 get none because of the outer remainder.
quint32 checksum(const QByteArray& table)
{
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += read32(padded, i);
    return sum;
}

struct Table {
    quint32 tag;
    QByteArray data;
};

// The tables of a single TrueType font; empty when any record points outside the data.
std::vector<Table> tablesOf(const QByteArray& font)
{
    if (font.size() < kHeaderSize || read32(font, 0) != 0x00010000u)
        return {};
    const int count = read16(font, 4);
    if (count == 0 || font.size() < kHeaderSize + qsizetype(count) * kRecordSize)
        return {};
    std::vector<Table> tables;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = kHeaderSize + qsizetype(i) * kRecordSize;
        // Held in 64 bits, because the sum of two 32-bit values could wrap and pass the test
        // below. The checksum stored at record + 4 is not compared.
        const quint64 offset = read32(font, record + 8);
        const quint64 length = read32(font, record + 12);
        if (offset + length > quint64(font.size()))
            return {};
        tables.push_back({read32(font, record), font.mid(qsizetype(offset), qsizetype(length))});
    }
    return tables;
}

// code point -> glyph of every character the font maps, and of the aliases.
std::map<char32_t, quint32> glyphMap(const QRawFont& raw, const QHash<char32_t, char32_t>& aliases)
{
    QString all;
    std::vector<char32_t> points;
    // Limited to U+0001 to U+FFFF without surrogates, so that a character is one QChar and
    // `glyphs` lines up with `points`. Characters above that range are not carried over.
    for (char32_t cp = 1; cp <= kLastBmp; ++cp)
        if (!QChar::isSurrogate(cp) && raw.supportsCharacter(cp)) {
            all.append(QChar(char16_t(cp)));
            points.push_back(cp);
        }
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    std::map<char32_t, quint32> map;
    for (size_t i = 0; i < points.size() && i < size_t(glyphs.size()); ++i)
        if (glyphs[qsizetype(i)] != 0)
            map[points[i]] = glyphs[qsizetype(i)];
    // The key is the new code point, the value the one whose glyph it borrows. A key that is
    // already mapped is overwritten, and a value without a glyph is skipped. Targets must be
    // characters of the font itself, as QHash iterates in no fixed order.
    for (auto it = aliases.constBegin(); it != aliases.constEnd(); ++it) {
        const auto found = map.find(it.value());
        if (found != map.end())
            map[it.key()] = found->second;
    }
    return map;
}

// A character map of one format 12 subtable, one group per run of consecutive code
// points with consecutive glyphs.
QByteArray cmapTable(const std::map<char32_t, quint32>& map)
{
    std::vector<std::array<quint32, 3>> groups;
    for (const auto& [cp, glyph] : map) {
        // With 65 to glyph 10, 66 to 11 and 67 to 20, the groups are 65-66 from glyph 10 and 67-67
        // from glyph 20. The map is sorted, so the groups come out ascending, as the format
        // requires.
        if (!groups.empty() && groups.back()[1] + 1 == cp && groups.back()[2] + (cp - groups.back()[0]) == glyph)
            groups.back()[1] = cp;
        else
            groups.push_back({quint32(cp), quint32(cp), glyph});
    }
    QByteArray t;
    put16(t, 0);   // version
    put16(t, 1);   // one subtable
    put16(t, 3);   // Windows
    put16(t, 10);  // Unicode, full repertoire
    put32(t, 12);  // its offset
    put16(t, 12);  // format
    put16(t, 0);
    // The subtable's 16-byte head plus 12 bytes per group. Its offset of 12 is the 4-byte table
    // head plus one 8-byte record.
    put32(t, quint32(16 + groups.size() * 12));
    put32(t, 0);   // language
    put32(t, quint32(groups.size()));
    for (const auto& g : groups)
        for (quint32 v : g)
            put32(t, v);
    return t;
}

QByteArray assemble(const std::vector<Table>& tables)
{
    const int count = int(tables.size());
    int power = 1;
    int log2 = 0;
    // Finds the largest power of two within the count for the header's search fields: 10 tables
    // give power 8 and log2 3, so the fields are 128, 3 and 32.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000u);
    put16(out, quint16(count));
    put16(out, quint16(power * 16));
    put16(out, quint16(log2));
    put16(out, quint16(count * 16 - power * 16));
    quint32 offset = quint32(kHeaderSize + count * kRecordSize);
    QByteArray body;
    for (const Table& t : tables) {
        put32(out, t.tag);
        put32(out, checksum(t.data));
        // Taken before the table is appended. The directory's size is a multiple of 4, so padding
        // the body is enough to align tables in the file; the length below leaves the padding out.
        put32(out, offset + quint32(body.size()));
        put32(out, quint32(t.data.size()));
        body.append(t.data);
        body.append(QByteArray((4 - body.size() % 4) % 4, '\0'));
    }
    return out + body;
}

} // namespace

QByteArray fontTable(const QByteArray& font, const char* tag)
{
    // `tag` must have at least four characters. An absent table, an empty one and an unreadable
    // directory give the same empty result.
    const QByteArray wanted(tag, 4);
    for (const Table& t : tablesOf(font)) {
        QByteArray name;
        put32(name, t.tag);
        if (name == wanted)
            return t.data;
    }
    return {};
}

bool isWholeFont(const QByteArray& font)
{
    if (font.size() < kHeaderSize)
        return false;
    const quint32 version = read32(font, 0);
    if (version == 0x00010000u)
        return !tablesOf(font).empty();
    // For these kinds the signature alone decides; their tables are not examined.
    return font.startsWith("OTTO") || font.startsWith("true") || font.startsWith("ttcf");
}

namespace {

bool format4MapsAny(const QByteArray& t, qsizetype at, char32_t first, char32_t last)
{
    if (at + 14 > t.size())
        return false;
    const qsizetype length = read16(t, at + 2);
    const int segments = read16(t, at + 6) / 2;
    // End codes come first, then two unused bytes, then start codes, deltas and range offsets,
    // with one 16-bit value per segment in each list.
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    if (ranges + 2 * segments > t.size() || ranges + 2 * segments > at + length)
        return false;
    for (int i = 0; i < segments; ++i) {
        const char32_t start = read16(t, starts + 2 * i), end = read16(t, ends + 2 * i);
        const quint16 delta = read16(t, deltas + 2 * i), range = read16(t, ranges + 2 * i);
        for (char32_t c = std::max(start, first); c <= std::min(end, last); ++c) {
            quint16 glyph = 0;
            if (range == 0) {
                // Wraps at 65536, which is how a delta lowers the number: 0x41 + 0xFFE4 gives
                // glyph 0x25.
                glyph = quint16(c + delta);
            } else {
                // The range offset counts bytes from its own place in the table. A slot outside
                // the subtable ends the whole search with false, without trying later segments.
                const qsizetype slot = ranges + 2 * i + range + 2 * qsizetype(c - start);
                if (slot + 2 > t.size() || slot + 2 > at + length)
                    return false;
                glyph = read16(t, slot);
                glyph = glyph == 0 ? 0 : quint16(glyph + delta);
            }
            if (glyph != 0)
                return true;
        }
    }
    return false;
}

bool format12MapsAny(const QByteArray& t, qsizetype at, char32_t first, char32_t last)
{
    if (at + 16 > t.size())
        return false;
    const quint32 groups = read32(t, at + 12);
    // Divides the space left instead of multiplying the group count, which could overflow.
    if (groups > quint32((t.size() - at - 16) / 12))
        return false;
    for (quint32 g = 0; g < groups; ++g) {
        const qsizetype rec = at + 16 + 12 * qsizetype(g);
        const char32_t start = read32(t, rec), end = read32(t, rec + 4);
        const quint32 glyph = read32(t, rec + 8);
        if (end < first || start > last || start > end)
            continue;
        const char32_t from = std::max(start, first);
        // Glyph 0 means a missing character. If the first shared code point has it, the next one
        // has glyph 1, so a second code point in the overlap is enough.
        if (glyph + (from - start) != 0 || from < std::min(end, last))
            return true;
    }
    return false;
}

} // namespace

bool mapsAnyOf(const QByteArray& font, char32_t first, char32_t last)
{
    const QByteArray cmap = fontTable(font, "cmap");
    if (cmap.size() < 4)
        return false;
    const int count = read16(cmap, 2);
    for (int i = 0; i < count && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
        const qsizetype rec = 4 + 8 * qsizetype(i);
        if (read16(cmap, rec) != 3)
            continue; // Windows subtables only, which Qt prefers
        const qsizetype at = read32(cmap, rec + 4);
        if (at + 2 > cmap.size())
            continue;
        const quint16 format = read16(cmap, at);
        if ((format == 4 && format4MapsAny(cmap, at, first, last)) ||
            (format == 12 && format12MapsAny(cmap, at, first, last)))
            return true;
    }
    return false;
}

QString fontFamilyName(const QByteArray& font)
{
    const QByteArray name = fontTable(font, "name");
    if (name.size() < 6)
        return {};
    const int count = read16(name, 2);
    const qsizetype strings = read16(name, 4);
    QString mac;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (record + 12 > name.size())
            break;
        const int platform = read16(name, record);
        const qsizetype length = read16(name, record + 8);
        const qsizetype at = strings + read16(name, record + 10);
        // Name 1 is the family. The first Windows record is returned at once, whatever its
        // language; a Macintosh one is kept in case no Windows record turns up.
        if (read16(name, record + 6) != 1 || at + length > name.size())
            continue;
        if (platform == 3) {
            QString family;
            // UTF-16 with the high byte first; an odd last byte is dropped.
            for (qsizetype k = 0; k + 1 < length; k += 2)
                family.append(QChar(read16(name, at + k)));
            return family;
        }
        if (platform == 1 && mac.isEmpty())
            mac = QString::fromLatin1(name.mid(at, length));
    }
    return mac;
}

QByteArray withAliases(const QByteArray& font, const QHash<char32_t, char32_t>& aliases)
{
    std::vector<Table> tables = tablesOf(font);
    const QRawFont raw(font, 12);
    if (tables.empty() || !raw.isValid())
        return {};
    constexpr quint32 kCmap = 0x636D6170;  // 'cmap'
    bool replaced = false;
    for (Table& t : tables)
        if (t.tag == kCmap) {
            // `raw` was made from the original bytes, so replacing the table here does not disturb
            // the glyph lookup.
            t.data = cmapTable(glyphMap(raw, aliases));
            replaced = true;
        }
    // Without a cmap table there is nothing to extend, and the caller gets the same empty result
    // as for an unreadable font.
    return replaced ? assemble(tables) : QByteArray();
}

} // namespace display
