// libFuzzer target: the BMP and TGA readers on arbitrary bytes, into 15- and
// 16-bit bitmaps. Every pixel is read back afterwards so that a bitmap left
// inconsistent with its memory shows up under AddressSanitizer.
#include "intro/raster.h"

#include <cstdlib>

namespace {

void check(const intro::TBitmap64& bitmap)
{
    if (bitmap.width() < 0 || bitmap.height() < 0 || bitmap.width() > intro::kMaxLoadedSide
        || bitmap.height() > intro::kMaxLoadedSide)
        std::abort();
    unsigned sum = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            sum += bitmap.PixelAt(x, y);
    volatile unsigned sink = sum;
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int depth : {15, 16}) {
        intro::TBitmap64 bmp(3, 2, depth);
        intro::MemorySource bmpFile(data, size);
        bmp.LoadBMP(bmpFile);
        check(bmp);

        intro::TBitmap64 tga(3, 2, depth);
        intro::MemorySource tgaFile(data, size);
        tga.LoadTGA(tgaFile);
        check(tga);
    }
    return 0;
}
