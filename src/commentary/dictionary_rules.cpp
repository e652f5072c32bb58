/*
 * Holds the dictionary's rules as functions on display-font bytes, without widgets, tables or kept
 * state. A typed word becomes a pair of reversed search words, which the find plan, the walk's
 * stop test and the prefix filter then share. The other functions take a record's texts apart: the
 * address for display and for the jump, the sentence for the anchor that leads to the caret, and a
 * cell's characters for their colours.
 */
#include "commentary/dictionary_rules.h"

#include "core/filter.h"

#include <algorithm>
#include <array>

namespace commentary {

namespace {

// Display-font codes of the spelling rules.
constexpr unsigned char kC2 = 197; // replaced by kR3 at the start of a word
constexpr unsigned char kR3 = 237;
constexpr unsigned char kE1 = 242;
constexpr unsigned char kM1 = 222;
const QByteArray kD2("\x91\xF3");         // 145, 243
const QByteArray kP4("\xF9\xF3\xF3\x90"); // 249, 243, 243, 144

// A first code of TA has the code at the same place of TB as its other spelling.
constexpr std::array<unsigned char, 32> kTA = {177, 197, 143, 253, 252, 251, 249, 248, 246, 244, 241,
                                               239, 237, 235, 233, 230, 229, 226, 225, 173, 171, 169,
                                               167, 160, 158, 156, 154, 152, 150, 148, 146, 141};
constexpr std::array<unsigned char, 32> kTB = {249, 237, 142, 254, 254, 250, 250, 248, 247, 245, 243,
                                               240, 238, 236, 234, 232, 232, 228, 228, 174, 172, 170,
                                               168, 161, 159, 157, 155, 153, 151, 149, 147, 144};

bool beginsWithCode(const QByteArray& s, unsigned char code)
{
    // The cast matters: char may be signed, and the codes compared here lie above 127.
    return !s.isEmpty() && static_cast<unsigned char>(s.front()) == code;
}

void removeFirstParenthesis(QByteArray& s)
{
    const qsizetype at = s.indexOf('(');
    if (at >= 0)
        s.remove(at, 1);
}

QByteArray asciiUpper(QByteArray s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
    return s;
}

// Delphi-style copy of the bytes between two positions; empty when the end
// is not after the start.
QByteArray between(const QByteArray& s, qsizetype start, qsizetype end)
{
    return end > start ? s.mid(start, end - start) : QByteArray();
}

bool allDigits(const QByteArray& s)
{
    // Nine digits at most, so that toInt() cannot overflow: 999999999 is below 2147483647.
    return !s.isEmpty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

QByteArray ReverseText(const QByteArray& text)
{
    QByteArray out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

SearchWords PrepareSearchWords(const QByteArray& typed)
{
    SearchWords w;
    w.SearchWord = typed;
    QByteArray& s = w.SearchWord;
    // Comes before the table lookup, which sees the new code: a word typed with 197 first is
    // searched with 237, and its alternate begins with 238.
    if (beginsWithCode(s, kC2))
        s[0] = char(kR3);
    // Each rule that applies replaces what an earlier one gave.
    if (s.startsWith(kD2))
        w.SearchWordAlt = char(kE1) + s.mid(2);
    // The rule above turned round: 242 at the start gives an alternate beginning with 145, 243,
    // and the other way about.
    if (beginsWithCode(s, kE1))
        w.SearchWordAlt = kD2 + s.mid(1);
    if (beginsWithCode(s, kM1))
        w.SearchWordAlt = kP4 + s.mid(1);
    if (!s.isEmpty()) {
        const auto at = std::find(kTA.begin(), kTA.end(), static_cast<unsigned char>(s.front()));
        if (at != kTA.end())
            w.SearchWordAlt = char(kTB[std::size_t(at - kTA.begin())]) + s.mid(1);
    }
    // Reversed last, because the rules above look at the first code as typed.
    w.SearchWord = ReverseText(w.SearchWord);
    w.SearchWordAlt = ReverseText(w.SearchWordAlt);
    return w;
}

FindPlan planFind(const QByteArray& typed)
{
    FindPlan plan;
    // The slash is cut off before the words are made, so the spelling rules see the word's own
    // first code.
    if (typed.startsWith('/')) {
        plan.form = FindForm::Locate;
        plan.words = PrepareSearchWords(typed.mid(1));
        return plan;
    }
    plan.form = typed.startsWith('(') ? FindForm::Contains : FindForm::Prefix;
    plan.words = PrepareSearchWords(typed);
    // The words are reversed by now, so a leading "(" stands at the end: "(ab" has become "ba("
    // and ends as "ba".
    removeFirstParenthesis(plan.words.SearchWord);
    removeFirstParenthesis(plan.words.SearchWordAlt);
    return plan;
}

bool walkStopsAt(const FindPlan& plan, const QByteArray& plainWord)
{
    const SearchWords& w = plan.words;
    // An empty search word is contained in every text, so "(" alone stops at the first record. An
    // empty alternate would match everything too, hence its test below.
    if (plan.form == FindForm::Contains)
        return plainWord.contains(w.SearchWord);
    return plainWord.startsWith(w.SearchWord) || (!w.SearchWordAlt.isEmpty() && plainWord.startsWith(w.SearchWordAlt));
}

QByteArray prefixFilter(const SearchWords& words)
{
    QByteArray f = "KALAME_BE_ERAB=" + core::quoteFilterValue(words.SearchWord, core::FilterMatch::BeginsWith);
    if (!words.SearchWordAlt.isEmpty())
        f += " OR KALAME_BE_ERAB=" + core::quoteFilterValue(words.SearchWordAlt, core::FilterMatch::BeginsWith);
    return f;
}

QByteArray displayAddress(const QByteArray& text, const AddressCaptions& captions)
{
    if (!text.contains('p') || !text.contains('u'))
        return text;
    const QByteArray upper = asciiUpper(text);
    // The page is looked for without regard to ASCII case, the item only up to the small "p".
    // "xK12p34u5" gives the page 34 and the item "K12", shown as 12 and the caption of K.
    const qsizetype bigP = upper.indexOf('P');
    const QByteArray page = between(text, bigP + 1, upper.indexOf('U', bigP + 1)) + " : " + captions.page;
    QByteArray item = between(text, 1, text.indexOf('p'));
    if (!item.isEmpty() && QByteArray("KLSH").contains(item.front()))
        item = item.mid(1) + " : " + captions.kind(item.front());
    return page + ' ' + item;
}

std::vector<QColor> cellColours(const QByteArray& text, const QColor& highlight, const QColor& font)
{
    std::vector<QColor> out(std::size_t(text.size()));
    QColor current = Qt::black;
    // Going backwards, "}" opens the marked part and "{" ends it. In "{X}Y" the Y is black, "}"
    // and X take the highlight, and "{" the font colour.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char c = text[i];
        if (c == '}')
            current = highlight;
        else if (c == '{')
            current = font;
        out[std::size_t(i)] = (c >= 'a' && c <= 'r') ? QColor(Qt::blue) : current;
    }
    return out;
}

std::optional<JumpTarget> jumpTarget(const QByteArray& address)
{
    const qsizetype p = address.indexOf('p');
    const qsizetype u = address.indexOf('u');
    if (p < 0 || u < 0)
        return std::nullopt;
    const QByteArray unit = address.mid(u + 1).trimmed();
    const QByteArray page = between(address, p + 1, address.indexOf('u', p + 1));
    // Stricter than the display: "xK12p34u5" gives unit 5 and page 34, but a page with a blank or
    // a letter in it gives none.
    if (!allDigits(unit) || !allDigits(page))
        return std::nullopt;
    return JumpTarget{unit.toInt(), page.toInt()};
}

QByteArray jumpAnchor(const QByteArray& sentence, const QByteArray& word)
{
    // 1-based place of the word, 0 when it is not there (or empty).
    const qsizetype p = word.isEmpty() ? 0 : sentence.indexOf(word) + 1;
    // In "ab {cd} ef gh" with the word "cd", p is 5 and the rest starts at "ef", which is the
    // anchor. Past the end mid() is empty, and so is the anchor.
    const QByteArray rest = sentence.mid(p + word.size() + 1).trimmed();
    const qsizetype space = rest.indexOf(' ');
    return space < 0 ? rest : rest.left(space);
}

std::optional<int> jumpCaret(const QByteArray& bodyText, const QByteArray& anchor, const QByteArray& word)
{
    if (word.isEmpty())
        return std::nullopt;
    const qsizetype c = anchor.isEmpty() ? 0 : bodyText.indexOf(anchor) + 1;
    // Positions count from 1 here. An anchor at 100 and a word of 5 codes start the search at 89,
    // so the word just before the anchor is found rather than an earlier one.
    const qsizetype from = std::max<qsizetype>(c - word.size() - 6, 1);
    const qsizetype at = bodyText.indexOf(word, from - 1);
    if (at < 0)
        return std::nullopt;
    return int(at);
}

} // namespace commentary
