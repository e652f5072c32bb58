#pragma once
// The marked-text model: six categories of words bracketed by marker
// letters in the book's text, and the rules built on them.
#include <QByteArray>
#include <QColor>
#include <array>
#include <optional>

namespace text {

// The twelve letters that only ever mark, never stand as text.
inline constexpr char kMarkerLetters[] = "IJWGYQRVAEMF";
bool isMarkerLetter(char c);

enum class Category { LOGHAT, BADAL, AYEH, HADIS, ALAM, MASAL };
inline constexpr int kCategoryCount = 6;

struct CategoryInfo {
    Category category;
    const char* keyword;   // "LOGHAT"
    const char* toggle;    // the tool button's name, "N_LOGHAT"
    char begin;            // letter before a marked word
    char end;              // letter after it
    QColor colour;         // colour of the marked words
    const char* directory; // explanation directory below the data root, "LOGHAT\"
    const char* table;     // explanation table, "LOGHAT-F.DB"
    const char* alternate; // its twin table, or nullptr
    const char* errorTag;  // plain-letter tag of the open failure message
};

const std::array<CategoryInfo, kCategoryCount>& categories();
const CategoryInfo& info(Category c);

// 1-based position of the first begin letter of c in text; 0 when none.
int firstMarker(Category c, const QByteArray& text);
// Whether c's begin letter occurs in text.
bool present(Category c, const QByteArray& text);

// The explanation filter of a clicked word: "U=<unit> AND S='<word>'" when
// reading by unit, "P=<page> AND S='<word>'" when reading by page. The word
// is matched exactly, whatever bytes it holds (a last "*" included).
QByteArray explanationFilter(bool byUnit, int number, const QByteArray& word);

// The other table of a twin pair ("LOGHAT-F.DB" <-> "LOGHAT-A.DB"); the same
// name for a table without a twin.
QByteArray twinTable(const QByteArray& table);

struct ItemCode {
    char kind = 0;  // 'K', 'L', 'S' or 'H'
    int number = 0; // 0 when the rest is not a number
};
ItemCode parseItemCode(const QByteArray& code);

// First unit of an item by the unit map's search; 0 when there is none.
int firstUnitOfItem(char kind, int number);

} // namespace text
