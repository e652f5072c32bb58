// The book table, the explanation tables of the six categories (and the
// twins of the words and names), the recitation sounds and the sources.
#include "context.h"
#include "media.h"
#include "vocabulary.h"

#include <QSet>

namespace disc {

namespace {

// Writes the book table, the explanation rows of the marked words, the verse sounds and the
// sources. writeBookAndExplanations() drives it: closedMarks() gathers the distinct closed marks,
// and verseFiles() returns a list parallel to them, with a name for a verse mark and an empty
// entry for another mark. The explanation tables and the sound writer both read that one list, so
// the names stored in the rows agree with the sound files. Index i must mean the same mark in both
// lists, so neither may be sorted or filtered alone.
struct ExplanationTable {
    int category;
    const char* dir;
    const char* file;
    bool arabic; // the twin tables explain in Arabic
};

// The position of a row sets its random seed in writeExplanations(), from 100 for the first to 107
// for the last, so inserting or moving a row changes the text generated for the tables it shifts.
// Loghat and Alam stand twice, and each of their marks gets a row in both tables.
const ExplanationTable kTables[] = {
    {Loghat, "LOGHAT", "LOGHAT-F.DB", false}, {Loghat, "LOGHAT", "LOGHAT-A.DB", true},
    {Badal, "BADAL", "BADAL.DB", false},      {Ayeh, "AYAAT", "AYAAT.DB", false},
    {Hadis, "HADITH", "HADITH.DB", false},    {Alam, "ALAM", "ALAM-F.DB", false},
    {Alam, "ALAM", "ALAM-A.DB", true},        {Masal, "AMSAL", "AMSAL.DB", false},
};

// One marked word with the row it stands in.
struct Marked {
    int category;
    int unit;
    int page;
    QByteArray text;     // bytes between the markers
    QString unicodeText; // for the explanation
};

// The text is drawn from rng, so the number and order of the draws decide the later rows of the
// same table too. verseNumber is the mark's index in the whole marked list, not a count of verses,
// and only the Ayeh case uses it.
QStringList explanationLines(Prng& rng, const Marked& m, bool arabic, int verseNumber)
{
    const QString word = vocab::stripDiacritics(m.unicodeText);
    QStringList out;
    if (arabic) {
        out << word + QStringLiteral(" : ") + vocab::arabicLine(rng, 4, 7).join(QLatin1Char(' ')) + QLatin1Char('.');
        if (rng.chance(60))
            out << vocab::arabicLine(rng, 5, 9).join(QLatin1Char(' ')) + QLatin1Char('.');
        return out;
    }
    switch (m.category) {
    case Loghat:
        out << word + QStringLiteral(" : به معنای ") + vocab::persianPhrase(rng, 2) + QStringLiteral(" است.");
        break;
    case Badal:
        out << QStringLiteral("در نسخه دیگر به جای ") + word + QStringLiteral(" واژه ") +
                   vocab::stripDiacritics(vocab::arabicNoun(rng)) + QStringLiteral(" آمده است.");
        break;
    case Ayeh:
        // Index 100 gives 1 + 100 % 40 = 21 and 1 + 100 % 97 = 4; the added 1 keeps both numbers
        // above zero.
        out << QStringLiteral("بخش ") + QString::number(1 + verseNumber % 40) + QStringLiteral(" پاره ") +
                   QString::number(1 + verseNumber % 97) + QStringLiteral(" : ") + word;
        break;
    case Hadis:
        out << QStringLiteral("روایت از ") + vocab::persianPerson(rng) + QStringLiteral(" : ") + word;
        break;
    case Alam:
        out << word + QStringLiteral(" : ") + vocab::persianPerson(rng) + QStringLiteral(" از مردم ") +
                   vocab::persianNoun(rng) + QStringLiteral(".");
        break;
    // Masal has no case of its own and lands here.
    default:
        out << QStringLiteral("این مثل درباره ") + vocab::persianNoun(rng) + QStringLiteral(" گفته می شود.");
        break;
    }
    // The count is drawn once, in the initialiser; a draw in the condition would be repeated on
    // each pass.
    for (int i = rng.between(1, 3); i > 0; --i)
        out << vocab::persianLine(rng);
    return out;
}

// The book table, in reading order.
void writeBookTable(Context& ctx)
{
    Table t(ctx, ctx.programDir() + QStringLiteral("/VELMDATA/VELMDATA.DB"), core::layouts::bookTable(),
            {"U", "P"});
    for (const BookRow& row : ctx.book.rows) {
        QByteArray data;
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            // The break goes in front of each line but the first, so none is added after the last.
            if (i > 0)
                data += "\r\n";
            data += ctx.enc.bookLine(row.lines[i]);
        }
        t.add({row.unit, row.page, row.code, data});
    }
    t.finish();
    ctx.count(QStringLiteral("book table rows (VELMDATA\\VELMDATA.DB)"), t.rows());
}

// Every closed mark, once per unit, page and word.
std::vector<Marked> closedMarks(Context& ctx)
{
    std::vector<Marked> marked;
    QSet<QByteArray> seen;
    for (const BookRow& row : ctx.book.rows)
        for (const Line& line : row.lines)
            for (const Mark& m : marksOf(line)) {
                if (m.open)
                    continue;
                const QByteArray text = ctx.enc.markText(line, m);
                // The text comes last because the numbers before it cannot hold a colon; even a
                // text with a colon cannot make two different marks share a key.
                const QByteArray key = QByteArray::number(m.category) + ':' + QByteArray::number(row.unit) + ':' +
                                       QByteArray::number(row.page) + ':' + text;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                QStringList words;
                for (int i = m.first; i <= m.last; ++i)
                    words << line.words[std::size_t(i)].text;
                marked.push_back({m.category, row.unit, row.page, text, words.join(QLatin1Char(' '))});
            }
    return marked;
}

// Verses name their recitation by a three-digit file name; "999" is the
// one named file left out on purpose.
std::vector<QByteArray> verseFiles(const std::vector<Marked>& marked)
{
    // The condition raises verses before the name is computed: the first verse gets 1 + 1 % 998 =
    // "002", the fourth "005", the fifth "999" and the sixth "007". The remainder keeps computed
    // names within 001 to 998, so 999 comes up only for the fifth; from the 999th verse on, names
    // repeat.
    std::vector<QByteArray> verseFile(marked.size());
    int verses = 0;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i].category == Ayeh)
            verseFile[i] = verses++ == 4 ? QByteArray("999")
                                         : QByteArray::number(1 + verses % 998).rightJustified(3, '0');
    return verseFile;
}

void writeExplanations(Context& ctx, const std::vector<Marked>& marked, const std::vector<QByteArray>& verseFile)
{
    for (const ExplanationTable& def : kTables) {
        // With a generator for each table, a change in how much one table draws leaves the others
        // as they were.
        Prng rng = Context::rng(100 + std::uint64_t(&def - kTables));
        const QString dir = ctx.dataDir() + QLatin1Char('/') + QString::fromLatin1(def.dir);
        Table t(ctx, dir + QLatin1Char('/') + QString::fromLatin1(def.file), core::layouts::explanation(),
                {"U", "P", "S"});
        for (std::size_t i = 0; i < marked.size(); ++i) {
            const Marked& m = marked[i];
            if (m.category != def.category)
                continue;
            const QByteArray text = ctx.enc.lines(explanationLines(rng, m, def.arabic, int(i)));
            t.add({m.text, m.unit, m.page, text, verseFile[i]});
        }
        t.finish();
        ctx.count(QStringLiteral("%1\\%2 rows").arg(QString::fromLatin1(def.dir), QString::fromLatin1(def.file)),
                  t.rows());
    }
}

// Recitations: short tone patterns, one file per verse file name.
void writeRecitations(Context& ctx, const std::vector<QByteArray>& verseFile)
{
    QSet<QByteArray> written;
    for (const QByteArray& name : verseFile) {
        // Empty names belong to marks that are not verses. Repeated names share one sound, so it
        // is written once.
        if (name.isEmpty() || name == "999" || written.contains(name))
            continue;
        written.insert(name);
        // The name is read in base ten, so "007" gives 7 and the notes 650, 0, 520 and 620. The
        // remainders by 12, 7 and 5 come round together after 420 numbers, so 2 and 422 have the
        // same notes.
        const int n = name.toInt();
        const std::vector<int> notes{440 + (n % 12) * 30, 0, 520 + (n % 7) * 40, 660 - (n % 5) * 20};
        ctx.writeFile(ctx.dataDir() + QStringLiteral("/AYAT/") + QString::fromLatin1(name) + QStringLiteral(".WAV"),
                      media::wavTones(notes, 0.12));
    }
    ctx.count(QStringLiteral("recitation sounds (AYAT\\*.WAV; 999.WAV left out)"), written.size());
}

// Sources of most units.
void writeSources(Context& ctx)
{
    Prng rng = Context::rng(120);
    Table t(ctx, ctx.dataDir() + QStringLiteral("/SANAD/MASADER.DB"), core::layouts::sources(), {"U"});
    for (int u = 1; u <= core::kUnitCount; ++u) {
        // Units 5, 16, 27 and so on are passed over before anything is drawn from rng.
        if (u % 11 == 5)
            continue; // some units name no source
        QStringList lines;
        for (int i = rng.between(1, 4); i > 0; --i)
            lines << QStringLiteral("کتاب ") + vocab::persianPhrase(rng, 2) + QStringLiteral(" ، ") +
                         vocab::persianPerson(rng) + QStringLiteral(" ، برگ ") +
                         QString::number(rng.between(3, 480));
        t.add({u, ctx.enc.lines(lines)});
    }
    t.finish();
    ctx.count(QStringLiteral("sources rows (SANAD\\MASADER.DB)"), t.rows());
}

} // namespace

void writeBookAndExplanations(Context& ctx)
{
    writeBookTable(ctx);
    const std::vector<Marked> marked = closedMarks(ctx);
    const std::vector<QByteArray> verseFile = verseFiles(marked);
    writeExplanations(ctx, marked, verseFile);
    writeRecitations(ctx, verseFile);
    writeSources(ctx);
}

} // namespace disc
