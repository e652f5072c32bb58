// The main window's commands that open the article reader, the
// personalities window and the documents window, on windows made by the
// program's start-up.
#include "app/startup.h"
#include "app/windows.h"
#include "core/program_state.h"
#include "core/record_layouts.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "reference/article_window.h"
#include "reference/documents_window.h"
#include "reference/named_lists.h"
#include "reference/personalities_window.h"
#include "reference/print_preview_window.h"
#include "report_closer.h"
#include "shell/articles.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "table-writer/table_writer.h"
#include "widgets/page_printer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using shell::Command;

// The table files are written once for the whole suite, while the windows are made and destroyed
// around each test. Pointing the data root at the temporary directory makes the commands find
// these few tables and fail on the others, and the tests rely on both outcomes.
class ReferenceCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString root = s_dir->path();
        // Two records, so a reader that shows "first page" is known to stand on the first one and
        // not to run both together.
        tablewriter::writeTable(root + "/ABOUT/02/01/03.DB", core::layouts::articles(),
                                {{1, QByteArray("first page")}, {2, QByteArray("second page")}});
        tablewriter::writeTable(root + "/MASALHA/AMSAL.DB", core::layouts::namedList(),
                                {{QByteArray("k1"), QByteArray("t1")}, {QByteArray("k2"), QByteArray("t2")}});
        tablewriter::writeTable(root + "/HAD-LIST/HAD-LIST.DB", core::layouts::namedList(),
                                {{QByteArray("h1"), QByteArray("u1")}});
        tablewriter::writeTable(root + "/ASANID/ASANID.DB", core::layouts::documents(),
                                {{QByteArray("c1"), QByteArray("doc one")}});
    }
    static void TearDownTestSuite()
    {
        // Deleting the object removes the directory and the tables in it.
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        app::createWindows();
        QCoreApplication::processEvents();
        reports.messages.clear();
        // Set after the windows are made, so nothing start-up does with the root can replace it.
        // The path is in the program's composed form and ends in a backslash.
        core::state().DataRoot = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
    }
    void TearDown() override
    {
        app::destroyWindows();
        QFile::remove(platform::registryFilePath());
    }
    // Held by pointer so that the directory is made when the suite starts and not during static
    // initialisation.
    static QTemporaryDir* s_dir;
    testsupport::ReportCloser reports;
};
QTemporaryDir* ReferenceCommands::s_dir = nullptr;

TEST_F(ReferenceCommands, TheWindowsTakeTheirPlacesInTheCreationOrder)
{
    const QStringList& order = app::creationOrder();
    const QStringList mine = {"TASANID_SHAKHSIATHA", "TABOUT2", "TFormasanid"};
    int last = order.indexOf(QStringLiteral("TBOOKLIST"));
    ASSERT_GE(last, 0);
    // Each name must come later than the one before it. With the book list at 5, places 7, 9 and
    // 12 pass; a missing name gives -1 and fails against the 5.
    for (const QString& name : mine) {
        const int at = order.indexOf(name);
        EXPECT_GT(at, last) << qPrintable(name);
        last = at;
    }
    // The credits between the personalities and the article reader; the calligraphy last.
    const int credits = order.indexOf(QStringLiteral("Tabout3_4_form"));
    // The credits and the calligraphy window are checked only when the creation order lists them,
    // so the test also holds without them.
    if (credits >= 0) {
        EXPECT_GT(credits, order.indexOf(QStringLiteral("TASANID_SHAKHSIATHA")));
        EXPECT_LT(credits, order.indexOf(QStringLiteral("TABOUT2")));
    }
    const int calligraphy = order.indexOf(QStringLiteral("TKHATIFORM"));
    if (calligraphy >= 0) {
        EXPECT_GT(calligraphy, order.indexOf(QStringLiteral("TFormasanid")));
    }
    const app::Windows& w = app::windows();
    // The three windows are of different classes, and a braced list needs one element type, hence
    // the casts.
    for (const QWidget* window : {static_cast<QWidget*>(w.ASANID_SHAKHSIATHA), static_cast<QWidget*>(w.ABOUT2),
                                  static_cast<QWidget*>(w.Formasanid)}) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(ReferenceCommands, AnArticleItemShowsTheReaderThenOpensItsEntry)
{
    QAction* item = app::windows().Form1->findChild<QAction*>(QStringLiteral("EMAM3"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    reference::TABOUT2* reader = app::windows().ABOUT2;
    EXPECT_TRUE(reader->isVisible());
    EXPECT_TRUE(reader->Table1.isOpen());
    EXPECT_EQ(reader->Table1.tableName(), QStringLiteral("03.DB"));
    // The table has two records, but the memo holds one line: the reader opened on the first page.
    EXPECT_EQ(reader->memoLines(), QList<QByteArray>{"first page"});
    // This page goes to the preview as its article source.
    ASSERT_TRUE(reader->print1->isEnabled());
    reader->print1->trigger();
    reference::Tprintprev* preview = app::windows().printprev;
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->sourceButton(reference::PrintSource::Article)->isChecked());
    // The one-line article makes a single page with a single line on it, so no separate heading
    // line is added here.
    ASSERT_EQ(preview->Prn->PageCount(), 1);
    EXPECT_EQ(preview->Prn->lineTops(1).size(), 1u);
    preview->close();
    EXPECT_TRUE(reports.messages.isEmpty());
    // A missing article shows the window all the same and names its table.
    ASSERT_TRUE(shell::commands().run(Command::Article, shell::articles()[0].caption));
    EXPECT_TRUE(reader->isVisible());
    // The command still reports success when the table is absent; the failure appears as exactly
    // one message, checked next for a carriage return and the table's name in lower case.
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].endsWith("\r01.db"));
}

TEST_F(ReferenceCommands, TheFourListCommands)
{
    reference::TASANID_SHAKHSIATHA* lists = app::windows().ASANID_SHAKHSIATHA;
    // The two lists marked true have tables written by the suite's set-up; the two marked false
    // have none, so their commands must fail.
    const struct {
        Command command;
        const char* menu;
        const char* item;
        bool opens;
    } cases[] = {
        {Command::Proverbs, "amsal1", "N8", true},
        {Command::Personalities, "shakhsiatha1", "N7", false},
        {Command::Traditions, "AHADIS", "N18", true},
        {Command::Verses, "AYAT", "N17", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Closes what the previous case opened. Otherwise the proverbs window would still be
        // visible when the personalities case expects it hidden.
        lists->close();
        reports.messages.clear();
        // Other windows have items of these names too: the main window's menus hold these.
        const QMenu* menu = app::windows().Form1->findChild<QMenu*>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr);
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        // The expected table name and error tag come from the program's own list record, so the
        // cases above need not repeat them.
        const reference::lists::NamedList& list = *reference::lists::namedList(c.command);
        // A list that cannot open leaves its window hidden, unlike the article reader, which shows
        // itself even without its table.
        EXPECT_EQ(lists->isVisible(), c.opens);
        EXPECT_EQ(lists->Table1.isOpen(), c.opens);
        if (c.opens) {
            EXPECT_EQ(lists->Table1.tableName(), QString::fromLatin1(list.table));
            EXPECT_TRUE(reports.messages.isEmpty());
        } else {
            ASSERT_EQ(reports.messages.size(), 1);
            EXPECT_TRUE(reports.messages[0].startsWith(list.errorTag));
        }
    }
    // A keywords print of the two proverbs writes two lines into the preview.
    ASSERT_TRUE(shell::commands().run(Command::Proverbs));
    ASSERT_TRUE(lists->MenuItem1->isEnabled());
    lists->MenuItem1->trigger();
    reference::Tprintprev* preview = app::windows().printprev;
    EXPECT_TRUE(preview->isVisible());
    ASSERT_EQ(preview->Prn->PageCount(), 1);
    EXPECT_EQ(preview->Prn->lineTops(1).size(), 2u);
}

TEST_F(ReferenceCommands, TheDocumentsCommandShowsTheWindowOnItsTable)
{
    reference::TFormasanid* docs = app::windows().Formasanid;
    QAction* item = app::windows().Form1->findChild<QAction*>(QStringLiteral("N14"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(docs->isVisible());
    // Polls while events run, until the table is open or the wait times out, so the opening may
    // follow the showing of the window instead of being complete when trigger returns.
    QTRY_VERIFY(docs->Table1.isOpen());
    // The table's single record is c1, and the memo shows its second field.
    EXPECT_EQ(docs->DBMemo1->toPlainText(), QStringLiteral("doc one"));
    EXPECT_TRUE(reports.messages.isEmpty());
}

} // namespace
