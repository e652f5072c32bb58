#pragma once
// The book list's pure rules: the selection entry a book becomes, how an
// entry is read back, the codes that are never chosen, and how a cell's text
// is cut to its column with "..." (at the start of Persian text, at the end
// of Latin text).
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace reference::booklist {

// The most entries the selection holds.
inline constexpr int kMaxEntries = 50;

// The two lists: commentaries and translations.
inline constexpr char kCommentaries = 'D';
inline constexpr char kTranslations = 'T';

// The script character of a book's G field: '1' Latin, '0' anything else.
char scriptOf(const QByteArray& g);
bool isLatin(const QByteArray& g);

// G + "{" + N + "} " + M + " : " + O + " - " + kind title, G written as its
// script character so an entry always starts with '0' or '1'.
QByteArray makeEntry(const QByteArray& g, const QByteArray& n, const QByteArray& m, const QByteArray& o,
                     const QByteArray& kindTitle);

// An entry read back, each part trimmed of blanks.
struct EntryParts {
    char script = 0;       // the first character
    QByteArray code;       // between the first "{" and the first "}"
    QByteArray name;       // after that "}" up to the first ":"
    QByteArray title;      // after that ":" up to the first "-"
    QByteArray kindTitle;  // after that "-"
};
EntryParts parseEntry(const QByteArray& entry);
// The code alone (empty without braces).
QByteArray entryCode(const QByteArray& entry);
// The index of the entry with this code; -1 if none.
int findCode(const QList<QByteArray>& entries, const QByteArray& code);

// "N1" and "T41" are listed but never chosen.
bool isSelectable(const QByteArray& code);

// The table of a list ('D' or 'T') in its order: by the M column or by date.
QString tableName(char list, bool byName);

// Display-font captions of the grid's columns: date, language, then the
// M and O columns of a list. The O caption is the list's kind title.
QByteArray dateCaption();
QByteArray languageCaption();
QByteArray nameCaption(char list);
QByteArray kindTitle(char list);
// The list an entry's kind title names: 'D' when it is the commentaries'
// title, 'T' otherwise.
char listOfKindTitle(const QByteArray& kindTitle);
// The tag letter the selection list draws for a list.
QByteArray tagLetter(char list);

// Messages: the limit (naming 50), a code never chosen.
QByteArray limitMessage();
QByteArray notSelectableMessage();

// Text to draw a cell in, cut to `available` pixels. Text that fits is kept;
// otherwise characters are dropped (from the start for Persian, from the end
// for Latin) until the rest with "..." (in front, or behind) fits. `width`
// measures a text as it will be drawn.
enum class Cut { AtStart, AtEnd };
QString cutToFit(const QString& text, int available, Cut cut, const std::function<int(const QString&)>& width);
// The cut rule of a row's script: Persian at the start, Latin at the end.
Cut cutFor(const QByteArray& g);

// A Latin book's bytes as they read: the East European code page.
QString latinText(const QByteArray& bytes);

} // namespace reference::booklist
