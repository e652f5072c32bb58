#include "app/startup.h"

#include "platform/registry.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/program_state.h"
#include "shell/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>

namespace {

class Startup : public ::testing::Test {
protected:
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
    EXPECT_EQ(QStringList(order).removeDuplicates(), 0);

    shell::Windows& w = shell::windows();
    ASSERT_NE(w.Form1, nullptr);
    ASSERT_NE(w.MYERRORS, nullptr);
    EXPECT_TRUE(w.Form1->isVisible());
    EXPECT_FALSE(w.MYERRORS->isVisible());
    EXPECT_EQ(w.Form1->windowTitle(), QStringLiteral("THE ENCYCLOPEDIC TALVERAN"));
}

TEST_F(Startup, MainWindowCreationWorksOutTheLocations)
{
    app::createWindows();
    const shell::ProgramState& s = shell::state();
    // No registry values: off Windows the executable's path has no drive.
    EXPECT_TRUE(s.ProgramDir.endsWith(QLatin1Char('\\')));
    EXPECT_EQ(s.DataRoot, s.DriveRoot + QStringLiteral("OTHERDATA\\"));
    EXPECT_EQ(s.CurrentUnit, 1);
}

TEST_F(Startup, RegistryValuesDecideTheDataRoot)
{
    platform::readRegistryText(QStringLiteral("VELMCDROM")); // creates the key
    {
        QSettings reg(platform::registryFilePath(), QSettings::IniFormat);
        reg.setValue(QStringLiteral("VELMKTR/VELMCDROM"), QStringLiteral("E:\\"));
        reg.setValue(QStringLiteral("VELMKTR/MASIREDATA"), QStringLiteral("/srv/data/"));
    }
    app::createWindows();
    EXPECT_EQ(shell::state().DriveRoot, QStringLiteral("E:\\"));
    EXPECT_EQ(shell::state().DataRoot, QStringLiteral("/srv/data/"));
}

} // namespace
