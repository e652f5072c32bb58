/*
 * Checks the rules shared by the list windows without opening a window or a table: which table a
 * menu command stands for, what a record adds to each kind of print, and how wide the keyword
 * column is. The tests call free functions with fixed inputs and share no state.
 */
#include "reference/named_lists.h"

#include "shell/messages.h"

#include <gtest/gtest.h>

namespace {

using namespace reference::lists;
using shell::Command;

TEST(NamedLists, TheFourListsOfTheMainWindow)
{
    const struct {
        Command command;
        const char* item;
        const char* directory;
        const char* table;
        const char* tag;
    } cases[] = {
        {Command::Proverbs, "N8", "MASALHA\\", "AMSAL.DB", "AMSAL! "},
        {Command::Personalities, "N7", "SHAKHS\\", "SHAKHS-F.DB", "SHAKHS-F! "},
        {Command::Verses, "N17", "AYAT-LIST\\", "AYAT-LIST.DB", "AYAT-LIST! "},
        {Command::Traditions, "N18", "HAD-LIST\\", "HAD-LIST.DB", "HADIS-LIST ! "},
    };
    // The size check catches a list added to the program but not to this table, which the loop
    // below would pass over.
    ASSERT_EQ(namedLists().size(), std::size(cases));
    for (const auto& c : cases) {
        const NamedList* list = namedList(c.command);
        ASSERT_NE(list, nullptr) << c.item;
        EXPECT_STREQ(list->item, c.item);
        EXPECT_STREQ(list->directory, c.directory);
        EXPECT_STREQ(list->table, c.table);
        EXPECT_EQ(openFailedMessage(*list), QByteArray(c.tag) + shell::messages::tableOpenFailedPhrase());
        // The status panel's title: a word followed by blanks.
        const QByteArray title = listTitle(*list);
        EXPECT_TRUE(title.endsWith(' '));
        EXPECT_FALSE(title.trimmed().isEmpty());
    }
    for (Command other : {Command::Documents, Command::Article, Command::Dictionary})
        EXPECT_EQ(namedList(other), nullptr);
}

TEST(NamedLists, WhatEachPrintTakesFromARecord)
{
    const QByteArray keyword = "kw";
    const QList<QByteArray> text = {"one", "two", ""};
    const struct {
        ListPrint print;
        QList<QByteArray> pieces;
    } cases[] = {
        {ListPrint::KeywordsAndTexts, {"kw", "one", "two", ""}},
        {ListPrint::Keywords, {"kw"}},
        {ListPrint::Texts, {"one", "two", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printPieces(c.print, keyword, text), c.pieces) << int(c.print);
    // With no text lines a text print yields nothing at all, while the combined print still yields
    // the keyword.
    EXPECT_EQ(printPieces(ListPrint::Texts, keyword, {}), QList<QByteArray>());
    EXPECT_EQ(printPieces(ListPrint::KeywordsAndTexts, keyword, {}), QList<QByteArray>{keyword});
}

TEST(NamedLists, KeywordColumnFillsItsPaneLessTwenty)
{
    // At 21 the column is one pixel wide; below 20 the result stays at 0 instead of going
    // negative, so a pane of 5 gives 0.
    const struct {
        int pane, column;
    } cases[] = {{300, 280}, {160, 140}, {21, 1}, {20, 0}, {5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(keywordColumnWidth(c.pane), c.column) << c.pane;
}

} // namespace
