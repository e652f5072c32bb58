// The topic index: trees of four heading levels whose passage leaves have
// both passage texts and whose cross-references name existing entries.
#include "disc_fixture.h"

#include "core/unit_map.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace disctest;
namespace L = core::layouts;

namespace {

// Gives the part before the first dash, so "17-4" yields "17"; an address without a dash is
// returned whole.
QByteArray mainPart(const QByteArray& address) { return address.left(address.indexOf('-') < 0 ? address.size() : address.indexOf('-')); }

QByteArray bookTextOf(int unit)
{
    // Opens the table afresh on each call and filters it to one unit, whose records are then
    // joined in table order.
    auto t = openTable(programDir() + QStringLiteral("VELMDATA"), QStringLiteral("VELMDATA.DB"), L::bookTable());
    t->setFilter("U=" + QByteArray::number(unit));
    t->setFiltered(true);
    QByteArray text;
    for (const Record& r : readAll(*t))
        text += r.at("DATA") + "\r\n";
    // Marker letters are never text; passages quote the words only.
    QByteArray plain;
    for (char c : text)
        if (!QByteArray("IJWGYQRVAEMF").contains(c))
            plain += c;
    return plain;
}

} // namespace

TEST(SampleDiscTopics, LeavesHaveBothPassageTextsAndReferencesNameEntries)
{
    // Both maps are keyed by address. A repeated address would overwrite the earlier text, so
    // their sizes count distinct addresses.
    std::map<QByteArray, QByteArray> arabic, persian;
    for (const Record& r : readAll(QStringLiteral("SUBJECTS"), QStringLiteral("TXTSUBA.DB"), L::topicTexts()))
        arabic[r.at("ADRES")] = r.at("matn");
    for (const Record& r : readAll(QStringLiteral("SUBJECTS"), QStringLiteral("TXTSUBF.DB"), L::topicTexts()))
        persian[r.at("ADRES")] = r.at("matn");
    std::map<QByteArray, QByteArray> entries; // address -> text
    for (const Record& r : readAll(QStringLiteral("SUBJECTS"), QStringLiteral("ALLSUBJECTS.DB"), L::allTopics()))
        entries.emplace(r.at("ADRES"), r.at("MATN"));

    const auto topics = readAll(QStringLiteral("SUBJECTS"), QStringLiteral("TREE.DB"), L::topicTree());
    EXPECT_GT(topics.size(), 110u);
    // Levels 1 to 4 index the array directly; slot 0 stays unused.
    int levels[5] = {}, passages = 0, references = 0;
    bool level2First = false, leafFirst = false;
    QSet<QByteArray> leafAddresses;
    for (const Record& t : topics) {
        const QByteArray number = t.at("MOZOO_ASLY");
        EXPECT_EQ(entries[number], t.at("TEXT_MOZOO_ASLY")) << "topic " << number.constData();
        const QList<QByteArray> addresses = t.at("ADDRESS_HA").split('\n');
        const QList<QByteArray> texts = t.at("TEXT_HA").split('\n');
        // Line i of the addresses belongs to line i of the texts. The check is fatal because the
        // loop below uses one index for both lists.
        ASSERT_EQ(addresses.size(), texts.size()) << "topic " << number.constData();
        // Reset for each topic, unlike level2First and leafFirst, which stay true once any topic
        // has shown the case.
        bool headingSeen = false, level1Seen = false;
        for (qsizetype i = 0; i < addresses.size(); ++i) {
            const QByteArray a = addresses[i].trimmed();
            const QByteArray text = texts[i].trimmed();
            SCOPED_TRACE(a.toStdString());
            // A heading line is "Z", a level digit, then the address: "Z217-4" is a level 2
            // heading at address "17-4", whose main part must be this topic's number, 17.
            if (a.startsWith('Z') && a.size() >= 2 && a[1] >= '1' && a[1] <= '4') {
                const int level = a[1] - '0';
                ++levels[level];
                level2First |= level == 2 && !level1Seen;
                level1Seen |= level == 1;
                headingSeen = true;
                const QByteArray address = a.mid(2);
                EXPECT_EQ(mainPart(address), number);
                EXPECT_EQ(entries[address], text);
            } else if (a.startsWith('T')) {
                // Records a leaf that comes before any heading of its topic.
                leafFirst |= !headingSeen;
                ++passages;
                const QByteArray address = a.mid(1);
                leafAddresses.insert(address);
                // Checked before the lookups below, since operator[] would insert an empty text
                // for an unknown address and upset the size comparisons at the end.
                ASSERT_TRUE(arabic.count(address));
                ASSERT_TRUE(persian.count(address));
                EXPECT_FALSE(persian[address].isEmpty());
                // The go-to-text button reads the unit after the first "{".
                bool ok = false;
                // toInt() accepts the rest only if all of it is a number, so "17-4{25" gives unit
                // 25, while further text after the digits clears ok.
                const int unit = address.mid(address.indexOf('{') + 1).trimmed().toInt(&ok);
                ASSERT_TRUE(ok && unit >= 1 && unit <= core::kUnitCount);
                // The counter has already been raised, so passages 1, 26, 51 and so on are
                // compared with the book. Only the first line of the passage is looked for, which
                // avoids depending on line breaks.
                if (passages % 25 == 1) { // the passage is that unit's own text
                    EXPECT_TRUE(bookTextOf(unit).contains(arabic[address].split('\r').front()));
                }
            } else if (a.startsWith('E')) {
                leafFirst |= !headingSeen;
                ++references;
                // A reference line has two characters before its address, where a passage line has
                // one.
                const QByteArray address = a.mid(2);
                // The part of the text before " :" must equal the title of the entry referred to.
                // A position above 0 rules out both a missing separator and an empty title.
                const qsizetype colon = text.indexOf(" :");
                ASSERT_GT(colon, 0);
                ASSERT_TRUE(entries.count(address));
                EXPECT_EQ(entries[address], text.left(colon).trimmed());
            } else {
                ADD_FAILURE() << "line that makes no node";
            }
        }
    }
    for (int level = 1; level <= 4; ++level)
        EXPECT_GT(levels[level], 10) << "level " << level;
    EXPECT_TRUE(level2First);
    EXPECT_TRUE(leafFirst);
    EXPECT_GT(references, 20);
    // Together these three say that leaves and texts match one to one. Every leaf address is known
    // to be in both maps; equal counts of leaves and distinct addresses exclude duplicates, and
    // equal sizes exclude texts that no leaf reaches.
    EXPECT_EQ(std::size_t(passages), arabic.size());
    EXPECT_EQ(leafAddresses.size(), arabic.size());
    EXPECT_EQ(persian.size(), arabic.size());
}

TEST(SampleDiscTopics, UnitTopicsNameEntriesOfTheTree)
{
    std::map<QByteArray, QByteArray> entries;
    for (const Record& r : readAll(QStringLiteral("SUBJECTS"), QStringLiteral("ALLSUBJECTS.DB"), L::allTopics()))
        entries.emplace(r.at("ADRES"), r.at("MATN"));
    for (const Record& r : readAll(QStringLiteral("SUBJECTS"), QStringLiteral("SUBJECTINU.DB"), L::unitTopics())) {
        // Fatal and placed before the lookup, so an unknown address is reported by name instead of
        // being inserted with an empty text.
        ASSERT_TRUE(entries.count(r.at("Adres"))) << r.at("Adres").constData();
        EXPECT_EQ(entries[r.at("Adres")], r.at("Mozoo"));
    }
}
