/*
 * Numbers the units 1 to 1050 in a fixed order and answers which item a unit belongs to. The
 * constructor expands the length lists into one entry per unit, and the lookups then read that
 * array, which does not change afterwards. Entry 0 stays zeroed and means no unit, so a query
 * outside the range gives an empty or zero value instead of an error.
 */
#include "core/unit_map.h"

#include <initializer_list>
#include <utility>

namespace core {

namespace {
using Lengths = std::initializer_list<std::pair<int, int>>; // item number : units

// Items not listed have one unit.
constexpr Lengths kSermonLengths = {
    {1, 13}, {2, 4}, {3, 6}, {4, 2}, {16, 2}, {23, 3}, {25, 2}, {26, 3}, {27, 3}, {34, 2},
    {52, 2}, {82, 8}, {84, 3}, {85, 3}, {86, 3}, {89, 2}, {90, 11}, {92, 2}, {93, 3}, {95, 2},
    {96, 2}, {98, 2}, {99, 2}, {100, 2}, {101, 2}, {102, 5}, {104, 2}, {105, 3}, {107, 5}, {108, 7},
    {109, 2}, {110, 2}, {112, 2}, {113, 3}, {115, 2}, {119, 2}, {125, 2}, {128, 2}, {131, 3}, {132, 2},
    {133, 6}, {137, 2}, {138, 3}, {144, 2}, {145, 2}, {147, 3}, {150, 2}, {151, 3}, {152, 7}, {153, 3},
    {154, 2}, {155, 4}, {156, 3}, {157, 2}, {159, 5}, {160, 2}, {162, 2}, {164, 3}, {165, 3}, {168, 2},
    {171, 3}, {172, 4}, {175, 5}, {177, 2}, {181, 6}, {182, 4}, {184, 2}, {185, 2}, {186, 3}, {189, 4},
    {204, 2}, {205, 2}, {207, 2}, {208, 2}, {212, 3}, {221, 2}, {227, 3}, {228, 4}, {232, 3}, {234, 15},
};
constexpr Lengths kLetterLengths = {
    {7, 2}, {9, 2}, {10, 3}, {27, 4}, {28, 4}, {31, 22}, {45, 6}, {47, 2}, {53, 24}, {62, 2}, {69, 2},
};
constexpr Lengths kSayingLengths = {{30, 2}, {139, 2}, {408, 2}};

int lengthOf(const Lengths& lengths, int item)
{
    for (const auto& [number, units] : lengths)
        if (number == item)
            return units;
    return 1;
}
} // namespace

UnitMap::UnitMap()
{
    int u = 1;
    // `u` runs on across the loops below, so their order fixes the numbering: sermons take units 1
    // to 426, letters 427 to 567, the first sayings 568 to 821, the fourth kind 822 to 830 and the
    // remaining sayings 831 to 1050.
    auto add = [&](char kind, int number, const Lengths& lengths) {
        for (int i = lengthOf(lengths, number); i > 0; --i)
            m_units[u++] = Entry{kind, static_cast<short>(number)};
    };
    for (int k = 1; k <= 239; ++k)
        add('K', k, kSermonLengths);
    for (int l = 1; l <= 79; ++l)
        add('L', l, kLetterLengths);
    // Saying 463 stands at unit 742 in place of 173, which has no unit of its own.
    for (int s = 1; s <= 252; ++s)
        add('S', s == 173 ? 463 : s, kSayingLengths);
    for (int h = 1; h <= 9; ++h)
        add('H', h, {});
    for (int s = 253; s <= 472; ++s)
        if (s != 463)
            add('S', s, kSayingLengths);
    // Holds when the lengths add up to exactly 1050; changing one length shifts the units of all
    // later items.
    Q_ASSERT(u == kUnitCount + 1);
}

QByteArray UnitMap::code(int unit) const
{
    if (unit < 1 || unit > kUnitCount)
        return {};
    const Entry& e = m_units[unit];
    return QByteArray(1, e.kind) + QByteArray::number(e.number);
}

int UnitMap::firstUnitOf(const QByteArray& code) const
{
    // Compares codes as text: "K2" gives 14, since K1 fills units 1 to 13, while "K02" gives 0.
    for (int u = 1; u <= kUnitCount; ++u)
        if (this->code(u) == code)
            return u;
    return 0;
}

char UnitMap::kind(int unit) const
{
    return unit < 1 || unit > kUnitCount ? '\0' : m_units[unit].kind;
}

int UnitMap::itemNumber(int unit) const
{
    return unit < 1 || unit > kUnitCount ? 0 : m_units[unit].number;
}

const UnitMap& unitMap()
{
    static const UnitMap map;
    return map;
}

const char* kindWord(char kind)
{
    switch (kind) {
    case 'K':
        return "خطبه";
    case 'L':
        return "نامه";
    case 'S':
        return "حکمت";
    case 'H':
        return "غریب";
    default:
        return nullptr;
    }
}

} // namespace core
