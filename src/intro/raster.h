#pragma once
// The intro's software raster library: 15/16/24/32-bit bitmaps stored
// bottom-up, BMP and TGA readers, and the pixel effects the intro is made of.
// This header and raster.cpp need no Qt library beyond Qt Core's headers, so
// the loaders can be fuzzed on their own; file access lives in raster_file.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

class QString;

namespace intro {

// A TGA file that cannot be opened (the runtime's file error of the old loader).
struct RasterFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Random-access bytes of a picture file. read() is never asked for bytes
// beyond size(); it returns false when the bytes cannot be read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual bool read(std::uint64_t offset, void* dst, std::size_t count) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, std::size_t size) : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, void* dst, std::size_t count) override;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// Largest picture a loader accepts, per side.
inline constexpr int kMaxLoadedSide = 16384;

class TBitmap64 {
public:
    TBitmap64(int width, int height, int depth);
    virtual ~TBitmap64() = default;
    TBitmap64(const TBitmap64&) = delete;
    TBitmap64& operator=(const TBitmap64&) = delete;
    // Takes the other's pixels; the other is left 0 x 0.
    TBitmap64& operator=(TBitmap64&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bytesPerPixel() const { return m_bytesPerPixel; }
    int depth() const { return m_depth; }
    std::uint8_t* pixels() { return m_pixels; }
    const std::uint8_t* pixels() const { return m_pixels; }
    std::uint8_t redShift() const { return m_redShift; }
    std::uint8_t greenShift() const { return m_greenShift; }
    std::uint8_t blueShift() const { return m_blueShift; }
    std::uint32_t redMask() const { return m_redMask; }
    std::uint32_t greenMask() const { return m_greenMask; }
    std::uint32_t blueMask() const { return m_blueMask; }
    bool externalPixels() const { return m_externalPixels; }

    std::uint16_t keyColour = 0;
    bool transparent = false;

    // Start of row y (0 = top). Rows may be padded (a screen surface's scan
    // lines), so callers never step from one row to the next by the width.
    std::uint8_t* RowAddress(int y) { return m_row0 + std::ptrdiff_t(y) * m_rowStep; }
    const std::uint8_t* RowAddress(int y) const { return m_row0 + std::ptrdiff_t(y) * m_rowStep; }

    // Raw access without checks.
    std::uint16_t RawPixel16(int x, int y) const;
    void RawWrite16(int x, int y, std::uint16_t value);
    void RawWrite24(int x, int y, std::uint32_t value);
    void RawWrite32(int x, int y, std::uint32_t value);

    // 0 outside the bitmap or for depths other than 15 and 16.
    std::uint16_t PixelAt(int x, int y) const;
    // Ignored outside; writes 2, 3 or 4 bytes by depth.
    void SetPixel(int x, int y, std::uint32_t value);
    std::uint32_t PackColor(int r, int g, int b) const;

    // A missing BMP changes nothing. A missing TGA throws RasterFileError.
    // Malformed files (sizes that do not fit the file or exceed
    // kMaxLoadedSide) and unsupported kinds leave the bitmap unchanged.
    // True when the bitmap took the file's picture.
    bool LoadBMP(const QString& fileName);
    bool LoadTGA(const QString& fileName);
    bool LoadBMP(ByteSource& file);
    bool LoadTGA(ByteSource& file);

    void SwapRedBlue();
    void HalfBlendRect(int x1, int y1, int x2, int y2, std::uint16_t colour);
    void Blit(int x, int y, const TBitmap64& source);
    void WeightedBlend(int x, int y, const TBitmap64& source, float sourceWeight, float destWeight);
    void AddTinted(int x, int y, const TBitmap64& source, float redWeight, float greenWeight, float blueWeight);

protected:
    // For a surface whose pixels belong to someone else: rows top-down,
    // `stride` bytes apart, starting at `topRow`. Frees any owned memory.
    void adoptExternal(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride);

private:
    void setFormat(int depth);
    // Replaces the pixel memory by zeroed, owned, packed bottom-up rows.
    void resize(int width, int height);
    // Converts width x height packed source pixels in memory order.
    void convertInto(const std::uint8_t* src, int sourceDepth);

    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    std::uint16_t m_depth = 0;
    std::uint8_t* m_pixels = nullptr;
    std::uint8_t m_redShift = 0, m_greenShift = 0, m_blueShift = 0;
    std::uint32_t m_redMask = 0, m_greenMask = 0, m_blueMask = 0;
    bool m_externalPixels = false;

    std::unique_ptr<std::uint8_t[]> m_owned;
    std::uint8_t* m_row0 = nullptr;
    std::ptrdiff_t m_rowStep = 0;
};

} // namespace intro
