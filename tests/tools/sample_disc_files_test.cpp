// The files that are not tables: title lists, pictures, sounds, the intro's
// files, credits, fonts and the disc's registry file.
#include "disc_fixture.h"
#include "media.h"

#include "display/display_text.h"
#include "display/layout_tables.h"
#include "intro/cursor_file.h"
#include "intro/raster.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/locations.h"
#include "core/unit_map.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace disctest;
namespace L = core::layouts;

// Row 0 is the heading, so title n sits on line n. The expected counts include that heading:
// F-H-F.DAT with 10 rows carries titles 1 to 9.
TEST(SampleDiscFiles, TitleListsHaveTheirRowsHeadingWordAndNumberedTitles)
{
    const struct {
        const char* file;
        char kind;
        int rows;
    } lists[] = {{"F-K-F.DAT", 'K', 240}, {"F-l-F.DAT", 'L', 80}, {"F-S-F.DAT", 'S', 473}, {"F-H-F.DAT", 'H', 10}};
    const char kinds[] = {'K', 'L', 'S', 'H'};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.file);
        const QByteArray bytes = testsupport::readFile(programDir() + QStringLiteral("ANAVIN/") + QString::fromLatin1(l.file));
        QList<QByteArray> lines = bytes.split('\n');
        // A file that ends in a newline gives one empty last piece after the split, which would
        // otherwise be counted as a row.
        if (lines.last().isEmpty())
            lines.removeLast();
        ASSERT_EQ(lines.size(), l.rows);
        // Byte 7 separates the cells of a row; only the first cell is looked at, here and for the
        // titles below.
        const QByteArray heading = lines.front().split('\x07').front();
        for (char k : kinds) // the heading holds its own kind's word and no other
            EXPECT_EQ(heading.contains(display::encode(QString::fromUtf8(core::kindWord(k)))), k == l.kind) << k;
        for (int n = 1; n < lines.size(); ++n) {
            const QByteArray cell = lines[n].split('\x07').front().trimmed();
            EXPECT_EQ(cell.count('('), 1);
            EXPECT_FALSE(cell.contains(')') || cell.contains('-'));
            EXPECT_TRUE(cell.endsWith('(' + QByteArray::number(n))) << n;
        }
    }
}

TEST(SampleDiscFiles, CalligraphyPicturesAndTheMissingPicture)
{
    for (const char* set : {"AKS_K.DB", "AKS_U.DB"}) {
        auto t = openTable(QStringLiteral("AKSHA"), QString::fromLatin1(set), L::pictures());
        int checked = 0, previous = 0;
        // The record is read before next() is called, so the first one is checked as well.
        do {
            const int unit = t->asText("NAME").toInt();
            // Starting from 0, the strict comparison demands positive, rising unit numbers without
            // duplicates. A NAME that is no number becomes 0 through toInt() and fails here.
            EXPECT_GT(unit, previous);
            previous = unit;
            // Every record's number is checked, but only the records at positions 0, 40, 80 and so
            // on have their picture decoded.
            if (checked++ % 40 == 0) {
                EXPECT_GT(t->picture("AKSHA").width(), 300) << set << " " << unit;
            }
        } while (t->next());
        EXPECT_LT(checked, core::kUnitCount); // some units have none
    }
    EXPECT_FALSE(QImage(dataDir() + QStringLiteral("AKSHA/error.bmp")).isNull());
}

TEST(SampleDiscFiles, BackgroundPicturesAndOneFileThatIsNone)
{
    const QDir dir(programDir() + QStringLiteral("PROPIC"));
    int pictures = 0, others = 0;
    // The conditional picks one of the two counters and the increment applies to that one. Naming
    // the format makes QImage try the BMP reader whatever the file is called, and a null image
    // means that it could not be read as one.
    for (const QString& name : dir.entryList(QDir::Files))
        (QImage(dir.filePath(name), "BMP").isNull() ? others : pictures)++;
    EXPECT_GE(pictures, 4);
    EXPECT_EQ(others, 1);
}

TEST(SampleDiscFiles, IntroFilesAreWhatTheIntroReads)
{
    // These checks follow the 18-byte TGA header: the image type is at offset 2, width and height
    // are little-endian 16-bit values at 12 and 14, and the bits per pixel are at 16.
    for (const char* name : {"lens2.tga", "i2.tga", "LOGO4.TGA"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = testsupport::readFile(programDir() + QString::fromLatin1(name));
        // Fatal, because the lines below index into the header and would read past the end of a
        // shorter file.
        ASSERT_GE(bytes.size(), 18);
        EXPECT_EQ(bytes[2], 2); // uncompressed true colour
        const int w = qFromLittleEndian<quint16>(bytes.constData() + 12);
        const int h = qFromLittleEndian<quint16>(bytes.constData() + 14);
        // The pixels must fill the file exactly, with no room for an identification field, a
        // palette or a footer. At 24 bits, 100 by 50 pixels would need 18 + 100 * 50 * 24 / 8 =
        // 15018 bytes.
        EXPECT_EQ(bytes.size(), 18 + w * h * std::uint8_t(bytes[16]) / 8);
        // The bitmap starts at 1 by 1, so the size checks below show that loading took the
        // dimensions from the file.
        intro::TBitmap64 bitmap(1, 1, 16);
        EXPECT_TRUE(bitmap.LoadTGA(programDir() + QString::fromLatin1(name)));
        EXPECT_EQ(bitmap.width(), w);
        EXPECT_EQ(bitmap.height(), h);
    }
    EXPECT_TRUE(intro::loadCursorFile(programDir() + QStringLiteral("NOCUR.CUR")).has_value());
    for (const char* name : {"0.WAV", "BESM.WAV"}) {
        const QByteArray wav = testsupport::readFile(programDir() + QString::fromLatin1(name));
        // Bytes 4 to 7 hold the RIFF size and are skipped; the eight bytes from offset 8 join the
        // form type to the name of the first chunk.
        EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt ") << name;
        EXPECT_GT(wav.size(), 10000) << name;
    }
}

// A picture made in memory goes out through tgaTrueColour and back in through LoadTGA, so the
// generator's writer and the intro's reader are tested against each other without a file on disk.
TEST(SampleDiscFiles, TgaPicturesKeepTheirColoursInTheIntrosReader)
{
    // One row per colour, different across the row so a mirrored or turned
    // picture shows too.
    const QColor colours[] = {QColor(200, 160, 40), QColor(255, 230, 120), QColor(255, 0, 0),
                              QColor(0, 255, 0), QColor(0, 0, 255), QColor(10, 120, 250)};
    constexpr int w = 5;
    const int h = int(std::size(colours));
    QImage picture(w, h, QImage::Format_RGB32);
    // Columns 0 to 3 carry the row's colour and column 4 is black. Mirroring would move the black
    // to column 0, and turning the picture upside down would put (10, 120, 250) in the first row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, x == w - 1 ? QColor(Qt::black) : colours[y]);
    const QByteArray file = disc::media::tgaTrueColour(picture);
    for (const int depth : {15, 16}) {
        // A new source for each depth makes the second load begin at the first byte again.
        intro::MemorySource source(file.constData(), std::size_t(file.size()));
        intro::TBitmap64 bitmap(1, 1, depth);
        ASSERT_TRUE(bitmap.LoadTGA(source));
        ASSERT_EQ(bitmap.width(), w);
        ASSERT_EQ(bitmap.height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The expected value comes from the same bitmap's PackColor, so the precision lost
                // at 15 or 16 bits is the same on both sides and exact equality can be asked for.
                EXPECT_EQ(bitmap.PixelAt(x, y), bitmap.PackColor(c.red(), c.green(), c.blue()))
                    << "depth " << depth << " at " << x << "," << y;
            }
    }

    // The disc's logo is gold where it is drawn: far more red than blue.
    intro::TBitmap64 logo(1, 1, 16);
    ASSERT_TRUE(logo.LoadTGA(programDir() + QStringLiteral("LOGO4.TGA")));
    const QImage drawn = disc::media::logoPicture();
    ASSERT_EQ(logo.width(), drawn.width());
    int gold = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // Only pixels drawn with strong red are compared; darker ones say nothing about the
            // gold.
            if (c.red() < 150)
                continue;
            const std::uint16_t p = logo.PixelAt(x, y);
            // In a 5-6-5 pixel the top five bits are red and the lowest five blue, both from 0 to
            // 31. A colour such as (200, 160, 40) gives about 25 and 5, and 25 > 5 + 8 holds; with
            // the two channels swapped it would fail.
            EXPECT_GT(p >> 11, (p & 0x1F) + 8) << x << "," << y;
            ++gold;
        }
    // Without this count the test would also pass if the loop had skipped every pixel.
    EXPECT_GT(gold, 100);
}

TEST(SampleDiscFiles, NamedListsAreInBaseLetterCodes)
{
    using namespace display::layout;
    for (const auto& [dir, name] : {std::pair{"MASALHA", "AMSAL.DB"}, std::pair{"SHAKHS", "SHAKHS-F.DB"},
                                    std::pair{"AYAT-LIST", "AYAT-LIST.DB"}, std::pair{"HAD-LIST", "HAD-LIST.DB"}}) {
        SCOPED_TRACE(name);
        int letters = 0, notBase = 0;
        for (const Record& r : readAll(QString::fromLatin1(dir), QString::fromLatin1(name), L::namedList()))
            for (char ch : r.at("KALAMEH") + r.at("MATN")) {
                // The cast matters where char is signed: codes from 0x80 up would otherwise become
                // negative indexes.
                const CodeInfo& info = kCodes[std::uint8_t(ch)];
                if (info.role == Role::Letter || info.role == Role::Ligature) {
                    ++letters;
                    // Adds one for each letter or ligature whose table entry lacks the base flag;
                    // codes with other roles are not counted at all.
                    notBase += !info.base;
                }
            }
        // Makes sure that the zero below comes from many examined letters and not from empty
        // fields.
        EXPECT_GT(letters, 1000);
        EXPECT_EQ(notBase, 0);
    }
}

TEST(SampleDiscFiles, CreditsTextsAndFonts)
{
    for (const char* name : {"DATA3.DAT", "DATA4.DAT", "DATA34.DAT"}) {
        const QByteArray text = testsupport::readFile(dataDir() + QString::fromLatin1(name));
        EXPECT_GT(text.count('\n'), 10) << name;
        EXPECT_FALSE(display::decode(text).isEmpty());
    }
    const QStringList built = QDir(fontsDir()).entryList(QDir::Files, QDir::Name);
    // A missing folder also lists as empty, so this keeps the next comparison from passing on two
    // empty lists. That comparison covers sorted file names, not contents.
    EXPECT_FALSE(built.isEmpty());
    EXPECT_EQ(QDir(programDir() + QStringLiteral("fonts")).entryList(QDir::Files, QDir::Name), built);
}

TEST(SampleDiscFiles, RegistryFileLeadsTheProgramToTheDataRoot)
{
    const QString ini = discRoot() + QStringLiteral("/VELMKTR.ini");
    // The trailing slash is part of the value: the folder name is appended straight to the data
    // root further down.
    const QString expected = QFileInfo(discRoot()).absoluteFilePath() + QStringLiteral("/OTHERDATA/");
    QSettings direct(ini, QSettings::IniFormat);
    EXPECT_EQ(direct.value(QStringLiteral("VELMKTR/MASIREDATA")).toString(), expected);

    // Installed where the program reads its registry key, it gives the data
    // root from which the explanation tables open.
    ASSERT_TRUE(testsupport::writeFile(platform::registryFilePath(), testsupport::readFile(ini)));
    const QString masireData = platform::readRegistryText(QStringLiteral("MASIREDATA"));
    EXPECT_EQ(masireData, expected);
    const core::Locations loc = core::computeLocations(
        platform::toComposedPath(programDir() + QStringLiteral("reader")), QString(), masireData);
    EXPECT_EQ(loc.dataRoot, expected);
    core::TableHandle t(L::explanation());
    // The backslash is deliberate: the table has to open from a directory written with the Windows
    // separator too.
    t.setDirectory(loc.dataRoot + QStringLiteral("LOGHAT\\"));
    t.setTableName(QStringLiteral("loghat-f.db")); // found without regard to case
    EXPECT_NO_THROW(t.open());
    // Removed so that later tests do not pick up this disc's data root from the registry file.
    QFile::remove(platform::registryFilePath());
}
