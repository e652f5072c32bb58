// The calligraphy and credits windows on a real desktop: a click on another
// window makes that one active through the window manager, and these two
// windows close; keys come from the X server to the active window. Runs on
// a private X server (tests/x11/with-x-server); skipped elsewhere.
#include "shell/calligraphy_window.h"
#include "shell/credits_window.h"

#include "core/program_state.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "table-writer/table_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QScrollArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

QByteArray bmp(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

class DesktopClose : public ::testing::Test {
protected:
    // TearDown still runs after a skip. The window and dialog pointers are null by then, and
    // deleting null does nothing.
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server";
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            GTEST_SKIP() << "needs xdotool to click and type through the X server";
        const QString data = dir.path() + "/OTHERDATA/";
        tablewriter::writeTable(data + "AKSHA/AKS_K.DB", core::layouts::pictures(),
                                {{QByteArray("1"), bmp(QSize(300, 200), qRgb(10, 20, 30))}}, {"NAME"});
        testsupport::writeFile(data + "DATA3.DAT", "one\r\ntwo\r\nthree\r\n");
        testsupport::writeFile(data + "DATA34.DAT", "third\r\n");
        core::state() = core::ProgramState{};
        // The root is given with backslashes and ends in a separator, though the files above were
        // written to the same folder with ordinary slashes.
        core::state().DataRoot = platform::toComposedPath(dir.path()) + QStringLiteral("\\OTHERDATA\\");
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        other = new QWidget;
        // This window ends near x 340, and the calligraphy tests move theirs to x 700, so that
        // neither covers the other's centre, where the clicks land.
        other->setGeometry(40, 40, 300, 300);
        other->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    }
    void TearDown() override
    {
        delete calligraphy;
        delete credits;
        delete other;
        // The registered pointer is cleared before the dialog is deleted, so it does not dangle.
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    // The window manager and the X server answer asynchronously, so ten waits of 20 ms give at
    // least 200 ms for focus changes and input to arrive before anything is checked.
    static void settle()
    {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(20);
            QCoreApplication::processEvents();
        }
    }
    void xdo(const QStringList& args)
    {
        // execute() blocks this process until xdotool ends, so the events it causes are handled in
        // settle() and not before.
        ASSERT_EQ(QProcess::execute(xdotool, args), 0) << args.join(' ').toStdString();
        settle();
    }
    // Buttons are numbered as X does: 1 is the left one and 3 the right one. The click lands on
    // the widget's centre in screen coordinates, so another window must not cover that point.
    void clickAt(QWidget* w, int button)
    {
        const QPoint at = w->mapToGlobal(w->rect().center());
        // Away first: a move with --sync onto where the pointer already is never ends.
        xdo({"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
             QString::number(button)});
    }
    void clickOther() { clickAt(other, 1); }
    // A window that never became active cannot lose activation, so the closing tests have to wait
    // for it here first.
    void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        settle();
    }

    QTemporaryDir dir;
    QString xdotool;
    testsupport::ReportCloser reports;
    shell::TMYERRORS* dialog = nullptr;
    QWidget* other = nullptr;
    shell::TKHATIFORM* calligraphy = nullptr;
    shell::Tabout3_4_form* credits = nullptr;
};

TEST_F(DesktopClose, AClickOnAnotherWindowClosesTheCalligraphyWindow)
{
    calligraphy = new shell::TKHATIFORM;
    calligraphy->setUnitSource([] { return 1; });
    calligraphy->move(700, 100);
    ASSERT_TRUE(calligraphy->openSet(shell::calligraphy::PictureSet::First));
    activate(calligraphy);
    clickOther();
    EXPECT_FALSE(calligraphy->isVisible());
    EXPECT_FALSE(calligraphy->table().isOpen());
    EXPECT_TRUE(other->isActiveWindow());
}

TEST_F(DesktopClose, TheCalligraphyMenuOpensWithoutClosingTheWindow)
{
    calligraphy = new shell::TKHATIFORM;
    calligraphy->setUnitSource([] { return 1; });
    calligraphy->move(700, 100);
    ASSERT_TRUE(calligraphy->openSet(shell::calligraphy::PictureSet::First));
    activate(calligraphy);
    // The menu must open without a blocking loop of its own, or settle() would not return while it
    // is up.
    clickAt(calligraphy->ScrollBox1, 3);
    ASSERT_TRUE(calligraphy->itaPopupMenu1->isVisible()) << "a right click opens the menu";
    EXPECT_TRUE(calligraphy->isVisible()) << "the menu does not close the window";
    // The action's geometry is relative to the menu, so it is mapped to the screen for the real
    // pointer.
    const QRect item = calligraphy->itaPopupMenu1->actionGeometry(calligraphy->N2);
    const QPoint at = calligraphy->itaPopupMenu1->mapToGlobal(item.center());
    xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    EXPECT_TRUE(calligraphy->isVisible());
    EXPECT_TRUE(calligraphy->ZImage1->isVisible()) << "the menu's first item switched the view";
}

TEST_F(DesktopClose, AClickOnAnotherWindowClosesTheCreditsWindow)
{
    credits = new shell::Tabout3_4_form;
    credits->showText(shell::credits::Text::First);
    activate(credits);
    // The credits window is not moved by the test, so this makes sure that it does not cover the
    // point to be clicked.
    ASSERT_FALSE(credits->geometry().intersects(other->frameGeometry()));
    clickOther();
    EXPECT_FALSE(credits->isVisible());
    EXPECT_TRUE(other->isActiveWindow());
}

TEST_F(DesktopClose, FunctionKeysTypedOnTheCreditsWindowArmOnlyBackwards)
{
    credits = new shell::Tabout3_4_form;
    credits->showText(shell::credits::Text::First);
    activate(credits);
    xdo({"key", "F10", "F11", "F12"});
    EXPECT_FALSE(credits->keySequence().armed());
    ASSERT_TRUE(credits->isVisible());
    // The F12 typed in the first round has already set its mark, so F11 and F10 are enough to
    // finish the order.
    xdo({"key", "F11", "F10"});
    EXPECT_TRUE(credits->keySequence().armed()) << "F12 F11 F10";
    credits->LMDOfficeButton1->click();
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_EQ(reports.messages[0], shell::credits::creditsMessage());
}

} // namespace
