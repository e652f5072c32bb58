// The 33 articles, the four named lists, the documents and the credits texts.
#include "context.h"
#include "vocabulary.h"

#include <QSet>
#include <algorithm>

namespace disc {

namespace {

// Fills the reference works with generated text: articles, named lists, documents and credits.
// Each writer takes its generators from fixed seeds of its own and walks a small constant table or
// a fixed count, so no writer's text depends on how much another one draws. Text goes through
// ctx.enc before it is stored, except for the English articles, which are stored as Latin-1.
struct ArticleDir {
    const char* dir;
    int tables;
    // Compared with the table number n, which starts at 1, so 0 matches no table. In ABOUT/01 the
    // third of three tables is the English one.
    int englishTable; // 0: none
};

const ArticleDir kArticles[] = {
    {"ABOUT/01", 3, 3}, {"ABOUT/02/01", 10, 0}, {"ABOUT/02/02", 3, 3}, {"ABOUT/02/03", 4, 0}, {"ABOUT/02/04", 13, 0},
};

void writeArticles(Context& ctx)
{
    // One generator serves all the articles in turn, so a change in the draws of one article
    // changes the text of those after it.
    Prng rng = Context::rng(400);
    int tables = 0, pages = 0;
    for (const ArticleDir& d : kArticles)
        for (int n = 1; n <= d.tables; ++n) {
            const QString name = QString::number(n).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".DB");
            Table t(ctx, ctx.dataDir() + QLatin1Char('/') + QString::fromLatin1(d.dir) + QLatin1Char('/') + name,
                    core::layouts::articles());
            const bool english = n == d.englishTable;
            // One article has a single page.
            const int count = QByteArray(d.dir) == "ABOUT/02/03" && n == 4 ? 1 : rng.between(2, 8);
            for (int p = 1; p <= count; ++p) {
                QStringList lines;
                const int lineCount = rng.between(12, 24);
                for (int i = 0; i < lineCount; ++i) {
                    // A blank line uses up a place in lineCount. The first line is excluded so
                    // that a page does not open with a blank one.
                    if (i > 0 && rng.chance(12)) {
                        lines << QString();
                        continue;
                    }
                    lines << (english ? vocab::englishSentence(rng) + QLatin1Char(' ') + vocab::englishSentence(rng)
                                      : vocab::persianLine(rng));
                }
                // English pages bypass the encoder and are joined and converted here, so the
                // generated English has to stay within Latin-1.
                t.add({p, english ? lines.join(QStringLiteral("\r\n")).toLatin1() : ctx.enc.lines(lines)});
            }
            t.finish();
            ++tables;
            pages += count;
        }
    ctx.count(QStringLiteral("articles (ABOUT\\...)"), tables);
    ctx.count(QStringLiteral("article pages"), pages);
}

struct NamedList {
    const char* path;
    int entries;
    // Also offsets the seed, giving 410 to 413. Kinds 0, 2 and 3 build their keys in the same way
    // and differ through that seed.
    int kind; // 0 proverbs, 1 people, 2 verses, 3 traditions
};

const NamedList kLists[] = {
    {"MASALHA/AMSAL.DB", 140, 0},
    {"SHAKHS/SHAKHS-F.DB", 220, 1},
    {"AYAT-LIST/AYAT-LIST.DB", 160, 2},
    {"HAD-LIST/HAD-LIST.DB", 180, 3},
};

void writeNamedLists(Context& ctx)
{
    for (const NamedList& list : kLists) {
        Prng rng = Context::rng(410 + std::uint64_t(list.kind));
        std::vector<std::pair<QString, QStringList>> entries;
        QSet<QString> seen;
        // Runs until enough distinct keys are found, with no limit on the tries, so the generators
        // must be able to yield list.entries different keys. A new kind needs a case below: with
        // an empty key, each entry after the first would be rejected as a duplicate.
        while (int(entries.size()) < list.entries) {
            QString key;
            switch (list.kind) {
            case 1:
                key = vocab::persianPerson(rng);
                break;
            case 0:
            case 2:
            case 3:
                key = vocab::stripDiacritics(vocab::arabicPhrase(rng, 40).join(QLatin1Char(' ')));
                break;
            }
            if (seen.contains(key))
                continue;
            seen.insert(key);
            QStringList text;
            for (int i = rng.between(2, 6); i > 0; --i)
                text << vocab::persianLine(rng);
            entries.emplace_back(key, text);
        }
        // Orders by the Unicode key before it is encoded, so the rows follow QString comparison
        // and not the bytes that are stored.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Table t(ctx, ctx.dataDir() + QLatin1Char('/') + QString::fromLatin1(list.path), core::layouts::namedList(),
                {"KALAMEH"});
        for (const auto& [key, text] : entries) {
            QByteArray matn;
            for (const QString& line : text) {
                if (!matn.isEmpty())
                    matn += "\r\n";
                matn += ctx.enc.baseLetters(line);
            }
            t.add({ctx.enc.baseLetters(key), matn});
        }
        t.finish();
        ctx.count(QStringLiteral("named list %1 rows").arg(QString::fromLatin1(list.path)), t.rows());
    }
}

void writeDocuments(Context& ctx)
{
    Prng rng = Context::rng(420);
    Table t(ctx, ctx.dataDir() + QStringLiteral("/ASANID/ASANID.DB"), core::layouts::documents());
    for (int n = 1; n <= 64; ++n) {
        QStringList text;
        text << QStringLiteral("سند ") + QString::number(n) + QStringLiteral(" : ") + vocab::persianPhrase(rng, 3);
        for (int i = rng.between(3, 9); i > 0; --i)
            text << vocab::persianLine(rng);
        // The first field repeats the opening words of the text with the same number, so document
        // 12 is both named and headed with 12.
        t.add({ctx.enc.text(QStringLiteral("سند ") + QString::number(n)), ctx.enc.lines(text)});
    }
    t.finish();
    ctx.count(QStringLiteral("documents (ASANID\\ASANID.DB)"), t.rows());
}

// Gives a title and a blank line, then for each section a role, its names and a blank line, and
// one closing line. The 10 in the remainder must match the length of roles; an eleventh section
// would start again at the first role.
QStringList creditsLines(Prng& rng, int sections)
{
    static const char* roles[] = {"طراحی", "برنامه نویسی", "گردآوری متن", "ویرایش", "خوشنویسی", "صدا", "نگاره ها",
                                  "بازبینی", "فهرست موضوعی", "آماده سازی داده ها"};
    QStringList out;
    out << QStringLiteral("دانشنامه تالوران") << QString();
    for (int s = 0; s < sections; ++s) {
        out << QString::fromUtf8(roles[s % 10]) + QStringLiteral(" :");
        for (int i = rng.between(1, 3); i > 0; --i)
            out << vocab::persianPerson(rng);
        out << QString();
    }
    out << vocab::persianLine(rng);
    return out;
}

void writeCredits(Context& ctx)
{
    // The files draw from this generator in turn, so changing the sections of DATA3.DAT also
    // changes the names in the two after it.
    Prng rng = Context::rng(430);
    const struct {
        const char* file;
        int sections;
    } files[] = {{"DATA3.DAT", 8}, {"DATA4.DAT", 5}, {"DATA34.DAT", 10}};
    for (const auto& f : files) {
        const QByteArray text = ctx.enc.lines(creditsLines(rng, f.sections)) + "\r\n";
        ctx.writeFile(ctx.dataDir() + QLatin1Char('/') + QString::fromLatin1(f.file), text);
    }
    // The count and the names are written by hand and have to follow the files array.
    ctx.count(QStringLiteral("credits texts (DATA3.DAT, DATA4.DAT, DATA34.DAT)"), 3);
}

} // namespace

void writeReferenceWorks(Context& ctx)
{
    writeArticles(ctx);
    writeNamedLists(ctx);
    writeDocuments(ctx);
    writeCredits(ctx);
}

} // namespace disc
