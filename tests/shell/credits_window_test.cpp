/*
 * Runs the credits window on three numbered text files and checks that buttons, keys, clicks and
 * activation reach the scroll state, the text display and the star and fire effects. Scrolling is
 * advanced by calling the window's step directly, so tests need not wait for its one-second
 * interval. Some tests close and reopen the same object to see what a close clears, such as the
 * click sequence, and what it keeps, such as the armed key sequence.
 */
#include "shell/credits_window.h"

#include "shell/credits_effects.h"
#include "test_support.h"
#include "window_fixture.h"
#include "widgets/panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using shell::Tabout3_4_form;
using shell::credits::Text;

QByteArray numberedLines(const char* name, int count)
{
    QByteArray out;
    // The last line ends in CR LF like the others, yet the expected pass lengths count 30, 5 and
    // 12 lines, with no empty one after the final line end.
    for (int i = 1; i <= count; ++i)
        out += QByteArray(name) + " line " + QByteArray::number(i) + "\r\n";
    return out;
}

struct CreditsDisc {
    static void write(const QString& root)
    {
        const QString data = root + "/OTHERDATA/";
        testsupport::writeFile(data + "DATA3.DAT", numberedLines("first", 30));
        testsupport::writeFile(data + "DATA4.DAT", numberedLines("second", 5));
        testsupport::writeFile(data + "DATA34.DAT", numberedLines("third", 12));
    }
};

class CreditsWindow : public testsupport::ShellWindowTest<CreditsDisc> {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        w = new Tabout3_4_form;
    }
    void TearDown() override
    {
        delete w;
        ShellWindowTest::TearDown();
    }
    void open(Text text)
    {
        w->showText(text);
        activate(w);
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            w->scrollStep();
    }
    void key(Qt::Key k) { QTest::keyClick(w, k); }

    Tabout3_4_form* w = nullptr;
};

TEST_F(CreditsWindow, EachTextWithItsLinesFontAndPass)
{
    // The second file has 5 lines at two steps each, hence 10; the other two take one step per
    // line.
    const struct {
        Text text;
        const char* firstLine;
        int steps;
        QString family;
    } cases[] = {
        {Text::First, "first line 1", 30, "sarv_nur_mnu2 EXTRA BOLD"},
        {Text::Second, "second line 1", 10, "sarv_nur_mnu2 EXTRA BOLD"},
        {Text::Third, "third line 1", 12, "sarv_nur_mnu1"},
    };
    open(Text::First);
    EXPECT_EQ(w->size(), QSize(632, 172));
    for (const auto& c : cases) {
        if (c.text == Text::Second)
            w->LMDExplorerButton2->click();
        else if (c.text == Text::Third)
            w->LMDOfficeButton1->click();
        else
            w->LMDExplorerButton1->click();
        EXPECT_EQ(w->shownText(), c.text);
        ASSERT_FALSE(w->about3_4->lines().isEmpty());
        EXPECT_EQ(w->about3_4->lines().first(), c.firstLine);
        EXPECT_EQ(w->scroll().steps, c.steps) << c.firstLine;
        EXPECT_TRUE(w->scroll().running);
        EXPECT_EQ(w->scroll().step, 0);
        EXPECT_EQ(w->interval(), 1000);
        EXPECT_EQ(w->about3_4->textFont().family(), c.family);
    }
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(CreditsWindow, HomeEndAndSpace)
{
    open(Text::First);
    steps(5);
    EXPECT_EQ(w->about3_4->step(), 5);
    key(Qt::Key_Home);
    EXPECT_EQ(w->scroll().step, 0) << "Home restarts from the top";
    EXPECT_TRUE(w->scroll().running);
    key(Qt::Key_End);
    EXPECT_EQ(w->scroll().step, 29 - 10) << "End jumps near the end of the pass";
    // Two steps from 19 reach 21, the position the next checks hold on to: the three steps made
    // while paused must not move it.
    steps(2);
    key(Qt::Key_Space);
    EXPECT_FALSE(w->scroll().running) << "Space pauses";
    steps(3);
    EXPECT_EQ(w->about3_4->step(), 21) << "a paused text stays";
    key(Qt::Key_Space);
    EXPECT_TRUE(w->scroll().running);
    EXPECT_EQ(w->scroll().step, 21) << "and resumes from the same line";
    // Up moves on from 21 to 22 and leaves the text paused, so the two Down presses count back
    // from there to 20.
    key(Qt::Key_Up);
    EXPECT_EQ(w->about3_4->step(), 22);
    EXPECT_FALSE(w->scroll().running);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w->about3_4->step(), 20);
}

TEST_F(CreditsWindow, AnotherActiveWindowClosesItAndReopeningStartsAtTheTop)
{
    open(Text::Second);
    steps(4);
    ASSERT_TRUE(w->LightSpeed1->running());
    activateAnother();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->LightSpeed1->running());
    EXPECT_FALSE(w->scroll().running && w->isVisible());
    open(Text::Second);
    EXPECT_EQ(w->about3_4->step(), 0);
    EXPECT_EQ(w->LightSpeed1->brightness(), 0) << "the stars start dark again";
    steps(3);
    // A scroll step also brightens the stars by one, so three steps from dark give 3.
    EXPECT_EQ(w->LightSpeed1->brightness(), 3);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CreditsWindow, KeySequenceOnlyInItsOrderBringsTheMessage)
{
    open(Text::First);
    for (Qt::Key k : {Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
        key(k);
    EXPECT_FALSE(w->keySequence().armed());
    // This button starts the third text as long as the key sequence is not armed; once it is, the
    // same click brings the message instead.
    w->LMDOfficeButton1->click();
    EXPECT_TRUE(reports.messages.isEmpty());
    EXPECT_EQ(w->shownText(), Text::Third);

    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F11, Qt::Key_F10})
        key(k);
    EXPECT_TRUE(w->keySequence().armed());
    w->LMDOfficeButton1->click();
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_EQ(reports.messages[0], shell::credits::creditsMessage());
    // Armed for the rest of the run, also after the window closed.
    w->close();
    open(Text::First);
    EXPECT_TRUE(w->keySequence().armed());
}

TEST_F(CreditsWindow, TheClickSequenceStartsTheHiddenList)
{
    open(Text::First);
    const auto clickOn = [](QWidget* target) { QTest::mouseClick(target, Qt::LeftButton); };
    clickOn(w->LMDPanelFill3);
    // The buttons still do their normal work while they count towards the sequence, so this press
    // starts the third text and also sets the second mark.
    w->LMDOfficeButton1->click();
    w->LMDExplorerButton1->click();
    w->LMDExplorerButton2->click();
    clickOn(w->about3_4);
    clickOn(w->LMDPanelFill3);
    // Completing the sequence shows nothing yet; the third button has to be clicked once more to
    // start the hidden list.
    ASSERT_TRUE(w->clickSequence().complete());
    EXPECT_FALSE(w->Fire1->isVisible());
    w->LMDOfficeButton1->click();
    EXPECT_TRUE(w->hiddenMode());
    EXPECT_TRUE(w->Fire1->isVisible());
    EXPECT_TRUE(w->Fire1->burning());
    EXPECT_EQ(w->interval(), 50);
    // Eleven lines at ten steps each.
    EXPECT_EQ(w->scroll().steps, 110);
    EXPECT_EQ(w->about3_4->lines(), shell::credits::hiddenLines());
    // Every fiftieth step the stars fly from another point.
    std::set<std::pair<int, int>> centres;
    // Four rounds make 200 steps, more than one pass of 110, so the text wraps meanwhile. The test
    // asks just for more than one distinct centre among the four, so a repeated point does not
    // fail it.
    for (int i = 0; i < 4; ++i) {
        steps(50);
        centres.insert({w->LightSpeed1->centre().x(), w->LightSpeed1->centre().y()});
        EXPECT_TRUE(w->LightSpeed1->rect().contains(w->LightSpeed1->centre()));
    }
    EXPECT_GT(centres.size(), 1u);

    // Closing clears the sequence: the same button now starts the third text.
    w->close();
    EXPECT_FALSE(w->Fire1->isVisible());
    EXPECT_FALSE(w->clickSequence().isSet(1));
    open(Text::First);
    w->LMDOfficeButton1->click();
    EXPECT_EQ(w->shownText(), Text::Third);
}

TEST_F(CreditsWindow, AMissingTextIsReportedAndLeavesTheTextEmpty)
{
    open(Text::First);
    // The root changes after opening, so the first text is on display and must be cleared when the
    // second cannot be read.
    core::state().DataRoot = dataRoot("NOWHERE");
    w->LMDExplorerButton2->click();
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith("DATA4.DAT ! "));
    EXPECT_TRUE(w->about3_4->lines().isEmpty());
    EXPECT_FALSE(w->scroll().running);
}

} // namespace
