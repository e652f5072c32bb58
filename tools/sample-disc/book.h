#pragma once
// The sample book as a model, before any encoding: 1050 units of Arabic
// lines in reading order, laid out on the printed pages 7 to 503, with the
// marked words of the six categories.
#include "prng.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace disc {

// The six categories in the order of the marked-text model, with their
// marker letters.
struct CategoryLetters {
    const char* keyword;
    char begin;
    char end;
};
inline constexpr int kCategoryCount = 6;
inline constexpr CategoryLetters kCategories[kCategoryCount] = {
    {"LOGHAT", 'G', 'W'}, {"BADAL", 'J', 'I'}, {"AYEH", 'Q', 'Y'},
    {"HADIS", 'V', 'R'},  {"ALAM", 'E', 'A'},  {"MASAL", 'F', 'M'},
};
enum CategoryIndex { Loghat = 0, Badal, Ayeh, Hadis, Alam, Masal };

struct Word {
    QString text;    // with diacritics, logical order
    QString trail;   // punctuation right after it ("" or a comma or stop)
    int category = -1; // category of the mark this word belongs to, -1 none
    int group = -1;    // words of one mark share a group; -1 none
    bool open = false; // a begin marker with no end marker
};

struct Line {
    std::vector<Word> words;
};

// One record of the book table: the lines of one unit on one page.
struct BookRow {
    int unit = 0;
    int page = 0;
    QByteArray code; // item code
    std::vector<Line> lines;
};

struct Book {
    std::vector<BookRow> rows;                 // table order (reading order)
    std::vector<std::vector<int>> rowsOfUnit;  // unit -> indices into rows
    int twiceMarkedUnit = 0;                   // one word marked twice in it
    int openMarkerUnit = 0;                    // a begin marker without its end
    std::vector<int> unmarkedUnits;            // units with no marked word
};

Book buildBook(Prng& rng);

// The marks of a line: runs of words of one group.
struct Mark {
    int category;
    int first; // word indices, logical order
    int last;
    bool open;
};
std::vector<Mark> marksOf(const Line& line);

} // namespace disc
