// The topic index: main topics with trees of four heading levels, passage
// leaves and cross-references; every topic entry; the passages' Arabic text
// and Persian translation; and the topics of each unit.
#include "context.h"
#include "vocabulary.h"

#include <QSet>
#include <algorithm>

namespace disc {

namespace {

// Generates the topic index in one pass and writes it to five tables. For each main topic,
// buildTree() lays out headings and leaves; these append lines to the topic's tree, while passages
// also go straight into the Arabic and Persian tables. Entries and unit topics pile up in memory
// across all topics and are written after the last one, because the unit topics must first be
// sorted by unit. m_current ties the steps together: a passage is filed under the heading set
// last, so headings must come before their leaves.
struct Entry {
    QByteArray address; // topic address: "12", "12-3", "12-3-1", ...
    QByteArray text;
};

struct UnitTopic {
    int unit;
    QByteArray address;
    QByteArray text;
};

class TopicBuilder {
public:
    // Leaves out units 7, 20, 33 and so on. Each unit kept must have at least one row in the book,
    // since passage() picks a row from it without a check.
    TopicBuilder(Context& ctx)
        : m_ctx(ctx), m_rng(Context::rng(200))
    {
        // Every unit but a few gets passages; the others have no topics.
        for (int u = 1; u <= core::kUnitCount; ++u)
            if (u % 13 != 7)
                m_units.push_back(u);
        // Shuffled once; passage() then walks the list in this order, so no unit comes up again
        // before all the others have had their turn.
        m_rng.shuffle(m_units);
    }

    // Meant for one call per builder: m_entries, m_unitTopics and m_titles are not cleared here.
    void build(int topics)
    {
        Table tree(m_ctx, dir() + QStringLiteral("TREE.DB"), core::layouts::topicTree(),
                   {"MOZOO_ASLY", "TEXT_MOZOO_ASLY"});
        Table arabic(m_ctx, dir() + QStringLiteral("TXTSUBA.DB"), core::layouts::topicTexts(), {"ADRES"});
        Table persian(m_ctx, dir() + QStringLiteral("TXTSUBF.DB"), core::layouts::topicTexts(), {"ADRES"});
        m_arabic = &arabic;
        m_persian = &persian;
        for (int t = 1; t <= topics; ++t) {
            m_topic = t;
            m_passage = 0;
            // The tree lines and heading texts start afresh for each topic. m_titles and m_entries
            // are kept, so that titles stay unique in the whole index and cross-references can
            // reach earlier topics.
            m_addresses.clear();
            m_texts.clear();
            m_headingTexts.clear();
            const QByteArray title = uniqueTitle();
            m_entries.push_back({QByteArray::number(t), title});
            // Until the first heading, passages are filed under the topic itself, as with the leaf
            // that opens topic 3.
            m_current = {QByteArray::number(t), title};
            buildTree(t);
            // The two joined fields are parallel: line n of the addresses belongs to line n of the
            // texts.
            tree.add({t, m_addresses.join("\r\n"), m_texts.join("\r\n"), title});
        }
        tree.finish();
        arabic.finish();
        persian.finish();
        m_ctx.summary.mainTopics = topics;
        m_ctx.count(QStringLiteral("main topics (SUBJECTS\\TREE.DB)"), tree.rows());
        m_ctx.count(QStringLiteral("passages (SUBJECTS\\TXTSUBA.DB, TXTSUBF.DB)"), arabic.rows());
        m_ctx.count(QStringLiteral("cross-references"), m_crossReferences);

        Table all(m_ctx, dir() + QStringLiteral("ALLSUBJECTS.DB"), core::layouts::allTopics(), {"ADRES", "MATN"});
        for (const Entry& e : m_entries)
            all.add({e.address, e.text});
        all.finish();
        m_ctx.count(QStringLiteral("topic entries (SUBJECTS\\ALLSUBJECTS.DB)"), all.rows());

        // The stable sort keeps the topics of one unit in the order in which they were built.
        std::stable_sort(m_unitTopics.begin(), m_unitTopics.end(),
                         [](const UnitTopic& a, const UnitTopic& b) { return a.unit < b.unit; });
        Table inUnit(m_ctx, dir() + QStringLiteral("SUBJECTINU.DB"), core::layouts::unitTopics(), {"U"});
        QSet<QByteArray> seen;
        for (const UnitTopic& ut : m_unitTopics) {
            const QByteArray key = QByteArray::number(ut.unit) + ':' + ut.address;
            // Two passages of one unit under the same heading would otherwise give the same row
            // twice.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            inUnit.add({ut.unit, ut.address, ut.text});
        }
        inUnit.finish();
        m_ctx.count(QStringLiteral("unit topics (SUBJECTS\\SUBJECTINU.DB)"), inUnit.rows());
    }

private:
    QString dir() const { return m_ctx.dataDir() + QStringLiteral("/SUBJECTS/"); }

    // Tries 20 phrases of two words, then 20 of three, and so on, until one is new and takes at
    // most 70 encoded bytes. There is no failure result.
    QByteArray uniqueTitle()
    {
        for (int words = 2;; ++words)
            for (int tries = 0; tries < 20; ++tries) {
                const QByteArray t = m_ctx.enc.text(vocab::persianPhrase(m_rng, words));
                if (t.size() <= 70 && !m_titles.contains(t)) {
                    m_titles.insert(t);
                    return t;
                }
            }
    }

    // Searches like uniqueTitle(), but a heading need only be new within its topic and differ from
    // the titles given so far, so later topics may use it again.
    QByteArray headingText()
    {
        for (int words = 2;; ++words)
            for (int tries = 0; tries < 20; ++tries) {
                const QByteArray t = m_ctx.enc.text(vocab::persianPhrase(m_rng, words));
                if (t.size() <= 70 && !m_headingTexts.contains(t) && !m_titles.contains(t)) {
                    m_headingTexts.insert(t);
                    return t;
                }
            }
    }

    // Tree lines are added only here, which keeps the two lists the same length.
    void line(const QByteArray& address, const QByteArray& text)
    {
        m_addresses << address;
        m_texts << text;
    }

    void heading(int level, const QByteArray& topicAddress)
    {
        const QByteArray text = headingText();
        // The level is a single digit directly before the address: level 2 at "2-0-1" gives
        // "Z22-0-1".
        line("Z" + QByteArray::number(level) + topicAddress, text);
        m_entries.push_back({topicAddress, text});
        m_current = {topicAddress, text};
    }

    void leaves(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (m_rng.chance(12) && m_entries.size() > 3)
                crossReference();
            else
                passage();
        }
    }

    // Takes one or two neighbouring lines from a random page of the next unit, stores them with as
    // many generated Persian lines under one address, and adds a leaf to the tree.
    void passage()
    {
        const int unit = m_units[m_nextUnit++ % m_units.size()];
        const auto& rows = m_ctx.book.rowsOfUnit[std::size_t(unit)];
        const BookRow& row = m_ctx.book.rows[std::size_t(rows[std::size_t(m_rng.below(int(rows.size())))])];
        const int first = m_rng.below(int(row.lines.size()));
        // Cuts the count at the end of the page: starting at the last of five lines leaves 5 - 4 =
        // 1.
        const int count = std::min(int(row.lines.size()) - first, m_rng.between(1, 2));
        QByteArray arabic;
        QStringList persian;
        for (int i = first; i < first + count; ++i) {
            if (!arabic.isEmpty())
                arabic += "\r\n";
            arabic += m_ctx.enc.plainLine(row.lines[std::size_t(i)]);
            persian << vocab::persianLine(m_rng);
        }
        Line head;
        const auto& words = row.lines[std::size_t(first)].words;
        head.words.assign(words.begin(), words.begin() + std::min<std::size_t>(4, words.size()));
        // Clears what trails the last copied word so that it does not stand before the dots. The
        // words are copies, so the book is unchanged; the line must have at least one word.
        head.words.back().trail.clear();

        // The first passage of topic 3, taken from unit 385, gets "3.1{385". The number restarts
        // in each topic, and the topic in front keeps addresses unique.
        const QByteArray address =
            QByteArray::number(m_topic) + '.' + QByteArray::number(++m_passage) + '{' + QByteArray::number(unit);
        line("T" + address, m_ctx.enc.plainLine(head) + " ...");
        // Most passages are packed, some plain: the store reads both.
        const bool packed = m_passage % 7 != 3;
        m_arabic->setCompression(packed);
        m_persian->setCompression(packed);
        m_arabic->add({address, arabic});
        m_persian->add({address, m_ctx.enc.lines(persian)});
        m_unitTopics.push_back({unit, m_current.address, m_current.text});
    }

    // m_current is set together with each new entry, so the last entry is the current one, and the
    // bound of size - 1 leaves it out. leaves() calls this only with more than three entries, so
    // there is something to pick.
    void crossReference()
    {
        // An entry of an earlier topic, or an earlier heading of this one.
        const Entry& target = m_entries[std::size_t(m_rng.below(int(m_entries.size()) - 1))];
        // Falling back to a passage keeps the number of leaves that was asked for.
        if (target.address == m_current.address)
            return passage();
        line("EX" + target.address, target.text + " : " + m_ctx.enc.text(QStringLiteral("نیز دیده شود")));
        ++m_crossReferences;
    }

    void buildTree(int t)
    {
        const QByteArray base = QByteArray::number(t);
        // Topic 2 opens with a level-2 heading before any level-1 heading,
        // topic 3 with a leaf before any heading.
        if (t == 2) {
            // The 0 stands in for the missing level-1 number; real ones start at 1, so "2-0-1"
            // cannot clash with "2-1-1".
            heading(2, base + "-0-1");
            leaves(2);
        }
        if (t == 3)
            leaves(1);
        const int level1 = m_rng.between(1, 4);
        // In topic 5 the first level-1 heading gets one child, one grandchild and two level-4
        // headings, "5-1-1-1-1" and "5-1-1-1-2"; its other branches stay random.
        const bool deep = t % 5 == 0; // these use all four levels for sure
        for (int i = 1; i <= level1; ++i) {
            const QByteArray a1 = base + '-' + QByteArray::number(i);
            heading(1, a1);
            leaves(m_rng.between(0, 2));
            const int level2 = deep && i == 1 ? 1 : m_rng.between(0, 3);
            for (int j = 1; j <= level2; ++j) {
                const QByteArray a2 = a1 + '-' + QByteArray::number(j);
                heading(2, a2);
                leaves(m_rng.between(1, 3));
                // Both -1 and 0 give no level-3 heading, which makes that level rarer.
                const int level3 = deep && i == 1 ? 1 : m_rng.between(0, 2) - 1;
                for (int k = 1; k <= level3; ++k) {
                    const QByteArray a3 = a2 + '-' + QByteArray::number(k);
                    heading(3, a3);
                    leaves(m_rng.between(1, 2));
                    const int level4 = deep && i == 1 ? 2 : m_rng.between(0, 1);
                    for (int l = 1; l <= level4; ++l) {
                        heading(4, a3 + '-' + QByteArray::number(l));
                        leaves(m_rng.between(1, 2));
                    }
                }
            }
        }
    }

    Context& m_ctx;
    // One stream feeds the shuffle, the tree shape and the texts, so an added or dropped draw
    // changes everything after it.
    Prng m_rng;
    std::vector<int> m_units;
    std::size_t m_nextUnit = 0;
    int m_topic = 0;
    int m_passage = 0;
    int m_crossReferences = 0;
    Entry m_current;
    QList<QByteArray> m_addresses;
    QList<QByteArray> m_texts;
    QSet<QByteArray> m_titles;
    QSet<QByteArray> m_headingTexts;
    std::vector<Entry> m_entries;
    std::vector<UnitTopic> m_unitTopics;
    // Borrowed from tables local to build(), so passage() may run only while build() does.
    Table* m_arabic = nullptr;
    Table* m_persian = nullptr;
};

} // namespace

void writeTopics(Context& ctx)
{
    TopicBuilder builder(ctx);
    builder.build(120 * ctx.scale);
}

} // namespace disc
