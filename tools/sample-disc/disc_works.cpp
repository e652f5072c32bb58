// The translation and commentary works ("ALLDATA\") and the four book lists
// that name them ("BOOKLIST\").
#include "context.h"
#include "vocabulary.h"

#include "core/unit_map.h"

#include <algorithm>

namespace disc {

namespace {

// Mixed compresses a record when its unit number plus its index within the unit is divisible by 3,
// so one table holds both kinds side by side.
enum class Packing { All, None, Mixed };

// One row per work. The row drives both halves of the output: writeWork reads volumes and packing
// for the table, and bookEntry reads code and english for the list row.
struct WorkDef {
    const char* code; // list letter and table name
    bool english;
    int volumes;      // 0: the work names no volume
    Packing packing;
    bool hasTable;
};

// Translations first, then commentaries. "T41" and "N1" are the two codes
// the book list never lets a user choose; "D33" is listed but its table is
// missing.
const WorkDef kWorks[] = {
    {"T3", false, 0, Packing::All, true},   {"T7", false, 1, Packing::None, true},
    {"T12", false, 2, Packing::Mixed, true}, {"T15", true, 1, Packing::None, true},
    {"T22", true, 0, Packing::All, true},   {"T41", false, 1, Packing::Mixed, true},
    {"D5", false, 3, Packing::Mixed, true},  {"D9", false, 1, Packing::All, true},
    {"D18", false, 4, Packing::All, true},   {"D27", true, 2, Packing::Mixed, true},
    {"D33", false, 1, Packing::All, false},  {"N1", false, 0, Packing::None, true},
};

// Anything whose code does not start with "T" counts as a commentary, so "N1" goes to the two D-
// lists along with the D works.
bool isCommentary(const WorkDef& w) { return w.code[0] != 'T'; }

// Sums the lines of the rows that belong to the unit. The unit number indexes rowsOfUnit directly,
// and writeWork passes 1 to kUnitCount, so that vector needs kUnitCount + 1 entries.
int unitLines(const Book& book, int unit)
{
    int n = 0;
    for (int r : book.rowsOfUnit[std::size_t(unit)])
        n += int(book.rows[std::size_t(r)].lines.size());
    return n;
}

// English stays plain Latin-1, two sentences to a line, while Persian goes through the encoder to
// display-font bytes. Both join their lines with CR LF and end without one.
QByteArray recordText(Context& ctx, Prng& rng, const WorkDef& w, int lines)
{
    if (w.english) {
        QStringList out;
        for (int i = 0; i < lines; ++i)
            out << vocab::englishSentence(rng) + QLatin1Char(' ') + vocab::englishSentence(rng);
        return out.join(QStringLiteral("\r\n")).toLatin1();
    }
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << vocab::persianLine(rng);
    return ctx.enc.lines(out);
}

void writeWork(Context& ctx, const WorkDef& w, int index)
{
    // The work's position in kWorks seeds its own stream, so a change to one work's draws leaves
    // the other tables as they were. Reordering kWorks changes the tables.
    Prng rng = Context::rng(300 + std::uint64_t(index));
    const QString name = QString::fromLatin1(w.code + 1);
    Table t(ctx, ctx.dataDir() + QStringLiteral("/ALLDATA/") + name + QStringLiteral(".DB"), core::layouts::workText(), {"U"});
    const core::UnitMap& map = core::unitMap();
    int page = rng.between(3, 12);
    for (int u = 1; u <= core::kUnitCount; ++u) {
        const QByteArray code = map.code(u);
        // Spreads the units evenly over the volumes with integer division. With 4 volumes, unit 1
        // gives 1 + 0 = 1, and volume 2 starts once u - 1 reaches a quarter of kUnitCount.
        const short volume = short(w.volumes == 0 ? 0 : 1 + (u - 1) * w.volumes / core::kUnitCount);
        // QByteArrayLiteral makes this a comparison of text; two bare const char pointers would
        // compare addresses.
        if (w.code == QByteArrayLiteral("N1") && u % 3 != 1)
            continue; // the note covers every third unit only
        // One record, plus one for every 12 full lines of the unit, up to 4: 30 lines give 1 + 2 =
        // 3. A commentary may get one more, so 5 is its limit.
        int records = std::min(4, 1 + unitLines(ctx.book, u) / 12) + (isCommentary(w) ? rng.below(2) : 0);
        // Some commentaries open an item with remarks that belong to no item number.
        if (w.code == QByteArrayLiteral("D9") && u % 25 == 1) {
            t.setCompression(true);
            // Comes before the unit's own records and takes a page of its own. Its code is the
            // unit code's first letter followed by "2000".
            t.add({u, page++, QByteArray(1, code[0]) + "2000", volume, recordText(ctx, rng, w, 3)});
        }
        for (int r = 0; r < records; ++r) {
            const int lines = isCommentary(w) ? rng.between(5, 14) : rng.between(3, 8);
            // The text is drawn even for the record that is emptied next, so the random stream and
            // all later records do not depend on that exception.
            QByteArray text = recordText(ctx, rng, w, lines);
            if (w.code == QByteArrayLiteral("T7") && u == 5 && r == 0)
                text.clear(); // one record with no text at all
            // The fourth kind stands outside the printed pages in one work.
            const int p = w.code == QByteArrayLiteral("T12") && code[0] == 'H' ? 2000 : page++;
            // Set again before every record, since a Mixed work switches within one unit: in unit
            // 4, record 2 is compressed (4 + 2 = 6) and record 0 is not.
            t.setCompression(w.packing == Packing::All || (w.packing == Packing::Mixed && (u + r) % 3 == 0));
            t.add({u, p, code, volume, text});
        }
    }
    t.finish();
    ctx.count(QStringLiteral("work %1 records (ALLDATA\\%2)").arg(QString::fromLatin1(w.code), name), t.rows());
}

struct BookEntry {
    QByteArray g, n, o, m, y, l, text;
};

// Takes its draws from the stream shared by all list rows, so the rows depend on the order of
// kWorks.
BookEntry bookEntry(Context& ctx, Prng& rng, const WorkDef& w)
{
    BookEntry e;
    e.g = w.english ? "1" : "0";
    e.n = w.code;
    // Gives 1320 to 1384. English works add 621, which makes 1941 to 2005. Every year has four
    // digits, so writeBookList can compare them as bytes and still get numeric order.
    const int year = 1320 + rng.below(65);
    if (w.english) {
        e.o = (vocab::englishTitle(rng) + (isCommentary(w) ? QStringLiteral(": Notes and Readings")
                                                            : QStringLiteral(": A Rendering")))
                  .toLatin1();
        e.m = vocab::englishPerson(rng).toLatin1();
        e.y = QByteArray::number(year + 621);
        e.l = "English";
        QStringList d;
        for (int i = rng.between(2, 4); i > 0; --i)
            d << vocab::englishSentence(rng);
        e.text = d.join(QStringLiteral("\r\n")).toLatin1();
    } else {
        e.o = ctx.enc.text((isCommentary(w) ? QStringLiteral("شرح ") : QStringLiteral("ترجمه ")) +
                           vocab::persianPhrase(rng, 3));
        e.m = ctx.enc.text(vocab::persianPerson(rng));
        e.y = QByteArray::number(year);
        e.l = ctx.enc.text(QStringLiteral("فارسی"));
        QStringList d;
        for (int i = rng.between(2, 5); i > 0; --i)
            d << vocab::persianLine(rng);
        e.text = ctx.enc.lines(d);
    }
    return e;
}

void writeBookList(Context& ctx, const QString& file, std::vector<BookEntry> entries, bool byDate)
{
    // Sorts this function's own copy of the entries by raw bytes. Being stable, it keeps works
    // with equal keys in kWorks order.
    std::stable_sort(entries.begin(), entries.end(), [byDate](const BookEntry& a, const BookEntry& b) {
        return byDate ? a.y < b.y : a.m < b.m;
    });
    Table t(ctx, ctx.dataDir() + QStringLiteral("/BOOKLIST/") + file, core::layouts::bookList(), {"N"});
    for (const BookEntry& e : entries)
        t.add({e.g, e.n, e.o, e.m, e.y, e.l, e.text});
    t.finish();
    ctx.count(QStringLiteral("BOOKLIST\\%1 rows").arg(file), t.rows());
}

} // namespace

void writeWorks(Context& ctx)
{
    // Lies clear of the seeds 300 to 311 that the twelve works use.
    Prng rng = Context::rng(399);
    std::vector<BookEntry> translations, commentaries;
    int index = 0;
    for (const WorkDef& w : kWorks) {
        // A work without a table still advances index and still gets its list row, so the seeds of
        // the works after it stay put.
        if (w.hasTable)
            writeWork(ctx, w, index);
        ++index;
        (isCommentary(w) ? commentaries : translations).push_back(bookEntry(ctx, rng, w));
    }
    writeBookList(ctx, QStringLiteral("T-AUTOR.DB"), translations, false);
    writeBookList(ctx, QStringLiteral("T-DATE.DB"), translations, true);
    writeBookList(ctx, QStringLiteral("D-AUTOR.DB"), commentaries, false);
    writeBookList(ctx, QStringLiteral("D-DATE.DB"), commentaries, true);
}

} // namespace disc
