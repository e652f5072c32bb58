// Real display fonts beside the stand-ins: a program folder whose fonts folder holds the
// ten stand-ins, a symbol font of VELMTRAFIC and an ordinary 8-bit font of sarv_nur_mnu1
// (test fonts made at build time from the stand-ins, each code drawing the glyph of a
// partner code, so that the pixels tell which font drew).
#include "display/display_text.h"
#include "display/font_sources.h"
#include "family_font_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

const QString kSymbolFamily = QStringLiteral("VELMTRAFIC");
const QString kLatinFamily = QStringLiteral("sarv_nur_mnu1");
constexpr int kPixelSize = 40;

QString standInFile(const QString& family)
{
    return QStringLiteral(TALVERAN_BIN_DIR "/fonts/") + QString(family).replace(QLatin1Char(' '), QLatin1Char('_')) +
           QStringLiteral(".ttf");
}

class RealFonts : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_program = new QTemporaryDir;
        const QString fonts = s_program->filePath(QStringLiteral("fonts"));
        QDir().mkpath(fonts);
        for (const QString& family : display::displayFamilies())
            QFile::copy(standInFile(family), fonts + QStringLiteral("/") + QFileInfo(standInFile(family)).fileName());
        QFile::copy(QStringLiteral(TEST_FONT_DIR "/symbol/VELMTRAF.TTF"), fonts + QStringLiteral("/VELMTRAF.TTF"));
        QFile::copy(QStringLiteral(TEST_FONT_DIR "/latin/SARVNUR1.TTF"), fonts + QStringLiteral("/SARVNUR1.TTF"));
        s_registered = display::loadDisplayFonts(s_program->path());
    }
    static void TearDownTestSuite() { delete s_program; }

    // The codes from 0x80 the stand-in has, and the partner the test fonts draw for each.
    static std::vector<int> highCodes(const QString& family)
    {
        const QRawFont standIn(standInFile(family), kPixelSize);
        std::vector<int> codes;
        for (int c = 0x80; c < 256; ++c)
            if (standIn.supportsCharacter(QChar(char16_t(0xF000 + c))))
                codes.push_back(c);
        return codes;
    }
    static int partner(const QString& family, int code)
    {
        const std::vector<int> codes = highCodes(family);
        const auto it = std::find(codes.begin(), codes.end(), code);
        return codes[codes.size() - 1 - size_t(it - codes.begin())];
    }

    static QImage blank()
    {
        QImage image(120, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }
    // A code as the program draws it: its screen text in the family's font.
    static QImage drawnByProgram(const QString& family, int code)
    {
        QImage image = blank();
        QPainter p(&image);
        QFont font = display::displayFont(family, 0);
        font.setPixelSize(kPixelSize);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(30, 60), display::toScreen(QByteArray(1, char(code)), family));
        return image;
    }
    // A code as the stand-in file itself draws it.
    static QImage drawnByStandIn(const QString& family, int code)
    {
        const QRawFont raw(standInFile(family), kPixelSize);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(raw.glyphIndexesForString(QString(QChar(char16_t(0xF000 + code)))));
        run.setPositions({QPointF(0, 0)});
        QImage image = blank();
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawGlyphRun(QPointF(30, 60), run);
        return image;
    }
    static int differingPixels(const QImage& a, const QImage& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64 ? 1 : 0;
        return n;
    }
    static int inked(const QImage& a) { return differingPixels(a, blank()); }
    // The least difference with b moved by up to two pixels each way: text layout may
    // place a glyph on another pixel than a glyph run does.
    static int differingNearby(const QImage& a, const QImage& b)
    {
        int best = a.width() * a.height();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                QImage moved = blank();
                QPainter(&moved).drawImage(dx, dy, b);
                best = std::min(best, differingPixels(a, moved));
            }
        return best;
    }

    static QTemporaryDir* s_program;
    static int s_registered;
};

QTemporaryDir* RealFonts::s_program = nullptr;
int RealFonts::s_registered = 0;

TEST_F(RealFonts, EachFamilyTakesItsRealFontElseTheStandIn)
{
    const FamilyCase cases[] = {
        {kSymbolFamily, display::FontOrigin::ProgramFolder, display::ScreenForm::PrivateUse, "TEST"},
        {kLatinFamily, display::FontOrigin::ProgramFolder, display::ScreenForm::Windows1252, "TEST"},
        {QStringLiteral("VELMSADEH"), display::FontOrigin::StandIn, display::ScreenForm::PrivateUse, "TLVN"},
        {QStringLiteral("sarv_nur_mnu2"), display::FontOrigin::StandIn, display::ScreenForm::PrivateUse, "TLVN"},
        {QStringLiteral("sarv_nur_mnu1 thin-boldple"), display::FontOrigin::StandIn, display::ScreenForm::PrivateUse,
         "TLVN"},
    };
    // Eight stand-ins and the two real fonts; the two stand-ins they replace are not registered.
    EXPECT_EQ(s_registered, 10);
    for (const FamilyCase& c : cases)
        expectFamily(c);
    EXPECT_EQ(display::familyFont(QStringLiteral("no such family")).origin, display::FontOrigin::None);
}

TEST_F(RealFonts, ScreenTextIsInTheFormOfTheFamilysFont)
{
    struct Case {
        QString family;
        int code;
        char16_t screen;
    };
    const Case cases[] = {
        {kLatinFamily, 0xC8, 0x00C8},   {kLatinFamily, 0x80, 0x20AC}, {kLatinFamily, 0x9F, 0x0178},
        {kLatinFamily, 0x81, 0x0081},   {kLatinFamily, 'A', u'A'},    {kLatinFamily, 0xAD, 0xF0AD},
        {kSymbolFamily, 0xC8, 0xF0C8},
        {QStringLiteral("VELMSADEH"), 0xC8, 0xF0C8}, {QStringLiteral("VELMSADEH"), 'A', u'A'},
        {QStringLiteral("no such family"), 0x80, 0xF080},
    };
    for (const Case& c : cases) {
        const QString s = display::toScreen(QByteArray(1, char(c.code)), c.family);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), c.screen) << c.family.toStdString() << " code " << c.code;
    }
    // Captions without a family are in the caption family's form.
    EXPECT_EQ(display::toScreen(QByteArray(1, char(0xC8))),
              display::toScreen(QByteArray(1, char(0xC8)), display::captionFamily()));
}

TEST_F(RealFonts, EveryCodeReachesAGlyphAndReadsBack)
{
    for (const QString& family : {kSymbolFamily, kLatinFamily, QStringLiteral("VELMSADEH")}) {
        SCOPED_TRACE(family.toStdString());
        const QRawFont used = QRawFont::fromFont(display::displayFont(family, 12));
        const std::vector<int> high = highCodes(family);
        QByteArray all;
        for (int c = 0x21; c < 256; ++c)
            if (c < 0x7F || std::count(high.begin(), high.end(), c) > 0)
                all.append(char(c));
        const QString screen = display::toScreen(all, family);
        for (qsizetype i = 0; i < screen.size(); ++i)
            EXPECT_TRUE(used.supportsCharacter(screen[i])) << "code " << int(uchar(all[i]));
        EXPECT_EQ(display::fromScreen(screen), all);
    }
}

TEST_F(RealFonts, PixelsComeFromTheRealFontOfEachKind)
{
    for (const QString& family : {kSymbolFamily, kLatinFamily}) {
        const std::vector<int> codes = highCodes(family);
        int compared = 0;
        for (int code : codes) {
            const int other = partner(family, code);
            const QImage own = drawnByStandIn(family, code);
            const QImage partnerGlyph = drawnByStandIn(family, other);
            // Only codes whose own glyph and partner's glyph look clearly different tell the fonts apart.
            if (inked(partnerGlyph) < 40 || differingPixels(own, partnerGlyph) < 40)
                continue;
            SCOPED_TRACE(family.toStdString() + " code " + std::to_string(code));
            const QImage drawn = drawnByProgram(family, code);
            // Glyphs of a Latin run are hinted a little differently from a glyph run: the
            // drawn glyph is the partner's when it is far nearer to it than to its own.
            const int offPartner = differingNearby(drawn, partnerGlyph);
            EXPECT_LT(offPartner * 3, differingNearby(drawn, own));
            ++compared;
        }
        EXPECT_GT(compared, 50) << family.toStdString();
    }
}

TEST_F(RealFonts, StandInsStayTheFallbackInPixelsToo)
{
    const QString family = QStringLiteral("VELMSADEH");
    for (int code : {0x92, 0xC8, 0xF1}) {
        const QImage own = drawnByStandIn(family, code);
        ASSERT_GT(inked(own), 40) << code;
        EXPECT_LE(differingPixels(drawnByProgram(family, code), own), 3) << code;
    }
}

TEST(StandInMarker, ReadsTheVendorIdOfTheOs2Table)
{
    QByteArray os2(96, '\0');
    EXPECT_FALSE(display::isStandInFont(os2));
    os2.replace(58, 4, "TLVN");
    EXPECT_TRUE(display::isStandInFont(os2));
    EXPECT_FALSE(display::isStandInFont(os2.left(61)));
    os2.replace(58, 4, "TLVn");
    EXPECT_FALSE(display::isStandInFont(os2));
}

} // namespace
