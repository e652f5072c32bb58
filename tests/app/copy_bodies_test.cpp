// Copying as Unicode from every reading body of the windows start-up makes:
// Ctrl+C on the focused body of the active window, and the body's copy item,
// put readable text on the clipboard that the encoder turns back into the
// body's codes.
#include "app/startup.h"
#include "app/windows.h"
#include "display/display_text.h"
#include "platform/registry.h"
#include "report_closer.h"
#include "shell/window_base.h"
#include "widgets/colour_memo.h"
#include "widgets/copy_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// The second line mixes brackets and digits into right-to-left text, where the order on the screen
// and the reading order can differ.
const QString kLines[] = {QStringLiteral("کتاب خوب و سخن"), QStringLiteral("(نامه) 12 از شما")};

QList<QByteArray> encodedLines()
{
    QList<QByteArray> codes;
    for (const QString& l : kLines)
        codes << display::encode(l);
    return codes;
}

// Fills a body the way its window does, with the synthetic lines; false for
// a body whose rows only its table gives.
bool fill(QWidget* body)
{
    const QList<QByteArray> codes = encodedLines();
    QStringList screen;
    for (const QByteArray& c : codes)
        screen << display::toScreen(c);
    // The colour memo is given the codes themselves, the other kinds of body the screen text made
    // from them. QPlainTextEdit and QTextEdit are unrelated classes, so each needs a cast of its
    // own.
    if (auto* memo = qobject_cast<widgets::TExtColorMemo*>(body))
        memo->setLines(codes);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(body))
        edit->setPlainText(screen.join(QLatin1Char('\n')));
    else if (auto* rich = qobject_cast<QTextEdit*>(body))
        rich->setPlainText(screen.join(QLatin1Char('\n')));
    else if (auto* list = qobject_cast<QListWidget*>(body)) {
        list->clear();
        list->addItems(screen);
    } else if (auto* grid = qobject_cast<QTableWidget*>(body)) {
        grid->setRowCount(int(screen.size()));
        for (int r = 0; r < screen.size(); ++r)
            grid->setItem(r, 0, new QTableWidgetItem(screen[r]));
        // No cell is left selected, and the round-trip test still expects both rows on the
        // clipboard.
        grid->clearSelection();
    } else
        return false;
    return true;
}

// The body's window on the screen and active, the body holding the focus.
void bringForward(QWidget* body)
{
    QWidget* top = body->window();
    top->show();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(shell::WindowBase::owning(body)->windowWidget()->parentWidget()))
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
    // Each parent up to the top window is shown as well, since a body on a hidden page is not
    // visible and cannot take the focus.
    for (QWidget* w = body; w && w != top; w = w->parentWidget())
        w->show();
    QApplication::setActiveWindow(top);
    // A failure here leaves only this helper, before the focus is set; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    body->setFocus();
}

// Makes the start-up windows afresh for each test and destroys them after it, so text filled into
// a body does not reach the next test.
class CopyBodies : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::createWindows();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        app::destroyWindows();
        // Removed after the windows are destroyed, so that anything they write there on closing
        // goes too and the next test starts without the file.
        QFile::remove(platform::registryFilePath());
    }
    static QList<widgets::BodyCopy*> allCopies()
    {
        QList<widgets::BodyCopy*> copies;
        // A document window is inside the main window: each body once, under its own window.
        for (shell::WindowBase* w : shell::WindowBase::all())
            for (widgets::BodyCopy* c : w->windowWidget()->findChildren<widgets::BodyCopy*>())
                if (shell::WindowBase::owning(c->body()) == w)
                    copies << c;
        return copies;
    }
    // The window's class with its namespace, then the body's object name, as in
    // text::TMATN_ASLY.MATN. Two windows of one class give the same name.
    static QString name(const widgets::BodyCopy* c)
    {
        return QString::fromLatin1(shell::WindowBase::owning(c->body())->windowWidget()->metaObject()->className()) +
               QLatin1Char('.') + c->body()->objectName();
    }
    testsupport::ReportCloser reports;
};

// The listed names must be present, but further bodies are allowed. A failure prints the names
// that were found.
TEST_F(CopyBodies, EveryReadingBodyOffersTheCopy)
{
    QStringList names;
    for (const widgets::BodyCopy* c : allCopies())
        names << name(c);
    const char* expected[] = {
        "text::TMATN_ASLY.MATN", "text::TMATN_ASLY.TOZIHAT",
        "commentary::TSHARH_TARJOMEH.AMemo1", "commentary::TSHARH_TARJOMEH.CDBRichEdit1",
        "commentary::TMOZOOAT.DBMemo1", "commentary::TMOZOOAT.DBMemo2", "commentary::TMOZOOAT.ElTree1",
        "commentary::TMOJAMDATA.DBGrid1", "reference::TABOUT2.DBMemo1",
        "reference::TASANID_SHAKHSIATHA.DBMemo1", "reference::TASANID_SHAKHSIATHA.DBGrid1",
        "reference::TFormasanid.DBMemo1", "reference::TFormasanid.DBGrid1",
        "reference::TBOOKLIST.DBMemo1", "reference::TBOOKLIST.DBGrid1", "reference::TBOOKLIST.PGridListBox2",
        "text::TForm3.StringAlignGrid1", "text::TForm3.PGridListBox2",
    };
    for (const char* e : expected)
        EXPECT_TRUE(names.contains(QString::fromLatin1(e))) << e << " in " << qPrintable(names.join(' '));
    // Both translation windows.
    EXPECT_EQ(names.count(QStringLiteral("commentary::TSHARH_TARJOMEH.AMemo1")), 2);
}

TEST_F(CopyBodies, CtrlCAndTheMenuItemRoundTripOnEveryBody)
{
    // The expected codes are joined by CR LF, while the clipboard text is split at LF; the copied
    // lines are therefore joined by CR LF again before they are encoded and compared.
    const QByteArray codes = encodedLines().join("\r\n");
    int tried = 0;
    for (widgets::BodyCopy* c : allCopies()) {
        // A body that fill cannot handle is passed over and not counted in tried.
        if (!fill(c->body()))
            continue;
        ++tried;
        SCOPED_TRACE(qPrintable(name(c)));
        bringForward(c->body());
        // Emptied before each copy, so text left by the body before, which has the same lines,
        // cannot pass for this one's.
        QApplication::clipboard()->clear();
        QTest::keyClick(c->body(), Qt::Key_C, Qt::ControlModifier);
        const QString byKey = QApplication::clipboard()->text();
        QStringList lines = byKey.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 2) << qPrintable(byKey);
        // The first two lines are the body's own text; a third may follow them.
        const QStringList text = lines.mid(0, 2);
        // Checked both ways: encoding the text must give the codes back, and the text must equal
        // the source lines, so two different spellings with the same codes would still be told
        // apart.
        EXPECT_EQ(display::encode(text.join(QStringLiteral("\r\n"))), codes);
        EXPECT_EQ(text, QStringList(std::begin(kLines), std::end(kLines)));
        // Anything after the unit is its one reference line.
        EXPECT_LE(lines.size(), 3);
        QApplication::clipboard()->clear();
        c->action()->trigger();
        // The menu item must give the same text as the key, down to the line that may follow the
        // body.
        EXPECT_EQ(QApplication::clipboard()->text(), byKey);
    }
    // Keeps the test from passing when nearly every body was skipped.
    EXPECT_GE(tried, 14);
}

} // namespace
