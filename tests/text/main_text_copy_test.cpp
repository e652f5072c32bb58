// Copying from the main text window: the marked text as readable Unicode,
// without its marker letters, and where it comes from.
#include "text/main_text_window.h"

#include "../shell/window_fixture.h"
#include "test_support.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "table-writer/table_writer.h"
#include "widgets/copy_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSpinBox>

namespace {

// Unit 1's two lines: a word of the words category (G ... W) and a name (E ... A).
const QString kFirst = QStringLiteral("سخن خوب");
const QString kSecond = QStringLiteral("نامه از شما");

QByteArray markedFirst()
{
    const QByteArray codes = display::encode(kFirst);
    const qsizetype blank = codes.indexOf(' ');
    return "G" + codes.left(blank) + "W" + codes.mid(blank);
}

QByteArray markedSecond()
{
    return "E" + display::encode(kSecond) + "A";
}

// The book table: unit 1 on page 7, unit 2 on page 8.
struct OneBook {
    static void write(const QString& root)
    {
        tablewriter::writeTable(root + "/VELMDATA/VELMDATA.DB", core::layouts::bookTable(),
                                {{1, 7, QByteArray("K1"), markedFirst() + "\r\n" + markedSecond()},
                                 {2, 8, QByteArray("K1"), display::encode(kSecond)}},
                                {"U", "P"});
    }
};

class MainTextCopy : public testsupport::ShellWindowTest<OneBook> {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        core::state().ProgramDir = dataRoot("").chopped(1);
        w = new text::TMATN_ASLY;
        w->resize(900, 600);
        activate(w);
        QTRY_COMPARE(w->MATN->lineCount(), 2);
    }
    void TearDown() override
    {
        delete w;
        ShellWindowTest::TearDown();
    }
    text::TMATN_ASLY* w = nullptr;
};

TEST_F(MainTextCopy, TheWholeUnitWithoutMarkersAndItsReference)
{
    const QString copied = testsupport::copyWithCtrlC(w->MATN);
    EXPECT_EQ(copied, kFirst + QLatin1Char('\n') + kSecond + QStringLiteral("\nخطبه 1، بخش 1، صفحه 7"));
    const QStringList lines = copied.split(QLatin1Char('\n'));
    QByteArray unmarked = w->MATN->text();
    for (char m : QByteArray(text::kMarkerLetters))
        unmarked.replace(QByteArray(1, m), {});
    EXPECT_EQ(display::encode(lines.mid(0, 2).join(QStringLiteral("\r\n"))), unmarked);
    // The key copies and does nothing else: the unit stays.
    EXPECT_EQ(w->tatbigh->value(), 1);
}

TEST_F(MainTextCopy, TheSelectionAloneAndTheReferenceFollowsTheUnit)
{
    // The second line's marked name, its markers inside the selection.
    const int start = w->MATN->lineStart(1);
    w->MATN->setSelection(start, start + static_cast<int>(markedSecond().size()));
    EXPECT_EQ(testsupport::copyWithCtrlC(w->MATN), kSecond);

    w->BADIClick();
    QTRY_COMPARE(w->tatbigh->value(), 2);
    EXPECT_EQ(testsupport::copyWithCtrlC(w->MATN), kSecond + QStringLiteral("\nخطبه 1، بخش 2، صفحه 8"));
}

TEST_F(MainTextCopy, TheTextMenuItemCopiesAsTheKeyDoes)
{
    QAction* item = w->itaPopupMenu2->actions().value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), display::toScreen(display::caption("رونوشت")));
    item->trigger();
    const QString byMenu = QApplication::clipboard()->text();
    EXPECT_TRUE(byMenu.startsWith(kFirst)) << qPrintable(byMenu);
    EXPECT_EQ(testsupport::copyWithCtrlC(w->MATN), byMenu);
}

TEST_F(MainTextCopy, TheExplanationCopiesItsOwnText)
{
    w->TOZIHAT->setLines({display::encode(kFirst)});
    EXPECT_EQ(testsupport::copyWithCtrlC(w->TOZIHAT), kFirst + QStringLiteral("\nخطبه 1، بخش 1، صفحه 7"));
    EXPECT_EQ(w->itaPopupMenu3->actions().value(0), widgets::bodyCopy(w->TOZIHAT)->action());
}

} // namespace
