// The reading windows' print commands on windows made by the program's
// start-up: each hands its text to the print preview, which builds it.
#include "app/startup.h"
#include "app/windows.h"
#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "display/display_text.h"
#include "platform/registry.h"
#include "reference/print_preview_window.h"
#include "report_closer.h"
#include "shell/commands.h"
#include "text/main_text_window.h"
#include "widgets/colour_memo.h"
#include "widgets/page_printer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

namespace {

using reference::PrintSource;
using shell::Command;

// Each test builds the program's windows afresh, triggers a print command and compares what the
// preview's printer holds with text worked out here. The expected side goes through the same
// heading and screen conversion calls that the program offers, so a difference points to the
// lines, the heading state or the font that the command handed over.
class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::createWindows();
        QCoreApplication::processEvents();
        // Creation and the events it posted are finished by now, so clearing here leaves just the
        // messages that the test itself causes.
        reports.messages.clear();
    }
    void TearDown() override
    {
        app::destroyWindows();
        // The registry file goes after the windows, so settings written while they close cannot
        // reach the next test.
        QFile::remove(platform::registryFilePath());
    }

    reference::Tprintprev* preview() const { return app::windows().printprev; }
    widgets::TPagePrinter& prn() const { return *preview()->Prn; }
    text::TMATN_ASLY* text() const { return app::windows().MATN_ASLY; }

    // The lines of every page, as written.
    QStringList written() const
    {
        QStringList all;
        // Pages count from 1, so the last one is PageCount() itself; with no pages the list stays
        // empty.
        for (int p = 1; p <= prn().PageCount(); ++p)
            all << prn().lineTexts(p);
        return all;
    }
    // Converts with the page font in force at the moment of the call. Call it after the print
    // command has run, or the lines are converted for the font of an earlier job.
    QStringList screen(const QList<QByteArray>& lines) const
    {
        QStringList out;
        for (const QByteArray& l : lines)
            out << display::toScreen(l, prn().pageFont());
        return out;
    }
    // The heading of a source, as the main text window's selectors give it now.
    QByteArray heading(PrintSource source, const reference::MarkingDown& down = {}) const
    {
        reference::PassageSelectors s;
        const QCheckBox* boxes[] = {text()->Ckhotbeh, text()->Cnameh, text()->Chekmat, text()->cgharib};
        const QSpinBox* spins[] = {text()->KHOTBEH, text()->NAMEH, text()->hekmat, text()->gharib};
        // The two arrays run in the same order, so index k pairs a check box with its own number
        // box. Moving an entry in one array alone would put the wrong number in the heading.
        for (size_t k = 0; k < 4; ++k) {
            s.checked[k] = boxes[k]->isChecked();
            s.value[k] = spins[k]->value();
        }
        return reference::headingLine(source, s, down);
    }

    testsupport::ReportCloser reports;
};

TEST_F(PrintCommands, ThePreviewIsMadeHiddenRightAfterTheMainTextWindow)
{
    const QStringList& order = app::creationOrder();
    // indexOf gives -1 for a missing name, so with both windows absent this compares -1 with 0 and
    // still fails.
    EXPECT_EQ(order.indexOf(QStringLiteral("Tprintprev")), order.indexOf(QStringLiteral("TMATN_ASLY")) + 1);
    ASSERT_NE(preview(), nullptr);
    EXPECT_FALSE(preview()->isVisible());
    // Every print item of the windows that exist is bound.
    const app::Windows& w = app::windows();
    // Triggering a disabled action does nothing, so the tests below depend on these items being
    // enabled.
    for (const QAction* a : {text()->print1, text()->print2, text()->MenuItem7, w.SHARH_TARJOMEH1->print1,
                             w.SHARH_TARJOMEH1->N6, w.SHARH_TARJOMEH2->MenuItem2, w.SHARH_TARJOMEH2->CHAP1,
                             w.MOZOOAT->print1, w.MOZOOAT->MenuItem2})
        EXPECT_TRUE(a->isEnabled()) << qPrintable(a->objectName());
    shell::commands().run(Command::PrintPreview);
    EXPECT_TRUE(preview()->isVisible());
}

TEST_F(PrintCommands, TheTextBodyPrintsItsLinesUnderThePassageAddress)
{
    const QList<QByteArray> lines = {display::caption("سطر نخست"), display::caption("سطر دوم"), "3"};
    text()->MATN->setLines(lines);
    text()->print1->trigger();
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_TRUE(preview()->sourceButton(PrintSource::MainText)->isChecked());
    EXPECT_EQ(prn().pageFont().family(), text()->MATN->textFont().family());
    // Three lines under one heading: four strings are expected, in that order, with nothing before
    // or after them.
    EXPECT_EQ(written(), screen(QList<QByteArray>{heading(PrintSource::MainText)} + lines));
}

TEST_F(PrintCommands, TheExplanationHeadsWithTheCategoryWordAndAnEmptyOneKeepsThePages)
{
    text()->MATN->setLines({"a", "b"});
    text()->print1->trigger();
    // The earlier job leaves a heading, "a" and "b" in the pages. An empty explanation still moves
    // the source choice but must leave these lines as they were.
    const QStringList before = written();
    text()->TOZIHAT->setLines({});
    text()->print2->trigger();
    EXPECT_TRUE(preview()->sourceButton(PrintSource::Explanation)->isChecked());
    EXPECT_EQ(written(), before);

    const QList<QByteArray> notes = {display::caption("توضیح")};
    text()->TOZIHAT->setLines(notes);
    text()->N_HADIS->setChecked(true);
    text()->print2->trigger();
    reference::MarkingDown down{};
    // Mirrors the button checked above; the other marks stay false, so the heading can differ from
    // the plain one through this mark alone.
    down[size_t(reference::MarkingButton::HADIS)] = true;
    EXPECT_EQ(written(), screen(QList<QByteArray>{heading(PrintSource::Explanation, down)} + notes));
    EXPECT_EQ(prn().pageFont().family(), text()->TOZIHAT->textFont().family());
}

TEST_F(PrintCommands, ATranslationWindowsPagePrintsItsMemoRightAlignedAt200Percent)
{
    commentary::TSHARH_TARJOMEH* two = app::windows().SHARH_TARJOMEH2;
    // isVisibleTo asks whether the memo would show if its window did, so the window need not be on
    // the screen.
    ASSERT_TRUE(two->AMemo1->isVisibleTo(two));
    const QList<QByteArray> lines = {display::caption("ترجمه"), "2"};
    two->AMemo1->setLines(lines);
    two->print1->trigger();
    EXPECT_TRUE(preview()->sourceButton(PrintSource::Translation2)->isChecked());
    EXPECT_EQ(prn().Alignment, widgets::PageAlignment::Right);
    EXPECT_EQ(prn().ZoomPercent(), 200);
    EXPECT_EQ(preview()->PopupBox2->currentIndex(), 0);
    EXPECT_EQ(written(), screen(QList<QByteArray>{heading(PrintSource::Translation2)} + lines));
}

TEST_F(PrintCommands, TheTopicIndexPanesPrintTheirPassages)
{
    commentary::TMOZOOAT* topics = app::windows().MOZOOAT;
    const QList<QByteArray> arabic = {display::caption("متن عربی"), "12"};
    const QList<QByteArray> persian = {display::caption("ترجمه فارسی")};
    const struct {
        QPlainTextEdit* pane;
        QAction* item;
        PrintSource source;
        QList<QByteArray> lines;
    } cases[] = {{topics->DBMemo1, topics->print1, PrintSource::TopicsArabic, arabic},
                 {topics->DBMemo2, topics->MenuItem2, PrintSource::TopicsPersian, persian}};
    for (const auto& c : cases) {
        QStringList shown;
        for (const QByteArray& l : c.lines)
            shown << display::toScreen(l, c.pane->font());
        // These panes are plain text edits, so the stored bytes are first turned into screen text
        // with the pane's own font. The Arabic case becomes two lines, the second holding "12",
        // and the printed page must match the conversion of the original bytes.
        c.pane->setPlainText(shown.join(QLatin1Char('\n')));
        c.item->trigger();
        EXPECT_TRUE(preview()->sourceButton(c.source)->isChecked());
        EXPECT_EQ(prn().pageFont().family(), c.pane->font().family());
        EXPECT_EQ(written(), screen(QList<QByteArray>{heading(c.source)} + c.lines));
    }
}

} // namespace
