/*
 * Creates the program's windows through app::createWindows and checks the state it leaves:
 * creation order, visibility, button pictures, the missing-table report and the data locations.
 * Each test makes that call itself, because the registry test must write its values beforehand.
 * The report closer is a fixture member, so it is in place before the windows are created.
 */
#include "app/startup.h"

#include "platform/registry.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "core/program_state.h"
#include "app/windows.h"

#include <gtest/gtest.h>

#include "report_closer.h"
#include "text/main_text_window.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class Startup : public ::testing::Test {
protected:
    // Without a disc the main text window reports its missing table.
    testsupport::ReportCloser reports;

    // Removing the registry file keeps the values written by one test from deciding the data root
    // of the next.
    void TearDown() override
    {
        app::destroyWindows();
        QFile::remove(platform::registryFilePath());
    }
};

TEST_F(Startup, CreatesTheMainWindowFirstThenTheErrorDialog)
{
    app::createWindows();
    const QStringList& order = app::creationOrder();
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order[0], QStringLiteral("TForm1"));
    EXPECT_EQ(order[1], QStringLiteral("TMYERRORS"));
    EXPECT_GT(order.indexOf(QStringLiteral("TMATN_ASLY")), 1);
    // removeDuplicates changes the list it is called on and returns how many entries it took out,
    // so it runs on a copy; 0 means that no name occurs twice.
    EXPECT_EQ(QStringList(order).removeDuplicates(), 0);

    app::Windows& w = app::windows();
    ASSERT_NE(w.Form1, nullptr);
    ASSERT_NE(w.MYERRORS, nullptr);
    EXPECT_TRUE(w.Form1->isVisible());
    EXPECT_FALSE(w.MYERRORS->isVisible());
    EXPECT_EQ(w.Form1->windowTitle(), QStringLiteral("THE ENCYCLOPEDIC TALVERAN"));

    // The main text window is a visible document window, in front.
    ASSERT_NE(w.MATN_ASLY, nullptr);
    EXPECT_TRUE(w.MATN_ASLY->isVisible());
    EXPECT_EQ(w.Form1->mdiArea()->activeSubWindow(), w.MATN_ASLY->parentWidget());
}

// A tool button whose picture is missing is an empty square a user cannot
// tell from the bar around it.
TEST_F(Startup, EveryToolButtonOfEveryWindowShowsAPicture)
{
    app::createWindows();
    int buttons = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QToolButton* b : top->findChildren<QToolButton*>()) {
            // Unnamed buttons and those with Qt's own "qt_" prefix are left out of the check.
            if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++buttons;
            // An arrow or a style sheet can draw the button without an icon. The check fails only
            // when icon, text, arrow and style sheet are all missing.
            const bool drawsItself = b->arrowType() != Qt::NoArrow || !b->styleSheet().isEmpty();
            EXPECT_FALSE(b->icon().isNull() && b->text().isEmpty() && !drawsItself) << qPrintable(b->objectName());
        }
    // Without this the test would pass when the loop found no buttons at all.
    EXPECT_GT(buttons, 10);
}

TEST_F(Startup, MissingBookTableIsReportedThroughTheErrorDialog)
{
    app::createWindows();
    QCoreApplication::processEvents();
    ASSERT_FALSE(reports.messages.isEmpty());
    EXPECT_TRUE(reports.messages.first().startsWith("ACTIVE ! "));
}

TEST_F(Startup, MainWindowCreationWorksOutTheLocations)
{
    app::createWindows();
    const core::ProgramState& s = core::state();
    // No registry values: off Windows the executable's path has no drive.
    EXPECT_TRUE(s.ProgramDir.endsWith(QLatin1Char('\\')));
    EXPECT_EQ(s.DataRoot, s.DriveRoot + QStringLiteral("OTHERDATA\\"));
    EXPECT_EQ(s.CurrentUnit, 1);
}

TEST_F(Startup, RegistryValuesDecideTheDataRoot)
{
    platform::readRegistryText(QStringLiteral("VELMCDROM")); // creates the key
    {
        // The inner block destroys the QSettings object, which writes the values to the file
        // before createWindows reads them.
        QSettings reg(platform::registryFilePath(), QSettings::IniFormat);
        reg.setValue(QStringLiteral("VELMKTR/VELMCDROM"), QStringLiteral("E:\\"));
        reg.setValue(QStringLiteral("VELMKTR/MASIREDATA"), QStringLiteral("/srv/data/"));
    }
    app::createWindows();
    EXPECT_EQ(core::state().DriveRoot, QStringLiteral("E:\\"));
    // A given data root is taken as it stands, with no OTHERDATA folder added to it.
    EXPECT_EQ(core::state().DataRoot, QStringLiteral("/srv/data/"));
}

} // namespace
