// Keys as a user presses them on a desktop: the window really active, the
// key going to whatever has the focus. Runs on a real X server with a window
// manager (tests/x11/with-x-server); skipped on other platforms.
#include "app/startup.h"
#include "app/windows.h"
#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "core/record_layouts.h"
#include "platform/paths.h"
#include "reference/article_window.h"
#include "report_closer.h"
#include "shell/articles.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/topic_help_window.h"
#include "table-writer/table_writer.h"
#include "text/main_text_window.h"
#include "widgets/colour_memo.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>
#include <QToolButton>
#include <QTest>
#include <QWindow>

namespace {

// An MDI frame is the direct parent of the widget it holds, so this gives null for a widget that
// has no frame or sits deeper inside one.
QMdiSubWindow* frameOf(QWidget* w)
{
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

// Each test starts with the windows newly made and the main window active. The window pointers are
// borrowed from app::windows() and must not be deleted here.
class DesktopKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp leaves out the test body but TearDown still runs, with main null.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server";
        // Removed before the windows are made, so no test starts with a file left by an earlier
        // one.
        QFile::remove(QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR")));
        app::createWindows();
        main = app::windows().Form1;
        text = app::windows().MATN_ASLY;
        one = app::windows().SHARH_TARJOMEH1;
        two = app::windows().SHARH_TARJOMEH2;
        // The first call sets the active window within Qt, the second asks the window manager for
        // it; the wait below is for the real activation.
        QApplication::setActiveWindow(main);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        settle();
    }
    void TearDown() override
    {
        // main is null when SetUp skipped the test, and then there are no windows to destroy.
        if (main)
            app::destroyWindows();
    }
    // The X server and the window manager answer in their own time, and handling one answer can
    // send the next request. Five rounds of 20 ms, at least 100 ms in all, give such chains time
    // to end.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QCoreApplication::processEvents();
        }
    }
    // Keys and clicks go through the window system, as a user's do: a key to
    // the window that has the focus, a click to the window under it (or to
    // an open popup).
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        // The key is given to the native window, not to a chosen widget, so Qt itself finds the
        // focus widget and the shortcuts. Ctrl is held unless the caller passes Qt::NoModifier.
        QWindow* target = QGuiApplication::focusWindow();
        ASSERT_NE(target, nullptr) << "no window has the focus";
        QTest::keyClick(target, key, mods);
        settle();
    }
    void clickInto(QWidget* w)
    {
        QWidget* top = w->window();
        // The click falls on the middle of the widget, converted to the top window's coordinates
        // because it is that window's handle that receives it.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, QPoint(w->width() / 2, w->height() / 2)));
        settle();
    }
    bool allMinimised() const
    {
        // The three windows differ in type, and the braced list needs one common type; hence the
        // casts.
        for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one), static_cast<QWidget*>(two)})
            if (!frameOf(w)->isMinimized())
                return false;
        return true;
    }

    testsupport::ReportCloser reports;
    shell::TForm1* main = nullptr;
    text::TMATN_ASLY* text = nullptr;
    commentary::TSHARH_TARJOMEH* one = nullptr;
    commentary::TSHARH_TARJOMEH* two = nullptr;
};

TEST_F(DesktopKeys, ShortcutsWorkInsideATranslationWindow)
{
    clickInto(one);
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(one));
    press(Qt::Key_6);
    EXPECT_TRUE(allMinimised()) << "Ctrl+6 minimises the three windows";
    press(Qt::Key_5);
    EXPECT_FALSE(allMinimised());

    main->N32Click(); // Ctrl+3 and the window commands bring it forward too
    settle();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(one));
    press(Qt::Key_W);
    EXPECT_NE(main->mdiArea()->activeSubWindow(), frameOf(one)) << "Ctrl+W moves to the next window";

    int exits = 0;
    // Exit is bound to a counter, so Ctrl+Q can be observed without ending the test program.
    shell::commands().bind(shell::Command::Exit, [&exits] { ++exits; });
    main->N33Click();
    settle();
    press(Qt::Key_Q);
    EXPECT_EQ(exits, 1) << "Ctrl+Q";
}

TEST_F(DesktopKeys, CtrlWInTheMainTextMovesToTheNextWindowOnce)
{
    main->N31Click();
    settle();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(text));
    // The memo itself must have the focus, so that Ctrl+W is tried from inside the text and not
    // just from its frame.
    ASSERT_EQ(QApplication::focusWidget(), text->MATN);
    press(Qt::Key_W);
    QMdiSubWindow* after = main->mdiArea()->activeSubWindow();
    EXPECT_NE(after, frameOf(text));
    EXPECT_TRUE(frameOf(text)->isVisible()) << "the window is not closed";
    // Once: a second move would have gone on to the third window.
    main->N31Click();
    settle();
    // One step of the MDI area from the same starting window gives the window Ctrl+W should have
    // reached.
    main->mdiArea()->activateNextSubWindow();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), after);
}

TEST_F(DesktopKeys, CtrlLOpensTheTopicIndexWhoseF1ShowsTheHelpThatEscCloses)
{
    main->N31Click();
    settle();
    press(Qt::Key_L);
    commentary::TMOZOOAT* topics = app::windows().MOZOOAT;
    ASSERT_TRUE(topics->isVisible()) << "Ctrl+L in the main text";
    // The topic index is a window of its own, so it must be active before F1 can reach its search
    // edit.
    topics->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(topics));
    topics->Persia1->setFocus();
    settle();
    press(Qt::Key_F1, Qt::NoModifier);
    shell::Tmozoohelp* help = app::windows().mozoohelp;
    ASSERT_TRUE(help->isVisible()) << "F1 in the search edit";
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(help->isVisible()) << "Esc closes the help";
    // Shown again directly, since Esc has just closed it, to try the other way of closing:
    // together with the topic index.
    help->showHelp();
    settle();
    topics->close();
    settle();
    EXPECT_FALSE(help->isVisible()) << "the help closes with the topic index";
}

TEST_F(DesktopKeys, TheHelpNoteOfTheApplyButtonGoesAway)
{
    main->N1Click();
    settle();
    // Looked up anew on each call, so no pointer to a note is kept after it closes. A hidden note
    // counts as none.
    auto note = [this] {
        auto* w = main->findChild<QWidget*>(QStringLiteral("helpNote"));
        return w && w->isVisible() ? w : nullptr;
    };
    // Opens the note by F1 on the button and tells whether it came up; each way of closing below
    // starts from a visible note.
    auto showNote = [&] {
        main->Button2->setFocus();
        settle();
        press(Qt::Key_F1, Qt::NoModifier);
        return note() != nullptr;
    };
    ASSERT_TRUE(showNote());
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(note(), nullptr) << "Esc closes it";

    ASSERT_TRUE(showNote());
    clickInto(main->mdiArea()->viewport());
    EXPECT_EQ(note(), nullptr) << "a click elsewhere closes it";

    ASSERT_TRUE(showNote());
    main->Button3Click();
    settle();
    EXPECT_EQ(note(), nullptr) << "closing the panel closes it";
}

// The article reader, opened from the main window's command, turns pages
// with the page keys in its memo and closes on Esc.
TEST_F(DesktopKeys, TheArticleReaderTurnsPagesAndClosesOnEsc)
{
    QTemporaryDir disc;
    // The table must exist before the command runs, as the reader opens it then. Its three records
    // are the three pages turned below.
    tablewriter::writeTable(disc.path() + "/ABOUT/01/02.DB", core::layouts::articles(),
                            {{1, QByteArray("one")}, {2, QByteArray("two")}, {3, QByteArray("three")}});
    // Paths are appended to the data root as they stand, so it ends with its separator.
    core::state().DataRoot = platform::toComposedPath(disc.path()) + QLatin1Char('\\');
    reports.messages.clear(); // those of the start without a disc
    ASSERT_TRUE(shell::commands().run(shell::Command::Article, shell::articles()[1].caption));
    reference::TABOUT2* reader = app::windows().ABOUT2;
    ASSERT_TRUE(QTest::qWaitForWindowActive(reader));
    settle();
    // From page 1 the keys lead to 2 and 3; the third Page Down stays on 3, the last page, and
    // Page Up goes back to 2.
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}};
    for (const auto& s : steps) {
        press(s.key, Qt::NoModifier);
        EXPECT_EQ(reader->recordNumber(), s.page);
    }
    EXPECT_EQ(reader->memoLines(), QList<QByteArray>{"two"});
    // On the first page the previous button is disabled; a right click on it
    // still opens its print menu.
    press(Qt::Key_PageUp, Qt::NoModifier);
    ASSERT_FALSE(reader->GHABLI->isEnabled());
    // Sent to the reader's window at the button's centre, because a disabled button does not act
    // on the mouse itself.
    QTest::mouseClick(reader->windowHandle(), Qt::RightButton, {},
                      reader->GHABLI->mapTo(reader, reader->GHABLI->rect().center()));
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(reader->itaPopupMenu3));
    // An open popup would take the Esc meant for the reader, so it is closed first.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    settle();
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(reader->isVisible());
    // Closing the reader must close its table too, not only hide the window.
    EXPECT_FALSE(reader->Table1.isOpen());
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(DesktopKeys, CtrlCCopiesTheFocusedBodyAsReadableText)
{
    const QString lines[] = {QStringLiteral("کتاب خوب"), QStringLiteral("نامه از شما")};
    main->N31Click();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), text->MATN);
    // The G before and the W after the first line are part of the memo's codes; the text expected
    // on the clipboard has neither.
    text->MATN->setLines({"G" + display::encode(lines[0]) + "W", display::encode(lines[1])});
    QApplication::clipboard()->clear();
    press(Qt::Key_C);
    const QString copied = QApplication::clipboard()->text();
    // Only the beginning is compared, as more text may follow the body's lines.
    EXPECT_TRUE(copied.startsWith(lines[0] + QLatin1Char('\n') + lines[1])) << qPrintable(copied);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frameOf(text)) << "Ctrl+C runs no window command";

    clickInto(one->AMemo1);
    ASSERT_EQ(QApplication::focusWidget(), one->AMemo1);
    one->AMemo1->setLines({display::encode(lines[1])});
    press(Qt::Key_C);
    // The clipboard still held the main text's copy, which begins with the other line, so a key
    // press that did nothing would fail here. The line break after the body's only line means that
    // something must follow it.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(lines[1] + QLatin1Char('\n')))
        << qPrintable(QApplication::clipboard()->text());
}

} // namespace
