// A program folder whose fonts folder lacks one display font and holds damaged files of
// four more (one of them whole but without its character map): each of those families
// is named once, and its text is drawn in the remaining display families, not as boxes.
#include "display/display_text.h"
#include "display/font_sources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

namespace {

// Blanks in the family name become underscores, so "sarv_nur_mnu2 EXTRA BOLD" is looked for as
// sarv_nur_mnu2_EXTRA_BOLD.ttf.
QString fileOf(const QString& family)
{
    return QString(family).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".ttf");
}

QByteArray standIn(const QString& family)
{
    QFile f(QStringLiteral(TALVERAN_BIN_DIR "/fonts/") + fileOf(family));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What becomes of a family's file in the test's fonts folder.
enum class Damage { None, Truncated, Garbage, Empty, NoCharacterMap, Missing };

struct BrokenFamily {
    const char* family;
    Damage damage;
    const char* word;  // what the report says of the file
};

// A display family that is not listed here gets its file unchanged. The tests expect exactly one
// report for each row, so a new row needs the name of a real display family.
const BrokenFamily kBroken[] = {
    {"VELMTRAFIC", Damage::Truncated, "damaged"},
    {"VELMSADEH", Damage::Garbage, "damaged"},
    {"sarv_nur_mnu2 EXTRA BOLD", Damage::Empty, "damaged"},
    {"VELM_FERDOSI1", Damage::NoCharacterMap, "damaged"},
    {"VELM_COURIER1", Damage::Missing, "missing"},
};

// The font with its whole "cmap" table zeroed: every table still lies inside the file.
QByteArray withoutCharacterMap(QByteArray font)
{
    // Font files store numbers with the high byte first: the bytes 01 02 give (1 << 8) | 2 = 258.
    // The cast to uchar keeps a byte above 0x7F from being sign-extended and filling the higher
    // bits with ones.
    const auto read = [&font](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | uchar(font[at + i]);
        return v;
    };
    // The table count stands at offset 4, and the table records of 16 bytes start at offset 12, so
    // the third one (i = 2) is at 12 + 32 = 44. Inside a record the tag comes first, the table's
    // offset is at 8 and its length at 12.
    const int tables = int(read(4, 2));
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        if (font.mid(record, 4) == "cmap") {
            const qsizetype at = read(record + 8, 4);
            const qsizetype length = read(record + 12, 4);
            // The zeros take exactly the room of the old table, so the file keeps its size and the
            // offsets of the other tables stay true.
            font.replace(at, length, QByteArray(length, '\0'));
        }
    }
    return font;
}

// Returns a changed copy of the font. None and Missing give the data back as it is; the fixture
// skips a Missing family before it gets here, so that its file is not written at all.
QByteArray damaged(const QByteArray& font, Damage d)
{
    switch (d) {
    case Damage::Truncated:
        return font.left(font.size() / 2);
    case Damage::Garbage: {
        QByteArray g(font.size(), '\0');
        // The bytes follow from their index (7, 138, 13 and so on), so the noise is the same in
        // every run.
        for (qsizetype i = 0; i < g.size(); ++i)
            g[i] = char((i * 131 + 7) & 0xFF);
        return g;
    }
    case Damage::Empty:
        return {};
    case Damage::NoCharacterMap:
        return withoutCharacterMap(font);
    case Damage::None:
    case Damage::Missing:
        break;
    }
    return font;
}

// This also serves the tests as the question whether a family is intact: any name outside kBroken,
// even one that is no display family, gives None.
Damage damageOf(const QString& family)
{
    for (const BrokenFamily& b : kBroken)
        if (family == QLatin1String(b.family))
            return b.damage;
    return Damage::None;
}

// The folder and the reports are made once and shared by the tests, which only read them.
class DamagedFonts : public testing::Test {
protected:
    // The order matters: the files must be in place before loadDisplayFonts reads the folder, and
    // the reports are taken right after. They are kept in s_reports because a later
    // takeFontReports() is expected to come back empty.
    static void SetUpTestSuite()
    {
        s_program = new QTemporaryDir;
        const QDir fonts(s_program->filePath(QStringLiteral("fonts")));
        QDir().mkpath(fonts.path());
        for (const QString& family : display::displayFamilies()) {
            const Damage d = damageOf(family);
            if (d == Damage::Missing)
                continue;
            QFile out(fonts.filePath(fileOf(family)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // The file is closed when out goes out of scope at the end of each round, so its data
            // is written out before the fonts are loaded.
            out.write(damaged(standIn(family), d));
        }
        display::loadDisplayFonts(s_program->path());
        s_reports = new QStringList(display::takeFontReports());
    }
    // Deleting the QTemporaryDir also removes the folder with the font files.
    static void TearDownTestSuite()
    {
        delete s_reports;
        delete s_program;
    }

    // Draws the codes on a white canvas of fixed size and with a font size in pixels, so that two
    // results can be compared pixel by pixel with ==.
    static QImage drawn(const QString& family, const QByteArray& codes)
    {
        QImage image(400, 70, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font = display::displayFont(family, 0);
        font.setPixelSize(40);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignRight | Qt::AlignVCenter, display::toScreen(codes, family));
        return image;
    }

    static QTemporaryDir* s_program;
    static QStringList* s_reports;
};
QTemporaryDir* DamagedFonts::s_program = nullptr;
QStringList* DamagedFonts::s_reports = nullptr;

TEST_F(DamagedFonts, EachFamilyWithoutItsFontIsNamedOnceWithItsFile)
{
    // Together with the count of one for each family below, this total leaves no room for a report
    // about any other family.
    ASSERT_EQ(s_reports->size(), qsizetype(std::size(kBroken))) << s_reports->join(QLatin1Char('\n')).toStdString();
    for (const BrokenFamily& b : kBroken) {
        SCOPED_TRACE(b.family);
        const QString family = QString::fromLatin1(b.family);
        int naming = 0;
        // The quotes are part of the searched text, so a family is not found inside a longer name.
        for (const QString& r : *s_reports)
            if (r.contains(QStringLiteral("\"%1\"").arg(family))) {
                ++naming;
                EXPECT_TRUE(r.contains(QDir::toNativeSeparators(s_program->filePath("fonts/" + fileOf(family)))))
                    << r.toStdString();
                EXPECT_TRUE(r.contains(QLatin1String(b.word))) << r.toStdString();
            }
        EXPECT_EQ(naming, 1);
        // Having no font of its own holds for the damaged files just as for the missing one,
        // including the whole file without its character map.
        EXPECT_EQ(display::familyFont(family).origin, display::FontOrigin::None);
    }
    // Loading again, or from a folder without fonts, names no family a second time.
    display::loadDisplayFonts(s_program->path());
    QTemporaryDir empty;
    display::loadDisplayFonts(empty.path());
    EXPECT_TRUE(display::takeFontReports().isEmpty());
}

TEST_F(DamagedFonts, TheOtherFamiliesKeepTheirOwnFonts)
{
    for (const QString& family : display::displayFamilies()) {
        if (damageOf(family) != Damage::None)
            continue;
        SCOPED_TRACE(family.toStdString());
        EXPECT_EQ(display::familyFont(family).origin, display::FontOrigin::StandIn);
        // QRawFont::fromFont gives the font Qt really picked, so a silent replacement by another
        // family would show up in its name.
        EXPECT_EQ(QRawFont::fromFont(display::displayFont(family, 12)).familyName(), family);
    }
}

TEST_F(DamagedFonts, TextOfABrokenFamilyIsDrawnInARemainingFamilyNotInBoxes)
{
    const QByteArray codes = display::caption("نهج فصاحت و بلاغت");
    // A family name that does not exist gives the picture to differ from. With no codes at all,
    // the same name later gives the blank picture.
    const QImage boxes = drawn(QStringLiteral("NoSuchDisplayFamily"), codes);
    for (const BrokenFamily& b : kBroken) {
        SCOPED_TRACE(b.family);
        const QString family = QString::fromLatin1(b.family);
        // The family asked for has no font, so this is the name of the replacement. It must be a
        // display family and an undamaged one before its picture can serve as the expected result.
        const QString used = QRawFont::fromFont(display::displayFont(family, 12)).familyName();
        EXPECT_TRUE(display::displayFamilies().contains(used)) << used.toStdString();
        EXPECT_EQ(damageOf(used), Damage::None) << used.toStdString();
        const QImage image = drawn(family, codes);
        EXPECT_EQ(image, drawn(used, codes)) << "the remaining family's glyphs";
        EXPECT_NE(image, boxes);
        EXPECT_NE(image, drawn(QStringLiteral("NoSuchDisplayFamily"), QByteArray())) << "something is drawn";
    }
}

} // namespace
