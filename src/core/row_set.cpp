/*
 * Rowids are gathered by the builder as 32-bit offsets from a base, or as full 64-bit values when
 * the span is too large, then sorted once and handed over as a set. Gapless sets collapse to a
 * start and a count. Lookups are binary searches or plain arithmetic, so they depend on that
 * sorted order.
 */
#include "core/row_set.h"

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Two passes of 16 bits: a million rowids in a few milliseconds, where a
// comparison sort takes ten times as long.
void radixSort(std::vector<quint32>& v)
{
    if (v.size() < 65536) {
        std::sort(v.begin(), v.end());
        return;
    }
    std::vector<quint32> tmp(v.size());
    // One slot more than the 65536 digits: counting at digit + 1 makes the running sums the start
    // position of each digit. Digits 0, 2, 0 put digit 2 at index 2.
    std::vector<std::size_t> count(65537);
    for (int shift : {0, 16}) {
        std::fill(count.begin(), count.end(), 0);
        for (quint32 x : v)
            ++count[((x >> shift) & 0xFFFF) + 1];
        for (std::size_t i = 1; i < count.size(); ++i)
            count[i] += count[i - 1];
        // Input order is kept among equal digits, so the high-half pass preserves the low-half
        // order.
        for (quint32 x : v)
            tmp[count[(x >> shift) & 0xFFFF]++] = x;
        v.swap(tmp);
    }
}

} // namespace

// Unsigned subtraction avoids signed overflow across the full rowid range. A span of exactly
// 4294967295 still fits the narrow form.
RowSet::Builder::Builder(qint64 base_, qint64 top)
    : base(base_), wide(top < base_ || quint64(top) - quint64(base_) > std::numeric_limits<quint32>::max())
{
}

void RowSet::Builder::add(qint64 rowid)
{
    if (wide)
        full.push_back(rowid);
    else
        narrow.push_back(quint32(quint64(rowid) - quint64(base)));
}

RowSet RowSet::Builder::finish()
{
    RowSet s;
    s.isRange = false;
    s.wide = wide;
    s.base = base;
    if (wide) {
        if (!std::is_sorted(full.begin(), full.end()))
            std::sort(full.begin(), full.end());
        s.n = qint64(full.size());
        if (s.n > 0 && full.back() - full.front() == s.n - 1)
            return range(full.front(), s.n);
        full.shrink_to_fit();
        s.full = std::move(full);
    } else {
        if (!std::is_sorted(narrow.begin(), narrow.end()))
            radixSort(narrow);
        s.n = qint64(narrow.size());
        // For distinct sorted offsets, 3, 4, 5 gives 5 - 3 == 3 - 1: no gaps.
        if (s.n > 0 && qint64(narrow.back() - narrow.front()) == s.n - 1)
            return range(base + narrow.front(), s.n);
        narrow.shrink_to_fit();
        s.narrow = std::move(narrow);
    }
    return s;
}

RowSet RowSet::range(qint64 first, qint64 count)
{
    RowSet s;
    s.base = first;
    s.n = count;
    return s;
}

qint64 RowSet::lowerBound(qint64 rowid) const
{
    if (isRange) {
        if (rowid <= base)
            return 0;
        const quint64 off = quint64(rowid) - quint64(base);
        return off >= quint64(n) ? n : qint64(off);
    }
    if (wide)
        return qint64(std::lower_bound(full.begin(), full.end(), rowid) - full.begin());
    if (rowid <= base)
        return 0;
    const quint64 off = quint64(rowid) - quint64(base);
    // Without this check the cast below would wrap a distant rowid to a small offset.
    if (off > std::numeric_limits<quint32>::max())
        return n;
    return qint64(std::lower_bound(narrow.begin(), narrow.end(), quint32(off)) - narrow.begin());
}

qint64 RowSet::indexOf(qint64 rowid) const
{
    const qint64 i = lowerBound(rowid);
    return i < n && at(i) == rowid ? i : -1;
}

} // namespace core
