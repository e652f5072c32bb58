// The intro window on small pictures made here: the sweep's end and the logo
// fade, the mouse frame, the automatic demo and both endings.
#include "intro/cursor_file.h"
#include "intro/intro_window.h"
#include "picture_files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using intro::TIntroForm;

namespace {

QByteArray repeat(std::initializer_list<int> pixel, int count)
{
    QByteArray one;
    for (int v : pixel)
        one.append(char(v));
    return one.repeated(count);
}

class FakeStarter : public platform::ProcessStarter {
public:
    QStringList tried, opened;
    bool startProgram(const QString& program, const QStringList&) override
    {
        tried << program;
        return false;
    }
    bool openFolder(const QString& folder) override
    {
        opened << folder;
        return true;
    }
};

class IntroWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // TGA 24 reads byte 0 as red: (8, 4, 8) is r1 g1 b1 = 0x0821.
        write("lens2.tga", introtest::tgaFile(2, 4, 4, 24, repeat({8, 4, 8}, 16)));
        // A black sprite adds nothing, so random particles cannot touch the checks.
        write("i2.tga", introtest::tgaFile(2, 1, 1, 24, repeat({0, 0, 0}, 1)));
        write("LOGO4.TGA", introtest::tgaFile(2, 2, 2, 24, repeat({0xF8, 0xFC, 0xF8}, 4)));
        platform::setProcessStarter(&starter);
        QFile::remove(platform::registryFilePath());
    }
    void TearDown() override { platform::setProcessStarter(nullptr); }

    void write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(testsupport::writeFile(dir.filePath(name), bytes)); }

    // Runs animation ticks the way the timer would until it switches off.
    static int runSweep(TIntroForm& form)
    {
        int ticks = 0;
        form.Timer1->start();
        while (form.Timer1->isActive() && ticks < 100000) {
            form.Timer1Timer();
            ++ticks;
        }
        return ticks;
    }

    QTemporaryDir dir;
    FakeStarter starter;
    // Where the window system gives no picture of the desktop.
    const TIntroForm::DesktopGrab refused = [] { return QImage(); };
};

} // namespace

TEST_F(IntroWindow, SweepAdvancesByTheLensWidthThenTheLogoFadesIn)
{
    // A desktop of (96, 64, 32): 5-6-5 fields 12, 16, 4.
    QImage desktop(40, 30, QImage::Format_RGB32);
    desktop.fill(QColor(96, 64, 32));
    TIntroForm form(dir.path(), QSize(40, 30), [&] { return desktop; });
    ASSERT_NE(form.surface(), nullptr);
    EXPECT_EQ(form.width(), 40);
    EXPECT_EQ(form.PaintBox1->size(), QSize(40, 30));
    EXPECT_EQ(form.scene()->sweepPosition, -1000);
    EXPECT_EQ(int(form.scene()->particles.size()), 151);

    // Movement during the sweep does nothing.
    form.PaintBox1MouseMove(10, 10);
    EXPECT_FALSE(form.userDone());

    // From -1000 in steps of 4 the sweep reaches 40 on tick 260, which also fades the logo in.
    EXPECT_EQ(runSweep(form), 260);
    EXPECT_EQ(form.scene()->sweepPosition, 40);
    EXPECT_TRUE(form.scene()->logoShown);

    // The capture went through "VELMBACK": saved as a 32-bit BMP, read back
    // (red and blue exchanged after a 32-bit file) and exchanged once more, so
    // 12, 16, 4 again; halved to 6, 8, 2 and the half of PackColor(10, 50, 10) =
    // 0x0981, (0x0981 >> 1) & 0xFBEF = 0x00C0 (green 6), added: 6, 14, 2.
    EXPECT_TRUE(QFileInfo::exists(platform::windowsDirectory() + "/VELMBACK"));
    const std::uint16_t back = 6 << 11 | 14 << 5 | 2;
    EXPECT_EQ(form.surface()->PixelAt(0, 0), back);
    EXPECT_EQ(form.surface()->PixelAt(39, 29), back);
    // Five fades of the white logo at 6, 12, 19, 25, 32 / 128 add red
    // 1+2+4+6+7 = 20 and green 2+5+9+12+15 = 43, no blue: 26, 57, 2.
    EXPECT_EQ(form.surface()->PixelAt(19, 14), 26 << 11 | 57 << 5 | 2);
    EXPECT_EQ(form.surface()->PixelAt(20, 15), 26 << 11 | 57 << 5 | 2);
    EXPECT_EQ(form.surface()->PixelAt(21, 15), back);
}

TEST_F(IntroWindow, RefusedCaptureSweepsOverBlack)
{
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    runSweep(form);
    // Black halved is 0, plus the darkening colour's half 0x00C0.
    EXPECT_EQ(form.surface()->PixelAt(0, 0), 0x00C0);
    EXPECT_EQ(form.surface()->PixelAt(39, 29), 0x00C0);
}

TEST_F(IntroWindow, MouseAfterTheLogoShowsLogoAndLensOnBlack)
{
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    runSweep(form);
    form.PaintBox1MouseMove(5, 5);
    EXPECT_TRUE(form.userDone());
    EXPECT_FALSE(form.Timer2->isActive());
    const intro::TScreen64& s = *form.surface();
    // The 4 x 4 lens centred on (5, 5) covers (3, 3) to (6, 6), added onto black.
    for (int y = 2; y <= 7; ++y)
        for (int x = 2; x <= 7; ++x) {
            const bool lens = x >= 3 && x <= 6 && y >= 3 && y <= 6;
            EXPECT_EQ(s.PixelAt(x, y), lens ? 0x0821 : 0) << x << "," << y;
        }
    // The logo, copied as it is, at (20 - 1, 15 - 1).
    EXPECT_EQ(s.PixelAt(19, 14), 0xFFFF);
    EXPECT_EQ(s.PixelAt(20, 15), 0xFFFF);
    EXPECT_EQ(s.PixelAt(18, 14), 0);
}

TEST_F(IntroWindow, DemoSinksTheLensFromTheCentre)
{
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    runSweep(form);
    form.Timer2Timer();
    // 40 / 5 - 5 = 3 steps; the last puts the lens at (20 - 2 - 1, 3 + 15 - 2) = (17, 16).
    EXPECT_FALSE(form.Timer2->isActive());
    const intro::TScreen64& s = *form.surface();
    EXPECT_EQ(s.PixelAt(17, 16), 0x0821);
    EXPECT_EQ(s.PixelAt(20, 19), 0x0821);
    EXPECT_EQ(s.PixelAt(16, 16), 0);
    EXPECT_EQ(s.PixelAt(17, 15), 0);
    EXPECT_EQ(s.PixelAt(19, 14), 0xFFFF);
}

TEST_F(IntroWindow, DemoOnANarrowClientOnlyCentresThePointer)
{
    TIntroForm form(dir.path(), QSize(29, 20), refused);
    runSweep(form);
    const QImage before = form.surface()->snapshot();
    form.Timer2Timer();
    EXPECT_EQ(form.surface()->snapshot(), before);
    EXPECT_TRUE(form.Timer2->isActive()); // no step ran, so nothing switched it off
    EXPECT_FALSE(form.userDone());
}

TEST_F(IntroWindow, EscapeWithTheRegistryValueOpensThatFolder)
{
    ASSERT_TRUE(testsupport::writeFile(platform::registryFilePath(), "[VELMKTR]\nVELMCDROM=E:\\\\disc\\\\\n"));
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.userDone());
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(starter.opened, QStringList{"E:\\disc\\"});
    EXPECT_TRUE(starter.tried.isEmpty());
}

TEST_F(IntroWindow, ClickWithoutTheValueTriesTheSetupChainAndStillEnds)
{
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(form.ended());
    EXPECT_FALSE(form.userDone()); // a click ends without the key's flag
    const QString own = QFileInfo(platform::executablePath()).fileName();
    EXPECT_EQ(starter.tried, (QStringList{"M" + own, "SETUP.EXE", "1.EXE", "2.EXE", "3.EXE"}));
    EXPECT_TRUE(starter.opened.isEmpty());
    // A second click after the end asks for nothing more.
    form.PaintBox1MouseDown();
    EXPECT_EQ(starter.tried.size(), 5);
}

TEST_F(IntroWindow, OtherKeysDoNotEnd)
{
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    QTest::keyClick(&form, Qt::Key_A);
    EXPECT_FALSE(form.ended());
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.ended());
}

TEST_F(IntroWindow, MissingLensSkipsTheSweepAndTheRestOfItsBlock)
{
    QFile::remove(dir.filePath("lens2.tga"));
    TIntroForm form(dir.path(), QSize(40, 30), refused);
    EXPECT_EQ(form.scene()->lens.width(), 0);
    EXPECT_EQ(form.scene()->sprite.width(), 0); // loaded after the lens, so skipped
    EXPECT_EQ(form.scene()->logo.width(), 2);   // its own step
    EXPECT_EQ(runSweep(form), 1);
    EXPECT_TRUE(form.scene()->logoShown);
}

TEST_F(IntroWindow, ALogoThatCannotBeLoadedHoldsBackItsSound)
{
    write("0.WAV", platform::pcmMonoWav(std::vector<qint16>(2000, 0), 11025));
    const QByteArray good = introtest::tgaFile(2, 2, 2, 24, repeat({0xF8, 0xFC, 0xF8}, 4));
    const struct {
        const char* what;
        QByteArray logo; // empty: no file
        bool sound;
    } cases[] = {
        {"loaded", good, true},
        {"missing", QByteArray(), false},
        {"pixels cut short", good.left(good.size() - 1), false},
        {"header only", good.left(18), false},
        {"header cut short", good.left(10), false},
        {"empty file", QByteArray(""), false},
        {"compressed kind", introtest::tgaFile(10, 2, 2, 24, repeat({0xF8, 0xFC, 0xF8}, 4)), false},
        {"unknown depth", introtest::tgaFile(2, 2, 2, 8, repeat({0xF8}, 4)), false},
        {"too wide", introtest::tgaFile(2, 20000, 1, 24, repeat({0xF8, 0xFC, 0xF8}, 20000)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath("LOGO4.TGA"));
        if (!c.logo.isNull())
            write("LOGO4.TGA", c.logo);
        platform::stopSound();
        ASSERT_TRUE(platform::currentSoundFile().isEmpty());
        TIntroForm form(dir.path(), QSize(40, 30), refused);
        EXPECT_EQ(QFileInfo(platform::currentSoundFile()).fileName() == QStringLiteral("0.WAV"), c.sound);
        EXPECT_EQ(form.scene()->logo.width() == 2, c.sound);
    }
    platform::stopSound();
}

TEST(IntroCursor, HotSpotAndImageComeFromTheCursorFile)
{
    // One 2 x 2 32-bit image, hot spot (1, 0): ICONDIR, entry, DIB header,
    // colour rows (bottom first), mask rows of 4 bytes.
    QByteArray dib(40, '\0');
    introtest::put32(dib, 0, 40);
    introtest::put32(dib, 4, 2);
    introtest::put32(dib, 8, 4);
    introtest::put16(dib, 12, 1);
    introtest::put16(dib, 14, 32);
    dib += repeat({0, 0, 255, 255}, 4);
    dib += QByteArray(8, '\0');
    QByteArray cur(22, '\0');
    introtest::put16(cur, 2, 2);
    introtest::put16(cur, 4, 1);
    cur[6] = 2;
    cur[7] = 2;
    introtest::put16(cur, 10, 1);
    introtest::put16(cur, 12, 0);
    introtest::put32(cur, 14, quint32(dib.size()));
    introtest::put32(cur, 18, 22);
    const auto cursor = intro::cursorFromCurData(cur + dib);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(1, 0));
    const QImage image = cursor->pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(QColor(image.pixel(0, 0)).red(), 255);

    // An icon, a cut-off file and an entry pointing past the end are no cursors.
    QByteArray icon = cur + dib;
    introtest::put16(icon, 2, 1);
    EXPECT_FALSE(intro::cursorFromCurData(icon).has_value());
    EXPECT_FALSE(intro::cursorFromCurData(cur.left(20)).has_value());
    QByteArray past = cur + dib;
    introtest::put32(past, 18, 4000);
    EXPECT_FALSE(intro::cursorFromCurData(past).has_value());
    EXPECT_FALSE(intro::loadCursorFile("/nonexistent/NOCUR.CUR").has_value());
}
