// The raster library's formats and effects on bitmaps of a few pixels.
// Every expected pixel is worked out by hand in the comment beside it.
#include "intro/raster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using intro::TBitmap64;

namespace {

// Copies the pixel memory in storage order, so the bottom row comes first and the top row last.
// The length is width * height * bytesPerPixel, which holds only for rows without padding: a 3 x 2
// bitmap at 16 bits gives 12 bytes.
std::vector<std::uint8_t> bytesOf(const TBitmap64& b)
{
    const std::size_t n = std::size_t(b.width()) * b.height() * b.bytesPerPixel();
    return std::vector<std::uint8_t>(b.pixels(), b.pixels() + n);
}

// Writes through SetPixel, so a fault there also shows up in the tests that start from a filled
// bitmap.
void fill(TBitmap64& b, std::uint16_t v)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.SetPixel(x, y, v);
}

struct FormatCase {
    int depth, bytes;
    std::uint32_t redMask, greenMask, blueMask;
    int redShift, greenShift, blueShift;
    std::uint32_t packed; // PackColor(255, 128, 8)
};

// The tests of this fixture run once for each FormatCase in the list below, each time on a fresh 2
// x 2 bitmap of that depth.
class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, MasksShiftsAndPacking)
{
    const FormatCase& c = GetParam();
    const TBitmap64 b(2, 2, c.depth);
    EXPECT_EQ(b.depth(), c.depth);
    EXPECT_EQ(b.bytesPerPixel(), c.bytes);
    EXPECT_EQ(b.redMask(), c.redMask);
    EXPECT_EQ(b.greenMask(), c.greenMask);
    EXPECT_EQ(b.blueMask(), c.blueMask);
    EXPECT_EQ(b.redShift(), c.redShift);
    EXPECT_EQ(b.greenShift(), c.greenShift);
    EXPECT_EQ(b.blueShift(), c.blueShift);
    EXPECT_EQ(b.PackColor(255, 128, 8), c.packed);
    EXPECT_EQ(b.keyColour, 0);
    EXPECT_FALSE(b.transparent);
    EXPECT_FALSE(b.externalPixels());
}

// At 24 and 32 bits the channels keep all eight bits: 255<<16 | 128<<8 | 8 = 0xFF8008. A depth of
// 8 has no colour fields, so its masks and shifts are zero and PackColor gives 0.
INSTANTIATE_TEST_SUITE_P(
    Raster, Formats,
    ::testing::Values(
        // 255>>3=31, 128>>3=16, 8>>3=1: 31<<10 | 16<<5 | 1
        FormatCase{15, 2, 0x7C00, 0x03E0, 0x001F, 10, 5, 0, 0x7E01},
        // 31<<11 | (128>>2=32)<<5 | 1
        FormatCase{16, 2, 0xF800, 0x07E0, 0x001F, 11, 5, 0, 0xFC01},
        FormatCase{24, 3, 0xFF0000, 0xFF00, 0xFF, 16, 8, 0, 0xFF8008},
        FormatCase{32, 4, 0xFF0000, 0xFF00, 0xFF, 16, 8, 0, 0xFF8008},
        FormatCase{8, 1, 0, 0, 0, 0, 0, 0, 0}));

TEST(Raster, RowsAreStoredBottomUpAndPixelsByDepth)
{
    TBitmap64 b16(3, 2, 16);
    ASSERT_EQ(b16.RowAddress(0), b16.pixels() + 6); // top row last in memory
    ASSERT_EQ(b16.RowAddress(1), b16.pixels());
    b16.SetPixel(2, 0, 0x1234);
    // The top row starts at byte 6 and column 2 is 4 bytes further on, hence byte 10, with the low
    // half of the value first.
    EXPECT_EQ(b16.pixels()[10], 0x34);
    EXPECT_EQ(b16.pixels()[11], 0x12);
    EXPECT_EQ(b16.PixelAt(2, 0), 0x1234);
    EXPECT_EQ(b16.RawPixel16(2, 0), 0x1234);

    TBitmap64 b24(2, 1, 24);
    // At 24 bits the value is taken as red, green, blue from its high byte down and stored in that
    // order, the reverse of the 32-bit layout further down, where the low byte comes first.
    b24.SetPixel(1, 0, 0xAABBCC);
    const std::vector<std::uint8_t> rgb{0, 0, 0, 0xAA, 0xBB, 0xCC}; // red byte first
    EXPECT_EQ(bytesOf(b24), rgb);
    EXPECT_EQ(b24.PixelAt(1, 0), 0); // only 15 and 16 bits are read

    TBitmap64 b32(1, 2, 32);
    // Row 1 is the bottom row, so it fills bytes 0 to 3. The top byte 0x11 belongs to no colour
    // mask but is stored all the same.
    b32.SetPixel(0, 1, 0x11AABBCC);
    const std::vector<std::uint8_t> le{0xCC, 0xBB, 0xAA, 0x11, 0, 0, 0, 0}; // bottom row first
    EXPECT_EQ(bytesOf(b32), le);
}

TEST(Raster, OutsidePixelsReadZeroAndIgnoreWrites)
{
    TBitmap64 b(3, 2, 16);
    fill(b, 0xBEEF);
    const auto before = bytesOf(b);
    // With plain address arithmetic two of these would still hit the buffer: (-1, 0) is byte 6 - 2
    // = 4, the pixel (2, 1), and (3, 2) is byte -6 + 6 = 0, the pixel (0, 1). The bounds check
    // must therefore test x and y separately; the byte comparison at the end shows a stray write
    // of 0x1111 over 0xBEEF.
    const struct { int x, y; } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-100000, 100000}};
    for (const auto& p : outside) {
        EXPECT_EQ(b.PixelAt(p.x, p.y), 0) << p.x << "," << p.y;
        b.SetPixel(p.x, p.y, 0x1111);
    }
    EXPECT_EQ(bytesOf(b), before);
}

struct SwapCase {
    int depth;
    std::uint16_t in, out;
};

TEST(Raster, SwapRedBlueExchangesTheOuterFields)
{
    const SwapCase cases[] = {
        {16, 0xF800, 0x001F},
        {16, 0x001F, 0xF800},
        {16, 0x07E0, 0x07E0},
        // r=2, g=0x220, b=0x14 -> 0x14<<11 | 0x220 | 2
        {16, 0x1234, 0xA222},
        {15, 0x7C00, 0x001F},
        {15, 0x03E0, 0x03E0},
        // the unused top bit is not a field and does not survive
        {15, 0x8000, 0x0000},
    };
    // Two equal pixels are used so that a swap that stops after the first one is noticed.
    for (const SwapCase& c : cases) {
        TBitmap64 b(2, 1, c.depth);
        b.SetPixel(0, 0, c.in);
        b.SetPixel(1, 0, c.in);
        b.SwapRedBlue();
        EXPECT_EQ(b.PixelAt(0, 0), c.out) << c.depth << " " << std::hex << c.in;
        EXPECT_EQ(b.PixelAt(1, 0), c.out);
    }
    // At 24 bits the call changes nothing: the bytes stay 0x11, 0x22, 0x33 as SetPixel stored
    // them.
    TBitmap64 b24(1, 1, 24);
    b24.SetPixel(0, 0, 0x112233);
    b24.SwapRedBlue();
    EXPECT_EQ(bytesOf(b24), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
}

// The corners (x1, y1) and (x2, y2) both belong to the rectangle. The expected picture is indexed
// by row first, then column.
struct HalfCase {
    const char* name;
    int depth;
    int x1, y1, x2, y2;
    std::uint16_t start, colour;
    // Expected 3 x 2 picture, top row first.
    std::uint16_t expect[2][3];
};

// The blend adds half the pixel and half the colour, each as (v >> 1) & mask. The shift pushes the
// lowest bit of red into the top of green, and that of green into the top of blue; the mask 0xFBEF
// clears those two places at depth 16, and 0x3DEF does so at depth 15. For 0x0821 the shift gives
// 0x0410, which is nothing but such stray bits, so the result is 0. White on white loses its low
// bits twice, giving red 15 + 15 = 30 instead of 31.
TEST(Raster, HalfBlendRect)
{
    const HalfCase cases[] = {
        // 0xFFFF: (0x7FFF & 0xFBEF) = 0x7BEF; colour 0 adds nothing; last column and row included
        {"whole bitmap", 16, 0, 0, 2, 1, 0xFFFF, 0, {{0x7BEF, 0x7BEF, 0x7BEF}, {0x7BEF, 0x7BEF, 0x7BEF}}},
        {"corners in any order", 16, 2, 1, 0, 0, 0xFFFF, 0, {{0x7BEF, 0x7BEF, 0x7BEF}, {0x7BEF, 0x7BEF, 0x7BEF}}},
        // white and white: 0x7BEF + 0x7BEF
        {"white on white", 16, 0, 0, 2, 1, 0xFFFF, 0xFFFF, {{0xF7DE, 0xF7DE, 0xF7DE}, {0xF7DE, 0xF7DE, 0xF7DE}}},
        // r=g=b=1 halves to 0 in every field
        {"low bits dropped", 16, 0, 0, 2, 1, 0x0821, 0x0821, {{0, 0, 0}, {0, 0, 0}}},
        // (0x7FFF >> 1) & 0x3DEF
        {"depth 15", 15, 0, 0, 2, 1, 0x7FFF, 0, {{0x3DEF, 0x3DEF, 0x3DEF}, {0x3DEF, 0x3DEF, 0x3DEF}}},
        {"clipped to the top-left pixel", 16, -3, -3, 0, 0, 0xFFFF, 0, {{0x7BEF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}}},
        {"beyond the right and bottom", 16, 2, 1, 50, 50, 0xFFFF, 0, {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0x7BEF}}},
        {"wholly to the left", 16, -5, 0, -1, 1, 0xFFFF, 0, {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}}},
        {"wholly below", 16, 0, 2, 2, 9, 0xFFFF, 0, {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}}},
    };
    for (const HalfCase& c : cases) {
        TBitmap64 b(3, 2, c.depth);
        fill(b, c.start);
        b.HalfBlendRect(c.x1, c.y1, c.x2, c.y2, c.colour);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(b.PixelAt(x, y), c.expect[y][x]) << c.name << " at " << x << "," << y;
    }
}

TEST(Raster, HalfBlendRectLeavesOtherDepthsAlone)
{
    TBitmap64 b(2, 1, 24);
    // One pixel is white, because halving a black one with colour 0 would leave no trace.
    b.SetPixel(0, 0, 0xFFFFFF);
    const auto before = bytesOf(b);
    b.HalfBlendRect(0, 0, 1, 0, 0);
    EXPECT_EQ(bytesOf(b), before);
}

TEST(Raster, BlitFromMinusTenCopiesFromTheEleventhColumnAndRow)
{
    TBitmap64 source(12, 12, 16);
    // Each pixel's value tells its own place: the high byte is the row and the low byte the column
    // plus one. The largest is 0xB0C, so no source pixel can be mistaken for the 0xAAAA
    // background.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            source.SetPixel(x, y, std::uint16_t(0x100 * y + x + 1));
    TBitmap64 target(4, 4, 16);
    fill(target, 0xAAAA);
    // Only 12 - 10 = 2 columns and rows overlap the target. Target (1, 0) gets source (11, 10),
    // which is 0x0A0C.
    target.Blit(-10, -10, source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // source columns and rows 10 and 11 land on target 0 and 1
            const std::uint16_t want = (x < 2 && y < 2) ? std::uint16_t(0x100 * (y + 10) + x + 11) : 0xAAAA;
            EXPECT_EQ(target.PixelAt(x, y), want) << x << "," << y;
        }
}

// Key colour and transparent flag are read from the source, not from the target. Clipping shortens
// the copied run: at x = 2 only the first source pixel fits, and at x = 3 none does. Pixels that
// are skipped or lie outside the run keep 0xAAAA.
TEST(Raster, BlitCasesOpaqueKeyedAndRefused)
{
    struct Case {
        const char* name;
        int x, y;
        bool transparent;
        int sourceDepth, targetDepth;
        std::uint16_t expect[3]; // target row 0
    };
    // Source 2 x 1: key colour 0x1111 then 0x2222; target 3 x 1 of 0xAAAA.
    const Case cases[] = {
        {"opaque", 0, 0, false, 16, 16, {0x1111, 0x2222, 0xAAAA}},
        {"keyed skips the key colour", 0, 0, true, 16, 16, {0xAAAA, 0x2222, 0xAAAA}},
        {"right edge clips", 2, 0, false, 16, 16, {0xAAAA, 0xAAAA, 0x1111}},
        {"wholly right", 3, 0, false, 16, 16, {0xAAAA, 0xAAAA, 0xAAAA}},
        {"wholly below", 0, 1, false, 16, 16, {0xAAAA, 0xAAAA, 0xAAAA}},
        {"2-byte pixels of other depths still copy", 0, 0, false, 15, 16, {0x1111, 0x2222, 0xAAAA}},
    };
    for (const Case& c : cases) {
        TBitmap64 source(2, 1, c.sourceDepth);
        source.SetPixel(0, 0, 0x1111);
        source.SetPixel(1, 0, 0x2222);
        source.keyColour = 0x1111;
        source.transparent = c.transparent;
        TBitmap64 target(3, 1, c.targetDepth);
        fill(target, 0xAAAA);
        target.Blit(c.x, c.y, source);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.PixelAt(x, 0), c.expect[x]) << c.name << " at " << x;
    }
    // A 3-byte source is refused by a 2-byte target, with no conversion. The source pixel is
    // black, so a copy would have replaced 0x4444.
    TBitmap64 wide(1, 1, 24);
    TBitmap64 target(1, 1, 16);
    target.SetPixel(0, 0, 0x4444);
    target.Blit(0, 0, wide);
    EXPECT_EQ(target.PixelAt(0, 0), 0x4444);
}

// ws weighs the source pixel and wd the pixel already in the target; both are passed to
// WeightedBlend in that order.
struct BlendCase {
    const char* name;
    int depth;
    std::uint16_t source, target;
    float ws, wd;
    std::uint16_t expect;
};

// Each weight becomes an integer, trunc(w * 128), and each field is (a * source + b * target) >>
// 7, held between 0 and the field's maximum. White plus white gives red (128*31 + 128*31) >> 7 =
// 62, cut to 31, and green 126, cut to 63. Without the clamp a field would spill into its
// neighbour. Green's maximum depends on the depth: 63 at 16 bits, 31 at 15.
TEST(Raster, WeightedBlend)
{
    const BlendCase cases[] = {
        {"white plus white stays white", 16, 0xFFFF, 0xFFFF, 1.0f, 1.0f, 0xFFFF},
        {"white plus white at depth 15", 15, 0x7FFF, 0x7FFF, 1.0f, 1.0f, 0x7FFF},
        // a = trunc(0.3 * 128) = 38, b = 128.
        // red (38*31 + 128*10) >> 7 = 19; green 38*63 >> 7 = 18; blue 128*5 >> 7 = 5
        {"three tenths of the source", 16, 0xFFE0, std::uint16_t(10 << 11 | 5), 0.3f, 1.0f,
         std::uint16_t(19 << 11 | 18 << 5 | 5)},
        // green 40 + 40 clamps to 63 at depth 16
        {"green clamps at 63", 16, 40 << 5, 40 << 5, 1.0f, 1.0f, 63 << 5},
        // green 31 + 31 clamps to 31 at depth 15
        {"green clamps at 31 at depth 15", 15, 31 << 5, 31 << 5, 1.0f, 1.0f, 31 << 5},
        // a = b = 64: red (64*31 + 0) >> 7 = 15; blue (0 + 64*31) >> 7 = 15
        {"halves", 16, 0xF800, 0x001F, 0.5f, 0.5f, std::uint16_t(15 << 11 | 15)},
        {"weight zero keeps the target", 16, 0xFFFF, 0x1234, 0.0f, 1.0f, 0x1234},
        // Weights past 16-bit sums: b = 1280, each field 1 * 1280 >> 7 = 10
        {"large weights", 16, 0, std::uint16_t(1 << 11 | 1 << 5 | 1), 0.0f, 10.0f, std::uint16_t(10 << 11 | 10 << 5 | 10)},
        // a = -128: red (-128*31 + 128*10) >> 7 < 0 stays 0; green and blue keep 0 - 0
        {"negative weight floors at zero", 16, 0xF800, std::uint16_t(10 << 11), -1.0f, 1.0f, 0},
    };
    for (const BlendCase& c : cases) {
        // Source and target share one depth, since the blend does nothing when they differ.
        TBitmap64 source(1, 1, c.depth);
        source.SetPixel(0, 0, c.source);
        TBitmap64 target(1, 1, c.depth);
        target.SetPixel(0, 0, c.target);
        target.WeightedBlend(0, 0, source, c.ws, c.wd);
        EXPECT_EQ(target.PixelAt(0, 0), c.expect) << c.name;
    }
}

// wr, wg and wb scale the source's red, green and blue; the target has no weight and counts in
// full.
struct TintCase {
    const char* name;
    int depth;
    std::uint16_t source, target;
    float wr, wg, wb;
    std::uint16_t expect;
};

// The weights use the same 128 scale as WeightedBlend, but one for each channel. In "adds to the
// target" the scaled source 15, 25, 9 is added to 1, 1, 1 and gives 16, 26, 10. Sums past a
// field's maximum stop there, as with white on white, where red would be 62.
TEST(Raster, AddTinted)
{
    const TintCase cases[] = {
        // r = 64, g = trunc(51.2) = 51, b = trunc(38.4) = 38 on black:
        // red 64*31 >> 7 = 15; green 51*63 >> 7 = 25; blue 38*31 >> 7 = 9
        {"tint onto black", 16, 0xFFFF, 0, 0.5f, 0.4f, 0.3f, std::uint16_t(15 << 11 | 25 << 5 | 9)},
        {"adds to the target", 16, 0xFFFF, std::uint16_t(1 << 11 | 1 << 5 | 1), 0.5f, 0.4f, 0.3f,
         std::uint16_t(16 << 11 | 26 << 5 | 10)},
        {"clamps at white", 16, 0xFFFF, 0xFFFF, 1.0f, 1.0f, 1.0f, 0xFFFF},
        {"clamps at depth 15", 15, 0x7FFF, 0x7FFF, 1.0f, 1.0f, 1.0f, 0x7FFF},
        // green 31 * 128 >> 7 = 31, added to 10 -> 41 would pass 31 at depth 15
        {"depth 15 green clamps at 31", 15, 31 << 5, 10 << 5, 0.0f, 1.0f, 0.0f, 31 << 5},
        {"zero weights keep the target", 16, 0xFFFF, 0x0841, 0.0f, 0.0f, 0.0f, 0x0841},
        // 20 * 128 = 2560: red 2560 * 1 >> 7 = 20
        {"large weight", 16, 1 << 11, 0, 20.0f, 0.0f, 0.0f, 20 << 11},
    };
    for (const TintCase& c : cases) {
        TBitmap64 source(1, 1, c.depth);
        source.SetPixel(0, 0, c.source);
        TBitmap64 target(1, 1, c.depth);
        target.SetPixel(0, 0, c.target);
        target.AddTinted(0, 0, source, c.wr, c.wg, c.wb);
        EXPECT_EQ(target.PixelAt(0, 0), c.expect) << c.name;
    }
}

TEST(Raster, BlendsRefuseUnequalDepthsAndClipAtTheEdges)
{
    // White at full weight on a black target would change the pixel if either call went through.
    TBitmap64 source15(1, 1, 15);
    source15.SetPixel(0, 0, 0x7FFF);
    TBitmap64 target(2, 2, 16);
    target.WeightedBlend(0, 0, source15, 1.0f, 1.0f);
    target.AddTinted(0, 0, source15, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(target.PixelAt(0, 0), 0);

    TBitmap64 white(2, 2, 16);
    fill(white, 0xFFFF);
    // At (1, 1) only the source's top-left pixel lands, on the target's bottom-right.
    target.WeightedBlend(1, 1, white, 1.0f, 1.0f);
    EXPECT_EQ(target.PixelAt(1, 1), 0xFFFF);
    EXPECT_EQ(target.PixelAt(0, 0), 0);
    EXPECT_EQ(target.PixelAt(1, 0), 0);
    EXPECT_EQ(target.PixelAt(0, 1), 0);
    // At (-1, -1) the source's bottom-right pixel lands on the target's top-left.
    TBitmap64 marked(2, 2, 16);
    // Only the source's bottom-right pixel is coloured. If the offset were ignored, the blue would
    // land on (1, 1) instead of (0, 0), and the last two checks would fail.
    marked.SetPixel(1, 1, 0x001F);
    TBitmap64 black(2, 2, 16);
    black.AddTinted(-1, -1, marked, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(black.PixelAt(0, 0), 0x001F);
    EXPECT_EQ(black.PixelAt(1, 1), 0);
}

TEST(Raster, MoveAssignmentHandsOverThePixels)
{
    // The two bitmaps differ in size and depth, so the checks show that both come over with the
    // pixels. Pixel (1, 2) lies outside the old 1 x 1 bitmap and could not be read if the old size
    // were kept.
    TBitmap64 a(1, 1, 16);
    TBitmap64 b(2, 3, 15);
    b.SetPixel(1, 2, 0x1234);
    b.transparent = true;
    a = std::move(b);
    EXPECT_EQ(a.width(), 2);
    EXPECT_EQ(a.height(), 3);
    EXPECT_EQ(a.depth(), 15);
    EXPECT_EQ(a.PixelAt(1, 2), 0x1234);
    EXPECT_TRUE(a.transparent);
    // The moved-from bitmap is read on purpose: it must be left with width 0, so that every
    // coordinate is outside and PixelAt returns 0.
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.PixelAt(0, 0), 0);
}

} // namespace
