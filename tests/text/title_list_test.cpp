/*
 * Follows a title list from its kind letter to the rows kept in memory: the letter gives a file
 * name and a row limit, the content is cut into lines, and the lines are laid over the rows held
 * before. Each stage is tested by itself with literal input, so no result of one stage is handed
 * to the next. The first three tests need no disk. The last one writes a file into a temporary
 * folder and reads it back by the path built from the kind.
 */
#include "text/title_list.h"

#include "platform/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using Rows = QList<QByteArray>;

TEST(TitleList, TheFourFilesAndTheirLimits)
{
    struct Case {
        char kind;
        const char* file;
        int limit;
    };
    // The spelling counts, because EXPECT_STREQ compares case: the 'L' file has a small "l" in its
    // name.
    const Case cases[] = {{'K', "F-K-F.DAT", 240}, {'L', "F-l-F.DAT", 80}, {'S', "F-S-F.DAT", 473}, {'H', "F-H-F.DAT", 10}};
    for (const Case& c : cases) {
        const text::TitleListFile* f = text::titleListFile(c.kind);
        // ASSERT, not EXPECT: the next lines dereference f.
        ASSERT_NE(f, nullptr) << c.kind;
        EXPECT_STREQ(f->fileName, c.file);
        EXPECT_EQ(f->rowLimit, c.limit) << c.kind;
        EXPECT_EQ(text::titleListPath(QStringLiteral("C:\\PROG\\"), c.kind), QStringLiteral("C:\\PROG\\ANAVIN\\") + c.file);
    }
    EXPECT_EQ(text::titleListFile('X'), nullptr);
    EXPECT_TRUE(text::titleListPath(QStringLiteral("C:\\PROG\\"), 'X').isEmpty());
}

TEST(TitleList, LinesKeepTheirFirstCell)
{
    struct Case {
        QByteArray content;
        Rows lines;
    };
    // Some literals are split after \x07 because a hex escape swallows every hex digit that
    // follows: "\x077" would be one character, not a cell break and a "7".
    const Case cases[] = {
        {"head\x07num\r\nfirst (1\x07" "7\r\nsecond (2\x07" "3\r\n", {"head", "first (1", "second (2"}},
        // LF alone ends a line too; the last line needs no line end.
        {"a\nb\x07x\nc", {"a", "b", "c"}},
        // An empty line is a line; so is one that is only a cell break.
        {"a\r\n\r\n\x07z\r\nd\r\n", {"a", "", "", "d"}},
        // A cell break first: the shown cell is empty.
        {"\x07tail\r\n", {""}},
        // Several cells: the first one only.
        {"one\x07two\x07three\n", {"one"}},
        {"", {}},
        // A carriage return inside a line stays; the entry drops it later.
        {"x\ry\r\n", {"x\ry"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::titleLines(c.content), c.lines) << testsupport::show(c.content);
}

TEST(TitleList, RowsFromLines)
{
    struct Case {
        const char* what;
        Rows before;
        Rows lines;
        int limit;
        Rows after;
    };
    // An empty or absent line leaves its row as it was: {"old h", "old 1", "old 2"} with {"h", "",
    // "t2"} keeps "old 1" in row 1. The result has at least two rows and at most the limit, so 12
    // lines with limit 10 end at "9".
    const Case cases[] = {
        {"a plain list", {}, {"h", "t1", "t2"}, 240, {"h", "t1", "t2"}},
        {"no lines leave two rows", {}, {}, 240, {"", ""}},
        {"no lines keep what rows 0 and 1 held", {"old h", "old 1", "old 2"}, {}, 80, {"old h", "old 1"}},
        {"one line", {}, {"h"}, 10, {"h", ""}},
        {"an empty line keeps its row, the titles stay on their lines", {}, {"h", "t1", "", "t3"}, 240,
         {"h", "t1", "", "t3"}},
        {"an empty line keeps what row 1 held", {"old h", "old 1", "old 2"}, {"h", "", "t2"}, 80, {"h", "old 1", "t2"}},
        {"grown rows start empty", {"old h", "old 1", "old 2", "old 3"}, {"h", "t1", "t2", "", "t4"}, 80,
         {"h", "t1", "t2", "", "t4"}},
        {"cut to the limit", {}, {"h", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, 10,
         {"h", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"exactly the limit", {}, {"h", "1", "2"}, 3, {"h", "1", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::loadTitleRows(c.before, c.lines, c.limit), c.after) << c.what;
}

TEST(TitleList, ReadsAFileWhateverTheCaseOfItsNameAndNotAMissingOne)
{
    QTemporaryDir dir;
    const QByteArray content = "head\x07x\r\nt (1\x07" "2\r\n";
    // Written in small letters but asked for as ANAVIN\F-K-F.DAT, so on a file system that tells
    // case apart the read must match names without regard to case.
    ASSERT_TRUE(testsupport::writeFile(dir.path() + "/anavin/f-k-f.dat", content));
    // titleListPath puts ANAVIN straight after the program folder, so the backslash has to be
    // there already.
    const QString program = platform::toComposedPath(dir.path()) + QLatin1Char('\\');
    const std::optional<QByteArray> read = text::readTitleFile(text::titleListPath(program, 'K'));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, content);
    // The 'L' file was not written; a missing file gives no value, which differs from an empty
    // content.
    EXPECT_FALSE(text::readTitleFile(text::titleListPath(program, 'L')).has_value());
}

} // namespace
