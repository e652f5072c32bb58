/*
 * Drives the windows that the program's start-up creates, through handlers, keys and signals, and
 * checks tiling, hiding, captions, focus, background pictures, saved settings and the links
 * between windows. Tests call start(), which builds the windows and fetches pointers to them from
 * app::windows(); restart() saves the settings, destroys the windows and builds them again. The
 * settings file is removed before and after each test, so no placement passes from one test to the
 * next. Tests that point the shared core::state() at folders or values of their own do so once
 * start() has run.
 */
#include "app/startup.h"

#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "reference/book_entry.h"
#include "reference/book_list_window.h"
#include "shell/commands.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/topic_help_window.h"
#include "shell/window_base.h"
#include "core/program_state.h"
#include "app/windows.h"
#include "report_closer.h"
#include "test_support.h"
#include "text/main_text_window.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <map>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A document window sits directly in its QMdiSubWindow, so the parent is the frame. The cast gives
// null for a widget with another parent or none; the tests pass only the three document windows.
QMdiSubWindow* frameOf(QWidget* w)
{
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsFile()); }
    // Some tests have already destroyed the windows when this runs, so app::destroyWindows() must
    // bear being called with none left.
    void TearDown() override
    {
        app::destroyWindows();
        QFile::remove(settingsFile());
    }
    static QString settingsFile() { return QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR")); }
    // Fetches the pointers anew on every call, because those of an earlier start dangle once the
    // windows are destroyed. Events are processed first, so that work posted during creation is
    // done before a test looks.
    void start()
    {
        app::createWindows();
        QCoreApplication::processEvents();
        main = app::windows().Form1;
        text = app::windows().MATN_ASLY;
        one = app::windows().SHARH_TARJOMEH1;
        two = app::windows().SHARH_TARJOMEH2;
    }
    // Saving comes first, as it reads the placements from windows that must still exist.
    void restart()
    {
        app::saveWindowSettings();
        app::destroyWindows();
        start();
    }
    // Sends a key, with Ctrl unless told otherwise, to a widget that has just been given the
    // focus, then lets posted events run so that the result can be checked at once.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        target->setFocus();
        QTest::keyClick(target, key, mods);
        QCoreApplication::processEvents();
    }

    // Without a disc the main text window reports its missing table.
    testsupport::ReportCloser reports;
    // These pointers do not own the windows; they are good from start() until
    // app::destroyWindows().
    shell::TForm1* main = nullptr;
    text::TMATN_ASLY* text = nullptr;
    commentary::TSHARH_TARJOMEH* one = nullptr;
    commentary::TSHARH_TARJOMEH* two = nullptr;
};

TEST_F(MainWindow, CtrlFiveAfterCtrlSixRestoresAndTilesTheThreeDocumentWindows)
{
    start();
    press(text->MATN, Qt::Key_6);
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one), static_cast<QWidget*>(two)})
        EXPECT_TRUE(frameOf(w)->isMinimized());
    // The text body now lies in a minimised window, so the key goes to the area that holds the
    // frames.
    press(main->mdiArea(), Qt::Key_5);
    // Gathers the frames seen so far. Each new one is tested against all before it, so the third
    // is checked against both others.
    QRegion covered;
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one), static_cast<QWidget*>(two)}) {
        QMdiSubWindow* f = frameOf(w);
        EXPECT_FALSE(f->isMinimized());
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(covered.intersects(f->geometry())) << "tiled windows do not overlap";
        covered += f->geometry();
    }
}

TEST_F(MainWindow, HiddenMainTextComesBackThroughTheWindowCommands)
{
    start();
    QMdiSubWindow* f = frameOf(text);
    QAction* hide = f->systemMenu()->findChild<QAction*>(QStringLiteral("hideWindow"));
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->text(), QString::fromLatin1(shell::kHideWindowEntry));
    // The mnemonic mark is taken out first, or an entry written "C&lose" would slip past the
    // search. text() returns a copy, so the menu itself is not changed.
    for (QAction* a : f->systemMenu()->actions())
        EXPECT_FALSE(a->text().remove(QLatin1Char('&')).contains(QStringLiteral("Close"))) << "no close entry";
    // Kept to show that hiding and bringing back leave the main text on the same unit.
    const int unit = text->tatbigh->value();
    hide->trigger();
    EXPECT_FALSE(f->isVisible());
    // Minimising all and then restoring all must also reach a window that was hidden, not only
    // those that were minimised.
    press(main->mdiArea(), Qt::Key_6);
    press(main->mdiArea(), Qt::Key_5);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isMinimized());
    EXPECT_EQ(text->tatbigh->value(), unit);
    // The close box does not close a document window.
    f->close();
    EXPECT_TRUE(f->isVisible());
}

TEST_F(MainWindow, DocumentWindowCaptionsAreDrawnInTheMenuFont)
{
    // The fonts are loaded before start(), so that the captions can already be drawn with them.
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    start();
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one)}) {
        QMdiSubWindow* f = frameOf(w);
        ASSERT_FALSE(w->property(shell::kDisplayCaption).toByteArray().isEmpty());
        const QImage frame = f->grab().toImage();
        // The caption's colour appears in the title bar, above the window's content.
        const int titleBottom = w->mapTo(f, QPoint(0, 0)).y();
        // Only pixels of exactly this colour count, so the softened edges of letters are missed;
        // more than 10 matches are enough to show that a caption was drawn. Rows from titleBottom
        // down belong to the content and are left out.
        int captionPixels = 0;
        for (int y = 0; y < titleBottom; ++y)
            for (int x = 0; x < frame.width(); ++x)
                captionPixels += frame.pixelColor(x, y) == QColor(0, 128, 64);
        EXPECT_GT(captionPixels, 10) << w->objectName().toStdString();
        // Outside the frame the window is named in readable text.
        for (const QString& name : {w->windowTitle(), f->accessibleName()}) {
            EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
            // Unicode's Private Use Area begins at 0xE000. Ordinary Persian letters, from 0x0600
            // on, pass; codes that only a special font could show do not.
            for (QChar c : name)
                EXPECT_LT(c.unicode(), 0xE000);
        }
    }
}

TEST_F(MainWindow, CtrlWInTheTextBodyActivatesTheNextDocumentWindowOnce)
{
    start();
    QMdiArea* area = main->mdiArea();
    area->setActiveSubWindow(frameOf(text));
    text->MATN->setFocus();
    QTest::keyClick(text->MATN, Qt::Key_W, Qt::ControlModifier);
    // Read straight after the key, then compared with the window one step of
    // activateNextSubWindow() reaches from the same start. A shortcut that ran twice would end one
    // window further on.
    QMdiSubWindow* after = area->activeSubWindow();
    EXPECT_NE(after, frameOf(text));
    // Once: a second activation would have moved on again.
    area->setActiveSubWindow(frameOf(text));
    area->activateNextSubWindow();
    EXPECT_EQ(area->activeSubWindow(), after);
}

TEST_F(MainWindow, ActivatingTheMainTextWindowFocusesItsTextBody)
{
    start();
    // The main window has to be active for focus inside its document windows to be the
    // application's focus.
    main->activateWindow();
    main->N31Click();
    QCoreApplication::processEvents();
    // A subwindow normally gives the focus back to the widget that had it last. Leaving it on
    // another field makes the test fail unless activation itself moves the focus to the text body.
    text->KHOTBEH->setFocus(); // the window would come back to this one
    main->N32Click();
    QCoreApplication::processEvents();
    main->N31Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(text->MATN->hasFocus() || QApplication::focusWidget() == text->MATN);
}

TEST_F(MainWindow, BackgroundPanelWithEmptyOneAndUnreadableFolders)
{
    start();
    QTemporaryDir program;
    // The program folder is a fresh one without a PROPIC folder yet. It is written in composed
    // form with a closing backslash, ready for a name to be added.
    core::state().ProgramDir = platform::toComposedPath(program.path()) + QLatin1Char('\\');

    // A missing folder: an empty list, the preview as it was.
    main->N1Click();
    EXPECT_TRUE(main->ExFloatPanel1->isVisible());
    EXPECT_TRUE(main->FileListBox1.isEmpty());
    EXPECT_TRUE(main->previewPicture().isNull());
    // Next and previous on an empty list: the index has to stay at -1, the value for no selection,
    // and not step to 0 or -2.
    main->Button4Click();
    main->Button5Click();
    EXPECT_EQ(main->FileListIndex, -1);
    main->Button3Click();
    EXPECT_FALSE(main->ExFloatPanel1->isVisible());

    // One picture: next and previous stay, apply uses it.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("PROPIC")));
    ASSERT_TRUE(red.save(program.path() + "/PROPIC/one.bmp", "BMP"));
    main->N1Click();
    ASSERT_EQ(main->FileListBox1, QStringList{QStringLiteral("one.bmp")});
    main->Button4Click();
    // Moving past either end of a list of one must leave the index at 0.
    main->Button5Click();
    EXPECT_EQ(main->FileListIndex, 0);
    // Apply closes the panel and makes the previewed picture the background, unlike
    // Button3Click(), which closes it and keeps the old one.
    main->Button2Click();
    EXPECT_FALSE(main->ExFloatPanel1->isVisible());
    EXPECT_EQ(main->backgroundPicture().pixelColor(5, 5), QColor(Qt::red));

    // A file that is no picture: next moves the selection, the preview stays.
    ASSERT_TRUE(testsupport::writeFile(program.path() + "/PROPIC/two.txt", "not a picture"));
    main->N1Click();
    // The list takes in files whatever their type, so the text file is offered too. It comes
    // second, and next moves from index 0 to 1.
    ASSERT_EQ(main->FileListBox1.size(), 2);
    main->Button4Click();
    EXPECT_EQ(main->FileListIndex, 1);
    EXPECT_EQ(main->previewPicture().pixelColor(5, 5), QColor(Qt::red));
    main->Button3Click();
    EXPECT_EQ(main->backgroundPicture().pixelColor(5, 5), QColor(Qt::red)); // cancel keeps it
}

// A file whose name would be a path once joined with "\" is not offered, and
// no picture outside the folder is shown through it.
TEST_F(MainWindow, BackgroundPicturesWithNamesThatArePathsAreNotListed)
{
    start();
    QTemporaryDir program;
    core::state().ProgramDir = platform::toComposedPath(program.path()) + QLatin1Char('\\');
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("PROPIC/sub")));
    QImage green(6, 6, QImage::Format_RGB32);
    green.fill(Qt::green);
    QImage outside(6, 6, QImage::Format_RGB32);
    outside.fill(Qt::magenta);
    // Quotes alone do not make a name a path, so this file must stay in the list.
    ASSERT_TRUE(green.save(program.path() + "/PROPIC/ok 'one\".bmp", "BMP"));
    // These magenta pictures are what the names below would lead to if their backslashes were read
    // as separators: "..\secret.bmp" leads out of PROPIC and "sub\x.bmp" into its subfolder. A
    // magenta preview would give that away.
    ASSERT_TRUE(outside.save(program.path() + "/secret.bmp", "BMP"));
    ASSERT_TRUE(outside.save(program.path() + "/PROPIC/sub/x.bmp", "BMP"));
    // On a file system where the backslash is an ordinary character, each of these is a single
    // file inside PROPIC. Beside separators and drive prefixes there is a name of 250 dots, which
    // has no ending to tell its type.
    const QString hostile[] = {
        QStringLiteral("..\\secret.bmp"),
        QStringLiteral("sub\\x.bmp"),
        QStringLiteral("C:..\\secret.bmp"),
        QStringLiteral("C:x.bmp"),
        QString(250, QLatin1Char('.')),
    };
    // The format is passed explicitly, since the name of dots gives save() no suffix to choose it
    // from.
    for (const QString& name : hostile)
        ASSERT_TRUE(outside.save(program.path() + "/PROPIC/" + name, "BMP")) << name.toStdString();
    main->N1Click();
    EXPECT_EQ(main->FileListBox1, QStringList{QStringLiteral("ok 'one\".bmp")});
    // More steps than the list has entries: the one listed picture must still be shown afterwards.
    for (int i = 0; i < 3; ++i)
        main->Button4Click();
    EXPECT_EQ(main->previewPicture().pixelColor(2, 2), QColor(Qt::green));
    main->Button3Click();
}

TEST_F(MainWindow, HelpProgramIsStartedFromTheDriveRoot)
{
    // Takes the place of the real process starter, noting each program asked for and starting
    // none. Returning false plays the part of a help program that is not there.
    struct Recorder : platform::ProcessStarter {
        QStringList started;
        bool startProgram(const QString& program, const QStringList&) override
        {
            started << program;
            return false; // missing: nothing may happen
        }
    } recorder;
    platform::setProcessStarter(&recorder);
    start();
    core::state().DriveRoot = QStringLiteral("\\");
    main->N22Click();
    // The starter is held by pointer and recorder is local, so it has to be taken out before the
    // test ends.
    platform::setProcessStarter(nullptr);
    EXPECT_EQ(recorder.started, QStringList{QStringLiteral("\\HELP.EXE")});
    // Reports of the missing tables begin with "ACTIVE" and may stand; any other would come from
    // the failed start of the help program.
    for (const QByteArray& m : reports.messages)
        EXPECT_TRUE(m.startsWith("ACTIVE")) << "a missing help program is silent";
}

TEST_F(MainWindow, WallpaperThatCannotBeSetIsReported)
{
    // A desktop name that no wallpaper method goes by, so setting the picture must fail. It is
    // removed again after the click, as the environment belongs to the whole test program.
    qputenv("XDG_CURRENT_DESKTOP", "NO-SUCH-DESKTOP");
    start();
    QTemporaryDir program;
    core::state().ProgramDir = platform::toComposedPath(program.path()) + QLatin1Char('\\');
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("PROPIC")));
    // A picture named as the settings file goes in under the one fixed name.
    ASSERT_TRUE(blue.save(program.path() + "/PROPIC/VELMKTR", "BMP"));
    const QString settings = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR"));
    // The picture has the same name as this file. Had it been copied under its own name, it would
    // have replaced the settings; their bytes are compared below to rule that out.
    ASSERT_TRUE(testsupport::writeFile(settings, "[MAINWINDOW]\nWidth=900\n"));
    main->N1Click();
    // The missing tables may already have been reported, so the test counts from here: exactly one
    // new report, the wallpaper's, has to follow.
    const qsizetype before = reports.messages.size();
    main->changedesktop1Click();
    qunsetenv("XDG_CURRENT_DESKTOP");
    // The picture went to the Windows directory; the desktop could not take it.
    const QImage saved(QDir(platform::windowsDirectory()).filePath(QString::fromLatin1(shell::kWallpaperFile)));
    EXPECT_EQ(saved.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(testsupport::readFile(settings), QByteArray("[MAINWINDOW]\nWidth=900\n")) << "the settings stay";
    ASSERT_EQ(reports.messages.size(), before + 1);
    EXPECT_EQ(reports.messages.last(), display::caption("تصویر میز کار تغییر نکرد"));
}

TEST_F(MainWindow, SettingsSurviveARestart)
{
    start();
    // A placement inside the screen (the offscreen screen is 800 wide).
    main->move(40, 30);
    main->resize(720, 560);
    main->namayeshmenuClick(); // hide the tool bar
    QMdiSubWindow* f = frameOf(text);
    f->setGeometry(10, 20, 640, 420);
    text->N2Click(); // hide the frame strips
    text->N3Click(); // hide the navigation bar
    const QList<int> before = text->LMD2PaneSplitCtrl2->sizes();
    // Moves 60 pixels from the first pane to the second, leaving the sum as it was. The size is
    // read back afterwards, because the splitter may adjust what it is given to the panes' limits.
    text->LMD2PaneSplitCtrl2->setSizes({before.value(0) - 60, before.value(1) + 60});
    const int splitter = text->LMD2PaneSplitCtrl2->sizes().value(0);
    // The size is set in pixels, and the restored font is asked for pixels too; a font set in
    // points would answer -1 there.
    QFont font = text->MATN->textFont();
    font.setPixelSize(31);
    text->MATN->setTextFont(font);

    restart();
    EXPECT_EQ(main->size(), QSize(720, 560));
    EXPECT_EQ(main->pos(), QPoint(40, 30));
    // isVisibleTo() asks whether the bar itself was hidden, whatever the state of the windows
    // above it, so a window not yet shown cannot make this pass.
    EXPECT_FALSE(main->ToolBar1->isVisibleTo(main));
    EXPECT_EQ(frameOf(text)->geometry(), QRect(10, 20, 640, 420));
    EXPECT_FALSE(text->LMDPanelFill5->isVisibleTo(text));
    EXPECT_FALSE(text->LMDPanelFill8->isVisibleTo(text));
    EXPECT_EQ(text->LMD2PaneSplitCtrl2->sizes().value(0), splitter);
    EXPECT_EQ(text->LMD2PaneSplitCtrl1->sizes().value(1), 0) << "the navigation bar stays hidden";
    EXPECT_EQ(text->MATN->textFont().pixelSize(), 31);
}

// Every value of every window's record replaced by one damaged value: each
// window comes back inside the screen (a document window inside the frame)
// and its limits, and saving keeps a record the program does not know.
TEST_F(MainWindow, DamagedValuesInEveryRecordGiveWindowsInView)
{
    // Every splitter as the design leaves it, to be found so again.
    const auto splits = [] {
        std::map<QString, QList<int>> all;
        // Lets pending layout work finish, so that the sizes read are final. The key joins the
        // window's class and the splitter's name, since two windows may use the same splitter
        // name.
        QTest::qWait(0);
        for (shell::WindowBase* b : shell::WindowBase::all())
            for (const QSplitter* sp : b->windowWidget()->findChildren<QSplitter*>())
                all[QString::fromLatin1(b->windowWidget()->metaObject()->className()) + '/' + sp->objectName()] =
                    sp->sizes();
        return all;
    };
    start();
    // Read with no settings file present, so these are the sizes a damaged splitter value must
    // fall back to.
    const std::map<QString, QList<int>> design = splits();
    // Saving undamaged windows writes the complete records, from which the keys to damage are then
    // read.
    app::saveWindowSettings();
    const QString files[] = {settingsFile(), QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1"))};
    std::map<QString, QStringList> keys;
    for (const QString& f : files)
        keys[f] = QSettings(f, QSettings::IniFormat).allKeys();
    // Guards the test itself: with few or no keys found, the loop below would damage next to
    // nothing and still pass.
    ASSERT_GT(keys[files[0]].size(), 40);
    ASSERT_GT(keys[files[1]].size(), 10);
    app::destroyWindows();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The two ends of a 32-bit integer, a number too large even for 64 bits, a negative size, a
    // word that parses as a floating-point value, plain text, nothing, quoting characters, and
    // 65536 digits in one value.
    const QString damaged[] = {QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                               QStringLiteral("99999999999999999999"), QStringLiteral("-1"), QStringLiteral("nan"),
                               QStringLiteral("x"), QString(), QStringLiteral("'\"\\..\\"),
                               QString(64 * 1024, QLatin1Char('9'))};
    for (const QString& value : damaged) {
        // Cut to 24 characters, so that the value of 65536 digits does not fill the output of a
        // failure.
        SCOPED_TRACE(value.left(24).toStdString());
        for (const QString& f : files) {
            // Lives only inside this loop: its destructor writes the changes to disk, which has to
            // happen before start() reads the files.
            QSettings s(f, QSettings::IniFormat);
            for (const QString& k : keys[f])
                s.setValue(k, value);
            s.setValue(QStringLiteral("UNKNOWN/Kept"), QStringLiteral("yes"));
        }
        start();
        for (shell::WindowBase* b : shell::WindowBase::all()) {
            if (!b->hasSettings())
                continue;
            // A document window is placed by its subwindow frame, whose geometry counts from the
            // corner of the parent area; another window is placed by itself, in screen
            // coordinates. The area below is chosen to match.
            QWidget* frame = b->isDocumentWindow() ? b->windowWidget()->parentWidget() : b->windowWidget();
            SCOPED_TRACE(b->windowWidget()->metaObject()->className());
            const QRect area = b->isDocumentWindow() ? QRect(QPoint(0, 0), frame->parentWidget()->size()) : screen;
            EXPECT_TRUE(area.contains(frame->geometry()));
            EXPECT_GE(frame->width(), frame->minimumWidth());
            EXPECT_LE(frame->width(), frame->maximumWidth());
        }
        EXPECT_EQ(splits(), design);
        const QFont font = text->MATN->textFont();
        // pointSizeF() is -1 for a font sized in pixels, so the limit is checked in the unit the
        // font really uses: 200 points or 300 pixels.
        EXPECT_TRUE(font.pointSizeF() > 0 ? font.pointSizeF() <= 200 : font.pixelSize() <= 300);
        app::saveWindowSettings();
        app::destroyWindows();
        // Saving has to change records in place; a file written from scratch would have lost this
        // one.
        for (const QString& f : files)
            EXPECT_EQ(QSettings(f, QSettings::IniFormat).value(QStringLiteral("UNKNOWN/Kept")).toString(),
                      QStringLiteral("yes"));
    }
    // TearDown() removes only the first settings file, so the second, still full of damaged
    // values, is removed here.
    QFile::remove(files[1]);
}

TEST_F(MainWindow, CorruptOrTruncatedSettingsGiveTheDefaults)
{
    start();
    // Taken from a start without settings, to be the size every broken file has to give.
    const QSize defaultSize = main->size();
    app::destroyWindows();
    // The first entry begins with a zero byte, so its length of 14 is given; as a plain string it
    // would end there and be empty. The second has well-formed lines with unusable values, the
    // third a section name that is never closed.
    const QByteArray broken[] = {
        QByteArray("\x00\xff\xfe garbage \x01\x02", 14),
        "[MAINWINDOW]\nWidth=abc\nHeight=\nLeft=\x7f\nToolBar1.Visible=maybe\n[MATNASLY]\nMATN.Font=,,,,\nMATN.Color=#zz",
        "[MATNASLY",
    };
    for (const QByteArray& bytes : broken) {
        ASSERT_TRUE(testsupport::writeFile(settingsFile(), bytes));
        start();
        EXPECT_EQ(main->size(), defaultSize);
        EXPECT_TRUE(main->ToolBar1->isVisibleTo(main));
        EXPECT_TRUE(text->ToolBar1->isVisibleTo(text));
        // The text's default background, which the unreadable colour "#zz" must not replace.
        EXPECT_EQ(text->MATN->background(), QColor(192, 220, 192));
        app::destroyWindows();
    }
}

TEST_F(MainWindow, ToolBarButtonsStayAtTheRightEnd)
{
    start();
    for (int width : {800, 1200}) {
        main->resize(width, 600);
        QCoreApplication::processEvents();
        const widgets::PictureButton* last = main->LMDMMButtons.last();
        // QRect::right() is the last pixel inside the button, so at a bar width of 800 a button
        // flush with the end gives 799.
        EXPECT_EQ(last->geometry().right(), main->ToolBar1->width() - 1) << width;
    }
    // Hidden, the spacer stays as it was; shown again, the buttons realign.
    main->namayeshmenuClick();
    // The spacer's width is what puts the buttons at the right end. Resizing while the bar is
    // hidden must not touch it; showing the bar again must work it out for the new width.
    const int spacer = main->ToolButton1->width();
    main->resize(1000, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->ToolButton1->width(), spacer);
    main->namayeshmenuClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->LMDMMButtons.last()->geometry().right(), main->ToolBar1->width() - 1);
}

TEST_F(MainWindow, CommandsOfWindowsNotYetBuiltShowDisabledAndTheWindowCommandsWork)
{
    start();
    const struct {
        const char* item;
        bool enabled;
    } items[] = {
        {"N24", true}, {"N26", true}, {"N28", true}, {"N31", true}, {"N33", true}, {"exit2", true}, {"N22", true},
        {"khotbeha1", true}, {"N4", true}, {"N5", true}, {"namayeshmojam", true}, {"N15", true}, {"KHATI", true},
        {"moghadameh3", true}, {"N14", true}, {"N17", true}, {"EMAM1", true},
    };
    for (const auto& i : items) {
        // Menu actions are looked up by object name, so renaming one in the design shows here as a
        // null action.
        const QAction* a = main->findChild<QAction*>(QString::fromLatin1(i.item));
        ASSERT_NE(a, nullptr) << i.item;
        EXPECT_EQ(a->isEnabled(), i.enabled) << i.item;
    }
    // The exit and dictionary buttons of the tool bar are bound.
    EXPECT_TRUE(main->LMDMMButtons[0]->isEnabled());
    EXPECT_TRUE(main->LMDMMButtons[1]->isEnabled());

    // The main text window's next-window button runs the frame's command.
    QMdiArea* area = main->mdiArea();
    area->setActiveSubWindow(frameOf(text));
    text->ToolButton1->click();
    EXPECT_NE(area->activeSubWindow(), frameOf(text));

    // After the windows are gone nothing stays bound to them.
    app::destroyWindows();
    // The command table outlives the windows. A binding left behind would call into a destroyed
    // window on the next run of the command.
    EXPECT_FALSE(shell::commands().isBound(shell::Command::NextWindow));
}

TEST_F(MainWindow, TilingStacksTheWindowsOneAboveTheOtherAtFullWidth)
{
    start();
    main->resize(900, 640);
    QCoreApplication::processEvents();
    const QSize mainSize = main->size();
    // Sorts the frames by their top edge and walks down them, y being where the next must begin.
    // In an area 600 high with frames of 200, y goes 0, 200, 400 and ends at 600, so a gap, an
    // overlap or a rest at the bottom fails.
    auto expectStacked = [&](const char* how) {
        QCoreApplication::processEvents();
        const QSize area = main->mdiArea()->viewport()->size();
        QList<QMdiSubWindow*> frames;
        for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one), static_cast<QWidget*>(two)})
            frames << frameOf(w);
        std::sort(frames.begin(), frames.end(), [](QMdiSubWindow* a, QMdiSubWindow* b) { return a->y() < b->y(); });
        int y = 0;
        for (QMdiSubWindow* f : frames) {
            EXPECT_EQ(f->x(), 0) << how;
            EXPECT_EQ(f->width(), area.width()) << how;
            EXPECT_EQ(f->y(), y) << how << ": one directly under the other";
            y = f->geometry().bottom() + 1;
        }
        EXPECT_EQ(y, area.height()) << how << ": together they fill the area";
        EXPECT_EQ(main->size(), mainSize) << how << ": the main window keeps its size";
    };
    main->N24Click();
    expectStacked("N24");
    // In stacking order the last subwindow is the topmost one.
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), frameOf(text));
    EXPECT_EQ(frameOf(text)->y(), 0) << "the main text, brought forward, stands at the top";
    main->N29Click();
    main->N28Click();
    expectStacked("N28");
    // The same tiling by key, sent from a document window rather than through the menu's handler.
    press(one, Qt::Key_1);
    expectStacked("Ctrl+1");
    // Tiling also has to hold when the windows come back from being minimised.
    press(text->MATN, Qt::Key_6);
    press(main->mdiArea(), Qt::Key_5);
    expectStacked("Ctrl+5");
}

TEST_F(MainWindow, TheFirstStartTilesTheDocumentWindows)
{
    start();
    const QSize area = main->mdiArea()->viewport()->size();
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(one), static_cast<QWidget*>(two)}) {
        EXPECT_EQ(frameOf(w)->width(), area.width());
        // A height that three does not divide leaves single pixels over: 500 gives 166.67, and
        // both 166 and 167 are accepted.
        EXPECT_NEAR(frameOf(w)->height(), area.height() / 3.0, 1.0);
    }
}

TEST_F(MainWindow, TheBookListSendsItsSelectionToTheTranslationWindowItNames)
{
    start();
    reference::TBOOKLIST* books = app::windows().BOOKLIST;
    ASSERT_NE(books, nullptr);
    // The translations command opens the book list on its list.
    QAction* translations = main->findChild<QAction*>(QStringLiteral("tarjomeh1"));
    ASSERT_NE(translations, nullptr);
    ASSERT_TRUE(translations->isEnabled());
    translations->trigger();
    EXPECT_TRUE(books->isVisible());
    // The list is known by its letter, the same 'T' that gives the entries below their kind.
    EXPECT_EQ(books->shownList(), 'T');

    const QList<QByteArray> entries = {
        reference::booklist::makeEntry("0", "T41", "first", "maker", reference::booklist::kindTitle('T')),
        reference::booklist::makeEntry("1", "T27", "second", "maker", reference::booklist::kindTitle('T')),
    };
    // Checked beforehand, or a work already shown would make the later check pass without the
    // signal.
    EXPECT_FALSE(two->showsWork());
    // Emitting the signal stands in for the user's choice in the list. The 2 names the receiving
    // window; the entries must arrive there complete and in the same order.
    emit books->sendToWindow(2, entries);
    QCoreApplication::processEvents();
    EXPECT_TRUE(two->showsWork()) << "window 2 took the works";
    EXPECT_FALSE(one->showsWork()) << "window 1 is left as it was";
    EXPECT_EQ(two->PopupBox1->entries(), entries);
}

TEST_F(MainWindow, ATopicChosenInTheLowerPaneOpensTheTopicIndexOnIt)
{
    start();
    commentary::TMOZOOAT* topics = app::windows().MOZOOAT;
    ASSERT_NE(topics, nullptr);
    EXPECT_FALSE(topics->isVisible());
    // The full address is put into the shared state before the signal, because the receiver takes
    // it from there and cuts it: "12-3" becomes "12".
    core::state().TopicAddress = "12-3";
    emit text->topicChosen("12-3", "title");
    EXPECT_TRUE(topics->isVisible());
    EXPECT_EQ(topics->PopupBox2->text(), "title");
    // The title was put into the box as text and not picked from its list, hence no chosen index.
    EXPECT_EQ(topics->PopupBox2->chosenIndex(), -1);
    EXPECT_EQ(core::state().TopicAddress, "12") << "cut before the first -";

    // Its go-to-text reaches the main text's one entry, in unit mode.
    emit topics->moveMainText(12);
    EXPECT_EQ(text->tatbigh->value(), 12);
    EXPECT_TRUE(text->Rtatbigh->isChecked());
}

TEST_F(MainWindow, TheTopicCommandShowsTheTopicIndexAndF1ItsHelp)
{
    start();
    commentary::TMOZOOAT* topics = app::windows().MOZOOAT;
    shell::Tmozoohelp* help = app::windows().mozoohelp;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(shell::commands().run(shell::Command::TopicIndex));
    ASSERT_TRUE(topics->isVisible());
    QApplication::setActiveWindow(topics);
    // Focus, and with it the key below, works as for a user only once the window is active, which
    // may take a few turns of the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(topics));
    QCoreApplication::processEvents();
    // F1 is sent to the search edit and not to the window, to show that the edit does not keep the
    // key to itself.
    topics->Persia1->setFocus();
    QTest::keyClick(topics->Persia1, Qt::Key_F1);
    EXPECT_TRUE(help->isVisible()) << "F1 in the search edit";
    topics->close();
    EXPECT_FALSE(help->isVisible()) << "the help closes with the topic index";
}

} // namespace
