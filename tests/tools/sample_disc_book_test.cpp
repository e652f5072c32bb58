// The book table and what hangs on its marked words: explanations, their
// twins, recitations, sources and the concordance.
#include "disc_fixture.h"

#include "core/unit_map.h"

#include <QFile>
#include <algorithm>
#include <QSet>
#include <gtest/gtest.h>

using namespace disctest;
namespace L = core::layouts;

namespace {

// One kind of marked word: the letters that open and close it in the book text, and the folder
// under the data root whose tables explain it.
struct Category {
    char begin, end;
    const char* dir;
    std::vector<const char*> tables; // the table and its twin, if any
};

// Found::category and the open pairs hold an index into this array. The loops below run to a
// literal 6 and perCategory has six slots, so a new row needs those changed with it.
const Category kCategories[] = {
    {'G', 'W', "LOGHAT", {"LOGHAT-F.DB", "LOGHAT-A.DB"}}, {'J', 'I', "BADAL", {"BADAL.DB"}},
    {'Q', 'Y', "AYAAT", {"AYAAT.DB"}},                    {'V', 'R', "HADITH", {"HADITH.DB"}},
    {'E', 'A', "ALAM", {"ALAM-F.DB", "ALAM-A.DB"}},       {'F', 'M', "AMSAL", {"AMSAL.DB"}},
};

// One row of the book table. A unit can have several rows, and a page can have rows of several
// units.
struct BookRecord {
    int unit, page;
    QByteArray code, data;
};

// Reads the table once, on the first call, and keeps its row order, which the order checks depend
// on. Later calls share the same rows.
const std::vector<BookRecord>& book()
{
    static const std::vector<BookRecord> rows = [] {
        std::vector<BookRecord> out;
        // The book lies under the program folder, so the full path is passed: openTable puts
        // dataDir() before a folder that does not start with "/".
        for (const Record& r : readAll(programDir() + QStringLiteral("VELMDATA"), QStringLiteral("VELMDATA.DB"),
                                       L::bookTable()))
            out.push_back({r.at("U").toInt(), r.at("P").toInt(), r.at("C"), r.at("DATA")});
        return out;
    }();
    return rows;
}

// A marked word found the way the text body finds it: a begin letter and the
// next end letter of its category on the same line.
struct Found {
    int category, unit, page;
    QByteArray word;
};

// The result of one pass over the whole book. An open entry stands for one line and category,
// since the search of that line stops at the first begin letter without an end.
struct Scan {
    std::vector<Found> marked;
    std::vector<std::pair<int, int>> open; // (category, unit) of begin letters with no end
};

// Each line is searched once for each category, independently of the others. The words therefore
// come in order of row, line and category, not by their place in the line. Like book(), the result
// is made once and shared.
const Scan& scan()
{
    static const Scan s = [] {
        Scan out;
        for (const BookRecord& r : book())
            for (const QByteArray& line : r.data.split('\n')) {
                // The split leaves the carriage return on the line; it is dropped so that it
                // cannot become part of a word.
                const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
                for (int c = 0; c < 6; ++c) {
                    qsizetype from = 0;
                    for (;;) {
                        // With G and W, "xGabWyGcW" gives b = 1 and e = 4, so the word is "ab" and
                        // the search goes on from 5; the next round finds "c" between 6 and 8.
                        const qsizetype b = l.indexOf(kCategories[c].begin, from);
                        if (b < 0)
                            break;
                        const qsizetype e = l.indexOf(kCategories[c].end, b + 1);
                        if (e < 0) {
                            out.open.emplace_back(c, r.unit);
                            break;
                        }
                        out.marked.push_back({c, r.unit, r.page, l.mid(b + 1, e - b - 1)});
                        from = e + 1;
                    }
                }
            }
        return out;
    }();
    return s;
}

// Reverses bytes, not characters, which fits text with one byte for each letter. The argument is a
// copy, so the caller's array stays as it is.
QByteArray reversed(QByteArray b)
{
    std::reverse(b.begin(), b.end());
    return b;
}

} // namespace

TEST(SampleDiscBook, RowsFollowTheUnitMapAndRiseWithThePages)
{
    const auto& rows = book();
    const core::UnitMap& map = core::unitMap();
    std::map<int, int> rowsPerUnit;
    std::map<int, QSet<int>> unitsPerPage;
    // Page 7 is the lowest one allowed, so even the first row is checked against a bound.
    int previousUnit = 0, previousPage = 7;
    std::vector<std::pair<int, QByteArray>> rowsOf742;
    for (const BookRecord& r : rows) {
        ++rowsPerUnit[r.unit];
        unitsPerPage[r.page].insert(r.unit);
        EXPECT_GE(r.page, previousPage) << "unit " << r.unit;
        previousPage = r.page;
        // Unit 742 has two rows far apart, each with a code of its own, so it is left out of the
        // unit order and the unit map check. Its pages were already checked above, and
        // previousUnit stays untouched so that the rows around it are still compared with each
        // other.
        if (r.unit == 742) {
            rowsOf742.emplace_back(r.page, r.code);
            continue;
        }
        EXPECT_GE(r.unit, previousUnit);
        previousUnit = r.unit;
        EXPECT_EQ(r.code, map.code(r.unit)) << "unit " << r.unit;
    }
    EXPECT_EQ(rowsPerUnit.size(), std::size_t(core::kUnitCount));
    EXPECT_EQ(rows.front().page, 7);
    EXPECT_EQ(rows.back().page, 503);
    const std::vector<std::pair<int, QByteArray>> expected742{{440, "S173"}, {501, "S463"}};
    EXPECT_EQ(rowsOf742, expected742);
    int unitsWithSeveralRows = 0, pagesWithSeveralUnits = 0;
    // Adds 1 for each unit that meets both conditions; 742 is left out because its two rows are a
    // special case.
    for (const auto& [unit, n] : rowsPerUnit)
        unitsWithSeveralRows += n > 1 && unit != 742;
    for (const auto& [page, units] : unitsPerPage)
        pagesWithSeveralUnits += units.size() > 1;
    EXPECT_GT(unitsWithSeveralRows, 100);
    EXPECT_GT(pagesWithSeveralUnits, 100);
    // 503 - 7 + 1 = 497. The pages never fall and run from 7 to 503, so 497 different ones leave
    // no gap.
    EXPECT_EQ(unitsPerPage.size(), std::size_t(503 - 7 + 1)); // no page left out
}

TEST(SampleDiscBook, MarksOfAllCategoriesWithTheEdgeCases)
{
    const Scan& s = scan();
    int perCategory[6] = {};
    std::map<int, int> perUnit;
    std::map<std::tuple<int, int, QByteArray>, int> sameWord;
    for (const Found& f : s.marked) {
        ++perCategory[f.category];
        ++perUnit[f.unit];
        // Counts the same word marked again in the same unit and category, on whatever page; the
        // book must have at least one such case.
        ++sameWord[{f.category, f.unit, f.word}];
        EXPECT_LE(f.word.size(), 30);
        EXPECT_FALSE(f.word.isEmpty());
    }
    for (int c = 0; c < 6; ++c)
        EXPECT_GT(perCategory[c], 50) << kCategories[c].dir;
    int unmarked = 0, severalMarks = 0;
    for (int u = 1; u <= core::kUnitCount; ++u) {
        unmarked += perUnit.count(u) == 0;
        // count() comes first so that operator[] does not add an entry for a unit without marks.
        severalMarks += perUnit.count(u) && perUnit[u] >= 2;
    }
    EXPECT_GT(unmarked, 3);
    EXPECT_GT(severalMarks, core::kUnitCount / 2);
    int twice = 0;
    for (const auto& [key, n] : sameWord)
        twice += n >= 2;
    EXPECT_GE(twice, 1);
    // The begin letter without an end letter: none follows it in its unit.
    ASSERT_EQ(s.open.size(), 1u);
    const auto [category, unit] = s.open.front();
    QByteArray text;
    // Joins all rows of the unit, because the end letter must be absent from the following lines
    // and pages too, not just from the line that scan() looked at.
    for (const BookRecord& r : book())
        if (r.unit == unit)
            text += r.data + "\r\n";
    // This is the first begin letter of the category in the unit, so a closed pair of the same
    // category anywhere in the unit would fail the check as well.
    const qsizetype b = text.indexOf(kCategories[category].begin);
    ASSERT_GE(b, 0);
    EXPECT_LT(text.indexOf(kCategories[category].end, b), 0);
}

TEST(SampleDiscBook, EveryMarkedWordHasItsExplanationRowAndNoRowIsStray)
{
    const Scan& s = scan();
    // Where a category has a twin table, both tables must hold every marked word.
    for (int c = 0; c < 6; ++c)
        for (const char* table : kCategories[c].tables) {
            SCOPED_TRACE(table);
            // Keys have the form unit|page|word. Being sets, they count a word marked twice on one
            // page once.
            QSet<QByteArray> rows;
            for (const Record& r : readAll(QString::fromLatin1(kCategories[c].dir), QString::fromLatin1(table),
                                           L::explanation()))
                rows.insert(r.at("U") + '|' + r.at("P") + '|' + r.at("S"));
            QSet<QByteArray> marked;
            for (const Found& f : s.marked)
                if (f.category == c) {
                    const QByteArray key = QByteArray::number(f.unit) + '|' + QByteArray::number(f.page) + '|' + f.word;
                    marked.insert(key);
                    EXPECT_TRUE(rows.contains(key)) << "unit " << f.unit << " page " << f.page;
                }
            // Every marked key was found in rows, so equal sizes mean equal sets: a row without a
            // marked word would make rows larger.
            EXPECT_EQ(rows.size(), marked.size());
        }
    // The filter the window sends after a click finds the row.
    const Found& f = s.marked.front();
    auto t = openTable(QString::fromLatin1(kCategories[f.category].dir),
                       QString::fromLatin1(kCategories[f.category].tables[0]), L::explanation());
    // The filter names no page, so a count of 1 also needs the word to have a single row in its
    // unit.
    t->setFilter("U=" + QByteArray::number(f.unit) + " AND S=" + core::quoteFilterValue(f.word));
    t->setFiltered(true);
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_FALSE(t->memo("TEXT").isEmpty());
}

TEST(SampleDiscBook, VersesNameRecitationFilesThatExistButOne)
{
    QSet<QByteArray> names;
    for (const Record& r : readAll(QStringLiteral("AYAAT"), QStringLiteral("AYAAT.DB"), L::explanation())) {
        EXPECT_EQ(r.at("ADRES").size(), 3);
        // A set, so a recitation shared by several verses is opened once, and the count of missing
        // files below is by name, not by verse.
        names.insert(r.at("ADRES"));
    }
    int missing = 0;
    for (const QByteArray& n : names) {
        QFile f(dataDir() + QStringLiteral("AYAT/") + QString::fromLatin1(n) + QStringLiteral(".WAV"));
        if (!f.open(QIODevice::ReadOnly)) {
            ++missing;
            continue;
        }
        // A WAV file starts with "RIFF", four bytes of size and then "WAVE", hence the look at
        // offset 8.
        const QByteArray head = f.read(16);
        EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") << n.constData();
    }
    EXPECT_EQ(missing, 1);
    EXPECT_GT(names.size(), 50);
}

TEST(SampleDiscBook, SourcesAndUnitTopicsCoverMostUnitsButNotAll)
{
    // The third member is a pointer to the layout function, called in the loop as layout().
    for (const auto& [dir, name, layout] : {std::tuple{"SANAD", "MASADER.DB", &L::sources},
                                            std::tuple{"SUBJECTS", "SUBJECTINU.DB", &L::unitTopics}}) {
        SCOPED_TRACE(name);
        QSet<int> units;
        for (const Record& r : readAll(QString::fromLatin1(dir), QString::fromLatin1(name), layout()))
            units.insert(r.at("U").toInt());
        // Counts different units, so several rows for one unit do not help: more than 80% must be
        // covered, yet at least one left out.
        EXPECT_GT(units.size(), core::kUnitCount * 8 / 10);
        EXPECT_LT(units.size(), core::kUnitCount);
    }
}

TEST(SampleDiscConcordance, EveryAddressPointsToTheWordOnItsPageAndUnit)
{
    std::map<std::pair<int, int>, BookRecord> byUnitPage;
    // Lets an address be resolved by unit and page together; neither is enough alone, as units
    // span pages and pages hold several units.
    for (const BookRecord& r : book())
        byUnitPage[{r.unit, r.page}] = r;
    const auto records = readAll(QStringLiteral("MOJAM"), QStringLiteral("VELMDATA.DB"), L::dictionary());
    qint64 words = 0;
    for (const BookRecord& r : book())
        for (const QByteArray& line : r.data.split('\n'))
            words += line.trimmed().isEmpty() ? 0 : line.trimmed().count(' ') + 1;
    EXPECT_EQ(qint64(records.size()), words); // one record per occurrence
    QByteArray previous;
    int bad = 0;
    for (const Record& r : records) {
        const QByteArray& a = r.at("ADRES");
        // The dictionary's jump: page between the first "p" and the "u" after it, unit after the "u".
        const qsizetype p = a.indexOf('p'), u = a.indexOf('u', p + 1);
        bool pageOk = false, unitOk = false;
        // After one leading byte, "S173p440u742" has p at 5 and u at 9: the code is "S173", the
        // page is 440 and the unit is 742.
        const int page = a.mid(p + 1, u - p - 1).toInt(&pageOk);
        const int unit = a.mid(u + 1).trimmed().toInt(&unitOk);
        const auto it = byUnitPage.find({unit, page});
        const QByteArray& word = r.at("KALAME_BA_ERAB");
        // The order matters: the test against end() must come before it->second is read. p > 1
        // asks for a code of at least one byte. The word is then looked for in the row's text and,
        // in braces, in JOMLEH; without marks and reversed it must equal KALAME_BE_ERAB, which may
        // not fall from one record to the next.
        const bool ok = p > 1 && u > p && pageOk && unitOk && it != byUnitPage.end() &&
                        a.mid(1, p - 1) == it->second.code && it->second.data.contains(word) &&
                        r.at("JOMLEH").contains('{' + word + '}') &&
                        withoutMarks(word) == reversed(r.at("KALAME_BE_ERAB")) &&
                        previous <= r.at("KALAME_BE_ERAB");
        // bad counts every failing record, but only the first five are printed.
        if (!ok && ++bad <= 5)
            ADD_FAILURE() << "record " << a.constData();
        // Moved on after a failure too, so one record out of order does not make all later ones
        // fail.
        previous = r.at("KALAME_BE_ERAB");
    }
    EXPECT_EQ(bad, 0);
}

TEST(SampleDiscConcordance, PrefixFilterAndLocateFindTheWords)
{
    const auto records = readAll(QStringLiteral("MOJAM"), QStringLiteral("VELMDATA.DB"), L::dictionary());
    ASSERT_GT(records.size(), 1000u);
    // Taken from a record in the middle of the table, so at least one match is certain. The size
    // check above keeps the index valid.
    const QByteArray prefix = records[records.size() / 2].at("KALAME_BE_ERAB").left(2);
    int expected = 0;
    // Counted by hand over the unfiltered records, to have a figure that does not depend on the
    // filter.
    for (const Record& r : records)
        expected += r.at("KALAME_BE_ERAB").startsWith(prefix);
    auto t = openTable(QStringLiteral("MOJAM"), QStringLiteral("VELMDATA.DB"), L::dictionary());
    t->setFilter("KALAME_BE_ERAB=" + core::quoteFilterValue(prefix, core::FilterMatch::BeginsWith));
    t->setFiltered(true);
    EXPECT_EQ(t->recordCount(), expected);
    // The filter is taken off first so that locate has the whole table to search, not just the
    // matching rows.
    t->setFiltered(false);
    ASSERT_TRUE(t->locate("KALAME_BE_ERAB", prefix, true, true));
    // locate moves the handle to the record it found, and this reads from there.
    EXPECT_TRUE(t->asText("KALAME_BE_ERAB").startsWith(prefix));
}
