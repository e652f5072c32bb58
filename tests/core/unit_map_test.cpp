/*
 * Checks the table that gives each unit number a code, made of a kind letter and an item number,
 * and that finds the first unit of a code. The tests read the one map returned by core::unitMap()
 * and change nothing in it, so they can run in any order. The first three pin chosen units and
 * codes, while the last walks from 1 to core::kUnitCount and compares totals.
 */
#include "core/unit_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(UnitMap, CodesAtTheKnownUnits)
{
    // Most pairs sit on both sides of a change: 13 is still K1 and 14 is K2. Unit 742 carries S463
    // between S172 and S174, and the H units 822 to 830 interrupt the S units.
    const std::pair<int, const char*> cases[] = {
        {1, "K1"},     {13, "K1"},    {14, "K2"},    {426, "K239"}, {427, "L1"},   {567, "L79"},
        {568, "S1"},   {741, "S172"}, {742, "S463"}, {743, "S174"}, {821, "S252"}, {822, "H1"},
        {830, "H9"},   {831, "S253"}, {986, "S408"}, {987, "S408"}, {1041, "S462"}, {1042, "S464"},
        {1050, "S472"},
    };
    const core::UnitMap& map = core::unitMap();
    for (const auto& [unit, code] : cases)
        EXPECT_EQ(map.code(unit).toStdString(), code) << "unit " << unit;
}

TEST(UnitMap, OutsideTheRangeIsEmpty)
{
    const core::UnitMap& map = core::unitMap();
    EXPECT_TRUE(map.code(0).isEmpty());
    EXPECT_TRUE(map.code(1051).isEmpty());
    EXPECT_EQ(map.kind(-3), '\0');
    EXPECT_EQ(map.itemNumber(1051), 0);
}

TEST(UnitMap, SearchTakesTheFirstUnitOfAnExactCode)
{
    // A result of 0 means that no unit has exactly this code, so lower case, a leading zero and
    // the empty string find nothing.
    const std::pair<const char*, int> cases[] = {
        {"S463", 742}, {"S173", 0},  {"K234", 407}, {"K1", 1},   {"H9", 830},
        {"S408", 986}, {"k1", 0},    {"K01", 0},    {"", 0},     {"S472", 1050},
        {"L31", 467}, // 30 letters before it, five of them longer: 30 + 1 + 1 + 2 + 3 + 3 after 427
    };
    for (const auto& [code, unit] : cases)
        EXPECT_EQ(core::unitMap().firstUnitOf(code), unit) << code;
}

TEST(UnitMap, ItemsAreConsecutiveAndCountsMatchTheKinds)
{
    const core::UnitMap& map = core::unitMap();
    std::map<char, std::set<int>> items;
    std::map<QByteArray, int> units;
    for (int u = 1; u <= core::kUnitCount; ++u) {
        items[map.kind(u)].insert(map.itemNumber(u));
        ++units[map.code(u)];
        // A code that came back after another one would fail here, because firstUnitOf would
        // return the start of its earlier run instead of u.
        if (u > 1 && map.code(u) != map.code(u - 1)) {
            EXPECT_EQ(map.firstUnitOf(map.code(u)), u) << "item " << map.code(u).constData() << " split";
        }
    }
    EXPECT_EQ(items['K'].size(), 239u);
    EXPECT_EQ(items['L'].size(), 79u);
    EXPECT_EQ(items['S'].size(), 471u); // 472 sayings, 173 has no unit
    EXPECT_EQ(items['H'].size(), 9u);
    EXPECT_EQ(units["K234"], 15);
    EXPECT_EQ(units["L53"], 24);
    EXPECT_EQ(units["S30"], 2);
    EXPECT_EQ(units["S463"], 1);
    EXPECT_EQ(units.count("S173"), 0u);
}

} // namespace
