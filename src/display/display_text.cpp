/*
 * Turns Persian or Arabic text into the 8-bit glyph codes of the display fonts and back, and
 * prepares fonts and painters for them. Encoding groups a line into bases with their marks, picks
 * ligatures and joined forms while the text is in reading order, then rearranges it into visual
 * order. Decoding collects bytes into units, undoes the rearrangement with the same level rules
 * and infers lost non-joiners from the glyph forms. Both go line by line and rest on the generated
 * layout tables, so a change to the byte order on one side needs its counterpart on the other.
 */
#include "display/display_text.h"

#include "display/layout_tables.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace display {

using namespace display::layout;

namespace {

constexpr char16_t kZwnj = 0x200C;
constexpr char16_t kZwj = 0x200D;
constexpr char16_t kLam = 0x0644;
constexpr char16_t kAlef = 0x0627;
constexpr char16_t kHeh = 0x0647;
constexpr char16_t kTatweel = 0x0640;
// Not looked up yet, or absent from the layout. A cluster can also hold -2, set in assignForms, so
// a negative code is not always this one.
constexpr int kNoCode = -1;

// Lookups built once from the generated tables; every character the layout knows is
// below U+0800.
struct Lookups {
    std::array<std::int16_t, 0x800> letter{};    // index into kLetters, or -1
    std::array<std::int16_t, 0x800> charCode{};  // code, or -1
    std::array<bool, 0x800> layoutMark{};
    std::array<std::int16_t, 0x800> lamAlef{};   // index into kLamAlef, or -1

    // The arrays start out as zeros, and 0 is a valid index, so the fills with -1 must come before
    // the loops.
    Lookups()
    {
        letter.fill(-1);
        charCode.fill(kNoCode);
        lamAlef.fill(-1);
        for (int i = 0; i < kLetterCount; ++i)
            letter[kLetters[i].ch] = std::int16_t(i);
        for (int i = 0; i < kCharCodeCount; ++i) {
            charCode[kCharCodes[i].ch] = kCharCodes[i].code;
            if (kCodes[kCharCodes[i].code].role == Role::Mark)
                layoutMark[kCharCodes[i].ch] = true;
        }
        // The members of a pair count as marks even without a code of their own; standing alone,
        // such a mark is written as the substitute code.
        for (int i = 0; i < kMarkPairCount; ++i) {
            layoutMark[kMarkPairs[i].first] = true;
            layoutMark[kMarkPairs[i].second] = true;
        }
        for (int i = 0; i < kLamAlefCount; ++i)
            lamAlef[kLamAlef[i].alef] = std::int16_t(i);
    }
};

// Built on the first call. The initialisation of a local static happens once even when several
// threads arrive together.
const Lookups& lookups()
{
    static const Lookups l;
    return l;
}

// Bidi classes, reduced to what a right-to-left paragraph needs.
enum class Dir : std::uint8_t { R, L, Num, Sep, Term, Neutral };

Dir dirOf(char32_t ch)
{
    // Both kinds of digits share one class. Whatever has no case here, such as spaces, brackets
    // and combining marks, is neutral.
    switch (QChar::direction(ch)) {
    case QChar::DirL: return Dir::L;
    case QChar::DirR:
    case QChar::DirAL: return Dir::R;
    case QChar::DirEN:
    case QChar::DirAN: return Dir::Num;
    case QChar::DirES:
    case QChar::DirCS: return Dir::Sep;
    case QChar::DirET: return Dir::Term;
    default: return Dir::Neutral;
    }
}

// Levels of a right-to-left line: 1 for right-to-left units, 2 for left-to-right runs
// (Latin words and numbers with what belongs between them).
void resolveLevels(const std::vector<Dir>& dirs, std::vector<std::uint8_t>& levels)
{
    const size_t n = dirs.size();
    // The passes depend on their order: separators and terminators must have become numbers before
    // the pass that gives numbers to a Latin word.
    std::vector<Dir> t(dirs);
    // A single separator between two numbers, and terminators next to numbers, join them.
    for (size_t i = 1; i + 1 < n; ++i)
        if (t[i] == Dir::Sep && t[i - 1] == Dir::Num && t[i + 1] == Dir::Num)
            t[i] = Dir::Num;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != Dir::Term)
            continue;
        size_t j = i;
        while (j < n && t[j] == Dir::Term)
            ++j;
        // A number on either side is enough for the whole run: in "12%%" both signs become Num,
        // while a run that touches no number becomes neutral.
        const bool num = (i > 0 && t[i - 1] == Dir::Num) || (j < n && t[j] == Dir::Num);
        for (size_t k = i; k < j; ++k)
            t[k] = num ? Dir::Num : Dir::Neutral;
        i = j - 1;
    }
    // A number after a Latin word belongs to it.
    Dir strong = Dir::R;
    // `strong` starts as R because the line is right-to-left. In "A 12" the digits turn into L, so
    // the space before them gets level 2 as well; after a Persian word they stay Num.
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == Dir::L || t[i] == Dir::R)
            strong = t[i];
        else if (t[i] == Dir::Num && strong == Dir::L)
            t[i] = Dir::L;
    }
    levels.assign(n, 1);
    // Neutrals take level 2 only between two left-to-right units (numbers count as
    // right-to-left for this, as in the bidi algorithm).
    size_t i = 0;
    while (i < n) {
        if (t[i] == Dir::L || t[i] == Dir::Num) {
            levels[i] = 2;
            ++i;
            continue;
        }
        if (t[i] == Dir::R) {
            ++i;
            continue;
        }
        size_t j = i;
        // Separators that joined no numbers are still Sep here and are handled with the neutrals.
        while (j < n && t[j] != Dir::L && t[j] != Dir::R && t[j] != Dir::Num)
            ++j;
        // In "abc def" the space lies between two L and gets level 2, so the phrase stays whole.
        // In "12 34" it keeps level 1, so 34 ends up to the left of 12.
        const bool leftL = i > 0 && t[i - 1] == Dir::L;
        const bool rightL = j < n && t[j] == Dir::L;
        if (leftL && rightL)
            for (size_t k = i; k < j; ++k)
                levels[k] = 2;
        i = j;
    }
}

// Visual order: left-to-right runs keep their order, everything else is reversed.
template <typename T>
void reorder(std::vector<T>& units, const std::vector<std::uint8_t>& levels)
{
    // A left-to-right run is reversed twice, first alone and then with the line, and so keeps its
    // inner order: ب, space, 1, 2 becomes ب, space, 2, 1 and then 1, 2, space, ب. Applied to
    // visual order with the levels found there, the same steps give reading order back.
    const size_t n = units.size();
    for (size_t i = 0; i < n;) {
        if (levels[i] < 2) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && levels[j] >= 2)
            ++j;
        std::reverse(units.begin() + long(i), units.begin() + long(j));
        i = j;
    }
    std::reverse(units.begin(), units.end());
}

char16_t mirrored(char16_t ch)
{
    return char16_t(QChar::mirroredChar(char32_t(ch)));
}

// ---- encoding ---------------------------------------------------------------------

struct Cluster {
    char32_t base = 0;        // 0: marks without a letter
    int baseLen = 0;          // characters the cluster covers in the input (for ligatures)
    // Offsets rather than pointers, so they stay valid while the mark list grows.
    int markStart = 0, markCount = 0;   // its marks in the line's mark list
    bool zwnjBefore = false;  // a zero-width non-joiner stands between it and the one before
    bool zwjBefore = false;
    int letter = -1;          // index into kLetters
    int code = kNoCode;       // the code of its base, once known
};

// D joins on both sides, R only to the letter before it, C is the tatweel, which lets both
// neighbours join, and U joins nothing. A unit turned into a ligature has lost its letter index
// and counts as U.
char joiningOf(const Cluster& c)
{
    if (c.letter >= 0)
        return kLetters[c.letter].joining;
    if (c.base == kTatweel)
        return 'C';
    return 'U';
}

bool isLetterCluster(const Cluster* c)
{
    return c && (c->letter >= 0 || c->base == kTatweel);
}

// Two neighbouring marks that the layout holds as a pair become one code, whichever comes first in
// the text. Pairs are tried from the front: when the first two of three marks match, the third is
// written alone.
void appendMarks(const char16_t* marks, int count, QByteArray& out, int& substituted)
{
    const Lookups& lk = lookups();
    for (int i = 0; i < count; ++i) {
        if (i + 1 < count) {
            const char16_t a = marks[i], b = marks[i + 1];
            int pair = kNoCode;
            for (int k = 0; k < kMarkPairCount; ++k)
                if ((kMarkPairs[k].first == a && kMarkPairs[k].second == b)
                    || (kMarkPairs[k].first == b && kMarkPairs[k].second == a))
                    pair = kMarkPairs[k].code;
            if (pair != kNoCode) {
                out.append(char(pair));
                ++i;
                continue;
            }
        }
        // The range test must come first, since the tables end below U+0800. The 0xFFFD that
        // clustersOf puts in for marks above U+FFFF fails it and becomes a substitute.
        const int code = marks[i] < 0x800 && lk.layoutMark[marks[i]] ? lk.charCode[marks[i]] : kNoCode;
        if (code == kNoCode) {
            out.append(char(kSubstitute));
            ++substituted;
        } else {
            out.append(char(code));
        }
    }
}

// Unicode's own marks count too, so one that the layout lacks stays on its letter and costs a
// substitute code, instead of standing between two letters and breaking their joining.
bool isMarkChar(char32_t ch)
{
    if (ch < 0x800 && lookups().layoutMark[ch])
        return true;
    const auto cat = QChar::category(ch);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing;
}

// The line as clusters: a base character with the marks on it. The marks go
// to `marks` in input order; each cluster names its run there.
std::vector<Cluster> clustersOf(QStringView line, std::vector<char16_t>& marks)
{
    const Lookups& lk = lookups();
    std::vector<Cluster> cl;
    cl.reserve(size_t(line.size()));
    bool zwnj = false, zwj = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t ch = line[i].unicode();
        // A lone surrogate fails this test and goes on as a base of its own, which ends as the
        // substitute code.
        if (QChar::isHighSurrogate(ch) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        // Both joiners belong to the category Other_Format, so they must be caught before the test
        // below drops it. The flags wait for the next cluster.
        if (ch == kZwnj) {
            zwnj = true;
            continue;
        }
        if (ch == kZwj) {
            zwj = true;
            continue;
        }
        if (QChar::category(ch) == QChar::Other_Format)
            continue;  // direction marks and the like: the visual order replaces them
        // A mark with no letter to sit on starts a cluster with base 0: at the start of a line,
        // after another such cluster, or after a non-joiner. Two marks that open a line thus form
        // two clusters and are not tried as a pair.
        if (isMarkChar(ch) && !cl.empty() && cl.back().base != 0 && !zwnj) {
            marks.push_back(char16_t(ch > 0xFFFF ? 0xFFFD : ch));
            ++cl.back().markCount;
            continue;
        }
        Cluster c;
        // Marks are added only to the newest cluster, so its run is contiguous and the next
        // cluster's run follows directly. assignForms needs this when it adds the alef's marks to
        // the lam's by raising a count.
        c.markStart = int(marks.size());
        if (isMarkChar(ch)) {
            marks.push_back(char16_t(ch > 0xFFFF ? 0xFFFD : ch));
            c.markCount = 1;
        } else {
            c.base = ch;
        }
        c.baseLen = 1;
        c.zwnjBefore = zwnj;
        c.zwjBefore = zwj;
        c.letter = ch < 0x800 ? lk.letter[ch] : -1;
        zwnj = zwj = false;
        cl.push_back(c);
    }
    return cl;
}

// The word Allah standing alone becomes its ligature.
std::vector<Cluster> withAllahLigature(const std::vector<Cluster>& cl)
{
    std::vector<Cluster> units;
    units.reserve(cl.size());
    for (size_t i = 0; i < cl.size(); ++i) {
        const Cluster* prev = units.empty() ? nullptr : &units.back();
        if (cl[i].base == kAlef && i + 3 < cl.size() && cl[i + 1].base == kLam && cl[i + 2].base == kLam
            && cl[i + 3].base == kHeh) {
            // A mark on one of the four letters or a joiner between them keeps the word spelled
            // out. A joiner before the alef is allowed, since it lies outside the word.
            bool plain = true;
            for (size_t k = i; k < i + 4; ++k)
                plain = plain && cl[k].markCount == 0 && (k == i || (!cl[k].zwnjBefore && !cl[k].zwjBefore));
            // A letter written directly against either end means that the four are part of a
            // longer word; a space or a non-joiner there still permits the ligature.
            const bool wordBefore = isLetterCluster(prev) && !cl[i].zwnjBefore;
            const bool wordAfter = i + 4 < cl.size() && isLetterCluster(&cl[i + 4]) && !cl[i + 4].zwnjBefore;
            if (plain && !wordBefore && !wordAfter) {
                Cluster u = cl[i];
                u.letter = -1;
                u.code = kAllah;
                units.push_back(std::move(u));
                i += 3;
                continue;
            }
        }
        units.push_back(cl[i]);
    }
    return units;
}

// Positional forms, and lam-alef ligatures (the alef's unit is marked folded).
void assignForms(std::vector<Cluster>& units)
{
    const Lookups& lk = lookups();
    const size_t n = units.size();
    for (size_t i = 0; i < n; ++i) {
        Cluster& u = units[i];
        if (u.code != kNoCode || u.base == 0)
            continue;
        const char j = joiningOf(u);
        if (j == 'U' && u.base != kTatweel) {
            if (u.letter >= 0)
                u.code = kLetters[u.letter].isol;
            // Other characters keep kNoCode: a bracket may still be mirrored in visualOrder, so
            // its code is looked up last, in appendUnits.
            continue;
        }
        const Cluster* prev = i > 0 ? &units[i - 1] : nullptr;
        auto joinsAfter = [](const Cluster* c) {
            if (!c || c->code == kAllah)
                return false;
            const char pj = joiningOf(*c);
            return pj == 'D' || pj == 'C';
        };
        // Right is the side of the letter before, left that of the letter after, as they lie in
        // right-to-left writing.
        const bool right = !u.zwnjBefore && joinsAfter(prev);
        // Tried before the plain forms, or lam and alef would each get a code of their own. A
        // non-joiner between them prevents the ligature.
        if (u.base == kLam && i + 1 < n && units[i + 1].letter >= 0 && !units[i + 1].zwnjBefore
            && units[i + 1].base < 0x800 && lk.lamAlef[units[i + 1].base] >= 0) {
            const LamAlef& la = kLamAlef[lk.lamAlef[units[i + 1].base]];
            u.code = right ? la.fina : la.isol;
            u.letter = -1;
            u.markCount += units[i + 1].markCount;   // the alef's marks follow the lam's
            // Must differ from kNoCode, so that the loop skips the alef. The letter after it still
            // finds an alef before it, which joins only backwards, and so starts unjoined.
            units[i + 1].code = -2;  // folded into the ligature
            continue;
        }
        if (u.base == kTatweel) {
            u.code = lk.charCode[kTatweel];
            continue;
        }
        bool left = false;
        // The next unit has no form yet, so a lam about to become a ligature still counts as a
        // joining letter, and both sides agree on the join.
        if (j == 'D' && i + 1 < n) {
            const Cluster& next = units[i + 1];
            const char nj = next.code == kAllah ? 'U' : joiningOf(next);
            left = !next.zwnjBefore && next.base != 0 && (nj == 'D' || nj == 'R' || nj == 'C');
        }
        const LetterInfo& li = kLetters[u.letter];
        // In باب the first letter has only the alef to join and takes its initial form, the alef
        // takes its final form, and the last letter is isolated because an alef does not join
        // forward.
        u.code = right ? (left ? li.medi : li.fina) : (left ? li.init : li.isol);
    }
}

// The units that are drawn, in visual order, mirrored where they run right to left.
std::vector<Cluster*> visualOrder(std::vector<Cluster>& units)
{
    const size_t n = units.size();
    // These point into `units`, which must not be resized until appendUnits has finished.
    std::vector<Cluster*> vis;
    vis.reserve(n);
    std::vector<Dir> dirs;
    dirs.reserve(n);
    for (Cluster& u : units) {
        if (u.code == -2)
            continue;
        vis.push_back(&u);
        // A ligature has no letter index any more, so it is recognised by a code from 0x80 up.
        dirs.push_back(u.base == 0 ? Dir::Neutral : (u.letter >= 0 || u.code >= 0x80) ? Dir::R : dirOf(u.base));
    }
    std::vector<std::uint8_t> levels;
    resolveLevels(dirs, levels);
    // The codes are drawn from left to right as they stand, so an opening bracket in Persian text
    // has to be stored as the closing one; inside a Latin phrase it stays. This must precede the
    // reordering, because the levels are still in reading order.
    for (size_t i = 0; i < vis.size(); ++i)
        if (levels[i] == 1 && vis[i]->code == kNoCode && vis[i]->base != 0 && vis[i]->base < 0x10000)
            vis[i]->base = mirrored(char16_t(vis[i]->base));
    reorder(vis, levels);
    return vis;
}

void appendUnits(const std::vector<Cluster*>& vis, const std::vector<char16_t>& marks, QByteArray& out,
                 int& substituted)
{
    const Lookups& lk = lookups();
    for (const Cluster* u : vis) {
        // Marks go before their base, the order decodeLine counts on when it hands waiting marks
        // to the next code.
        appendMarks(marks.data() + u->markStart, u->markCount, out, substituted);
        if (u->base == 0)
            continue;
        int code = u->code;
        if (code == kNoCode && u->base < 0x800)
            code = lk.charCode[u->base];
        // A mark code in the place of a base would be read back as a mark on the next unit, so the
        // substitute is written.
        if (code == kNoCode || (code >= 0 && kCodes[code].role == Role::Mark)) {
            out.append(char(kSubstitute));
            ++substituted;
        } else {
            out.append(char(code));
        }
    }
}

void encodeLine(QStringView line, QByteArray& out, int& substituted)
{
    // The order is fixed: assignForms tests for the code of the Allah ligature, and forms depend
    // on the neighbours in reading order, so the rearrangement comes last.
    std::vector<char16_t> marks;
    std::vector<Cluster> units = withAllahLigature(clustersOf(line, marks));
    assignForms(units);
    appendUnits(visualOrder(units), marks, out, substituted);
}

// ---- decoding ---------------------------------------------------------------------

struct DUnit {
    std::uint8_t code = 0;   // 0: marks without a letter
    int markStart = 0, markCount = 0;
};

// Judged by the first character in reading order, so a lam-alef counts as lam on this side and, in
// lastJoining, as alef on the other.
char firstJoining(std::uint8_t code)
{
    const CodeInfo& ci = kCodes[code];
    if (ci.role == Role::Tatweel)
        return 'C';
    if (ci.role != Role::Letter && ci.role != Role::Ligature)
        return 'U';
    const char16_t ch = ci.text[0];
    for (int i = 0; i < kLetterCount; ++i)
        if (kLetters[i].ch == ch)
            return kLetters[i].joining;
    return 'U';
}

char lastJoining(std::uint8_t code)
{
    const CodeInfo& ci = kCodes[code];
    if (ci.role == Role::Ligature)
        return ci.textLength == 2 ? 'R' : 'U';  // lam-alef ends in alef; the word Allah stands alone
    return firstJoining(code);
}

void decodeLine(const char* p, qsizetype len, QString& out)
{
    std::vector<DUnit> units;
    std::vector<std::uint8_t> marks;
    units.reserve(size_t(len));
    int pending = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const auto c = std::uint8_t(p[i]);
        // Marks wait until a base follows and then belong to it. Those left over at the end get a
        // unit with code 0.
        if (kCodes[c].role == Role::Mark) {
            marks.push_back(c);
            ++pending;
            continue;
        }
        units.push_back({c, int(marks.size()) - pending, pending});
        pending = 0;
    }
    if (pending)
        units.push_back({0, int(marks.size()) - pending, pending});

    // Undo the visual order. The runs are found in visual order, where a left-to-right
    // run stands as it was typed.
    std::vector<Dir> dirs;
    dirs.reserve(units.size());
    for (const DUnit& u : units) {
        const CodeInfo& ci = kCodes[u.code];
        if (u.code == 0 || ci.role == Role::None)
            dirs.push_back(Dir::Neutral);
        else if (ci.role == Role::Letter || ci.role == Role::Ligature || ci.role == Role::Tatweel
                 || ci.role == Role::Substitute)
            dirs.push_back(Dir::R);
        else if (ci.role == Role::Digit)
            dirs.push_back(Dir::Num);
        else
            dirs.push_back(dirOf(ci.text[0]));
    }
    std::vector<std::uint8_t> levels;
    resolveLevels(dirs, levels);
    // reorder reads the levels while it moves the units, so a copy of them is moved separately.
    // After the swap levels[i] describes units[i] again.
    std::vector<std::uint8_t> unitLevels = levels;
    reorder(units, levels);
    reorder(unitLevels, levels);
    levels.swap(unitLevels);

    for (size_t i = 0; i < units.size(); ++i) {
        const DUnit& u = units[i];
        const CodeInfo& ci = kCodes[u.code];
        if (u.code != 0) {
            if (i > 0 && units[i - 1].code != 0) {
                // A break in joining that the forms show but no blank explains.
                const std::uint8_t pc = units[i - 1].code;
                const CodeInfo& pi = kCodes[pc];
                const char pj = lastJoining(pc), nj = firstJoining(u.code);
                // One code can serve several forms, so this asks whether the glyph can be one that
                // joins onward. For ye, non-joiner, sheen, a ye code with no initial or medial
                // form stands before a letter it could have joined, so the non-joiner is put back.
                const bool prevOpen = pi.role == Role::Letter ? (pi.forms & (Init | Medi)) != 0 : false;
                const bool nextOpen = ci.role == Role::Letter || ci.role == Role::Ligature
                                          ? (ci.forms & (Fina | Medi)) != 0
                                          : false;
                if (pj == 'D' && (nj == 'D' || nj == 'R') && (!prevOpen || !nextOpen))
                    out.append(QChar(kZwnj));
            }
            if (ci.role == Role::None) {
                out.append(QChar(0xFFFD));
            } else {
                for (int k = 0; k < ci.textLength; ++k) {
                    char16_t ch = ci.text[k];
                    // Undoes the mirroring of visualOrder; units at level 2 were left alone there
                    // too.
                    if (levels[i] == 1 && ci.role != Role::Letter && ci.role != Role::Ligature)
                        ch = mirrored(ch);
                    out.append(QChar(ch));
                }
            }
        }
        // In readable text the marks follow their letter. A pair code yields its characters in the
        // table's order, whichever order was encoded.
        for (int k = 0; k < u.markCount; ++k) {
            const CodeInfo& mi = kCodes[marks[size_t(u.markStart + k)]];
            for (int m = 0; m < mi.textLength; ++m)
                out.append(QChar(mi.text[m]));
        }
    }
}

bool isLineBreak(char16_t ch)
{
    return ch == u'\n' || ch == u'\r';
}

} // namespace

const QStringList& displayFamilies()
{
    static const QStringList families = {
        QStringLiteral("VELMTRAFIC"),          QStringLiteral("VELMSADEH"),
        QStringLiteral("VELMTHULUTH1"),        QStringLiteral("VELM_COURIER1"),
        QStringLiteral("VELM_FERDOSI1"),       QStringLiteral("sarv_nur_mnu1"),
        QStringLiteral("sarv_nur_mnu2"),       QStringLiteral("sarv_nur_mnu2 EXTRA BOLD"),
        QStringLiteral("sarv_nur_mnu2 thin-boldple"), QStringLiteral("sarv_nur_mnu1 thin-boldple"),
    };
    return families;
}

QByteArray baseLetters(const QByteArray& text)
{
    struct Bases {
        std::array<QByteArray, 256> of;
        Bases()
        {
            // Finds the one code that stands for a letter in any position; a letter without such a
            // code becomes the substitute.
            auto baseOf = [](char16_t ch) {
                for (int c = 0; c < 256; ++c)
                    if (kCodes[c].role == Role::Letter && kCodes[c].base && kCodes[c].text[0] == ch)
                        return char(c);
                return char(kSubstitute);
            };
            for (int c = 0; c < 256; ++c) {
                const CodeInfo& ci = kCodes[c];
                if (ci.role == Role::Letter)
                    of[c] = QByteArray(1, baseOf(ci.text[0]));
                else if (ci.role == Role::Ligature && ci.textLength == 2)   // visual order: alef, lam
                    of[c] = QByteArray(1, baseOf(ci.text[1])) + baseOf(ci.text[0]);
                else
                    of[c] = QByteArray(1, char(c));
            }
        }
    };
    static const Bases bases;
    QByteArray out;
    // A lam-alef grows from one byte to two, so the result can be longer than the input; append
    // enlarges the buffer when the spare bytes run out.
    out.reserve(text.size() + 4);
    for (const char c : text)
        out.append(bases.of[std::uint8_t(c)]);
    return out;
}

char substituteCode()
{
    return char(kSubstitute);
}

QByteArray encode(QStringView text, int* substituted)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    int subs = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last line is encoded too. Breaks stay outside
    // encodeLine, which would move them when it reverses the line. CR LF counts as two breaks
    // around an empty line, and both are copied.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i].unicode()))
            continue;
        encodeLine(text.mid(start, i - start), out, subs);
        if (i < text.size())
            out.append(char(text[i].unicode()));
        start = i + 1;
    }
    if (substituted)
        *substituted = subs;
    return out;
}

QString decode(const QByteArray& text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype start = 0;
    // Splits at the same characters as encode, so a line is turned back within the same bounds.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        decodeLine(text.constData() + start, i - start, out);
        if (i < text.size())
            out.append(QChar(text[i]));
        start = i + 1;
    }
    return out;
}

QFont displayFont(const QString& family, qreal pointSize, bool bold)
{
    QFont f(family);
    f.setFamilies({family});
    // A size of zero or less leaves QFont's default.
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Every code has its glyph in the stand-in fonts; merging in another font would hide a gap.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    return f;
}

void setupDisplayPainter(QPainter& p, const QString& family, qreal pointSize, bool bold)
{
    p.setFont(displayFont(family, pointSize, bold));
    // The codes already stand in visual order, and a right-to-left painter would swap left and
    // right alignment. The painter's former font and direction are not restored here.
    p.setLayoutDirection(Qt::LeftToRight);
}

QByteArray caption(const char* utf8Persian)
{
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> cache;
    const QByteArray key(utf8Persian);
    // Threads share the cache, so the lock covers both lookup and insertion. Entries stay until
    // the program ends, which suits fixed captions but not text that keeps changing.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    // No counter is passed to encode, so characters outside the layout become substitute codes
    // without a report.
    if (it == cache.constEnd())
        it = cache.insert(key, encode(QString::fromUtf8(key)));
    return it.value();
}

} // namespace display
