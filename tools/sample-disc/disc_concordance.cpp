// The concordance: one record per word occurrence of the sample book,
// ordered by the plain word.
#include "context.h"
#include "vocabulary.h"

#include <algorithm>

namespace disc {

namespace {

constexpr int kSentenceBytes = 153;

struct Occurrence {
    QByteArray plain; // the plain word, reversed (the sort key)
    QByteArray address;
    QByteArray sentence;
    QByteArray word;
};

// The line around word i, cut at word boundaries until it fits the field.
QByteArray sentenceAround(Encoder& enc, const Line& line, int i)
{
    QByteArray s = enc.plainLine(line, i);
    int lo = 0, hi = int(line.words.size()) - 1;
    while (s.size() > kSentenceBytes && lo < hi) {
        // Drop the word farthest from the occurrence.
        if (i - lo > hi - i)
            ++lo;
        else
            --hi;
        Line part;
        part.words.assign(line.words.begin() + lo, line.words.begin() + hi + 1);
        s = enc.plainLine(part, i - lo);
    }
    return s;
}

} // namespace

void writeConcordance(Context& ctx)
{
    std::vector<Occurrence> all;
    for (const BookRow& row : ctx.book.rows) {
        // One leading character the program does not read, the item, page and unit.
        const QByteArray address = "0" + row.code + 'p' + QByteArray::number(row.page) + 'u' + QByteArray::number(row.unit);
        for (const Line& line : row.lines)
            for (int i = 0; i < int(line.words.size()); ++i) {
                const Word& w = line.words[std::size_t(i)];
                all.push_back({reversed(ctx.enc.text(vocab::stripDiacritics(w.text))), address,
                               sentenceAround(ctx.enc, line, i), ctx.enc.text(w.text)});
            }
    }
    std::stable_sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) { return a.plain < b.plain; });

    Table t(ctx, ctx.dataDir() + QStringLiteral("/MOJAM/VELMDATA.DB"), core::layouts::dictionary(),
            {"KALAME_BE_ERAB", "ADRES"});
    // A larger scale repeats every occurrence, for the benchmarks.
    for (const Occurrence& o : all)
        for (int k = 0; k < ctx.scale; ++k)
            t.add({o.address, o.sentence, o.word, o.plain});
    t.finish();
    ctx.summary.concordanceRecords = t.rows();
    ctx.count(QStringLiteral("concordance records (MOJAM\\VELMDATA.DB)"), t.rows());
}

} // namespace disc
