// A real display font installed on the system: fontconfig is pointed, before the
// application starts, at a configuration whose only font is the ordinary 8-bit test font
// of sarv_nur_mnu1; the program folder holds the ten stand-ins.
#include "display/display_text.h"
#include "display/font_sources.h"
#include "family_font_check.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace {

// Runs before main, so before the application reads its fonts.
const bool kSystemFonts = qputenv("FONTCONFIG_FILE", TEST_FONTCONFIG_FILE);

TEST(SystemFonts, AnInstalledRealFontWinsOverTheStandInOfItsFamilyOnly)
{
    ASSERT_TRUE(kSystemFonts);
    const QString installed = QStringLiteral("sarv_nur_mnu1");
    ASSERT_TRUE(QFontDatabase::families().contains(installed)) << "fontconfig did not take the test configuration";
    // The stand-in of the installed family is left out.
    EXPECT_EQ(display::loadDisplayFonts(QStringLiteral(TALVERAN_BIN_DIR)), 9);
    const FamilyCase cases[] = {
        {installed, display::FontOrigin::System, display::ScreenForm::Windows1252, "TEST"},
        {QStringLiteral("VELMTRAFIC"), display::FontOrigin::StandIn, display::ScreenForm::PrivateUse, "TLVN"},
        {QStringLiteral("sarv_nur_mnu2"), display::FontOrigin::StandIn, display::ScreenForm::PrivateUse, "TLVN"},
    };
    for (const FamilyCase& c : cases)
        expectFamily(c);
    EXPECT_EQ(display::toScreen(QByteArray(1, char(0xE9)), installed), QString(QChar(0x00E9)));
}

} // namespace
