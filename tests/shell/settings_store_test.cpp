#include "shell/settings_store.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(file()); }
    void TearDown() override { QFile::remove(file()); }
    static QString file() { return QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1")); }
};

// A window with two inputs and one listed property.
struct Window {
    QWidget w;
    QLineEdit* first = new QLineEdit(&w);
    QLineEdit* second = new QLineEdit(&w);
    QString colour = QStringLiteral("green");
    Window()
    {
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        second->move(0, 30);
    }
};

shell::SettingsStore store(Window& win)
{
    shell::SettingsStore s(QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"));
    s.setSizeLimits(QSize(440, 170), QSize(640, 480));
    s.addProperty(QStringLiteral("Panel1.Color"), [&win] { return win.colour; },
                  [&win](const QString& v) { win.colour = v; });
    return s;
}

TEST_F(SettingsStoreTest, PlacementFocusAndPropertiesComeBack)
{
    {
        Window win;
        shell::SettingsStore s = store(win);
        s.restore(&win.w); // nothing saved yet: design-time values
        EXPECT_EQ(win.colour, QStringLiteral("green"));
        win.w.setGeometry(50, 60, 500, 300);
        win.w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win.w));
        win.w.activateWindow();
        win.second->setFocus();
        win.colour = QStringLiteral("maroon");
        s.save(&win.w);
    }
    Window again;
    shell::SettingsStore s = store(again);
    s.restore(&again.w);
    EXPECT_EQ(again.w.geometry().size(), QSize(500, 300));
    EXPECT_EQ(again.colour, QStringLiteral("maroon"));
    again.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again.w));
    again.w.activateWindow();
    EXPECT_EQ(again.w.focusWidget(), again.second);
    // Both windows that share a section find the same record.
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Width")).toInt(), 500);
}

TEST_F(SettingsStoreTest, SizeLimitsHoldForSavedAndDesignValues)
{
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("VELMLIST/Width"), 2000);
        raw.setValue(QStringLiteral("VELMLIST/Height"), 20);
    }
    Window win;
    shell::SettingsStore s = store(win);
    s.restore(&win.w);
    EXPECT_EQ(win.w.size(), QSize(640, 170));
    EXPECT_EQ(win.w.minimumSize(), QSize(440, 170));
    EXPECT_EQ(win.w.maximumSize(), QSize(640, 480));
}

TEST_F(SettingsStoreTest, AnotherSectionOrAMissingFileLeavesTheDesignValues)
{
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("BOOKLIST/Width"), 600);
        raw.setValue(QStringLiteral("BOOKLIST/Panel1.Color"), QStringLiteral("red"));
    }
    Window win;
    win.w.resize(450, 200);
    shell::SettingsStore s = store(win);
    s.restore(&win.w);
    EXPECT_EQ(win.w.size(), QSize(450, 200));
    EXPECT_EQ(win.colour, QStringLiteral("green"));
}

TEST_F(SettingsStoreTest, TextFormsOfValues)
{
    EXPECT_TRUE(shell::parseBool(QStringLiteral(" true "), false));
    EXPECT_FALSE(shell::parseBool(QStringLiteral("0"), true));
    EXPECT_TRUE(shell::parseBool(QStringLiteral("maybe"), true));
    EXPECT_EQ(shell::parseInt(QStringLiteral(" 42"), 7), 42);
    EXPECT_EQ(shell::parseInt(QStringLiteral("4x2"), 7), 7);
    EXPECT_EQ(shell::parseBool(shell::boolText(true), false), true);
}

} // namespace
