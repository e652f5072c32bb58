// The BMP and TGA readers: conversion into 15- and 16-bit bitmaps, row order,
// and files whose headers do not fit the file, which must change nothing.
#include "intro/raster.h"
#include "picture_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

using intro::MemorySource;
using intro::TBitmap64;
using introtest::bmpFile;
using introtest::tgaFile;

namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

bool loadBmp(TBitmap64& b, const QByteArray& file)
{
    MemorySource s(file.constData(), std::size_t(file.size()));
    return b.LoadBMP(s);
}

bool loadTga(TBitmap64& b, const QByteArray& file)
{
    MemorySource s(file.constData(), std::size_t(file.size()));
    return b.LoadTGA(s);
}

std::vector<std::uint16_t> picture(const TBitmap64& b)
{
    std::vector<std::uint16_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            out.push_back(b.PixelAt(x, y));
    return out;
}

struct ConversionCase {
    const char* name;
    bool bmp;
    int bits;
    QByteArray pixel; // the bytes of one source pixel
    std::uint16_t into15, into16;
};

TEST(Loaders, ConvertOnePixelIntoEachTargetDepth)
{
    const ConversionCase cases[] = {
        // BMP 24: read as R=0x10 G=0x80 B=0xF8 (byte 0 red), then red and blue exchanged.
        //   16: 2<<11 | 32<<5 | 31 = 0x141F -> swapped 31<<11 | 32<<5 | 2 = 0xFC02
        //   15: 2<<10 | 16<<5 | 31 = 0x0A1F -> swapped 31<<10 | 16<<5 | 2 = 0x7E02
        {"BMP 24", true, 24, bytes({0x10, 0x80, 0xF8}), 0x7E02, 0xFC02},
        // BMP 32: R = byte 2 = 0xF8, G 0x80, B 0x10 -> 0xFC02 / 0x7E02, then exchanged
        {"BMP 32", true, 32, bytes({0x10, 0x80, 0xF8, 0x77}), 0x0A1F, 0x141F},
        // BMP 16 is read as 1-5-5-5 and not exchanged: 0x7E03 is r31 g16 b3;
        //   into 16: (0x7E00 << 1) | 3 = 0xFC03
        {"BMP 16", true, 16, bytes({0x03, 0x7E}), 0x7E03, 0xFC03},
        // the top bit stays in a 15-bit target and is dropped in a 16-bit one
        {"BMP 16 top bit", true, 16, bytes({0x03, 0xFE}), 0xFE03, 0xFC03},
        // TGA 24: byte 0 red, no exchange
        {"TGA 24", false, 24, bytes({0x10, 0x80, 0xF8}), 0x0A1F, 0x141F},
        {"TGA 32", false, 32, bytes({0x10, 0x80, 0xF8, 0xFF}), 0x7E02, 0xFC02},
        {"TGA 16", false, 16, bytes({0x03, 0x7E}), 0x7E03, 0xFC03},
        {"TGA 15", false, 15, bytes({0x03, 0x7E}), 0x7E03, 0xFC03},
    };
    for (const ConversionCase& c : cases) {
        for (int depth : {15, 16}) {
            TBitmap64 b(5, 5, depth);
            const QByteArray file = c.bmp ? bmpFile(1, 1, c.bits, {c.pixel}) : tgaFile(2, 1, 1, c.bits, c.pixel);
            ASSERT_TRUE(c.bmp ? loadBmp(b, file) : loadTga(b, file)) << c.name;
            ASSERT_EQ(b.width(), 1);
            ASSERT_EQ(b.height(), 1);
            EXPECT_EQ(b.PixelAt(0, 0), depth == 15 ? c.into15 : c.into16) << c.name << " into " << depth;
        }
    }
}

TEST(Loaders, Bmp24OfOddWidthLoadsUprightWithEveryRowAligned)
{
    // 3 x 2, 9 bytes per row padded to 12. File rows: bottom first.
    // Colours as real BMP bytes (blue, green, red) of pure 5-6-5 values.
    const QByteArray bottom = bytes({0, 0, 0xF8, 0, 0xFC, 0, 0xF8, 0, 0}); // red, green, blue
    const QByteArray top = bytes({0xF8, 0xFC, 0xF8, 0, 0, 0, 0x08, 0x04, 0x08}); // white, black, r1 g1 b1
    TBitmap64 b(1, 1, 16);
    ASSERT_TRUE(loadBmp(b, bmpFile(3, 2, 24, {bottom, top})));
    ASSERT_EQ(b.width(), 3);
    ASSERT_EQ(b.height(), 2);
    const std::vector<std::uint16_t> want{0xFFFF, 0x0000, 0x0821, 0xF800, 0x07E0, 0x001F};
    EXPECT_EQ(picture(b), want);
}

TEST(Loaders, TgaRowsAreTakenInFileOrderBottomRowFirst)
{
    // 2 x 2 TGA 16: file order (0,1) (1,1) (0,0) (1,0) under the bottom-left origin.
    const QByteArray px = bytes({0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00});
    TBitmap64 b(1, 1, 15);
    ASSERT_TRUE(loadTga(b, tgaFile(2, 2, 2, 16, px)));
    const std::vector<std::uint16_t> want{3, 4, 1, 2};
    EXPECT_EQ(picture(b), want);
}

TEST(Loaders, ZeroImageSizeMeansTheRowsThemselves)
{
    TBitmap64 b(1, 1, 16);
    ASSERT_TRUE(loadBmp(b, bmpFile(1, 1, 24, {bytes({0xF8, 0, 0})}, 0)));
    EXPECT_EQ(b.PixelAt(0, 0), 0x001F); // blue
}

TEST(Loaders, WiderTargetsTakeTheSizeButNoPixels)
{
    TBitmap64 b(1, 1, 24);
    b.SetPixel(0, 0, 0xFFFFFF);
    ASSERT_TRUE(loadTga(b, tgaFile(2, 2, 1, 24, bytes({1, 2, 3, 4, 5, 6}))));
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(b.pixels(), b.pixels() + 6), std::vector<std::uint8_t>(6, 0));
}

struct BadFile {
    const char* name;
    bool bmp;
    QByteArray file;
};

// Headers that claim more than the file holds, sizes past the limit and kinds
// the readers do not take: the bitmap keeps its size and every pixel.
TEST(Loaders, MalformedOrUnsupportedFilesLeaveTheBitmapUnchanged)
{
    const QByteArray row = bytes({1, 2, 3});
    QByteArray farOffset = bmpFile(1, 1, 24, {row});
    introtest::put32(farOffset, 10, 0xFFFFFFF0u);
    QByteArray bigBmp = bmpFile(100, 100, 24, {row});
    QByteArray wideBmp = bmpFile(16385, 0, 24, {});
    QByteArray hugeBmp = bmpFile(0x40000000, 0x40000000, 32, {row});
    QByteArray topDown = bmpFile(1, -1, 24, {row});
    QByteArray negativeWidth = bmpFile(-1, 1, 24, {row});
    QByteArray smallImage = bmpFile(1, 1, 24, {row}, 3); // a row takes 4 bytes
    QByteArray eightBit = bmpFile(4, 1, 8, {bytes({1, 2, 3, 4})});
    QByteArray shortHeader = bmpFile(1, 1, 24, {row}).left(40);

    const BadFile cases[] = {
        {"BMP pixels beyond the end", true, bigBmp},
        {"BMP offset beyond the end", true, farOffset},
        {"BMP wider than the limit", true, wideBmp},
        {"BMP sides that overflow", true, hugeBmp},
        {"BMP top-down", true, topDown},
        {"BMP negative width", true, negativeWidth},
        {"BMP image size too small for the rows", true, smallImage},
        {"BMP 8-bit", true, eightBit},
        {"BMP header cut short", true, shortHeader},
        {"BMP empty", true, QByteArray()},
        {"TGA run-length encoded (type 10)", false, tgaFile(10, 2, 1, 24, bytes({0x81, 1, 2, 3}))},
        {"TGA colour-mapped (type 1)", false, tgaFile(1, 1, 1, 24, row)},
        {"TGA pixels beyond the end", false, tgaFile(2, 300, 300, 24, row)},
        {"TGA wider than the limit", false, tgaFile(2, 16385, 0, 24, {})},
        {"TGA 8-bit", false, tgaFile(2, 1, 1, 8, bytes({7}))},
        {"TGA 12-bit", false, tgaFile(2, 1, 1, 12, bytes({7, 7}))},
        {"TGA header cut short", false, tgaFile(2, 1, 1, 24, row).left(17)},
    };
    for (const BadFile& c : cases) {
        TBitmap64 b(2, 2, 16);
        b.SetPixel(0, 0, 0x1111);
        b.SetPixel(1, 1, 0x2222);
        const bool loaded = c.bmp ? loadBmp(b, c.file) : loadTga(b, c.file);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(b.width(), 2) << c.name;
        EXPECT_EQ(b.height(), 2) << c.name;
        EXPECT_EQ(picture(b), (std::vector<std::uint16_t>{0x1111, 0, 0, 0x2222})) << c.name;
    }
}

TEST(Loaders, SidesUpToTheLimitAreTaken)
{
    TBitmap64 b(2, 2, 16);
    ASSERT_TRUE(loadBmp(b, bmpFile(16384, 0, 24, {})));
    EXPECT_EQ(b.width(), 16384);
    EXPECT_EQ(b.height(), 0);
    TBitmap64 t(2, 2, 16);
    ASSERT_TRUE(loadTga(t, tgaFile(2, 0, 16384, 24, {})));
    EXPECT_EQ(t.height(), 16384);
}

TEST(Loaders, FilesAreFoundWithoutRegardToCaseAndMissingOnesDifferByKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("LOGO4.TGA"), tgaFile(2, 1, 1, 24, bytes({0xF8, 0, 0}))));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("Pic.BMP"), bmpFile(1, 1, 24, {bytes({0xF8, 0, 0})})));

    TBitmap64 logo(1, 1, 16);
    EXPECT_TRUE(logo.LoadTGA(dir.filePath("lOGO4.tga")));
    EXPECT_EQ(logo.PixelAt(0, 0), 0xF800);
    TBitmap64 pic(1, 1, 16);
    EXPECT_TRUE(pic.LoadBMP(dir.filePath("pic.bmp")));
    EXPECT_EQ(pic.PixelAt(0, 0), 0x001F);

    TBitmap64 b(3, 1, 16);
    b.SetPixel(2, 0, 0x1234);
    EXPECT_FALSE(b.LoadBMP(dir.filePath("missing.bmp")));
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.PixelAt(2, 0), 0x1234);
    EXPECT_THROW(b.LoadTGA(dir.filePath("missing.tga")), intro::RasterFileError);
    EXPECT_EQ(b.width(), 3);
}

} // namespace
