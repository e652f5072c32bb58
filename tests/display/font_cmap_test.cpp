// The copy of a font with more code points in its character map, from the ordinary 8-bit
// test font, and what damaged font data gives.
#include "display/font_cmap.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>

namespace {

QByteArray latinTestFont()
{
    QFile f(QStringLiteral(TEST_FONT_DIR "/latin/SARVNUR1.TTF"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns 0, the index of the missing glyph, when there is no glyph. The code point is cut to 16
// bits, so this works only up to U+FFFF.
quint32 glyphOf(const QRawFont& raw, char32_t cp)
{
    const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(char16_t(cp))));
    return g.isEmpty() ? 0 : g.first();
}

TEST(FontCmap, TheCopyKeepsEveryCharacterAndDrawsTheAliasWithItsGlyph)
{
    const QByteArray font = latinTestFont();
    ASSERT_FALSE(font.isEmpty());
    const QRawFont before(font, 12);
    // The font must have the source character and lack the new one, or the comparison after the
    // copy would prove nothing.
    ASSERT_TRUE(before.supportsCharacter(QChar(0x00AD)));
    ASSERT_FALSE(before.supportsCharacter(QChar(0xF0AD)));
    // Each pair names the new code point first and then the character whose glyph it takes over.
    const QRawFont after(display::withAliases(font, {{0xF0AD, 0x00AD}, {0xF0AE, 0x4E00}}), 12);
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(after.familyName(), before.familyName());
    EXPECT_EQ(glyphOf(after, 0xF0AD), glyphOf(before, 0x00AD));
    // An alias of a character the font lacks is left out.
    EXPECT_FALSE(after.supportsCharacter(QChar(0xF0AE)));
    int kept = 0;
    // Surrogates are skipped because they are no characters on their own. The count after the loop
    // guards against a font with so few characters that hardly anything was compared.
    for (char32_t cp = 0x20; cp <= 0xFFFF; ++cp) {
        if (QChar::isSurrogate(cp) || !before.supportsCharacter(cp))
            continue;
        EXPECT_EQ(glyphOf(after, cp), glyphOf(before, cp)) << std::hex << quint32(cp);
        ++kept;
    }
    EXPECT_GT(kept, 150);
}

TEST(FontCmap, DamagedDataGivesNothing)
{
    const QByteArray font = latinTestFont();
    // The cases below need a real font to start from: they overwrite byte 24 and cut the data
    // after 40 bytes.
    ASSERT_GT(font.size(), 64);
    QByteArray pastTheEnd = font;
    // The length of the first table record, far beyond the data.
    pastTheEnd[12 + 12] = char(0x7F);
    // Forty bytes hold the header, one full record of 16 bytes and 12 bytes of the next, while the
    // header still gives the full number of tables.
    QByteArray tooManyTables = font.left(40);
    QByteArray otherKind = font;
    // Only the four-byte tag at the start changes, to the one of OpenType fonts with CFF outlines.
    // The tables stay intact, so it is the tag alone that must lead to the refusal.
    otherKind.replace(0, 4, "OTTO");
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", font.left(11)},
        {"records cut off", tooManyTables},
        {"a table past the end", pastTheEnd},
        {"not a TrueType font", otherKind},
        {"noise", QByteArray(4096, '\x5A')},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(display::withAliases(c.data, {{0xF0AD, 0x00AD}}).isEmpty()) << c.what;
        EXPECT_TRUE(display::fontFamilyName(c.data).isEmpty()) << c.what;
        EXPECT_TRUE(display::fontTable(c.data, "OS/2").isEmpty()) << c.what;
    }
}

// Qt's own reading of the same bytes is the measure, so no names or table contents have to be
// written down here.
TEST(FontCmap, FamilyAndTablesReadAsQtReadsThem)
{
    for (const QString& path : {QStringLiteral(TEST_FONT_DIR "/latin/SARVNUR1.TTF"),
                                QStringLiteral(TEST_FONT_DIR "/symbol/VELMTRAF.TTF"),
                                QStringLiteral(TALVERAN_BIN_DIR "/fonts/sarv_nur_mnu2_EXTRA_BOLD.ttf")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray data = f.readAll();
        const QRawFont raw(data, 12);
        EXPECT_EQ(display::fontFamilyName(data), raw.familyName()) << path.toStdString();
        for (const char* tag : {"OS/2", "name", "cmap"})
            EXPECT_EQ(display::fontTable(data, tag), raw.fontTable(tag)) << path.toStdString() << " " << tag;
    }
}

} // namespace
