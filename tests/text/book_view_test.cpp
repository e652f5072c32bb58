#include "text/book_view.h"

#include <gtest/gtest.h>

namespace {

using text::ViewMode;
using text::ViewRequest;

TEST(BookView, FiltersOfUnitsPagesAndJumps)
{
    const struct {
        ViewRequest request;
        const char* filter;
        bool firstRowOnly;
        bool clearFirst;
    } cases[] = {
        {{ViewMode::Unit, 1}, "U=1", false, false},
        {{ViewMode::Unit, 1050}, "U=1050", false, false},
        // The page input does not matter in unit mode, nor a waiting jump.
        {{ViewMode::Unit, 741, 501, 0, true, 5, 9}, "U=741", false, false},
        // The two-page unit: one row, on the page of the saying input.
        {{ViewMode::Unit, 742, 0, 172}, "U=742 AND P=440", true, false},
        {{ViewMode::Unit, 742, 0, 173}, "U=742 AND P=440", true, false},
        {{ViewMode::Unit, 742, 0, 174}, "U=742 AND P=440", true, false},
        {{ViewMode::Unit, 742, 0, 462}, "U=742 AND P=501", true, false},
        {{ViewMode::Unit, 742, 0, 464}, "U=742 AND P=501", true, false},
        // Any other saying: the unit's first row, on its first page.
        {{ViewMode::Unit, 742, 0, 171}, "U=742", true, false},
        {{ViewMode::Unit, 742, 0, 465}, "U=742", true, false},
        {{ViewMode::Page, 1, 7}, "P=7", false, true},
        {{ViewMode::Page, 742, 440, 173}, "P=440", false, true},
        // A jump names one unit on the page, whatever the page input says.
        {{ViewMode::Page, 1, 12, 0, true, 35, 41}, "U=35 AND P=41", false, true},
    };
    for (const auto& c : cases) {
        const text::ViewQuery q = text::viewQuery(c.request);
        const std::string what = "unit " + std::to_string(c.request.unit) + " page " + std::to_string(c.request.page) +
                                 " saying " + std::to_string(c.request.saying);
        EXPECT_EQ(q.filter, QByteArray(c.filter)) << what;
        EXPECT_EQ(q.firstRowOnly, c.firstRowOnly) << what;
        EXPECT_EQ(q.clearFirst, c.clearFirst) << what;
    }
}

TEST(BookView, TheTwoPageUnitBySaying)
{
    for (int s : {172, 173, 174})
        EXPECT_EQ(text::twoPageUnitFilter(s), QByteArray("U=742 AND P=440")) << s;
    for (int s : {462, 463, 464})
        EXPECT_EQ(text::twoPageUnitFilter(s), QByteArray("U=742 AND P=501")) << s;
    for (int s : {0, 1, 171, 175, 461, 465, 472})
        EXPECT_FALSE(text::twoPageUnitFilter(s).has_value()) << s;
}

} // namespace
