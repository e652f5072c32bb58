// The main window's calligraphy and credits commands on the windows made by
// the program's start-up, the calligraphy window moving the main text.
#include "app/startup.h"
#include "app/windows.h"
#include "core/program_state.h"
#include "core/record_layouts.h"
#include "core/table_store.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "reference/print_preview_window.h"
#include "shell/calligraphy_window.h"
#include "shell/commands.h"
#include "shell/credits_window.h"
#include "shell/main_window.h"
#include "table-writer/table_writer.h"
#include "test_support.h"
#include "text/main_text_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using shell::Command;

// The red channel carries the unit modulo 256, with green 1 and blue 2 fixed, so a single pixel
// tells which record is on display: unit 384 gives red 128 and unit 385 gives 129.
QByteArray bmp(int unit)
{
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(qRgb(unit % 256, 1, 2));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

// The data folder is written once for the suite, while the windows are made and destroyed around
// each test. The pointers w and text therefore hold only between SetUp and TearDown.
class ShellWindowsCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString root = s_dir->path() + "/";
        const auto rows = [](std::initializer_list<int> units) {
            std::vector<QVariantList> out;
            for (int u : units)
                out.push_back({QByteArray::number(u), bmp(u)});
            return out;
        };
        // The first set has no 384 and the second has nothing else. A request for 384 thus tells
        // the sets apart by colour: 385 from the first, 384 from the second.
        tablewriter::writeTable(root + "AKSHA/AKS_K.DB", core::layouts::pictures(), rows({383, 385, 386}), {"NAME"});
        tablewriter::writeTable(root + "AKSHA/AKS_U.DB", core::layouts::pictures(), rows({384}), {"NAME"});
        // Red 255 differs from the 127 to 130 of units 383 to 386, so this picture could not pass
        // for one of them in a colour check.
        testsupport::writeFile(root + "AKSHA/error.bmp", bmp(255));
        // The main text's units around 384, so that moving it reports nothing.
        std::vector<QVariantList> book;
        for (int u = 380; u <= 390; ++u)
            book.push_back({u, 200 + u, QByteArray("K10"), QByteArray("unit ") + QByteArray::number(u)});
        tablewriter::writeTable(root + "VELMDATA/VELMDATA.DB", core::layouts::bookTable(), book, {"U", "P"});
        testsupport::writeFile(root + "DATA3.DAT", "first\r\n");
        testsupport::writeFile(root + "DATA4.DAT", "second\r\nmore\r\n");
    }
    static void TearDownTestSuite()
    {
        // Destroying the QTemporaryDir also removes the folder with its tables.
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        // Creating the windows works out DataRoot itself, so the temporary folder is put in
        // afterwards; set earlier, it would be overwritten.
        app::createWindows();
        QCoreApplication::processEvents();
        core::state().DataRoot = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        w = app::windows().KHATIFORM;
        text = app::windows().MATN_ASLY;
        // Start-up pointed this table at its own location. It is closed before the directory
        // changes, so that the next opening looks in the temporary folder.
        text->Table1.close();
        text->Table1.setDirectory(core::state().DataRoot + QStringLiteral("VELMDATA\\"));
        // Start-up ran before the test's tables were in reach. Its reports are dropped here, so
        // that a test expecting none counts only its own.
        reports.messages.clear();
    }
    void TearDown() override { app::destroyWindows(); }
    void setMainTextUnit(int unit)
    {
        // With the signals blocked, the number changes without telling the main text, so a test
        // can choose its starting unit without setting off a move.
        const QSignalBlocker quiet(text->tatbigh);
        text->tatbigh->setValue(unit);
    }
    // ASSERT macros need a function returning void. A failure here leaves only this helper, and
    // the calling test goes on.
    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        // Keys go to the focused widget as a user's would, and to the calligraphy window when
        // nothing has the focus.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, key, mods);
    }
    // The test pictures are one flat colour, so the corner pixel stands for the whole.
    QRgb shown() const { return w->boundPicture().pixel(0, 0); }

    static QTemporaryDir* s_dir;
    testsupport::ReportCloser reports;
    shell::TKHATIFORM* w = nullptr;
    text::TMATN_ASLY* text = nullptr;
};
QTemporaryDir* ShellWindowsCommands::s_dir = nullptr;

TEST_F(ShellWindowsCommands, CreditsBeforeTheCalligraphyWhichIsMadeLast)
{
    const QStringList& order = app::creationOrder();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.last(), QStringLiteral("TKHATIFORM"));
    // indexOf gives -1 for an absent name, so this also fails when the credits window was not
    // created.
    EXPECT_GT(order.indexOf(QStringLiteral("Tabout3_4_form")), order.indexOf(QStringLiteral("TBOOKLIST")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(app::windows().about3_4_form->isVisible());
    for (Command id : {Command::Calligraphy1, Command::Calligraphy2, Command::Credits1, Command::Credits2})
        EXPECT_TRUE(shell::commands().isBound(id)) << shell::handlerName(id);
}

// Ctrl+Alt+P writes the picture on the reader's own print preview, which
// then shows its one page.
TEST_F(ShellWindowsCommands, CtrlAltPComposesThePictureOnThePrintPreview)
{
    reference::Tprintprev* preview = app::windows().printprev;
    ASSERT_NE(preview, nullptr);
    setMainTextUnit(384);
    ASSERT_TRUE(shell::commands().run(Command::Calligraphy1));
    activate(w);
    press(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->pagePrinter().PageCount(), 1);
    EXPECT_TRUE(preview->pagePrinter().lineTexts(1).isEmpty()) << "a picture, no lines";
    for (QRadioButton* source : preview->sources)
        EXPECT_FALSE(source->isChecked());
    EXPECT_TRUE(reports.messages.isEmpty());
    preview->hide();
}

TEST_F(ShellWindowsCommands, TheCalligraphyFollowsTheMainTextBothWays)
{
    setMainTextUnit(384);
    ASSERT_TRUE(shell::commands().run(Command::Calligraphy1));
    ASSERT_TRUE(w->isVisible());
    activate(w);
    EXPECT_EQ(shown(), qRgb(385 % 256, 1, 2)) << "384 shows 385 in the first set";
    // The picture was already 385 for want of a 384, so the first press changes only the main
    // text, from 384 to 385. The second press takes both to 386.
    press(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(text->tatbigh->value(), 385) << "the main text moved on";
    EXPECT_EQ(shown(), qRgb(385 % 256, 1, 2));
    press(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(text->tatbigh->value(), 386);
    EXPECT_EQ(shown(), qRgb(386 % 256, 1, 2));
    press(Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(text->tatbigh->value(), 385);

    // Back on 384, so that the different picture comes from the set and not from the unit.
    setMainTextUnit(384);
    ASSERT_TRUE(shell::commands().run(Command::Calligraphy2));
    EXPECT_EQ(shown(), qRgb(384 % 256, 1, 2)) << "the second set has its own 384";
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(ShellWindowsCommands, TheCreditsCommandsStartTheirTexts)
{
    shell::Tabout3_4_form* credits = app::windows().about3_4_form;
    ASSERT_TRUE(shell::commands().run(Command::Credits1));
    EXPECT_TRUE(credits->isVisible());
    EXPECT_EQ(credits->shownText(), shell::credits::Text::First);
    // The window is still open from the first command, so this covers changing the text without
    // closing in between.
    ASSERT_TRUE(shell::commands().run(Command::Credits2));
    EXPECT_EQ(credits->shownText(), shell::credits::Text::Second);
    EXPECT_EQ(credits->scroll().steps, 4);
}

} // namespace
