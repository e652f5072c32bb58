/*
 * Turns a view request into a filter for the book table and flags for showing its rows; it opens
 * no table itself.
 */
#include "text/book_view.h"

#include <cstdlib>

namespace text {

namespace {
QByteArray unitAndPage(int unit, int page)
{
    return "U=" + QByteArray::number(unit) + " AND P=" + QByteArray::number(page);
}
} // namespace

std::optional<QByteArray> twoPageUnitFilter(int sayingNumber)
{
    // Saying 174 is one away from 173 and gives "U=742 AND P=440"; 175 matches neither range.
    if (std::abs(sayingNumber - kFirstPageSaying) <= 1)
        return unitAndPage(kTwoPageUnit, kTwoPageUnitFirstPage);
    if (std::abs(sayingNumber - kSecondPageSaying) <= 1)
        return unitAndPage(kTwoPageUnit, kTwoPageUnitSecondPage);
    return std::nullopt;
}

ViewQuery viewQuery(const ViewRequest& r)
{
    ViewQuery q;
    if (r.mode == ViewMode::Page) {
        q.clearFirst = true;
        // A jump narrows the page to one unit; otherwise all its units match.
        q.filter = r.jumpPending ? unitAndPage(r.jumpUnit, r.jumpPage) : "P=" + QByteArray::number(r.page);
        return q;
    }
    if (r.unit != kTwoPageUnit) {
        q.filter = "U=" + QByteArray::number(r.unit);
        return q;
    }
    // Reached by its number from elsewhere, the unit shows its first row.
    q.firstRowOnly = true;
    q.filter = twoPageUnitFilter(r.saying).value_or("U=" + QByteArray::number(kTwoPageUnit));
    return q;
}

} // namespace text
