/*
 * Checks the article reader's rules and the shell's article catalogue against literal expected
 * values, without opening a window or a table. Tests with several cases run a table of inputs and
 * results through one loop and stream the inputs into the failure text, so a failing row can be
 * told from its neighbours. The rule tests come first; the catalogue tests then pin numbering,
 * unique captions, menu names and table locations, because captions are the keys by which an
 * article is found.
 */
#include "reference/article_rules.h"

#include "shell/articles.h"
#include "shell/messages.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace reference::article;

// QString comparison is case-sensitive, so the English title font and text font must keep their
// two different spellings.
TEST(ArticleRules, TheTwoFontSets)
{
    const FontSet display = fontSet(false);
    EXPECT_EQ(display.titleFont, QStringLiteral("sarv_nur_mnu1"));
    EXPECT_EQ(display.textFont, QStringLiteral("VELMTRAFIC"));
    EXPECT_EQ(display.textPointSize, 17);
    EXPECT_FALSE(display.leftAligned);
    const FontSet english = fontSet(true);
    EXPECT_EQ(english.titleFont, QStringLiteral("MS SANS SERIF"));
    EXPECT_EQ(english.textFont, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(english.textPointSize, 12);
    EXPECT_TRUE(english.leftAligned);
}

// Blanks go from both ends first and exactly four are added afterwards, so a caption's own
// trailing blanks don't add up: "  ENGLISH TRANS.  " ends in four blanks, not six. An empty
// caption still gives the four.
TEST(ArticleRules, TitleIsTheTrimmedCaptionAndFourBlanks)
{
    const struct {
        QByteArray caption;
        QByteArray title;
    } cases[] = {
        {"PREFACE", "PREFACE    "},
        {"  ENGLISH TRANS.  ", "ENGLISH TRANS.    "},
        {"\tA B\t", "A B    "},
        {"", "    "},
        {"   ", "    "},
        // Display-font codes from 0x80 up are glyphs, never blanks.
        {"\xa0\xe5 \xa0", "\xa0\xe5 \xa0    "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleText(c.caption), c.title) << c.caption.constData();
}

// Previous needs a number above 1 and next needs a number below the count: 3 of 5 enables both, 5
// of 5 only previous.
TEST(ArticleRules, PageButtonsFollowTheRecordNumber)
{
    const struct {
        int number, count;
        PageButtons buttons;
    } cases[] = {
        {1, 1, {false, false}}, // a one-page article
        {1, 5, {false, true}},  {3, 5, {true, true}}, {5, 5, {true, false}},
        {0, 0, {false, false}}, // an empty table
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageButtons(c.number, c.count), c.buttons) << c.number << " of " << c.count;
}

// FromStart covers page 1 to the current page and ToEnd the current page to the last, so ToEnd on
// 2 of 4 gives 2 to 4. A current page outside the article, such as 0 of 0 or 5 of 4, gives the
// default range.
TEST(ArticleRules, PagesOfTheTwoMultiPagePrints)
{
    const struct {
        PrintRun run;
        int current, count;
        PageRange pages;
    } cases[] = {
        {PrintRun::FromStart, 1, 4, {1, 1}}, // started on page 1: page 1 only
        {PrintRun::ToEnd, 4, 4, {4, 4}},     // started on the last page: the last page only
        {PrintRun::ToEnd, 2, 4, {2, 4}},     {PrintRun::FromStart, 3, 4, {1, 3}},
        {PrintRun::ToEnd, 1, 1, {1, 1}},     {PrintRun::FromStart, 0, 0, {}},
        {PrintRun::ToEnd, 5, 4, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printedPages(c.run, c.current, c.count), c.pages) << int(c.run) << " " << c.current;
}

TEST(ArticleRules, MenuWidthsByGroup)
{
    const QHash<QString, int> widths = menuWidths();
    const struct {
        const char* group;
        int width;
    } cases[] = {{"moghadameh1", 190}, {"moghadameh2", 300}, {"maghal1", 300},
                 {"maghal2", 260},     {"maghal3", 270},     {"N1", 110}};
    // The lookup falls back to kMenuWidth, as for a group without a width of its own.
    for (const auto& c : cases)
        EXPECT_EQ(widths.value(QString::fromLatin1(c.group), kMenuWidth), c.width) << c.group;
    EXPECT_EQ(widths.value(QStringLiteral("itaPopupMenu4"), kMenuWidth), 180);
    // The fallback lookups above would not notice an extra group, but the size does.
    EXPECT_EQ(widths.size(), 6);
}

TEST(ArticleRules, OpenFailureNamesTheFileInLowerCaseOnItsOwnLine)
{
    EXPECT_EQ(openFailedMessage(QStringLiteral("07.DB")), shell::messages::tableOpenFailedPhrase() + "\r07.db");
    EXPECT_FALSE(printerFailedMessage().isEmpty());
}

TEST(ArticleCatalogue, ThirtyThreeEntriesWhereTheyLive)
{
    const auto& all = shell::articles();
    ASSERT_EQ(all.size(), 33u);
    QSet<QByteArray> captions;
    // Position and number go together: entry n sits at index n - 1, and the rows below are looked
    // up that way.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].number, int(i) + 1);
        captions.insert(all[i].caption);
        EXPECT_EQ(all[i].english, all[i].number == 3 || all[i].number == 16) << all[i].number;
    }
    EXPECT_EQ(captions.size(), 33) << "captions are the lookup keys";
    // Table names start again at 01.DB in each directory, so a table is found only by directory
    // and name together. Entries 14 and 15 show why item and readerItem are separate fields: N11
    // and N12 against N2 and N3.
    const struct {
        int number;
        const char* group;
        const char* item;
        const char* readerItem;
        const char* directory;
        const char* table;
    } rows[] = {
        {1, "moghadameh1", "collector1", "collector1", "ABOUT\\01", "01.DB"},
        {3, "moghadameh1", "PREFACEBYCOLLECTOR1", "PREFACEBYCOLLECTOR1", "ABOUT\\01", "03.DB"},
        {4, "maghal1", "EMAM1", "EMAM1", "ABOUT\\02\\01", "01.DB"},
        {13, "maghal1", "EMAM10", "EMAM10", "ABOUT\\02\\01", "10.DB"},
        {14, "N10", "N11", "N2", "ABOUT\\02\\02", "01.DB"},
        {15, "N10", "N12", "N3", "ABOUT\\02\\02", "02.DB"},
        {16, "N10", "ENGLISHTRANS1", "ENGLISHTRANS1", "ABOUT\\02\\02", "03.DB"},
        {20, "maghal2", "AYAT4", "AYAT4", "ABOUT\\02\\03", "04.DB"},
        {21, "maghal3", "SCOLLECTOR1", "SCOLLECTOR1", "ABOUT\\02\\04", "01.DB"},
        {33, "maghal3", "SCOLLECTOR13", "SCOLLECTOR13", "ABOUT\\02\\04", "13.DB"},
    };
    for (const auto& r : rows) {
        const shell::Article& a = all[std::size_t(r.number - 1)];
        // These fields are C strings, so the characters are compared and not the pointers.
        EXPECT_STREQ(a.group, r.group) << r.number;
        EXPECT_STREQ(a.item, r.item) << r.number;
        EXPECT_STREQ(a.readerItem, r.readerItem) << r.number;
        EXPECT_STREQ(a.directory, r.directory) << r.number;
        EXPECT_STREQ(a.table, r.table) << r.number;
    }
}

TEST(ArticleCatalogue, LookupIsExactAndCaseSensitive)
{
    // Index 2 is entry 3, one of the two English ones.
    const shell::Article& english = shell::articles()[2];
    EXPECT_EQ(shell::articleByCaption(english.caption), &english);
    // Addresses are compared: the lookup must return the catalogue's own entry, and a second entry
    // with the same caption would fail here.
    for (const shell::Article& a : shell::articles())
        EXPECT_EQ(shell::articleByCaption(a.caption), &a) << a.number;
    const QByteArray misses[] = {english.caption.toLower(), english.caption + " ", " " + english.caption,
                                 english.caption.left(english.caption.size() - 1), QByteArray()};
    for (const QByteArray& miss : misses)
        EXPECT_EQ(shell::articleByCaption(miss), nullptr) << miss.constData();
}

} // namespace
