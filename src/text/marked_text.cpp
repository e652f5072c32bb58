/*
 * Describes the marked words of the book's text from one constant table and builds the lookups
 * that depend on it. The scans search a text for a category's begin letter, while the filter and
 * twin-table helpers make the strings that pick an explanation. Item codes are split into letter
 * and number here, or joined again for the unit map.
 */
#include "text/marked_text.h"

#include "core/filter.h"
#include "core/unit_map.h"

#include <cstring>

namespace text {

bool isMarkerLetter(char c)
{
    // strchr also finds the terminating zero, so without the first test a zero byte would count as
    // a marker.
    return c != 0 && std::strchr(kMarkerLetters, c) != nullptr;
}

const std::array<CategoryInfo, kCategoryCount>& categories()
{
    static const std::array<CategoryInfo, kCategoryCount> table = {{
        {Category::LOGHAT, "LOGHAT", "N_LOGHAT", 'G', 'W', QColor(255, 0, 0), "LOGHAT\\", "LOGHAT-F.DB", "LOGHAT-A.DB", "TOZIHAT"},
        {Category::BADAL, "BADAL", "N_BADAL", 'J', 'I', QColor(255, 0, 255), "BADAL\\", "BADAL.DB", nullptr, "BADAL"},
        {Category::AYEH, "AYEH", "N_AYEH", 'Q', 'Y', QColor(0, 0, 255), "AYAAT\\", "AYAAT.DB", nullptr, "AYAT"},
        {Category::HADIS, "HADIS", "N_HADIS", 'V', 'R', QColor(255, 255, 255), "HADITH\\", "HADITH.DB", nullptr, "HADITH"},
        {Category::ALAM, "ALAM", "N_ALAM", 'E', 'A', QColor(200, 50, 0), "ALAM\\", "ALAM-F.DB", "ALAM-A.DB", "ALAM-F"},
        {Category::MASAL, "MASAL", "N_MASAL", 'F', 'M', QColor(120, 4, 136), "AMSAL\\", "AMSAL.DB", nullptr, "AMSAL"},
    }};
    return table;
}

const CategoryInfo& info(Category c)
{
    // The enum value is the index, so the table's rows must stay in the order of Category.
    return categories()[static_cast<int>(c)];
}

int firstMarker(Category c, const QByteArray& text)
{
    return static_cast<int>(text.indexOf(info(c).begin)) + 1;
}

bool present(Category c, const QByteArray& text)
{
    return text.contains(info(c).begin);
}

QByteArray explanationFilter(bool byUnit, int number, const QByteArray& word)
{
    return QByteArray(byUnit ? "U=" : "P=") + QByteArray::number(number) + " AND S=" + core::quoteFilterValue(word);
}

QByteArray twinTable(const QByteArray& table)
{
    QByteArray t = table;
    const qsizetype dash = t.lastIndexOf("-F.DB");
    const qsizetype dashA = t.lastIndexOf("-A.DB");
    // The suffix must end the name: "LOGHAT-F.DB" has 11 bytes and its dash at 6 = 11 - 5, so byte
    // 7 becomes 'A'.
    if (dash >= 0 && dash == t.size() - 5)
        t[dash + 1] = 'A';
    else if (dashA >= 0 && dashA == t.size() - 5)
        t[dashA + 1] = 'F';
    return t;
}

ItemCode parseItemCode(const QByteArray& code)
{
    ItemCode item;
    if (code.isEmpty())
        return item;
    item.kind = code[0];
    bool ok = false;
    const int n = code.mid(1).toInt(&ok);
    item.number = ok ? n : 0;
    return item;
}

int firstUnitOfItem(char kind, int number)
{
    return core::unitMap().firstUnitOf(QByteArray(1, kind) + QByteArray::number(number));
}

} // namespace text
