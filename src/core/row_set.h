#pragma once
// The rowids of a view in table order. A run of consecutive rowids is kept
// as its ends; any other set as offsets from the table's lowest rowid,
// 4 bytes a record (8 when the table's rowids span more than 2^32).
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace core {

class RowSet {
public:
    // Collects rowids in any order; base is at most every rowid added.
    class Builder {
    public:
        Builder(qint64 base, qint64 top);
        void add(qint64 rowid);
        RowSet finish(); // sorted, one entry per rowid
    private:
        qint64 base;
        bool wide;
        std::vector<quint32> narrow;
        std::vector<qint64> full;
    };

    static RowSet range(qint64 first, qint64 count);

    qint64 size() const { return n; }
    bool empty() const { return n == 0; }
    qint64 at(qint64 i) const
    {
        if (isRange)
            return base + i;
        return wide ? full[std::size_t(i)] : base + qint64(narrow[std::size_t(i)]);
    }
    // Index of the first rowid not below rowid; size() when there is none.
    qint64 lowerBound(qint64 rowid) const;
    // Index of rowid, or -1.
    qint64 indexOf(qint64 rowid) const;
    std::size_t bytes() const { return narrow.capacity() * sizeof(quint32) + full.capacity() * sizeof(qint64); }

private:
    bool isRange = true;
    bool wide = false;
    qint64 base = 0;
    qint64 n = 0;
    std::vector<quint32> narrow;
    std::vector<qint64> full;
};

} // namespace core
