/*
 * Pins the rules for showing calligraphy pictures from two sets: which picture, table and
 * background belong to a set, where paging and arrow moves stop, where a print starts and which
 * pixels turn transparent. The functions take plain values and return results, so no window is
 * needed.
 */
#include "shell/calligraphy_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace shell::calligraphy;

// One unit is special: 384 in the first set shows picture 385, the same as unit 385 does. The
// second set keeps 384.
TEST(CalligraphyRules, UnitOfThePictureShown)
{
    const struct {
        int unit;
        PictureSet set;
        int shown;
    } cases[] = {
        {384, PictureSet::First, 385},  {384, PictureSet::Second, 384}, {385, PictureSet::First, 385},
        {383, PictureSet::First, 383},  {1, PictureSet::First, 1},      {1050, PictureSet::Second, 1050},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureUnit(c.unit, c.set), c.shown) << c.unit << " set " << int(c.set);
}

TEST(CalligraphyRules, TablesAndBackgroundsOfTheSets)
{
    EXPECT_EQ(tableName(PictureSet::First), "AKS_K.DB");
    EXPECT_EQ(tableName(PictureSet::Second), "AKS_U.DB");
    EXPECT_EQ(setOfTable("aks_k.db"), PictureSet::First);
    EXPECT_EQ(setOfTable("AKS_U.DB"), PictureSet::Second);
    EXPECT_EQ(background(PictureSet::First), QColor(220, 219, 193));
    EXPECT_EQ(background(PictureSet::Second), QColor(228, 204, 180));
    EXPECT_NE(setCaption(PictureSet::First), setCaption(PictureSet::Second));
}

TEST(CalligraphyRules, PagingButtonsAtTheEndsOfTheSet)
{
    const struct {
        int number, count;
        bool previous, next;
    } cases[] = {
        {1, 5, false, true}, {3, 5, true, true}, {5, 5, true, false}, {1, 1, false, false},
        // The filtered view of a unit without a picture: no record at all.
        {0, 0, true, false},
    };
    // Previous is off on record 1 and next is off when number equals count, so 0 of 0 leaves
    // previous enabled.
    for (const auto& c : cases) {
        const PagingButtons b = pagingButtons(c.number, c.count);
        EXPECT_EQ(b.previous, c.previous) << c.number << " of " << c.count;
        EXPECT_EQ(b.next, c.next) << c.number << " of " << c.count;
    }
}

// Moves land between 1 and limit - 1: with limit 300, Right goes from 298 to 299 and then gives no
// value. Left from 0 gives none either.
TEST(CalligraphyRules, ArrowsNeverReachZeroNorTheClientSize)
{
    const struct {
        Arrow arrow;
        int position, limit;
        std::optional<int> to;
    } cases[] = {
        {Arrow::Left, 5, 300, 4}, {Arrow::Left, 2, 300, 1}, {Arrow::Left, 1, 300, std::nullopt},
        {Arrow::Left, 0, 300, std::nullopt}, {Arrow::Up, 2, 300, 1}, {Arrow::Up, 1, 300, std::nullopt},
        {Arrow::Right, 5, 300, 6}, {Arrow::Right, 298, 300, 299}, {Arrow::Right, 299, 300, std::nullopt},
        {Arrow::Down, 0, 300, 1}, {Arrow::Down, 299, 300, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(arrowMove(c.arrow, c.position, c.limit), c.to) << int(c.arrow) << " at " << c.position;
    // Pressing Left again and again stops at 1.
    int position = 40;
    while (const auto to = arrowMove(Arrow::Left, position, 300))
        position = *to;
    EXPECT_EQ(position, 1);
}

TEST(CalligraphyRules, PrintOriginRoundsTheMarginsToWholeMillimetres)
{
    // 25.4 mm rounds to 25 mm: 295 pixels at 300 dots per inch, not 300.
    EXPECT_EQ(printOrigin(25.4, 25.4, 300, 300), QPoint(295, 295));
    // 25.6 mm becomes 26, and 26 * 600 / 25.4 is about 614.2; 10.2 mm becomes 10, and 10 * 72 /
    // 25.4 is about 28.3.
    EXPECT_EQ(printOrigin(25.6, 10.2, 600, 72), QPoint(614, 28));
    EXPECT_EQ(printOrigin(0, 0, 1200, 1200), QPoint(0, 0));
}

TEST(CalligraphyRules, WhiteBecomesTransparentAndNothingElse)
{
    // This format has no alpha, so the result must use one that has. Only exact white is cleared;
    // 254 in one channel keeps the pixel opaque.
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(1, 0, qRgb(254, 255, 255));
    img.setPixel(2, 0, qRgb(0, 0, 0));
    const QImage out = withoutWhite(img);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    EXPECT_EQ(out.pixel(1, 0), qRgba(254, 255, 255, 255));
    EXPECT_EQ(out.pixel(2, 0), qRgba(0, 0, 0, 255));
}

} // namespace
