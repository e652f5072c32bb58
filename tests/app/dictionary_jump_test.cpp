// The dictionary's jump on windows made by the program's start-up: the main
// text lands on the occurrence's unit and page, with the caret at its word.
#include "app/startup.h"
#include "app/windows.h"
#include "commentary/dictionary_window.h"
#include "core/program_state.h"
#include "core/record_layouts.h"
#include "core/unit_map.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "shell/commands.h"
#include "table-writer/table_writer.h"
#include "text/main_text_window.h"
#include "widgets/colour_memo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Units 20 and 21 share page 9 (not the first page, which the main text
// remembers from its start); unit 21 holds its word twice, the second
// time before the word that follows it in the sentence.
const QByteArray kUnit21 = "b WORD x y z WORD NEXT c";

void writeTables(const QString& root)
{
    const core::UnitMap& map = core::unitMap();
    tablewriter::writeTable(root + "/PROGRAM/VELMDATA/VELMDATA.DB", core::layouts::bookTable(),
                            {{1, 7, map.code(1), QByteArray("first unit")},
                             {20, 9, map.code(20), QByteArray("WORD of unit twenty")},
                             {21, 9, map.code(21), kUnit21},
                             {22, 10, map.code(22), QByteArray("next page")}},
                            {"U", "P"});
    tablewriter::writeTable(root + "/OTHERDATA/MOJAM/VELMDATA.DB", core::layouts::dictionary(),
                            {{"0" + map.code(20) + "p9u20", QByteArray("{WORD} of"), QByteArray("WORD"), QByteArray("DROW")},
                             {"0" + map.code(21) + "p9u21", QByteArray("z {WORD} NEXT c"), QByteArray("WORD"),
                              QByteArray("DROW")}},
                            {"KALAME_BE_ERAB"});
}

class DictionaryJumpInTheReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTables(dir.path());
        app::createWindows();
        QCoreApplication::processEvents();
        app::Windows& all = app::windows();
        text = all.MATN_ASLY;
        dictionary = all.MOJAMDATA;
        // The tables of this test instead of the program's own.
        const QString root = platform::toComposedPath(dir.path());
        text->Table1.close();
        text->Table1.setDirectory(root + "\\PROGRAM\\VELMDATA\\");
        dictionary->Table1.close();
        dictionary->Table1.setDirectory(root + "\\OTHERDATA\\MOJAM\\");
    }
    void TearDown() override { app::destroyWindows(); }
    // The dictionary's jump to its second occurrence, unit 21 on page 9.
    void jump()
    {
        shell::commands().run(shell::Command::Dictionary);
        QApplication::setActiveWindow(dictionary);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dictionary));
        QTRY_VERIFY(dictionary->Table1.isOpen());
        ASSERT_TRUE(dictionary->Table1.moveToRecord(2));
        dictionary->DBGrid1DblClick();
    }

    QTemporaryDir dir;
    testsupport::ReportCloser reports;
    text::TMATN_ASLY* text = nullptr;
    commentary::TMOJAMDATA* dictionary = nullptr;
};

TEST_F(DictionaryJumpInTheReader, MainTextLandsOnTheUnitPageAndWord)
{
    jump();
    EXPECT_TRUE(text->rsafeh->isChecked());
    EXPECT_EQ(text->safeh->value(), 9);
    EXPECT_EQ(text->tatbigh->value(), 21);
    EXPECT_EQ(text->MATN->lines(), QList<QByteArray>{kUnit21}); // that unit's rows only
    EXPECT_EQ(text->MATN->caretPosition(), kUnit21.indexOf("WORD NEXT"));
    EXPECT_FALSE(core::state().JumpPending);
    EXPECT_FALSE(dictionary->isVisible());
}

TEST_F(DictionaryJumpInTheReader, AJumpToThePageLastLoadedStillShowsItsUnit)
{
    const struct {
        const char* what;
        int before; // unit the main text shows in unit mode first; 0: the page whole
    } cases[] = {{"from another unit of that page", 20}, {"from that page whole", 0}};
    for (const auto& c : cases) {
        // Page 9 was loaded last; the main text then shows unit 20 or page 9 whole.
        text->moveTo(21, 9);
        if (c.before) {
            text->moveTo(c.before);
        } else {
            text->safeh->setValue(10);
            text->safeh->setValue(9);
        }
        ASSERT_NE(text->MATN->lines(), QList<QByteArray>{kUnit21}) << c.what;
        jump();
        EXPECT_EQ(text->MATN->lines(), QList<QByteArray>{kUnit21}) << c.what;
        EXPECT_EQ(text->tatbigh->value(), 21) << c.what;
        EXPECT_EQ(text->MATN->caretPosition(), kUnit21.indexOf("WORD NEXT")) << c.what;
    }
}

} // namespace
