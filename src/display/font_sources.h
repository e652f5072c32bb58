#pragma once
// Where each display family's font comes from, and how its 8-bit codes reach the font.
//
// A font in <program dir>/fonts is a stand-in when its OS/2 vendor id is the one the
// stand-in build writes ("TLVN"); any other font there is a real display font. For each
// family the first of these is used: a real font in the program folder, a real font
// installed on the system, the stand-in. A stand-in whose family has a real font is not
// registered at all, so Qt never has to choose between two fonts of one name.
//
// A real font is asked which code points it covers. A symbol font holds the codes at
// U+F000 plus the code, as the stand-ins do; an ordinary 8-bit font holds them at the
// Windows-1252 characters of the codes. Codes below 0x80 stay themselves unless the font
// has them only at U+F000 plus the code. The shaper never draws U+00AD, the character of
// 0xAD, so an ordinary font from the program folder is registered from a copy that also
// holds that glyph at U+F0AD (font_cmap.h), where the family's 0xAD then goes.
#include <QByteArray>
#include <QString>

namespace display {

enum class FontOrigin { None, StandIn, ProgramFolder, System };
enum class ScreenForm { PrivateUse, Windows1252 };

struct FamilyFont {
    FontOrigin origin = FontOrigin::None;
    ScreenForm form = ScreenForm::PrivateUse;
};

// What loadDisplayFonts chose for a family; None for a family it found no font of.
FamilyFont familyFont(const QString& family);

// Whether a font's OS/2 table carries the stand-in build's vendor id.
bool isStandInFont(const QByteArray& os2Table);

// The Windows-1252 character of an 8-bit code (the five codes it leaves undefined stay
// themselves, as Windows maps them).
char16_t windows1252(unsigned char code);

} // namespace display
