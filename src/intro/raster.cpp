/*
 * Holds pictures in memory and draws them onto one another with clipping, mostly in 15 or 16 bits
 * a pixel. Loading checks a BMP or TGA header against the source's length, reads all pixel data
 * into a buffer, then resizes the bitmap and converts into it. Each effect clips first, turns its
 * weights into fixed point once, and then works row by row, taking a fast 16-bit path when no sum
 * can overflow. Own bitmaps are stored bottom-up while a surface may run either way, so drawing
 * finds its rows through RowAddress. Mismatched formats make the effects return without drawing.
 */
#include "intro/raster.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace intro {

namespace {

std::uint16_t load16(const std::uint8_t* p)
{
    // memcpy allows any address, even an odd one, and keeps the machine's own byte order.
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void store16(std::uint8_t* p, std::uint16_t v) { std::memcpy(p, &v, 2); }

// File headers are little-endian whatever the machine is, so they are read with these and not with
// load16.
std::uint32_t le16(const std::uint8_t* p) { return qFromLittleEndian<quint16>(p); }
std::uint32_t le32(const std::uint8_t* p) { return qFromLittleEndian<quint32>(p); }

// Weights arrive as single-precision numbers and become 7-bit fixed point once per call.
int fixed7(float weight) { return int(std::trunc(weight * 128.0f)); }

int clampField(int v, int max) { return v < 0 ? 0 : (v > max ? max : v); }

// A rectangle of equal size in both pictures, given by its top left corner in each.
struct Clip {
    int srcX, srcY, dstX, dstY, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Where the source lands on the target; 64-bit so that far-off positions cannot overflow.
Clip clipCopy(long long x, long long y, const TBitmap64& source, const TBitmap64& target)
{
    // A negative position cuts into the source instead. At x = -10 a source 50 wide starts at its
    // column 10 and fills 40 columns from target column 0; at x = 620 on a target 640 wide only 20
    // columns remain.
    const long long sx = x < 0 ? -x : 0;
    const long long sy = y < 0 ? -y : 0;
    const long long dx = x < 0 ? 0 : x;
    const long long dy = y < 0 ? 0 : y;
    const long long w = std::min<long long>(source.width() - sx, target.width() - dx);
    const long long h = std::min<long long>(source.height() - sy, target.height() - dy);
    // Checked before the narrowing below, since a far-off position gives offsets that do not fit
    // in an int.
    if (w <= 0 || h <= 0)
        return {0, 0, 0, 0, 0, 0};
    return {int(sx), int(sy), int(dx), int(dy), int(w), int(h)};
}

// Field layout of a 2-byte pixel, fixed at compile time for the two depths the effects serve.
template <int Depth>
struct Layout;
// Five bits of red, six of green and five of blue. Blue sits at the bottom and needs no shift.
template <>
struct Layout<16> {
    static constexpr int rs = 11, gs = 5, rmax = 31, gmax = 63, bmax = 31;
};
template <>
struct Layout<15> {
    static constexpr int rs = 10, gs = 5, rmax = 31, gmax = 31, bmax = 31;
};

// Wide rows: any weights, 32-bit arithmetic, clamped at both ends.
template <int Depth>
void weightedRowWide(std::uint8_t* dst, const std::uint8_t* src, int n, int a, int b)
{
    using L = Layout<Depth>;
    for (int i = 0; i < n; ++i, dst += 2, src += 2) {
        const int s = load16(src), t = load16(dst);
        // Weights of 64 and 128 stand for 0.5 and 1.0. A source of 31 on a target of 20 gives
        // (1984 + 2560) >> 7 = 35, which is clamped to 31. A negative weight can take the sum
        // below zero, hence the lower clamp.
        const int r = clampField((a * ((s >> L::rs) & L::rmax) + b * ((t >> L::rs) & L::rmax)) >> 7, L::rmax);
        const int g = clampField((a * ((s >> L::gs) & L::gmax) + b * ((t >> L::gs) & L::gmax)) >> 7, L::gmax);
        const int bl = clampField((a * (s & L::bmax) + b * (t & L::bmax)) >> 7, L::bmax);
        store16(dst, std::uint16_t(r << L::rs | g << L::gs | bl));
    }
}

// Narrow rows: when every sum fits in 16 bits the compiler can work on
// eight pixels per vector instead of four, which halves the lens's cost.
template <int Depth>
void weightedRowNarrow(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint16_t a, std::uint16_t b)
{
    using L = Layout<Depth>;
    for (int i = 0; i < n; ++i) {
        const std::uint16_t s = load16(src + 2 * i), t = load16(dst + 2 * i);
        // The products are formed as int and cut to 16 bits, which loses nothing only while the
        // sum of the weights is within kNarrowWeights. Nothing here is negative, so the upper
        // limit is the only one needed.
        std::uint16_t r = std::uint16_t(std::uint16_t(a * ((s >> L::rs) & L::rmax) + b * ((t >> L::rs) & L::rmax)) >> 7);
        std::uint16_t g = std::uint16_t(std::uint16_t(a * ((s >> L::gs) & L::gmax) + b * ((t >> L::gs) & L::gmax)) >> 7);
        std::uint16_t bl = std::uint16_t(std::uint16_t(a * (s & L::bmax) + b * (t & L::bmax)) >> 7);
        r = std::min<std::uint16_t>(r, L::rmax);
        g = std::min<std::uint16_t>(g, L::gmax);
        bl = std::min<std::uint16_t>(bl, L::bmax);
        store16(dst + 2 * i, std::uint16_t(r << L::rs | g << L::gs | bl));
    }
}

template <int Depth>
void tintedRowWide(std::uint8_t* dst, const std::uint8_t* src, int n, int wr, int wg, int wb)
{
    using L = Layout<Depth>;
    for (int i = 0; i < n; ++i, dst += 2, src += 2) {
        const int s = load16(src), t = load16(dst);
        // The target counts in full and only the source is weighted. With weight 51, about 0.4, a
        // green of 63 adds 3213 >> 7 = 25; on a target of 50 that makes 75, which is clamped to
        // 63.
        const int r = clampField(((t >> L::rs) & L::rmax) + ((wr * ((s >> L::rs) & L::rmax)) >> 7), L::rmax);
        const int g = clampField(((t >> L::gs) & L::gmax) + ((wg * ((s >> L::gs) & L::gmax)) >> 7), L::gmax);
        const int bl = clampField((t & L::bmax) + ((wb * (s & L::bmax)) >> 7), L::bmax);
        store16(dst, std::uint16_t(r << L::rs | g << L::gs | bl));
    }
}

template <int Depth>
void tintedRowNarrow(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint16_t wr, std::uint16_t wg,
                     std::uint16_t wb)
{
    using L = Layout<Depth>;
    for (int i = 0; i < n; ++i) {
        const std::uint16_t s = load16(src + 2 * i), t = load16(dst + 2 * i);
        // Only the product has to fit in 16 bits. After the shift it is at most 511, so adding the
        // target cannot overflow.
        std::uint16_t r = std::uint16_t(((t >> L::rs) & L::rmax) + (std::uint16_t(wr * ((s >> L::rs) & L::rmax)) >> 7));
        std::uint16_t g = std::uint16_t(((t >> L::gs) & L::gmax) + (std::uint16_t(wg * ((s >> L::gs) & L::gmax)) >> 7));
        std::uint16_t bl = std::uint16_t((t & L::bmax) + (std::uint16_t(wb * (s & L::bmax)) >> 7));
        r = std::min<std::uint16_t>(r, L::rmax);
        g = std::min<std::uint16_t>(g, L::gmax);
        bl = std::min<std::uint16_t>(bl, L::bmax);
        store16(dst + 2 * i, std::uint16_t(r << L::rs | g << L::gs | bl));
    }
}

// Largest sum of weights for which a 63 field times it still fits in 16 bits.
constexpr int kNarrowWeights = 65535 / 63;

template <int Depth>
void weightedRow(std::uint8_t* dst, const std::uint8_t* src, int n, int a, int b)
{
    // Both products go into one sum, so the weights are tested together. The sweep's strongest
    // copy has 76 + 128 = 204 and takes the narrow path. The casts to unsigned rely on the test
    // for negative weights.
    if (a >= 0 && b >= 0 && a + b <= kNarrowWeights)
        weightedRowNarrow<Depth>(dst, src, n, std::uint16_t(a), std::uint16_t(b));
    else
        weightedRowWide<Depth>(dst, src, n, a, b);
}

template <int Depth>
void tintedRow(std::uint8_t* dst, const std::uint8_t* src, int n, int wr, int wg, int wb)
{
    // Each field has a product of its own, so each weight is tested alone, unlike in weightedRow.
    const auto narrow = [](int w) { return w >= 0 && w <= kNarrowWeights; };
    if (narrow(wr) && narrow(wg) && narrow(wb))
        tintedRowNarrow<Depth>(dst, src, n, std::uint16_t(wr), std::uint16_t(wg), std::uint16_t(wb));
    else
        tintedRowWide<Depth>(dst, src, n, wr, wg, wb);
}

} // namespace

bool MemorySource::read(std::uint64_t offset, void* dst, std::size_t count)
{
    // Comparing with what is left avoids offset + count, which could wrap round. The first test
    // keeps the subtraction from going below zero. Reading nothing at the very end succeeds.
    if (offset > m_size || count > m_size - offset)
        return false;
    if (count)
        std::memcpy(dst, m_data + offset, count);
    return true;
}

TBitmap64::TBitmap64(int width, int height, int depth)
{
    // The format comes first because resize takes the bytes per pixel from it.
    setFormat(depth);
    resize(width, height);
}

TBitmap64& TBitmap64::operator=(TBitmap64&& o) noexcept
{
    if (this == &o)
        return *this;
    m_width = o.m_width;
    m_height = o.m_height;
    m_bytesPerPixel = o.m_bytesPerPixel;
    m_depth = o.m_depth;
    m_pixels = o.m_pixels;
    m_redShift = o.m_redShift, m_greenShift = o.m_greenShift, m_blueShift = o.m_blueShift;
    m_redMask = o.m_redMask, m_greenMask = o.m_greenMask, m_blueMask = o.m_blueMask;
    m_externalPixels = o.m_externalPixels;
    // The buffer changes owner without moving, so the raw pointers copied above and below stay
    // valid.
    m_owned = std::move(o.m_owned);
    m_row0 = o.m_row0;
    m_rowStep = o.m_rowStep;
    keyColour = o.keyColour;
    transparent = o.transparent;
    // Leaves the other bitmap empty, with no pointer into pixels it has given away. Its depth
    // stays, so it can be resized and used again.
    o.resize(0, 0);
    return *this;
}

void TBitmap64::setFormat(int depth)
{
    m_depth = std::uint16_t(depth);
    // Rounds up to whole bytes, so 15 bits take 2. The pixels are not reallocated here; a resize
    // must follow before they are used in the new format.
    m_bytesPerPixel = (depth + 7) / 8;
    m_redShift = m_greenShift = m_blueShift = 0;
    m_redMask = m_greenMask = m_blueMask = 0;
    switch (depth) {
    case 15:
        m_redMask = 0x7C00, m_redShift = 10, m_greenMask = 0x03E0, m_greenShift = 5, m_blueMask = 0x001F;
        break;
    case 16:
        m_redMask = 0xF800, m_redShift = 11, m_greenMask = 0x07E0, m_greenShift = 5, m_blueMask = 0x001F;
        break;
    case 24:
    case 32:
        m_redMask = 0xFF0000, m_redShift = 16, m_greenMask = 0xFF00, m_greenShift = 8, m_blueMask = 0xFF;
        break;
    default:
        break;
    }
}

void TBitmap64::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t rowBytes = std::size_t(width) * std::size_t(std::max(m_bytesPerPixel, 0));
    const std::size_t bytes = rowBytes * std::size_t(height);
    // The old picture is dropped, not scaled. The trailing brackets fill the new pixels with zero,
    // which is black.
    m_owned.reset(bytes ? new std::uint8_t[bytes]() : nullptr);
    m_pixels = m_owned.get();
    m_externalPixels = false;
    m_width = width;
    m_height = height;
    // Bottom-up: the top row is the last in memory.
    m_rowStep = -std::ptrdiff_t(rowBytes);
    // With 3 x 4 pixels of 2 bytes a row takes 6, so the top row starts at byte 18 and each row
    // down goes back 6, until the last lies at 0.
    m_row0 = height ? m_pixels + (height - 1) * rowBytes : m_pixels;
}

void TBitmap64::adoptExternal(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride)
{
    // The memory stays the caller's and must outlive its use here. The flag set next makes the
    // loaders refuse, as they would have to resize it.
    m_owned.reset();
    m_externalPixels = true;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_row0 = topRow;
    m_rowStep = stride;
    // The lowest address of the rows, whichever way they run.
    m_pixels = (stride < 0 && m_height) ? topRow + (m_height - 1) * stride : topRow;
}

// The raw accessors check neither bounds nor depth; PixelAt and SetPixel do so before calling
// them.
std::uint16_t TBitmap64::RawPixel16(int x, int y) const { return load16(RowAddress(y) + std::ptrdiff_t(x) * 2); }

void TBitmap64::RawWrite16(int x, int y, std::uint16_t value) { store16(RowAddress(y) + std::ptrdiff_t(x) * 2, value); }

void TBitmap64::RawWrite24(int x, int y, std::uint32_t value)
{
    std::uint8_t* p = RowAddress(y) + std::ptrdiff_t(x) * 3;
    p[0] = std::uint8_t(value >> 16); // red first
    p[1] = std::uint8_t(value >> 8);
    p[2] = std::uint8_t(value);
}

void TBitmap64::RawWrite32(int x, int y, std::uint32_t value)
{
    // Little-endian order puts blue first in memory, the reverse of the 3-byte layout above.
    // convertInto reads both layouts the same way.
    qToLittleEndian<quint32>(value, RowAddress(y) + std::ptrdiff_t(x) * 4);
}

std::uint16_t TBitmap64::PixelAt(int x, int y) const
{
    // Zero is also the value of a black pixel, so a caller cannot tell the two apart.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || (m_depth != 15 && m_depth != 16))
        return 0;
    return RawPixel16(x, y);
}

void TBitmap64::SetPixel(int x, int y, std::uint32_t value)
{
    // Points outside are dropped silently. The value must already be in this bitmap's format, as
    // PackColor makes it.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    switch (m_bytesPerPixel) {
    case 2: RawWrite16(x, y, std::uint16_t(value)); break;
    case 3: RawWrite24(x, y, value); break;
    case 4: RawWrite32(x, y, value); break;
    default: break;
    }
}

std::uint32_t TBitmap64::PackColor(int r, int g, int b) const
{
    // Only the low eight bits count, so 256 becomes 0 and not full strength.
    const std::uint32_t R = std::uint32_t(r) & 0xFF, G = std::uint32_t(g) & 0xFF, B = std::uint32_t(b) & 0xFF;
    switch (m_depth) {
    case 15: return (R >> 3) << 10 | (G >> 3) << 5 | B >> 3;
    // Drops the low bits of each part: (255, 128, 0) becomes 31, 32 and 0, packed as 0xFC00.
    case 16: return (R >> 3) << 11 | (G >> 2) << 5 | B >> 3;
    case 24:
    case 32: return R << 16 | G << 8 | B;
    default: return 0;
    }
}

void TBitmap64::convertInto(const std::uint8_t* src, int sourceDepth)
{
    if (m_depth != 15 && m_depth != 16)
        return;
    const bool to16 = m_depth == 16;
    const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
    // Fills memory from its lowest address, which is the bottom row of an owned bitmap. The first
    // row of the source therefore ends up at the bottom. The caller must have resized the bitmap
    // and must supply a full set of packed rows.
    std::uint8_t* dst = m_pixels;
    auto pack = [to16](std::uint32_t R, std::uint32_t G, std::uint32_t B) {
        return std::uint16_t(to16 ? (R >> 3) << 11 | (G >> 2) << 5 | B >> 3 : (R >> 3) << 10 | (G >> 3) << 5 | B >> 3);
    };
    for (std::size_t i = 0; i < count; ++i, dst += 2) {
        // For 32 bits the third byte becomes red, for 24 bits the first.
        switch (sourceDepth) {
        case 32:
            store16(dst, pack(src[2], src[1], src[0]));
            src += 4;
            break;
        case 24:
            store16(dst, pack(src[0], src[1], src[2]));
            src += 3;
            break;
        case 15: {
            const std::uint16_t v = load16(src);
            // Red and green move up one place to make room for the sixth green bit, which stays
            // zero. White, 0x7FFF, becomes 0xFFDF, so green reaches 62 of 63.
            store16(dst, to16 ? std::uint16_t((v & 0x7FE0) << 1 | (v & 0x1F)) : v);
            src += 2;
            break;
        }
        default:
            return;
        }
    }
}

// The old readers trusted the header. Here every size is checked against the
// file's real length and kMaxLoadedSide before anything is read or resized,
// and the bitmap is only touched once the whole picture is in hand.
bool TBitmap64::LoadBMP(ByteSource& file)
{
    if (m_externalPixels)
        return false; // a surface cannot be resized
    std::uint8_t h[54];
    if (file.size() < sizeof h || !file.read(0, h, sizeof h))
        return false;
    const std::uint64_t offset = le32(h + 10);
    // Read as signed, so that a top-down file shows up as a negative height below.
    const std::int32_t width = std::int32_t(le32(h + 18));
    const std::int32_t height = std::int32_t(le32(h + 22));
    int bits = int(le16(h + 28));
    const std::uint64_t imageSize = le32(h + 34);
    // Bottom-up files only: a negative height is a top-down file.
    if (width < 0 || height < 0 || width > kMaxLoadedSide || height > kMaxLoadedSide)
        return false;
    // Uncompressed 16-bit BMP files keep five bits for each colour, which is the 15-bit layout
    // here.
    if (bits == 16)
        bits = 15;
    if (bits != 15 && bits != 24 && bits != 32)
        return false;
    const std::uint64_t bytesPer = std::uint64_t(bits + 7) / 8;
    // BMP rows are padded to a multiple of four bytes. Five pixels of 24 bits take 15 bytes and so
    // 16 in the file.
    const std::uint64_t stride = (std::uint64_t(width) * bytesPer + 3) & ~std::uint64_t(3);
    const std::uint64_t needed = stride * std::uint64_t(height);
    // Zero is the usual image size of uncompressed files; a smaller one cannot hold the rows.
    if (imageSize != 0 && imageSize < needed)
        return false;
    // The offset is tested first, so the subtraction cannot wrap.
    if (offset > file.size() || needed > file.size() - offset)
        return false;
    std::vector<std::uint8_t> data(needed);
    if (needed && !file.read(offset, data.data(), needed))
        return false;

    // Drop the row padding so the rows lie packed, in file order.
    const std::uint64_t packedRow = std::uint64_t(width) * bytesPer;
    // With 15-byte rows stored 16 apart, row 1 moves from 16 to 15 and overlaps itself, hence
    // memmove. Going upwards is required: each row lands at or below its old place and never on
    // one still to be moved.
    for (std::uint64_t row = 1; packedRow && row < std::uint64_t(height); ++row)
        std::memmove(data.data() + row * packedRow, data.data() + row * stride, packedRow);

    // The bitmap keeps its own depth; only the size comes from the file.
    resize(width, height);
    convertInto(data.data(), bits);
    // A 24-bit BMP stores blue first, which convertInto put into red, and this corrects it. A
    // 32-bit file comes out exchanged, so a caller that wants the usual order swaps once more.
    if (bits != 15)
        SwapRedBlue();
    return true;
}

bool TBitmap64::LoadTGA(ByteSource& file)
{
    if (m_externalPixels)
        return false;
    std::uint8_t h[18];
    if (file.size() < sizeof h || !file.read(0, h, sizeof h))
        return false;
    if (h[2] != 2)
        return false; // only uncompressed true colour
    // Unsigned 16-bit values, so unlike in a BMP no side can be negative.
    const int width = int(le16(h + 12));
    const int height = int(le16(h + 14));
    int bits = h[16];
    if (width > kMaxLoadedSide || height > kMaxLoadedSide)
        return false;
    if (bits == 16)
        bits = 15;
    if (bits != 15 && bits != 24 && bits != 32)
        return false;
    // TGA rows have no padding, so the data can go to convertInto as it was read.
    const std::uint64_t needed = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t((bits + 7) / 8);
    // The size test at the top has shown that at least 18 bytes exist, so this cannot wrap.
    if (needed > file.size() - sizeof h)
        return false;
    std::vector<std::uint8_t> data(needed);
    if (needed && !file.read(sizeof h, data.data(), needed))
        return false;
    resize(width, height);
    convertInto(data.data(), bits);
    return true;
}

void TBitmap64::SwapRedBlue()
{
    // Other depths are left as they are, without any sign to the caller.
    if (m_bytesPerPixel != 2 || (m_depth != 15 && m_depth != 16))
        return;
    const int redShift = m_depth == 16 ? 11 : 10;
    const std::uint16_t greenMask = m_depth == 16 ? 0x07E0 : 0x03E0;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* p = RowAddress(y);
        for (int x = 0; x < m_width; ++x, p += 2) {
            const std::uint16_t v = load16(p);
            // Green stays in place while the two five-bit fields change ends, so 0xF800 becomes
            // 0x001F. Doing it twice restores the picture.
            store16(p, std::uint16_t((v & 0x1F) << redShift | (v & greenMask) | ((v >> redShift) & 0x1F)));
        }
    }
}

void TBitmap64::HalfBlendRect(int x1, int y1, int x2, int y2, std::uint16_t colour)
{
    if (m_bytesPerPixel != 2 || (m_depth != 15 && m_depth != 16))
        return;
    // The corners may come in either order, and both belong to the rectangle.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x2 < 0 || y2 < 0 || x1 >= m_width || y1 >= m_height)
        return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, m_width - 1);
    y2 = std::min(y2, m_height - 1);
    // After the shift the lowest bit of red and of green would fall into the field below; the mask
    // clears those two places.
    const std::uint16_t mask = m_depth == 15 ? 0x3DEF : 0xFBEF;
    // Each half is at most half its field, so the sum cannot carry into the next one. The colour
    // 0x0981 halves to 0x00C0 and white to 0x7BEF, which together make 0x7CAF.
    const std::uint16_t half = std::uint16_t((colour >> 1) & mask);
    for (int y = y1; y <= y2; ++y) {
        std::uint8_t* p = RowAddress(y) + std::ptrdiff_t(x1) * 2;
        for (int x = x1; x <= x2; ++x, p += 2)
            store16(p, std::uint16_t(half + ((load16(p) >> 1) & mask)));
    }
}

void TBitmap64::Blit(int x, int y, const TBitmap64& source)
{
    // Only the pixel size has to match. Between 15 and 16 bits the values are copied without
    // conversion.
    if (m_bytesPerPixel != 2 || source.m_bytesPerPixel != 2)
        return;
    const Clip c = clipCopy(x, y, source, *this);
    if (c.empty())
        return;
    const std::size_t rowBytes = std::size_t(c.w) * 2;
    for (int row = 0; row < c.h; ++row) {
        const std::uint8_t* s = source.RowAddress(c.srcY + row) + std::ptrdiff_t(c.srcX) * 2;
        std::uint8_t* d = RowAddress(c.dstY + row) + std::ptrdiff_t(c.dstX) * 2;
        if (!source.transparent) {
            // memmove allows source and target to overlap within a row, as when a bitmap is drawn
            // onto itself.
            std::memmove(d, s, rowBytes);
            continue;
        }
        for (int i = 0; i < c.w; ++i, s += 2, d += 2) {
            // Pixels of exactly the key colour are skipped and the target shows through.
            const std::uint16_t v = load16(s);
            if (v != source.keyColour)
                store16(d, v);
        }
    }
}

void TBitmap64::WeightedBlend(int x, int y, const TBitmap64& source, float sourceWeight, float destWeight)
{
    if (m_depth != source.m_depth || source.m_bytesPerPixel != 2 || (m_depth != 15 && m_depth != 16))
        return;
    const Clip c = clipCopy(x, y, source, *this);
    if (c.empty())
        return;
    // A weight of 1.0 becomes 128, which the shift by 7 cancels, so a target weight of 1.0 with a
    // source weight of 0 leaves the picture unchanged.
    const int a = fixed7(sourceWeight), b = fixed7(destWeight);
    for (int row = 0; row < c.h; ++row) {
        const std::uint8_t* s = source.RowAddress(c.srcY + row) + std::ptrdiff_t(c.srcX) * 2;
        std::uint8_t* d = RowAddress(c.dstY + row) + std::ptrdiff_t(c.dstX) * 2;
        // The depth is settled once a row, which keeps the test out of the pixel loop and the
        // shifts constant within it.
        if (m_depth == 16)
            weightedRow<16>(d, s, c.w, a, b);
        else
            weightedRow<15>(d, s, c.w, a, b);
    }
}

void TBitmap64::AddTinted(int x, int y, const TBitmap64& source, float redWeight, float greenWeight, float blueWeight)
{
    if (m_depth != source.m_depth || source.m_bytesPerPixel != 2 || (m_depth != 15 && m_depth != 16))
        return;
    const Clip c = clipCopy(x, y, source, *this);
    if (c.empty())
        return;
    // A black source pixel adds nothing whatever the tint, so a sprite on black needs no key
    // colour. The source's transparent setting is not looked at.
    const int r = fixed7(redWeight), g = fixed7(greenWeight), b = fixed7(blueWeight);
    for (int row = 0; row < c.h; ++row) {
        const std::uint8_t* s = source.RowAddress(c.srcY + row) + std::ptrdiff_t(c.srcX) * 2;
        std::uint8_t* d = RowAddress(c.dstY + row) + std::ptrdiff_t(c.dstX) * 2;
        if (m_depth == 16)
            tintedRow<16>(d, s, c.w, r, g, b);
        else
            tintedRow<15>(d, s, c.w, r, g, b);
    }
}

} // namespace intro
