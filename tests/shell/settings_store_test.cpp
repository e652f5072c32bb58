/*
 * Runs the settings store against a real INI file in the platform's Windows directory, saving from
 * one window and restoring into another. Several tests plant or inspect raw values with QSettings
 * instead, to check what the store does with damaged, foreign or out-of-range records. Such a
 * QSettings usually lives in a block of its own, because its destructor writes pending values to
 * disk before the store looks at the file. All tests share one file name, so the fixture removes
 * that file around every test.
 */
#include "shell/settings_store.h"

#include "shell/document_window.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Removal before the test as well as after it clears a record left behind by a run that was
    // aborted. The name in file() has to match the one given to the store, or the tests would look
    // at a different file.
    void SetUp() override { QFile::remove(file()); }
    void TearDown() override { QFile::remove(file()); }
    static QString file() { return QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1")); }
};

// A window with two inputs and one listed property.
struct Window {
    QWidget w;
    // The inputs are children of w, so w must be declared, and thus constructed, before them; its
    // destructor deletes them.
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

// The property's two functions hold a reference to win, so the window has to outlive the returned
// store. The tests get this by declaring the window first.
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
        // The focus is set in an exposed, activated window just before saving, so that the second
        // input is the one on record.
        win.w.activateWindow();
        win.second->setFocus();
        win.colour = QStringLiteral("maroon");
        s.save(&win.w);
    }
    // The new window starts out green and without the focus on its second input, so maroon and
    // that focus can only come from the file.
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

// A part's visibility comes back into a window that is not shown; with
// nothing saved the part keeps its design state.
TEST_F(SettingsStoreTest, APartsVisibilityComesBackInAHiddenWindow)
{
    shell::SettingsStore s(QStringLiteral("VELMKTR1"), QStringLiteral("PARTS"));
    Window win;
    s.addVisibility(QStringLiteral("second.Visible"), win.second, &win.w);
    // Hidden is made the state before anything is saved, so the first restore shows that a missing
    // record does not turn the part visible. After the save the part is shown again, and the
    // second restore has to hide it from the record.
    win.second->hide();
    s.restore(&win.w);
    // isVisible() would be false for any child of a window that is not shown; isVisibleTo() tells
    // whether the part itself is hidden.
    EXPECT_FALSE(win.second->isVisibleTo(&win.w)) << "nothing saved";
    s.save(&win.w);
    win.second->show();
    s.restore(&win.w);
    EXPECT_FALSE(win.second->isVisibleTo(&win.w));
    EXPECT_FALSE(win.w.isVisible());
}

TEST_F(SettingsStoreTest, SizeLimitsHoldForSavedAndDesignValues)
{
    {
        QSettings raw(file(), QSettings::IniFormat);
        // Both values lie outside the limits of 440 by 170 to 640 by 480: the width 2000 comes
        // down to 640 and the height 20 goes up to 170.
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
        // These values would show up as a width of 600 and the colour red if the section name were
        // ignored. The window's 450 by 200 lies within the size limits, so clamping does not alter
        // it either.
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
    // Where the text is readable, the fallback is the opposite of the expected result, so a parser
    // that merely returned the fallback would fail. "maybe" and "4x2" are unreadable and yield the
    // fallback, the latter 7 rather than a leading 4.
    EXPECT_TRUE(shell::parseBool(QStringLiteral(" true "), false));
    EXPECT_FALSE(shell::parseBool(QStringLiteral("0"), true));
    EXPECT_TRUE(shell::parseBool(QStringLiteral("maybe"), true));
    EXPECT_EQ(shell::parseInt(QStringLiteral(" 42"), 7), 42);
    EXPECT_EQ(shell::parseInt(QStringLiteral("4x2"), 7), 7);
    EXPECT_EQ(shell::parseBool(shell::boolText(true), false), true);
}

TEST_F(SettingsStoreTest, DamagedOrOversizedPlacementsAreBoundedToTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The first row uses the largest 32-bit integer, where left plus width would overflow. A size
    // too large for the screen is dropped for the design size, not cut down, while a bad position
    // leaves a good size in force: "x" and an empty top still give 500 by 300.
    const struct {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        bool designSize; // else the saved size
    } cases[] = {
        {"2147483647", "2147483647", "2147483647", "2147483647", true},
        {"-2147483648", "10", "500", "300", false},
        {"0", "0", "6000", "5000", true},
        {"99999", "-99999", "500", "300", false},
        {"x", "", "500", "300", false},
    };
    for (const auto& c : cases) {
        {
            QSettings raw(file(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("VELMLIST/Left"), c.left);
            raw.setValue(QStringLiteral("VELMLIST/Top"), c.top);
            raw.setValue(QStringLiteral("VELMLIST/Width"), c.width);
            raw.setValue(QStringLiteral("VELMLIST/Height"), c.height);
        }
        Window win;
        win.w.setGeometry(20, 30, 450, 200);
        // The store is built directly, without the size limits that store() sets, so the screen is
        // the only bound at work.
        shell::SettingsStore s(QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"));
        s.restore(&win.w);
        const std::string what = std::string(c.left) + " " + c.top + " " + c.width + " " + c.height;
        EXPECT_EQ(win.w.size(), c.designSize ? QSize(450, 200) : QSize(500, 300)) << what;
        EXPECT_TRUE(screen.contains(win.w.geometry())) << what;
    }
}

TEST_F(SettingsStoreTest, ADocumentWindowComesBackInsideTheClientArea)
{
    {
        QSettings raw(file(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("VELMLIST/Left"), -3000);
        raw.setValue(QStringLiteral("VELMLIST/Top"), 5000);
        raw.setValue(QStringLiteral("VELMLIST/Width"), 300);
        raw.setValue(QStringLiteral("VELMLIST/Height"), 200);
    }
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto* doc = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(doc);
    frame->show();
    shell::SettingsStore s(QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"));
    // The store is handed the document widget, but the placement belongs to the subwindow frame
    // around it. Left -3000 and top 5000 must be brought into the area's viewport, which is the
    // frame's parent, with the saved size of 300 by 200 kept.
    s.restore(doc);
    EXPECT_EQ(frame->size(), QSize(300, 200));
    EXPECT_TRUE(QRect(QPoint(0, 0), frame->parentWidget()->size()).contains(frame->geometry())) << "in view";
}

TEST_F(SettingsStoreTest, AMinimisedDocumentWindowIsSavedWithItsNormalPlacement)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto* doc = new QWidget;
    QMdiSubWindow* frame = shell::addDocumentWindow(&area, doc);
    frame->show();
    // The normal geometry is set before minimising; afterwards the frame's own size is that of the
    // minimised window, and the record must still hold 420 by 260.
    frame->setGeometry(40, 50, 420, 260);
    frame->showMinimized();
    shell::SettingsStore s(QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"));
    s.save(doc);
    {
        QSettings raw(file(), QSettings::IniFormat);
        EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/State")).toString(), QStringLiteral("minimized"));
        EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Width")).toInt(), 420);
        EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Height")).toInt(), 260);
        EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Left")).toInt(), 40);
    }
    auto* again = new QWidget;
    QMdiSubWindow* second = shell::addDocumentWindow(&area, again);
    second->show();
    s.restore(again);
    EXPECT_TRUE(second->isMinimized());
    // The saved state brings the window back minimised, so its normal geometry can be compared
    // only after it has been opened again.
    second->showNormal();
    EXPECT_EQ(second->geometry(), QRect(40, 50, 420, 260)) << "restored, it stands where it stood";
}

} // namespace

namespace {

// The other windows' records, written the way the store writes them.
void writeOtherRecords(const QString& path)
{
    QSettings raw(path, QSettings::IniFormat);
    raw.setValue(QStringLiteral("BOOKLIST/Width"), 600);
    raw.setValue(QStringLiteral("BOOKLIST/TrRadioButton3.Checked"), QStringLiteral("1"));
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadGivesDesignValuesAndIsNotWrittenOver)
{
    const QString path = file();
    // make puts something at the path that is no readable file, and undo clears it for the next
    // case. The undo is needed for the folder above all, because QFile::remove in TearDown does
    // not delete directories.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const QString dir = path;
    const Case cases[] = {
        {"a folder", [&] { QDir().mkpath(dir); }, [&] { QDir(dir).removeRecursively(); }},
        {"a link to itself", [&] { QFile::link(path, path); }, [&] { QFile::remove(path); }},
        {"a link to nowhere", [&] { QFile::link(path + QStringLiteral(".gone"), path); },
         [&] { QFile::remove(path); }},
    };
    for (const Case& c : cases) {
        c.make();
        Window win;
        win.w.setGeometry(20, 30, 450, 200);
        shell::SettingsStore s = store(win);
        s.restore(&win.w);
        EXPECT_EQ(win.w.geometry(), QRect(20, 30, 450, 200)) << c.what;
        EXPECT_EQ(win.colour, QStringLiteral("green")) << c.what;
        // The changed colour gives the save something new to write, so an unchanged path means
        // that the store held back.
        win.colour = QStringLiteral("maroon");
        s.save(&win.w);
        // isFile() follows links, so it catches a file put in place of the folder or link; the
        // check of the ".gone" target catches one created through the link.
        const QFileInfo after(path);
        EXPECT_FALSE(after.isFile()) << c.what << ": nothing was written in its place";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".gone"))) << c.what << ": nor through the link";
        c.undo();
    }
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseKeepsEveryLineOnSave)
{
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the text contains a zero byte, at which a plain C string
        // would end; the 46 bytes include the rest of that line.
        f.write(QByteArray("[BOOKLIST]\nWidth=600\n[broken\n\xff\xfe\0 garbage = = \n", 46));
    }
    const QByteArray before = contentOf(file());
    Window win;
    shell::SettingsStore s = store(win);
    s.restore(&win.w);
    win.colour = QStringLiteral("maroon");
    s.save(&win.w);
    EXPECT_EQ(contentOf(file()), before);
}

TEST_F(SettingsStoreTest, SavingKeepsTheOtherSectionsAndValues)
{
    writeOtherRecords(file());
    {
        QSettings raw(file(), QSettings::IniFormat);
        // No property of this name is registered with the store, so the value survives only if
        // saving leaves unknown keys alone. The width of -5, by contrast, is a known key and is
        // replaced by the window's 450.
        raw.setValue(QStringLiteral("VELMLIST/Unknown.Value"), QStringLiteral("kept"));
        raw.setValue(QStringLiteral("VELMLIST/Width"), QStringLiteral("-5"));
        raw.setValue(QStringLiteral("VELMLIST/Panel1.Color"), QString(64 * 1024, QLatin1Char('x')));
    }
    Window win;
    win.w.setGeometry(20, 30, 450, 200);
    shell::SettingsStore s = store(win);
    s.restore(&win.w);
    EXPECT_EQ(win.w.width(), 450) << "a negative width leaves the design width";
    s.save(&win.w);
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("BOOKLIST/Width")).toInt(), 600);
    EXPECT_EQ(raw.value(QStringLiteral("BOOKLIST/TrRadioButton3.Checked")).toString(), QStringLiteral("1"));
    EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Unknown.Value")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(raw.value(QStringLiteral("VELMLIST/Width")).toInt(), 450);
}

TEST_F(SettingsStoreTest, SavedFontsWithDamagedSizesAreRefused)
{
    QFont good(QStringLiteral("VELMTRAFIC"));
    good.setPointSize(19);
    QFont pixels(QStringLiteral("VELMTRAFIC"));
    pixels.setPixelSize(25);
    // A font's text begins with family, point size and pixel size, where -1 marks the size not in
    // use. A point size of -1 is therefore fine beside 25 pixels, but refused beside -7 or 99999,
    // and a text without a family is refused even at a good size of 12.
    const struct {
        QString text;
        bool taken;
    } cases[] = {
        {good.toString(), true},
        {pixels.toString(), true},
        {QStringLiteral("VELMTRAFIC,100000,-1,5,400,0,0,0,0,0"), false},
        {QStringLiteral("VELMTRAFIC,-12,-1,5,400,0,0,0,0,0"), false},
        {QStringLiteral("VELMTRAFIC,-1,-7,5,400,0,0,0,0,0"), false},
        {QStringLiteral("VELMTRAFIC,-1,99999,5,400,0,0,0,0,0"), false},
        {QStringLiteral("VELMTRAFIC,x,-1,5,400,0,0,0,0,0"), false},
        {QStringLiteral(",12,-1,5,400,0,0,0,0,0"), false},
        {QString(64 * 1024, QLatin1Char('9')), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        const std::optional<QFont> f = shell::parseFont(c.text);
        EXPECT_EQ(f.has_value(), c.taken) << c.text.left(60).toStdString();
        if (f) {
            EXPECT_EQ(f->family(), QStringLiteral("VELMTRAFIC"));
        }
    }
}

} // namespace
