#pragma once
// Which rows of the book table a view shows: a unit, or a page. The one
// place the numbers of the book's odd cases are written.
#include <QByteArray>
#include <optional>

namespace text {

inline constexpr int kFirstPage = 7;
inline constexpr int kLastPage = 503;
// The one unit that holds two sayings on two pages.
inline constexpr int kTwoPageUnit = 742;
inline constexpr int kTwoPageUnitFirstPage = 440;
inline constexpr int kTwoPageUnitSecondPage = 501;
// Sayings around the two sayings of that unit: 172 to 174 on its first
// page, 462 to 464 on its second.
inline constexpr int kFirstPageSaying = 173;
inline constexpr int kSecondPageSaying = 463;
// The largest number of each kind of item.
inline constexpr int kSermonCount = 239;
inline constexpr int kLetterCount = 79;
inline constexpr int kSayingCount = 472;
inline constexpr int kFourthKindCount = 9;

enum class ViewMode { Unit, Page };

struct ViewRequest {
    ViewMode mode = ViewMode::Unit;
    int unit = 1;       // unit mode: the unit to show
    int page = 0;       // page mode: the page to show
    int saying = 0;     // the saying input, which picks a page of the two-page unit
    bool jumpPending = false; // page mode: show one unit on the page
    int jumpUnit = 0;
    int jumpPage = 0;
};

struct ViewQuery {
    QByteArray filter;
    // Only the first row: each page of the two-page unit is a view of its own.
    bool firstRowOnly = false;
    // A page view is cleared before its rows arrive, so a page without rows
    // shows empty; a unit view keeps the text when the unit has no rows.
    bool clearFirst = false;
};

// The query of a request whose numbers are in range (the handlers check).
ViewQuery viewQuery(const ViewRequest& request);

// The book table filter of the two-page unit for a saying number: its first
// page for sayings 172 to 174, its second for 462 to 464, none otherwise.
std::optional<QByteArray> twoPageUnitFilter(int sayingNumber);

} // namespace text
