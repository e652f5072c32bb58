#pragma once
// Tables of contextual shaping, generated at build time from fonts/glyph_layout.tsv and
// fonts/fixed_codes.tsv by fonts/gen_tables.py.
#include <cstdint>

namespace reference::shaping {

struct Codes {
    const std::uint8_t* data;
    int size;
};

struct Tables {
    Codes class1, class1NotJoined, class1Joined;   // letters that join on both sides
    Codes class1EndNotJoined, class1EndJoined;     // the same at a word's end
    Codes class2, class2NotJoined, class2Joined;   // end forms of the word-start letters, then
                                                   // letters that join on the right only
    Codes class3, class3Forms;                     // codes with one print form
    Codes marks, markForms;
    Codes extraJoiners;                            // other codes that join on their left
    Codes rightJoiners;                            // codes that join on their right
    Codes skipped;                                 // passed over like marks
    Codes ligatureAlefs, ligatureEntries;          // each alef kind before lam, and the class-2
                                                   // entry of its lam-alef
    std::uint8_t droppedFirst, droppedSecond;      // the first is dropped before the second
    std::uint8_t prefixedMark;
    std::uint8_t prefix[3];
    std::uint8_t ligatureFirst, ligatureSecond;    // in byte order
    std::uint8_t wordStart[2];                     // class-1 letters 0 and 1
    int ligatureIndex;                             // class-2 entry of the ligature glyphs
};

extern const Tables kTables;

} // namespace reference::shaping
