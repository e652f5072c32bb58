#include "book.h"

#include "core/unit_map.h"
#include "vocabulary.h"

#include <algorithm>
#include <set>

namespace disc {

namespace {

// A unit's text before it is cut into pages.
struct Segment {
    int unit;
    QByteArray code;
    std::vector<Line> lines;
};

constexpr int kFirstPage = 7;
constexpr int kPageOf742a = 440; // saying 173
constexpr int kPageOf742b = 501; // saying 463
constexpr int kLastPage = 503;
// Longest marked text in characters; the explanation key holds 30 bytes.
constexpr int kMaxMarkChars = 24;

Line makeLine(Prng& rng)
{
    Line line;
    const QStringList words = vocab::arabicLine(rng, 6, 11);
    for (const QString& w : words) {
        Word word;
        if (w.endsWith(vocab::arabicComma())) {
            word.text = w.left(w.size() - 1);
            word.trail = vocab::arabicComma();
        } else {
            word.text = w;
        }
        line.words.push_back(word);
    }
    line.words.back().trail = QStringLiteral(".");
    return line;
}

int lineCount(Prng& rng, char kind)
{
    switch (kind) {
    case 'K':
        return rng.between(4, 26);
    case 'L':
        return rng.between(4, 24);
    case 'H':
        return rng.between(3, 8);
    default:
        return rng.between(1, 5);
    }
}

int pickCategory(Prng& rng)
{
    const int r = rng.below(100);
    if (r < 34)
        return Loghat;
    if (r < 44)
        return Badal;
    if (r < 57)
        return Ayeh;
    if (r < 69)
        return Hadis;
    if (r < 89)
        return Alam;
    return Masal;
}

bool freeWord(const Word& w) { return w.group < 0 && vocab::stripDiacritics(w.text).size() >= 3; }

// Marks one more word or phrase of `category` somewhere in `line`.
void addMark(Prng& rng, Line& line, int category, int group)
{
    auto& words = line.words;
    if (category == Loghat || category == Badal) {
        std::vector<int> candidates;
        for (int i = 0; i < int(words.size()); ++i)
            if (freeWord(words[std::size_t(i)]))
                candidates.push_back(i);
        if (candidates.empty())
            return;
        Word& w = words[std::size_t(rng.pick(candidates))];
        w.category = category;
        w.group = group;
        return;
    }
    // Names and phrases are put in between two words, never inside a mark.
    std::vector<int> gaps;
    for (int i = 0; i <= int(words.size()); ++i) {
        const bool leftFree = i == 0 || words[std::size_t(i - 1)].group < 0;
        const bool rightFree = i == int(words.size()) || words[std::size_t(i)].group < 0;
        const bool noStop = i == 0 || words[std::size_t(i - 1)].trail.isEmpty();
        if (leftFree && rightFree && noStop && i < int(words.size()))
            gaps.push_back(i);
    }
    if (gaps.empty())
        return;
    const int at = rng.pick(gaps);
    QStringList inserted;
    if (category == Alam)
        inserted << vocab::arabicName(rng);
    else
        inserted = vocab::arabicPhrase(rng, kMaxMarkChars);
    std::vector<Word> add;
    for (const QString& t : inserted) {
        Word w;
        w.text = t;
        w.category = category;
        w.group = group;
        add.push_back(w);
    }
    words.insert(words.begin() + at, add.begin(), add.end());
}

Segment makeSegment(Prng& rng, int unit, const QByteArray& code, int lines)
{
    Segment s{unit, code, {}};
    for (int i = 0; i < lines; ++i)
        s.lines.push_back(makeLine(rng));
    return s;
}

void markSegment(Prng& rng, Segment& s, int& group)
{
    const int marks = rng.between(1, 3) + rng.between(0, 3);
    for (int i = 0; i < marks; ++i) {
        Line& line = s.lines[std::size_t(rng.below(int(s.lines.size())))];
        addMark(rng, line, pickCategory(rng), group++);
    }
    // Every category turns up somewhere on the first pages already.
    if (s.unit <= kCategoryCount) {
        Line& line = s.lines.front();
        addMark(rng, line, s.unit - 1, group++);
    }
}

// The page of line x of the book: three linear stretches, so that unit 742's
// two rows land on pages 440 and 501 and the last unit ends on page 503.
int pageOfLine(long x, long posA, long posB, long total)
{
    if (x < posA)
        return kFirstPage + int(x * 2 * (kPageOf742a - kFirstPage) + x) / int(2 * posA);
    if (x < posB)
        return kPageOf742a + int(((x - posA) * 2 * (kPageOf742b - kPageOf742a) + (posB - posA)) / (2 * (posB - posA)));
    const long n = total - posB;
    return std::min(kLastPage, kPageOf742b + int(((x - posB) * (kLastPage - kPageOf742b + 1) + 1) / n));
}

} // namespace

std::vector<Mark> marksOf(const Line& line)
{
    std::vector<Mark> out;
    for (int i = 0; i < int(line.words.size()); ++i) {
        const Word& w = line.words[std::size_t(i)];
        if (w.group < 0)
            continue;
        if (!out.empty() && line.words[std::size_t(out.back().last)].group == w.group && out.back().last == i - 1) {
            out.back().last = i;
            continue;
        }
        out.push_back(Mark{w.category, i, i, w.open});
    }
    return out;
}

namespace {

// Reading order; unit 742 comes twice, as saying 173 and as saying 463.
std::vector<Segment> readingOrder(Prng& textRng)
{
    const core::UnitMap& map = core::unitMap();
    std::vector<Segment> segments;
    for (int u = 1; u <= core::kUnitCount; ++u) {
        const QByteArray code = map.code(u);
        if (u == 742) {
            segments.push_back(makeSegment(textRng, u, "S173", 2));
            continue;
        }
        segments.push_back(makeSegment(textRng, u, code, lineCount(textRng, code[0])));
        if (u == 1041) // saying 462; saying 463 follows it in reading order
            segments.push_back(makeSegment(textRng, 742, "S463", 2));
    }
    return segments;
}

// Marks words of every unit but a few, which are returned.
std::set<int> markSegments(Prng& markRng, std::vector<Segment>& segments, int& group)
{
    std::set<int> unmarked;
    for (int u : {9, 77, 402, 512, 655, 903, 1033})
        unmarked.insert(u);
    for (int i = 0; i < 40; ++i)
        unmarked.insert(markRng.between(30, 1050));
    unmarked.erase(742);
    for (Segment& s : segments)
        if (!unmarked.count(s.unit))
            markSegment(markRng, s, group);
    return unmarked;
}

// One word marked twice in one unit: a word of sermon 1's first unit is
// marked on its second line and again, copied, on its fourth. Returns the unit.
int markOneWordTwice(std::vector<Segment>& segments, int& group)
{
    Segment& s = segments.front();
    auto& source = s.lines[1].words;
    auto it = std::find_if(source.begin(), source.end(),
                           [](const Word& w) { return freeWord(w) && w.trail.isEmpty(); });
    it->category = Loghat;
    it->group = group++;
    Word copy{it->text, {}, Loghat, group++, false};
    auto& target = s.lines[3].words;
    target.insert(target.begin() + 1, copy);
    return s.unit;
}

// A begin marker with no end marker, on the last line of a saying: no
// other words-category mark may follow it there. Returns the unit.
int leaveOneMarkerOpen(std::vector<Segment>& segments, int& group)
{
    Segment* s = nullptr;
    for (Segment& cand : segments)
        if (cand.unit == 600)
            s = &cand;
    Line& last = s->lines.back();
    for (Word& w : last.words)
        if (w.category == Loghat) {
            w.category = -1;
            w.group = -1;
        }
    auto it = std::find_if(last.words.begin() + 1, last.words.end(), freeWord);
    Word& w = it == last.words.end() ? last.words.front() : *it;
    w.group = -1;
    w.category = Loghat;
    w.group = group++;
    w.open = true;
    return s->unit;
}

void cutIntoPages(std::vector<Segment>& segments, Book& book)
{
    long total = 0, posA = 0, posB = 0;
    for (const Segment& s : segments) {
        if (s.code == "S173")
            posA = total;
        if (s.unit == 742 && s.code == "S463")
            posB = total;
        total += long(s.lines.size());
    }
    book.rowsOfUnit.assign(core::kUnitCount + 1, {});
    long x = 0;
    for (Segment& s : segments) {
        BookRow row;
        for (Line& line : s.lines) {
            const int page = pageOfLine(x++, posA, posB, total);
            if (!row.lines.empty() && page != row.page) {
                book.rowsOfUnit[std::size_t(s.unit)].push_back(int(book.rows.size()));
                book.rows.push_back(std::move(row));
                row = BookRow{};
            }
            row.unit = s.unit;
            row.page = page;
            row.code = s.code;
            row.lines.push_back(std::move(line));
        }
        book.rowsOfUnit[std::size_t(s.unit)].push_back(int(book.rows.size()));
        book.rows.push_back(std::move(row));
    }
}

} // namespace

Book buildBook(Prng& rng)
{
    Prng textRng = rng.fork(1);
    Prng markRng = rng.fork(2);
    std::vector<Segment> segments = readingOrder(textRng);

    Book book;
    int group = 0;
    const std::set<int> unmarked = markSegments(markRng, segments, group);
    book.unmarkedUnits.assign(unmarked.begin(), unmarked.end());
    book.twiceMarkedUnit = markOneWordTwice(segments, group);
    book.openMarkerUnit = leaveOneMarkerOpen(segments, group);
    cutIntoPages(segments, book);
    return book;
}

} // namespace disc
