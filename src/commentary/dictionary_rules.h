#pragma once
// The pure rules of the dictionary: the two search words made from a typed
// word, the three find forms, the prefix filter, the address shown in the
// grid, the colours of a cell's characters, and the jump's address, anchor
// and caret.
#include <QByteArray>
#include <QColor>
#include <functional>
#include <optional>
#include <vector>

namespace commentary {

// The characters of text in reverse order.
QByteArray ReverseText(const QByteArray& text);

// A typed word's search word and its alternate spelling (possibly empty),
// both reversed, as the plain-word field stores its words.
struct SearchWords {
    QByteArray SearchWord;
    QByteArray SearchWordAlt;
};
SearchWords PrepareSearchWords(const QByteArray& typed);

// The find of a typed word (already trimmed): "/" locates without walking
// (ignoring ASCII case), "(" walks to the first plain word containing the
// search word, anything else walks to the first beginning with it or with
// the alternate.
enum class FindForm { Locate, Contains, Prefix };
struct FindPlan {
    FindForm form = FindForm::Prefix;
    SearchWords words;
};
FindPlan planFind(const QByteArray& typed);
// Whether a record's plain word stops a walk of the plan (Contains or Prefix).
bool walkStopsAt(const FindPlan& plan, const QByteArray& plainWord);

// The prefix filter of the search words on the plain-word field; each word
// goes in through the one quoting function, so a quote cannot end it.
QByteArray prefixFilter(const SearchWords& words);

// The grid's fixed words: the one-character page caption and the caption
// of each item kind ('K', 'L', 'S', 'H').
struct AddressCaptions {
    QByteArray page;
    std::function<QByteArray(char kind)> kind;
};
// A text holding both "p" and "u" is an address "?<item>p<page>u<unit>",
// shown as "<page> : <page caption> <item>", the item of a known kind as
// "<number> : <kind caption>". Any other text is returned as it is.
QByteArray displayAddress(const QByteArray& text, const AddressCaptions& captions);

// The colour each character of a cell is drawn in. Drawn from the last
// character to the first: black at first, from a "}" on the highlight,
// from a "{" on the grid font's colour; "a" to "r" always blue.
std::vector<QColor> cellColours(const QByteArray& text, const QColor& highlight, const QColor& font);

// The unit and page of an address: the unit after the first "u", the page
// between the first "p" and the first "u" after it. None unless both are
// decimal numbers.
struct JumpTarget {
    int unit = 0;
    int page = 0;
};
std::optional<JumpTarget> jumpTarget(const QByteArray& address);

// The word after the marked one in its sentence: the sentence past the
// word, its "}" and one more character, trimmed, up to its first space.
QByteArray jumpAnchor(const QByteArray& sentence, const QByteArray& word);

// Where the caret goes in the text body's text: before the first
// occurrence of the word at or after (anchor position - word length - 6),
// counted from the start when that is before it. None when the word does
// not occur there (the caret stays at the start).
std::optional<int> jumpCaret(const QByteArray& bodyText, const QByteArray& anchor, const QByteArray& word);

} // namespace commentary
