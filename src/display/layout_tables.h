#pragma once
// Tables of the display encoding, generated at build time from fonts/glyph_layout.tsv
// (the one place where codes are defined) by fonts/gen_tables.py.
#include <cstdint>

namespace display::layout {

enum class Role : std::uint8_t {
    None, Control, Space, Ascii, Marker, Digit, Punct, Tatweel, Letter, Ligature, Mark, Substitute
};

// Positional forms a letter code draws.
enum FormBits : std::uint8_t { Isol = 1, Fina = 2, Init = 4, Medi = 8 };

struct CodeInfo {
    Role role;
    std::uint8_t forms;    // FormBits
    bool alt;              // a spelling the encoder never writes
    bool base;             // the base letter code of its letter
    std::uint8_t textLength;
    char16_t text[4];      // what the code stands for, in reading order
};
extern const CodeInfo kCodes[256];

struct LetterInfo {
    char16_t ch;
    char joining;          // 'D' joins on both sides, 'R' on the right only, 'U' never
    std::uint8_t isol, fina, init, medi;  // code per positional form
};
extern const LetterInfo kLetters[];   // sorted by ch
extern const int kLetterCount;

struct CharCode {
    char16_t ch;
    std::uint8_t code;
};
extern const CharCode kCharCodes[];   // everything but letters, sorted by ch
extern const int kCharCodeCount;

struct MarkPair {
    char16_t first, second;   // shadda and a vowel
    std::uint8_t code;
};
extern const MarkPair kMarkPairs[];
extern const int kMarkPairCount;

struct LamAlef {
    char16_t alef;
    std::uint8_t isol, fina;
};
extern const LamAlef kLamAlef[];
extern const int kLamAlefCount;

extern const std::uint8_t kAllah;
extern const std::uint8_t kSubstitute;

// Fixed codes the topic index and dictionary search rules test for (fonts/fixed_codes.tsv).
extern const std::uint8_t kTA[32];
extern const std::uint8_t kTB[32];
extern const std::uint8_t kP4[4];
extern const std::uint8_t kD2[2];
extern const std::uint8_t kM1, kE1, kC1, kC2, kR2, kR3;

} // namespace display::layout
