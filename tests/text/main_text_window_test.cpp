/*
 * Runs the main text window against small tables written into a temporary folder and checks what
 * it shows, which tables and filters it binds, and what it reports. The suite writes the tables
 * once; before each test the program state is reset and pointed at them, and only then is the
 * window opened, because opening already loads a unit. Tests then act through the window's own
 * handlers or through real mouse and key events, and read the result back from its widgets, its
 * table handles and the shared state. One test at the end checks the path rule for recitation
 * files without a window.
 */
#include "text/main_text_window.h"

#include "display/display_text.h"
#include "platform/paths.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "core/program_state.h"
#include "core/unit_map.h"
#include "platform/sound.h"
#include "text/lower_pane.h"
#include "widgets/explanation_pane.h"
#include "table-writer/table_writer.h"
#include "report_closer.h"
#include "test_support.h"
#include "text/captions.h"
#include "text/selection_entry.h"
#include "text/selection_window.h"
#include "widgets/font_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Book fixture: one row per unit on page 7 + (u - 1) / 3, so pages hold
// three units; unit 100 has a second row on page 41; unit 742 has its two
// rows on pages 440 ("S173") and 501 ("S463").
int pageOf(int unit)
{
    // Integer division puts units 1 to 3 on page 7 and 4 to 6 on page 8. Unit 100 gives 7 + 99 / 3
    // = 40, unit 105 gives 7 + 104 / 3 = 41, and the last, 1050, gives 7 + 1049 / 3 = 356. Many
    // expected values below rest on these sums.
    return 7 + (unit - 1) / 3;
}

// The text names both the unit and the page, so a test can tell which of a unit's two rows is on
// screen: "unit 742 page 440" against "unit 742 page 501".
QByteArray rowText(int unit, int page)
{
    return "unit " + QByteArray::number(unit) + " page " + QByteArray::number(page);
}

// Unit 5's second line: one word marked twice, a name, an unclosed mark.
const QByteArray kMarkedLine = "aa GwordW bb EnameA cc GwordW dd Gopen";
// Unit 9 holds a verse with its recitation; unit 10 verses whose sound
// names try to leave the recitation folder.
const QByteArray kVerseLine = "xx QverseY yy";
// The four marked words are the keys of the verse rows written for unit 10. Their spelling must
// match the words in writePaneTables, or a click finds no row and the sound name is not reached.
const QByteArray kHostileVerseLine = "QdotsY QrootY QlongY QdriveY";
const QByteArray kRecitation = "012";
// Paired by index with the words dots, root, long and drive in writePaneTables, so the order and
// the number of entries must stay in step with that array.
const QByteArray kHostileNames[] = {"..\\x", "/etc/passwd", QByteArray(300, '7'), "C:012"};

// Only units 5, 9 and 10 carry marker letters. The other texts are all lower case, so that a unit
// such as 6 has no mark of any category; the tests of caret placement and of the enabling option
// depend on that.
QByteArray secondLine(int unit)
{
    switch (unit) {
    case 5: return kMarkedLine;
    case 9: return kVerseLine;
    case 10: return kHostileVerseLine;
    default: return "second line";
    }
}

// The sources of units 5 and 6 (none for the others), the topics of unit 5.
QByteArray sourcesOf(int unit)
{
    return "sources of unit " + QByteArray::number(unit);
}
// The titles are deliberately out of alphabetical order, so that a header click has something to
// sort. The two blanks after "zeta title" stay in the list but are gone from the title that
// topicChosen carries.
const QList<widgets::Topic> kUnit5Topics = {
    {"12-1", "zeta title  "}, {"3", "alpha"}, {"7-2", "mid"}};

// Writes below OTHERDATA, which SetUp makes the data root. Explanation tables exist here for names
// and verses, and writeExplanations adds the words; substitutions, N_HADIS and proverbs get none,
// and the tests that expect a report for an absent table need it to stay so.
void writePaneTables(const QString& dir)
{
    const QString root = dir + "/OTHERDATA/";
    tablewriter::writeTable(root + "ALAM/ALAM-F.DB", core::layouts::explanation(),
                            {{QByteArray("name"), 5, pageOf(5), QByteArray("a name"), QByteArray()}});
    // The last field of a verse row names its recitation: "012" leads to AYAT/012.WAV, the file
    // written below.
    std::vector<QVariantList> verses{{QByteArray("verse"), 9, pageOf(9), QByteArray("the verse"), kRecitation}};
    const char* hostileWords[] = {"dots", "root", "long", "drive"};
    for (int i = 0; i < 4; ++i)
        verses.push_back({QByteArray(hostileWords[i]), 10, pageOf(10), QByteArray("hostile ") + hostileWords[i],
                          kHostileNames[i]});
    tablewriter::writeTable(root + "AYAAT/AYAAT.DB", core::layouts::explanation(), verses, {"U", "S"});
    // The built-in click sound serves as file content. The bait files get the same bytes, so a
    // name that did lead to one of them would find a real sound there and the test would notice it
    // playing.
    const QByteArray wav = platform::builtinSoundWav(QStringLiteral("click"));
    testsupport::writeFile(root + "AYAT/" + QString::fromLatin1(kRecitation) + ".WAV", wav);
    // Where the hostile names would lead if they were taken as paths.
    for (const char* bait : {"x.WAV", "AYAT/etc/passwd.WAV", "AYAT/C:012.WAV"})
        testsupport::writeFile(root + bait, wav);
    tablewriter::writeTable(root + "SANAD/MASADER.DB", core::layouts::sources(),
                            {{5, sourcesOf(5)}, {6, sourcesOf(6)}}, {"U"});
    // Units 4 and 7 also get a topic each, around unit 5, while 6 and 8 get none. A filter that
    // let a neighbouring unit's row through would therefore change the counts the tests compare.
    std::vector<QVariantList> topics{{4, QByteArray("9"), QByteArray("of unit four")}};
    for (const widgets::Topic& t : kUnit5Topics)
        topics.push_back({5, t.address, t.title});
    topics.push_back({7, QByteArray("1"), QByteArray("of unit seven")});
    tablewriter::writeTable(root + "SUBJECTS/SUBJECTINU.DB", core::layouts::unitTopics(), topics, {"U"});
}

void writeExplanations(const QString& dir)
{
    const QString root = dir + "/OTHERDATA/LOGHAT/";
    // The same word stands under unit 5 and unit 6 with different text, so an explanation is found
    // correctly only when the filter holds both the unit and the word.
    tablewriter::writeTable(root + "LOGHAT-F.DB", core::layouts::explanation(),
                            {{QByteArray("word"), 5, pageOf(5), QByteArray("first explanation"), QByteArray()},
                             {QByteArray("word"), 6, pageOf(6), QByteArray("other unit"), QByteArray()}},
                            {"U", "S"});
    tablewriter::writeTable(root + "LOGHAT-A.DB", core::layouts::explanation(),
                            {{QByteArray("word"), 5, pageOf(5), QByteArray("twin explanation"), QByteArray()}});
}

void writeBook(const QString& dir)
{
    std::vector<QVariantList> rows;
    for (int u = 1; u <= core::kUnitCount; ++u) {
        // This unit stands for two sayings, so its rows carry a code each instead of the single
        // one from the unit map. They have no second line, so the body shows exactly one line for
        // whichever row is loaded.
        if (u == 742) {
            rows.push_back({742, 440, QByteArray("S173"), rowText(742, 440)});
            rows.push_back({742, 501, QByteArray("S463"), rowText(742, 501)});
            continue;
        }
        const QByteArray code = core::unitMap().code(u);
        const QByteArray second = secondLine(u);
        // CR LF separates the two lines of the memo field, so an ordinary unit gives a body of two
        // lines. The extra row of unit 100 below has one line only, which makes page 41 show 1 + 3
        // * 2 = 7 lines.
        rows.push_back({u, pageOf(u), code, rowText(u, pageOf(u)) + "\r\n" + second});
        if (u == 100)
            rows.push_back({u, 41, code, rowText(u, 41)});
    }
    tablewriter::writeTable(dir + "/VELMDATA/VELMDATA.DB", core::layouts::bookTable(), rows, {"U", "P"});
}

// Shared setting for the window tests. The tables are built once for the suite, since the book
// alone has over a thousand rows, so a test must not change them; those that need a damaged or
// empty folder make their own and redirect the program state to it before opening the window.
class MainTextWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        writeBook(s_dir->path());
        writeExplanations(s_dir->path());
        writePaneTables(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        // Deleting the temporary folder object also removes the folder and its tables from the
        // disk.
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        // The error dialog is registered before any window exists, because the first load can
        // already have something to report.
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        // The program state is global, so what an earlier test left, such as a pending jump or the
        // current unit, would steer the first load of the next window. A fresh value clears all of
        // it at once.
        core::state() = core::ProgramState{};
        // Both paths end in a backslash, because folder names are appended directly, as in
        // ProgramDir + "VELMDATA\\".
        core::state().ProgramDir = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        core::state().DataRoot = core::state().ProgramDir + QStringLiteral("OTHERDATA\\");
        // The edit mark is static in the window class and outlives both the window and the state
        // reset above, so it has to be cleared separately. Left set, it would make a value set
        // from code count as typed.
        text::TMATN_ASLY::setUserEdit(false);
    }
    void TearDown() override
    {
        // The window goes first, while the dialog it may report to still exists; the dialog is
        // unregistered before it is deleted, so no pointer to a dead object remains. If a test
        // never opened a window, w is null and the delete does nothing.
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    // Shows the window and waits until it is exposed. The program state must be final before this
    // call. A failed ASSERT leaves only this helper, not the calling test, which then runs on.
    void open()
    {
        w = new text::TMATN_ASLY;
        w->resize(900, 600);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // For tests that use focus, keys or clicks on the toggles: keyboard focus is given only inside
    // an active window, so the activation is awaited and not merely requested.
    void openActive()
    {
        open();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // A real click on a character of the text body.
    void clickBodyAt(int position)
    {
        // The position counts from the start of the whole text, not of its line, and the rectangle
        // is taken in viewport coordinates, which is why the events go to the viewport and not to
        // the body widget.
        const QPoint p = w->MATN->characterRect(position).center();
        QTest::mouseMove(w->MATN->viewport(), p);
        QTest::mouseClick(w->MATN->viewport(), Qt::LeftButton, {}, p);
    }
    // Position in the body's text of the first byte of `what` on line 1.
    int onSecondLine(const QByteArray& what) const
    {
        // Gives the first occurrence, just past its marker letter: in "aa GwordW bb EnameA cc" the
        // text "word" is at 4 and "name" at 14. If the text is not there the test is marked as
        // failed but goes on, with a position one before the line.
        const int at = static_cast<int>(w->MATN->lines().value(1).indexOf(what));
        EXPECT_GE(at, 0) << what.constData();
        return w->MATN->lineStart(1) + at;
    }
    // The lower pane is the second part of the splitter. Collapsed means a size of 0 here, which
    // is independent of whether the memo or the list inside it is visible.
    bool lowerPaneOpen() const { return w->LMD2PaneSplitCtrl2->sizes().value(1) > 0; }
    QList<QToolButton*> toggles() const
    {
        // The six category toggles come first, then sources and topics. The order matters: the
        // test that presses them in turn ends with N_MOZOO down and raises that one.
        return {w->N_LOGHAT, w->N_BADAL, w->N_AYEH, w->N_HADIS, w->N_ALAM, w->N_MASAL, w->N_SANAD, w->N_MOZOO};
    }
    QList<QToolButton*> downToggles() const
    {
        QList<QToolButton*> down;
        for (QToolButton* b : toggles())
            if (b->isChecked())
                down.append(b);
        return down;
    }
    // Both sides of a comparison go through QFileInfo, so a difference in how the player spells
    // the same path does not fail the test.
    QString recitationPath() const
    {
        return QFileInfo(s_dir->path() + "/OTHERDATA/AYAT/" + QString::fromLatin1(kRecitation) + ".WAV")
            .absoluteFilePath();
    }

    QByteArray firstLine() const { return w->MATN->lines().value(0); }
    QString label() const { return w->Label1->text(); }
    static QString labelFor(const char* number, char kind)
    {
        // The number, the separator and the caption are joined first and converted for the screen
        // as one string, so the expected label passes through the same conversion as a whole. The
        // kind is the letter that begins a unit code, as S in "S173".
        return display::toScreen(QByteArray(number) + " : " + text::captions::kindCaption(kind));
    }
    // What a user does: the edit mark, then the value.
    void typeInto(QSpinBox* input, int value)
    {
        // The mark must be set before the value, since the change handler runs inside setValue and
        // moves only when it finds the mark. Setting the value the input already holds emits no
        // change, so nothing would move and the mark would stay set.
        text::TMATN_ASLY::setUserEdit(true);
        input->setValue(value);
    }

    static QTemporaryDir* s_dir;
    shell::TMYERRORS* dialog = nullptr;
    text::TMATN_ASLY* w = nullptr;
};
QTemporaryDir* MainTextWindow::s_dir = nullptr;

TEST_F(MainTextWindow, StartsAtUnitOneWithItsLabel)
{
    open();
    EXPECT_EQ(w->tatbigh->value(), 1);
    EXPECT_EQ(firstLine(), rowText(1, 7));
    EXPECT_EQ(w->MATN->lineCount(), 2);
    EXPECT_EQ(w->MATN->lines().value(1), QByteArray("second line"));
    EXPECT_EQ(label(), labelFor("1", 'K'));
    EXPECT_TRUE(w->Ckhotbeh->isChecked());
    EXPECT_FALSE(w->Cnameh->isChecked());
    EXPECT_EQ(w->KHOTBEH->value(), 1);
    EXPECT_TRUE(w->KHOTBEH->isEnabled());
    EXPECT_FALSE(w->NAMEH->isEnabled());
    EXPECT_EQ(w->safeh->value(), 7);
    EXPECT_FALSE(w->safeh->isEnabled());
    EXPECT_FALSE(w->GHABLI->isEnabled());
    // The button is disabled, but its handler is called directly: the lower limit has to hold in
    // the handler too, as keys and code can reach it without the button.
    w->GHABLIClick();
    EXPECT_EQ(w->tatbigh->value(), 1);
}

TEST_F(MainTextWindow, SermonNumberByHandAndNextKeepTheItem)
{
    open();
    // Sermon 90 covers more than one unit. Typing its number leads to its first, 135, and the next
    // unit, 136, still belongs to it, so the number and the label stay while the unit moves on.
    // The move has also used up the edit mark.
    typeInto(w->KHOTBEH, 90);
    EXPECT_EQ(w->tatbigh->value(), 135);
    EXPECT_EQ(firstLine(), rowText(135, pageOf(135)));
    EXPECT_EQ(label(), labelFor("90", 'K'));
    EXPECT_FALSE(text::TMATN_ASLY::userEdit());
    w->BADIClick();
    EXPECT_EQ(w->tatbigh->value(), 136);
    EXPECT_EQ(label(), labelFor("90", 'K'));
    EXPECT_EQ(w->KHOTBEH->value(), 90);
    EXPECT_EQ(core::state().CurrentUnit, 136);
    EXPECT_TRUE(w->GHABLI->isEnabled());
}

TEST_F(MainTextWindow, SettingAnItemInputFromCodeDoesNotMove)
{
    open();
    w->KHOTBEH->setValue(50); // no user edit
    EXPECT_EQ(w->tatbigh->value(), 1);
}

TEST_F(MainTextWindow, NextStopsAtTheLastUnit)
{
    open();
    w->tatbigh->setValue(1049);
    w->BADIClick();
    EXPECT_EQ(w->tatbigh->value(), 1050);
    EXPECT_FALSE(w->BADI->isEnabled());
    EXPECT_EQ(label(), labelFor("472", 'S'));
    // A second step at the end, past the disabled button, must leave the last unit and its text in
    // place.
    w->BADIClick();
    EXPECT_EQ(w->tatbigh->value(), 1050);
    EXPECT_EQ(firstLine(), rowText(1050, pageOf(1050)));
}

TEST_F(MainTextWindow, TheTwoSayingsOfUnit742)
{
    open();
    typeInto(w->hekmat, 173);
    EXPECT_EQ(w->tatbigh->value(), 742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 440)});
    EXPECT_EQ(label(), labelFor("173", 'S'));

    // Sayings 173 and 463 both belong to unit 742. Going through saying 10 takes the window to
    // another unit first, so that typing 463 is a real change of unit and not a move from 742 to
    // itself.
    typeInto(w->hekmat, 10);
    typeInto(w->hekmat, 463);
    EXPECT_EQ(w->tatbigh->value(), 742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 501)});
    EXPECT_EQ(label(), labelFor("463", 'S'));
    EXPECT_EQ(w->safeh->value(), 501);

    // Coming from the unit before, no saying has been named, so the first row is shown again, even
    // though the second one was on screen a moment ago.
    w->tatbigh->setValue(741);
    EXPECT_EQ(w->hekmat->value(), 172);
    w->BADIClick();
    EXPECT_EQ(w->tatbigh->value(), 742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 440)});
}

TEST_F(MainTextWindow, PageDownInTheBodyShowsTheNextUnitWithTheCaretAtTheStart)
{
    open();
    w->tatbigh->setValue(5);
    w->MATN->setFocus();
    // The caret is moved off the start first; otherwise the 0 expected after the load would prove
    // nothing.
    w->MATN->setCaretPosition(10);
    QTest::keyClick(w->MATN, Qt::Key_PageDown);
    EXPECT_EQ(w->tatbigh->value(), 6);
    EXPECT_EQ(w->MATN->caretPosition(), 0);
    QTest::keyClick(w->MATN, Qt::Key_PageUp);
    EXPECT_EQ(w->tatbigh->value(), 5);
    QTest::keyClick(w->MATN, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w->tatbigh->value(), 4);
}

TEST_F(MainTextWindow, DictionaryJumpShowsOneUnitOnItsPageThenTheWholeNextPage)
{
    open();
    core::ProgramState& s = core::state();
    // The jump is described in the shared state before the inputs change. Setting the page alone
    // loads nothing yet, as the window is still in unit mode; choosing page mode triggers the
    // load, which consumes the pending jump and shows unit 100 alone, although 101 and 102 are on
    // page 40 too.
    s.JumpUnit = 100;
    s.JumpPage = 40;
    s.JumpPending = true;
    w->safeh->setValue(40);
    w->rsafeh->setChecked(true);
    EXPECT_FALSE(s.JumpPending);
    EXPECT_EQ(w->MATN->lines(), (QList<QByteArray>{rowText(100, 40), "second line"}));
    EXPECT_EQ(w->tatbigh->value(), 100);
    EXPECT_TRUE(w->safeh->isEnabled());
    EXPECT_EQ(w->rememberedPage(), 40);

    w->safeh->setValue(41);
    // Without a pending jump the whole page is shown: the one-line second row of unit 100, then
    // units 103, 104 and 105 with two lines each. The unit input takes the last unit of the page,
    // 105.
    EXPECT_EQ(w->MATN->lines(), (QList<QByteArray>{rowText(100, 41), rowText(103, 41), "second line", rowText(104, 41),
                                                   "second line", rowText(105, 41), "second line"}));
    EXPECT_EQ(w->tatbigh->value(), 105);
    EXPECT_EQ(label(), labelFor(core::unitMap().code(105).mid(1).constData(), 'K'));
    EXPECT_EQ(s.CurrentUnit, 105);
}

TEST_F(MainTextWindow, RepeatedJumpToTheSamePageDoesNotReload)
{
    open();
    w->safeh->setValue(60);
    w->rsafeh->setChecked(true);
    ASSERT_EQ(w->rememberedPage(), 60);
    // Puts a text into the body that no row holds, so any reload would show by replacing it.
    // Setting page 60 again is no change for the spin box and sends no signal; unit 160 does lie
    // on that page, as 7 + 159 / 3 = 60.
    w->MATN->setLines({"marker of no reload"});
    core::state().JumpUnit = 160;
    core::state().JumpPage = 60;
    core::state().JumpPending = true;
    w->safeh->setValue(60);
    w->RtatbighClick();
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{"marker of no reload"});
}

TEST_F(MainTextWindow, NextFromPageModeReturnsToUnitMode)
{
    open();
    w->safeh->setValue(41);
    w->rsafeh->setChecked(true);
    ASSERT_EQ(w->tatbigh->value(), 105);
    // The step counts from the last unit of the page, so it leads from 105 to 106, which is the
    // first unit of page 42.
    w->BADIClick();
    EXPECT_TRUE(w->Rtatbigh->isChecked());
    EXPECT_EQ(w->tatbigh->value(), 106);
    EXPECT_EQ(firstLine(), rowText(106, pageOf(106)));
    EXPECT_FALSE(w->safeh->isEnabled());
}

TEST_F(MainTextWindow, WindowMenuHidesAndShowsItsParts)
{
    open();
    const auto caption = [](const QByteArray& c) { return display::toScreen(c); };
    // Each menu caption names what the next click will do, so it changes from hiding to showing as
    // soon as the part is gone. The lower bar is checked by its size instead of its visibility: 0
    // when away, 30 when back.
    EXPECT_EQ(w->N3->text(), caption(text::captions::hideBar()));
    w->N1Click();
    EXPECT_FALSE(w->ToolBar1->isVisible());
    EXPECT_EQ(w->N1->text(), caption(text::captions::showToolBar()));
    w->N2Click();
    EXPECT_FALSE(w->LMDPanelFill5->isVisible());
    EXPECT_FALSE(w->LMDPanelFill8->isVisible());
    w->N3Click();
    EXPECT_EQ(w->NavigationBar->height(), 0);
    EXPECT_EQ(w->N3->text(), caption(text::captions::showBar()));
    w->N3Click();
    EXPECT_EQ(w->LMD2PaneSplitCtrl1->sizes().value(1), 30);
    w->N1Click();
    EXPECT_TRUE(w->ToolBar1->isVisible());
}

TEST_F(MainTextWindow, ButtonsStayAtTheRightOfTheToolBar)
{
    open();
    for (int width : {700, 1000}) {
        w->resize(width, 500);
        QCoreApplication::processEvents();
        // QRect::right() is x + width - 1, hence the 1 taken off here and added in the next check,
        // where the label must end exactly where the popup panel begins.
        EXPECT_EQ(w->ToolButton1->geometry().right(), w->ToolBar1->width() - 1) << width;
        EXPECT_EQ(w->Label1->geometry().right() + 1, w->PopupPanel->x()) << width;
        // The body is fixed at 1500 pixels and aligned to the right edge of its pane, so the
        // surplus hangs out on the left: in a pane 600 wide it would start at x = -900. Resizing
        // the window moves the body and never changes its width.
        EXPECT_EQ(w->MATN->geometry().right(), w->UpperPane->width() - 1);
        EXPECT_EQ(w->MATN->width(), 1500);
    }
}

TEST_F(MainTextWindow, PartsAreFoundByTheirNames)
{
    open();
    const std::pair<const char*, QObject*> parts[] = {
        {"LMD2PaneSplitCtrl1", w->LMD2PaneSplitCtrl1}, {"LMD2PaneSplitCtrl2", w->LMD2PaneSplitCtrl2},
        {"LMDPanelFill5", w->LMDPanelFill5},           {"LMDPanelFill8", w->LMDPanelFill8},
        {"MATN", w->MATN},                             {"TOZIHAT", w->TOZIHAT},
        {"SortableListView1", w->SortableListView1()},   {"NavigationBar", w->NavigationBar},
        {"Ckhotbeh", w->Ckhotbeh},                     {"NAMEH", w->NAMEH},
        {"lgharib", w->lgharib},                       {"tatbigh", w->tatbigh},
        {"Rtatbigh", w->Rtatbigh},                     {"rsafeh", w->rsafeh},
        {"safeh", w->safeh},                           {"lsafeh", w->lsafeh},
    };
    // The pointer is checked first, because findChild returns null for an unknown name and two
    // null pointers would compare equal.
    for (const auto& [name, part] : parts) {
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(w->findChild<QObject*>(QString::fromLatin1(name)), part) << name;
    }
    EXPECT_EQ(w->MATN->parentWidget(), w->UpperPane);
    EXPECT_EQ(w->TOZIHAT->parentWidget(), w->LowerPane);
    EXPECT_EQ(w->ScrollUp->parentWidget(), w->LMDPanelFill8);
}

TEST_F(MainTextWindow, WithoutTheFrameTheTextFillsThePane)
{
    open();
    w->N2Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->LMD2PaneSplitCtrl2->width(), w->LMD2PaneSplitCtrl1->width());
    EXPECT_EQ(w->MATN->geometry().right(), w->UpperPane->width() - 1);
}

TEST_F(MainTextWindow, ShownCategoryColoursItsWordsAndAClickFindsTheExplanation)
{
    open();
    w->tatbigh->setValue(5);
    w->showCategory(text::Category::LOGHAT);
    ASSERT_TRUE(w->openExplanations(text::Category::LOGHAT));
    // No unit has the number -1, so the table is open and bound but shows no row until a word is
    // clicked.
    EXPECT_EQ(w->TABLEOFTOZIHAT.filter(), QByteArray("U=-1"));
    EXPECT_EQ(w->TABLEOFTOZIHAT.recordCount(), 0);
    w->TOZIHAT->show();

    // Offsets into "aa GwordW bb EnameA cc GwordW": 4 is the w of the first mark, 14 the n of the
    // name and 25 the o in the second mark of the same word. The marker letters themselves are
    // painted in the background colour, so they take up room but cannot be seen.
    const int line = w->MATN->lineStart(1);
    EXPECT_EQ(w->MATN->colourAt(line + 4), QColor(255, 0, 0));       // inside the first mark
    EXPECT_EQ(w->MATN->colourAt(line + 14), w->MATN->textColour()); // the name is another category
    EXPECT_EQ(w->MATN->hotSpot().markerColour, w->MATN->background());

    // Both marks of the word find the same row, by a real click on the body.
    for (int at : {line + 4, line + 25}) {
        w->TOZIHAT->clear();
        const QPoint p = w->MATN->characterRect(at).center();
        QTest::mouseMove(w->MATN->viewport(), p);
        QTest::mouseClick(w->MATN->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"first explanation"}) << at;
    }
    EXPECT_EQ(w->TABLEOFTOZIHAT.filter(), QByteArray("U=5 AND S='word'"));

    // The twin table shows the same word's other explanation, and back.
    w->TOZIHATDblClick();
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("LOGHAT-A.DB"));
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"twin explanation"});
    // Showing the category again opens the first table.
    ASSERT_TRUE(w->openExplanations(text::Category::LOGHAT));
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("LOGHAT-F.DB"));

    // Loading another unit empties the explanation but keeps the colours.
    w->MATNHotSpotClick("word");
    w->BADIClick();
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_TRUE(w->MATN->hotSpot().active);
    w->hideCategory();
    EXPECT_FALSE(w->MATN->hotSpot().active);
}

TEST_F(MainTextWindow, WordWithoutAnExplanationRowEmptiesTheMemo)
{
    open();
    w->tatbigh->setValue(5);
    w->showCategory(text::Category::LOGHAT);
    ASSERT_TRUE(w->openExplanations(text::Category::LOGHAT));
    w->TOZIHAT->show();
    // The apostrophe would end the quoted word early in a filter of the form S='word'. The click
    // must still end as a search without a result, not as a broken filter.
    w->MATNHotSpotClick("it's absent");
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_EQ(w->TABLEOFTOZIHAT.recordCount(), 0);
}

TEST_F(MainTextWindow, MissingExplanationTableIsReportedWithTheCategoryTag)
{
    open();
    // Has to exist before the call that fails, since it collects the reports into messages.
    testsupport::ReportCloser errors;
    w->showCategory(text::Category::BADAL);
    EXPECT_FALSE(w->openExplanations(text::Category::BADAL));
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], shell::messages::tableOpenFailed("BADAL"));
    EXPECT_FALSE(w->TABLEOFTOZIHAT.isOpen());
    EXPECT_TRUE(w->MATN->hotSpot().active); // the colouring stays
}

TEST_F(MainTextWindow, MissingBookTableIsReportedOnEveryLoadAndTheWindowGoesOn)
{
    QTemporaryDir empty;
    core::state().ProgramDir = platform::toComposedPath(empty.path()) + QLatin1Char('\\');
    testsupport::ReportCloser errors;
    open();
    const QByteArray expected = shell::messages::tableOpenFailed("ACTIVE");
    ASSERT_FALSE(errors.messages.isEmpty());
    EXPECT_EQ(errors.messages.last(), expected);
    // Opening may load, and so report, more than once, so the test counts from here: one step to
    // the next unit adds exactly one report. The unit input still moves on although there is no
    // text to show.
    const qsizetype before = errors.messages.size();
    w->BADIClick();
    EXPECT_EQ(w->tatbigh->value(), 2);
    EXPECT_EQ(errors.messages.size(), before + 1);
    EXPECT_EQ(errors.messages.last(), expected);
    EXPECT_EQ(w->MATN->lineCount(), 0);
    // Nothing appeared in the folder the table was looked for in.
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST_F(MainTextWindow, NextAndPreviousAreDecidedOnceThePageStands)
{
    open();
    // Page 356 ends with the last unit: next has nowhere to go.
    w->moveTo(1048, 356);
    // The page input already holds 356, so this sets nothing off and the single unit 1048 stays.
    // Only leaving for page 355 and coming back loads the whole page, whose last unit is 1050.
    w->safeh->setValue(356);
    ASSERT_EQ(w->tatbigh->value(), 1048);
    w->safeh->setValue(355);
    w->safeh->setValue(356);
    ASSERT_EQ(w->tatbigh->value(), 1050);
    EXPECT_FALSE(w->BADI->isEnabled());
    w->safeh->setValue(50);
    // The last unit of a page is (page - 7) * 3 + 3, here 43 * 3 + 3 = 132. Both directions are
    // open from there, and the state of the next button must not be left over from page 356.
    ASSERT_EQ(w->tatbigh->value(), (50 - 7) * 3 + 3);
    EXPECT_TRUE(w->BADI->isEnabled()) << "the page's last unit is not the book's";
    EXPECT_TRUE(w->GHABLI->isEnabled());
}

TEST_F(MainTextWindow, MovesToAUnitOrToAUnitOnAPageAndAnnouncesEachViewOnce)
{
    open();
    // Created after the window is open, so the views shown while opening are not counted. The
    // second move below stays on unit 100 and changes only the page, yet it must be announced as a
    // view of its own.
    QSignalSpy shown(w, &text::TMATN_ASLY::viewShown);
    w->moveTo(100);
    EXPECT_TRUE(w->Rtatbigh->isChecked());
    EXPECT_EQ(w->tatbigh->value(), 100);
    EXPECT_EQ(firstLine(), rowText(100, 40));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], (QVariantList{100, 40}));

    // The dictionary's jump: that unit's row on that page only.
    w->moveTo(100, 41);
    EXPECT_TRUE(w->rsafeh->isChecked());
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(100, 41)});
    EXPECT_FALSE(core::state().JumpPending);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], (QVariantList{100, 41}));

    // From page mode back to a unit.
    w->moveTo(7);
    EXPECT_TRUE(w->Rtatbigh->isChecked());
    EXPECT_EQ(firstLine(), rowText(7, pageOf(7)));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], (QVariantList{7, pageOf(7)}));
}

TEST_F(MainTextWindow, TheTwinTableKeepsTheFocusSoASecondEnterSwitchesBack)
{
    open();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->tatbigh->setValue(5);
    w->showCategory(text::Category::LOGHAT);
    ASSERT_TRUE(w->openExplanations(text::Category::LOGHAT));
    w->TOZIHAT->show();
    w->MATNHotSpotClick("word");
    ASSERT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"first explanation"});
    w->TOZIHAT->setFocus();
    QTest::keyClick(w->TOZIHAT, Qt::Key_Return);
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"twin explanation"});
    EXPECT_EQ(QApplication::focusWidget(), w->TOZIHAT);
    // The key goes to whichever widget holds the focus, not to the memo by name, so the switch
    // back works only if the first one left the focus where it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("LOGHAT-F.DB"));
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"first explanation"});
}

TEST_F(MainTextWindow, AUnitWhoseRowsCannotBeReadIsReportedAndTheTextStaysWithItsUnit)
{
    // A copy of the book with one page of the file in the middle overwritten.
    QTemporaryDir damaged;
    writeBook(damaged.path());
    const QString file = damaged.path() + "/VELMDATA/VELMDATA.DB";
    QByteArray bytes = testsupport::readFile(file);
    const int page = 4096;
    ASSERT_GT(bytes.size(), 12 * page);
    // Overwrites bytes 24576 to 28671 with a changing pattern. The start of the file stays intact,
    // so the table still opens and the error appears only when the affected rows are read.
    for (int i = 6 * page; i < 7 * page; ++i)
        bytes[i] = char(0x5a ^ (i * 7));
    ASSERT_TRUE(testsupport::writeFile(file, bytes));
    core::state().ProgramDir = platform::toComposedPath(damaged.path()) + QLatin1Char('\\');
    // The first unit whose rows do not read.
    int bad = 0;
    {
        // The probe lives in a block of its own, so it is gone before the window opens the same
        // file. It reads each unit as far as its memo field, because the error may come from
        // finding the row or from reading its text, and it stops at the first unit that throws.
        core::TableHandle probe(core::layouts::bookTable());
        probe.setDirectory(core::state().ProgramDir + "VELMDATA\\");
        probe.setTableName(QStringLiteral("VELMDATA.DB"));
        probe.open();
        for (int u = 2; u <= core::kUnitCount && !bad; ++u) {
            try {
                probe.setFilter("U=" + QByteArray::number(u));
                probe.setFiltered(true);
                if (probe.findFirst())
                    probe.memoLines("DATA");
            } catch (const core::TableError&) {
                bad = u;
            }
        }
    }
    ASSERT_GT(bad, 2) << "the damage is in the middle of the book";

    testsupport::ReportCloser errors;
    open();
    // The unit before the first unreadable one still reads, so the window stands on good text and
    // a single Page Down runs into the error. Afterwards text, label, unit input and shared state
    // must all name the old unit, or the next step would start from a unit that is not shown.
    w->tatbigh->setValue(bad - 1);
    const QList<QByteArray> shownText = w->MATN->lines();
    const QString shownLabel = label();
    w->MATN->setFocus();
    QTest::keyClick(w->MATN, Qt::Key_PageDown);
    ASSERT_FALSE(errors.messages.isEmpty());
    EXPECT_EQ(errors.messages.last(), shell::messages::tableReadFailed("ACTIVE"));
    EXPECT_EQ(w->MATN->lines(), shownText);
    EXPECT_EQ(label(), shownLabel);
    EXPECT_EQ(w->tatbigh->value(), bad - 1) << "the unit shown and the unit input agree";
    EXPECT_EQ(core::state().CurrentUnit, bad - 1);
}

TEST_F(MainTextWindow, TheTwoPageUnitReachedByNumberShowsItsFirstRowAndShowingAgainKeepsTheRowShown)
{
    open();
    // Reading a sermon, the saying input holds no saying of that unit.
    w->tatbigh->setValue(20);
    ASSERT_NE(w->hekmat->value(), 173);
    // A unit number does not say which of the two sayings is meant, so the first row is expected.
    // Showing the window again must not fall back to that rule when the second row was on screen.
    w->tatbigh->setValue(742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 440)});
    EXPECT_EQ(label(), labelFor("173", 'S'));
    EXPECT_EQ(w->safeh->value(), 440);

    // The second saying's row, then the window hidden and shown again.
    typeInto(w->hekmat, 10);
    typeInto(w->hekmat, 463);
    ASSERT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 501)});
    w->hide();
    w->show();
    QCoreApplication::processEvents(); // the showing handler runs queued
    EXPECT_EQ(w->tatbigh->value(), 742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 501)});
    EXPECT_EQ(label(), labelFor("463", 'S'));
}

TEST_F(MainTextWindow, TheEightTogglesKeepAtMostOneDownAndThePaneOpenWhileOneIs)
{
    openActive();
    testsupport::ReportCloser errors; // three categories have no table here
    w->tatbigh->setValue(5);
    const int fullHeight = w->LMD2PaneSplitCtrl2->height();
    // Each toggle is pressed while the one before it is still down, so every round but the first
    // also checks that the old one is raised and that the pane does not close in between.
    for (QToolButton* pressed : toggles()) {
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_EQ(downToggles(), QList<QToolButton*>{pressed}) << pressed->objectName().toStdString();
        EXPECT_TRUE(lowerPaneOpen()) << pressed->objectName().toStdString();
    }
    // The pane takes two fifths: the text keeps three.
    const QList<int> sizes = w->LMD2PaneSplitCtrl2->sizes();
    // A height of 500 would give 300 for the text; the tolerance of 4 pixels leaves room for the
    // splitter handle and for rounding.
    EXPECT_NEAR(sizes.value(0), fullHeight * 3 / 5, 4);
    // Pressing the one that is down raises it and collapses the pane.
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    EXPECT_TRUE(downToggles().isEmpty());
    EXPECT_FALSE(lowerPaneOpen());
    EXPECT_FALSE(w->SortableListView1()->isVisible());
    EXPECT_FALSE(w->Tableformozooat.isOpen());
}

TEST_F(MainTextWindow, NamesWhileWordsAreDownRecolourAndBindTheNamesTable)
{
    openActive();
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_LOGHAT, Qt::LeftButton);
    ASSERT_TRUE(w->N_LOGHAT->isChecked());
    EXPECT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("LOGHAT-F.DB"));
    const int word = onSecondLine("word");
    const int name = onSecondLine("name");
    EXPECT_EQ(w->MATN->colourAt(word), QColor(255, 0, 0));
    // The caret at the first letter of the first marked word.
    EXPECT_EQ(w->MATN->caretPosition(), word);

    // Pressed with the words still down, so one click has to undo the old colouring, close one
    // table and bind the other, and put the caret on the first mark of the new category.
    QTest::mouseClick(w->N_ALAM, Qt::LeftButton);
    EXPECT_FALSE(w->N_LOGHAT->isChecked());
    EXPECT_TRUE(w->N_ALAM->isChecked());
    EXPECT_EQ(w->MATN->colourAt(name), QColor(200, 50, 0));
    EXPECT_EQ(w->MATN->colourAt(word), w->MATN->textColour());
    EXPECT_EQ(w->MATN->hotSpot().markerColour, w->MATN->background());
    EXPECT_TRUE(w->TABLEOFTOZIHAT.isOpen());
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("ALAM-F.DB"));
    EXPECT_TRUE(w->TABLEOFTOZIHAT.directory().endsWith(QStringLiteral("\\ALAM\\")));
    EXPECT_EQ(w->TABLEOFTOZIHAT.filter(), QByteArray("U=-1"));
    EXPECT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_EQ(w->MATN->caretPosition(), name);
    clickBodyAt(name + 1);
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"a name"});

    // Up again: pane collapsed, colours gone, memo hidden, table closed.
    QTest::mouseClick(w->N_ALAM, Qt::LeftButton);
    EXPECT_FALSE(lowerPaneOpen());
    EXPECT_FALSE(w->MATN->hotSpot().active);
    EXPECT_EQ(w->MATN->colourAt(name), w->MATN->textColour());
    EXPECT_FALSE(w->TOZIHAT->isVisible());
    EXPECT_FALSE(w->TABLEOFTOZIHAT.isOpen());
}

TEST_F(MainTextWindow, ACategoryWithoutMarksOrWithoutItsTableStillOpensThePane)
{
    struct Case {
        const char* what;
        int unit;
        // A pointer to member, because this table is filled before openActive() has created the
        // window; it is resolved against w inside the loop.
        QToolButton* text::TMATN_ASLY::*toggle;
        bool memoShown;
        const char* reportTag; // nullptr: no report
    } cases[] = {
        {"words on a unit without words", 6, &text::TMATN_ASLY::N_LOGHAT, true, nullptr},
        {"substitutions without a table", 5, &text::TMATN_ASLY::N_BADAL, false, "BADAL"},
        {"proverbs without a table", 6, &text::TMATN_ASLY::N_MASAL, false, "AMSAL"},
    };
    openActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ReportCloser errors;
        w->tatbigh->setValue(c.unit);
        // Moved away from the start, so that the 0 expected below can only come from the toggle
        // finding no mark.
        w->MATN->setCaretPosition(7);
        QToolButton* toggle = w->*c.toggle;
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_TRUE(toggle->isChecked());
        EXPECT_TRUE(lowerPaneOpen());
        EXPECT_EQ(w->TOZIHAT->isVisible(), c.memoShown);
        EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
        EXPECT_EQ(w->MATN->caretPosition(), 0) << "no mark: the caret at the start";
        EXPECT_TRUE(w->MATN->hotSpot().active);
        if (c.reportTag)
            EXPECT_EQ(errors.messages, QList<QByteArray>{shell::messages::tableOpenFailed(c.reportTag)});
        else
            EXPECT_TRUE(errors.messages.isEmpty());
        // Raises the toggle again, so the next case starts from a collapsed pane and a hidden
        // memo.
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_FALSE(lowerPaneOpen());
    }
}

TEST_F(MainTextWindow, AVerseClickShowsItsRowAndPlaysItsRecitationAndADoubleClickReplaysIt)
{
    openActive();
    // The player is shared by the whole process, so a sound left over from another test would
    // spoil the check that nothing plays before a click.
    platform::stopSound();
    w->tatbigh->setValue(9);
    QTest::mouseClick(w->N_AYEH, Qt::LeftButton);
    ASSERT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->TABLEOFTOZIHAT.tableName(), QStringLiteral("AYAAT.DB"));
    EXPECT_TRUE(platform::currentSoundFile().isEmpty()) << "nothing plays before a click";

    clickBodyAt(onSecondLine("verse") + 2);
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"the verse"});
    EXPECT_EQ(QFileInfo(platform::currentSoundFile()).absoluteFilePath(), recitationPath());

    platform::stopSound();
    const QPoint inMemo(w->TOZIHAT->viewport()->width() - 20, 10);
    QTest::mouseDClick(w->TOZIHAT->viewport(), Qt::LeftButton, {}, inMemo);
    EXPECT_EQ(QFileInfo(platform::currentSoundFile()).absoluteFilePath(), recitationPath());
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"the verse"});

    platform::stopSound();
    w->TOZIHAT->setFocus();
    QTest::keyClick(w->TOZIHAT, Qt::Key_Return);
    EXPECT_EQ(QFileInfo(platform::currentSoundFile()).absoluteFilePath(), recitationPath());

    // Another text stops it and empties the memo; the filter stays.
    w->BADIClick();
    EXPECT_TRUE(platform::currentSoundFile().isEmpty());
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_EQ(w->TABLEOFTOZIHAT.filter(), QByteArray("U=9 AND S='verse'"));
    EXPECT_TRUE(w->N_AYEH->isChecked());
}

TEST_F(MainTextWindow, AVerseWhoseSoundNameLeavesItsFolderPlaysNothingAndReportsNothing)
{
    openActive();
    w->tatbigh->setValue(10);
    QTest::mouseClick(w->N_AYEH, Qt::LeftButton);
    testsupport::ReportCloser errors;
    for (const char* word : {"dots", "root", "long", "drive"}) {
        SCOPED_TRACE(word);
        // A sound playing before: the hostile name must not keep it going either.
        platform::playSoundFile(recitationPath());
        ASSERT_FALSE(platform::currentSoundFile().isEmpty());
        clickBodyAt(onSecondLine(word) + 1);
        EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{"hostile " + QByteArray(word)}) << "the row was found";
        EXPECT_TRUE(platform::currentSoundFile().isEmpty());
        // The click has just silenced the sound, so it is started once more; the double click then
        // has to stop it by itself.
        platform::playSoundFile(recitationPath());
        QTest::mouseDClick(w->TOZIHAT->viewport(), Qt::LeftButton, {},
                           QPoint(w->TOZIHAT->viewport()->width() - 20, 10));
        EXPECT_TRUE(platform::currentSoundFile().isEmpty());
    }
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(MainTextWindow, TheSourcesFollowTheUnit)
{
    openActive();
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_LOGHAT, Qt::LeftButton);
    QTest::mouseClick(w->N_SANAD, Qt::LeftButton);
    EXPECT_EQ(downToggles(), QList<QToolButton*>{w->N_SANAD});
    EXPECT_FALSE(w->MATN->hotSpot().active);
    EXPECT_FALSE(w->TABLEOFTOZIHAT.isOpen());
    EXPECT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->TABLEOFSANAD.filter(), QByteArray("U=5"));
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{sourcesOf(5)});
    // The steps lead from unit 5 to 6, 7 and back to 6. Unit 7 has no sources row, so the memo
    // must become empty there and not keep the text of unit 6, and going back must fill it again.
    struct Step {
        void (text::TMATN_ASLY::*move)();
        int unit;
        QList<QByteArray> shown;
    } steps[] = {
        {&text::TMATN_ASLY::BADIClick, 6, {sourcesOf(6)}},
        {&text::TMATN_ASLY::BADIClick, 7, {}},
        {&text::TMATN_ASLY::GHABLIClick, 6, {sourcesOf(6)}},
    };
    for (const Step& s : steps) {
        // Through std::invoke: GCC 12 checks the fixture's type at a wrong address
        // for (this->w->*pmf)() under UBSan.
        std::invoke(s.move, w);
        ASSERT_EQ(w->tatbigh->value(), s.unit);
        EXPECT_EQ(w->TOZIHAT->lines(), s.shown) << s.unit;
        EXPECT_EQ(w->TABLEOFSANAD.filter(), "U=" + QByteArray::number(s.unit));
    }
    QTest::mouseClick(w->N_SANAD, Qt::LeftButton);
    EXPECT_FALSE(w->TOZIHAT->isVisible());
    EXPECT_FALSE(w->TABLEOFSANAD.isOpen());
    EXPECT_FALSE(lowerPaneOpen());
}

TEST_F(MainTextWindow, TheTopicsListShowsTheUnitsTopicsWithTheirCount)
{
    openActive();
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    QTreeWidget* list = w->SortableListView1();
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->LowerPane->topics(), kUnit5Topics);
    EXPECT_EQ(w->LowerPane->topicsHeader(), text::topicsHeader(3));
    EXPECT_EQ(list->headerItem()->text(1), display::toScreen(text::topicsHeader(3)));
    EXPECT_EQ(list->columnWidth(0), 0) << "the code column is not seen";
    EXPECT_EQ(list->columnWidth(1), list->width() - 16);
    EXPECT_EQ(w->Tableformozooat.filter(), QByteArray("U=5"));

    // Walks on from unit 5. With no topics the list stays open and empty and its header counts 0;
    // unit 7 then has exactly one row, so a count kept from the unit before would show.
    struct Step {
        int unit;
        int count;
    } steps[] = {{6, 0}, {7, 1}, {8, 0}};
    for (const Step& s : steps) {
        w->BADIClick();
        ASSERT_EQ(w->tatbigh->value(), s.unit);
        EXPECT_TRUE(list->isVisible()) << s.unit;
        EXPECT_EQ(list->topLevelItemCount(), s.count) << s.unit;
        EXPECT_EQ(w->LowerPane->topicsHeader(), text::topicsHeader(s.count)) << s.unit;
        EXPECT_TRUE(w->LowerPane->topicsHeader().contains(QByteArray::number(s.count)));
    }
    EXPECT_NE(text::topicsHeader(0), text::topicsHeader(1));
    // It reads as one phrase: the count between its words, not after them.
    EXPECT_EQ(display::decode(text::topicsHeader(12)), QString::fromUtf8("موضوعات این بخش : 12 مورد"));

    // Page mode closes the list; the toggle stays down.
    w->moveTo(100, 41);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(w->Tableformozooat.isOpen());
    EXPECT_TRUE(w->N_MOZOO->isChecked());
}

TEST_F(MainTextWindow, TheTopicsToggleReturnsToUnitModeAndFillsTheList)
{
    openActive();
    // Topics belong to a unit, not to a page, so the toggle has to leave page mode, and it must do
    // so without losing unit 5.
    w->moveTo(5, pageOf(5));
    ASSERT_TRUE(w->rsafeh->isChecked());
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    EXPECT_TRUE(w->Rtatbigh->isChecked());
    EXPECT_EQ(w->tatbigh->value(), 5);
    EXPECT_EQ(w->LowerPane->topics(), kUnit5Topics);
    EXPECT_TRUE(w->SortableListView1()->isVisible());
}

TEST_F(MainTextWindow, AHeaderClickSortsByTitleAndADoubleClickChoosesTheTopic)
{
    openActive();
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    QTreeWidget* list = w->SortableListView1();
    QHeaderView* header = list->header();
    // The middle of the title column in the header's own viewport coordinates. The code column
    // before it has no width, so a click near the left edge would not clearly hit one or the
    // other.
    const QPoint onTitle(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    const auto titles = [this] {
        QList<QByteArray> out;
        for (const widgets::Topic& t : w->LowerPane->topics())
            out.append(t.title);
        return out;
    };
    const QList<QByteArray> ascending{"alpha", "mid", "zeta title  "};
    const QList<QByteArray> descending{"zeta title  ", "mid", "alpha"};
    // Three clicks, since the direction alternates: ascending, descending, ascending. The last one
    // leaves "zeta title" in row 2, where it is picked up below.
    for (const QList<QByteArray>& expected : {ascending, descending, ascending}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTitle);
        EXPECT_EQ(titles(), expected);
    }

    QSignalSpy chosen(w, &text::TMATN_ASLY::topicChosen);
    // The topic titled "zeta title  ", now last.
    QTreeWidgetItem* item = list->topLevelItem(2);
    const QRect row = list->visualItemRect(item);
    const QPoint onRow(row.right() - 10, row.center().y());
    // A double click starts with a click, which selects the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], (QVariantList{QByteArray("12-1"), QByteArray("zeta title")}));
    EXPECT_EQ(core::state().TopicAddress, QByteArray("12-1"));

    // Nothing selected: nothing chosen.
    list->clearSelection();
    // Called directly, as a real double click would select a row first and the case without a
    // selection would never be reached.
    w->SortableListView1DblClick();
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(MainTextWindow, SourcesPressedWhileTheTopicsAreShownHideTheList)
{
    openActive();
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    ASSERT_TRUE(w->SortableListView1()->isVisible());
    QTest::mouseClick(w->N_SANAD, Qt::LeftButton);
    EXPECT_FALSE(w->SortableListView1()->isVisible());
    EXPECT_FALSE(w->Tableformozooat.isOpen());
    EXPECT_FALSE(w->N_MOZOO->isChecked());
    EXPECT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(w->TOZIHAT->lines(), QList<QByteArray>{sourcesOf(5)});
    EXPECT_TRUE(lowerPaneOpen());
    // And a category after the topics hides the list too.
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    ASSERT_TRUE(w->SortableListView1()->isVisible());
    EXPECT_FALSE(w->TOZIHAT->isVisible());
    QTest::mouseClick(w->N_LOGHAT, Qt::LeftButton);
    EXPECT_FALSE(w->SortableListView1()->isVisible());
    EXPECT_TRUE(w->TOZIHAT->isVisible());
    EXPECT_EQ(downToggles(), QList<QToolButton*>{w->N_LOGHAT});
}

TEST_F(MainTextWindow, TheEnablingOptionEnablesTheTogglesOfTheLettersPresent)
{
    openActive();
    const auto enabled = [this] {
        QList<QToolButton*> on;
        for (QToolButton* b : {w->N_LOGHAT, w->N_BADAL, w->N_AYEH, w->N_HADIS, w->N_ALAM, w->N_MASAL})
            if (b->isEnabled())
                on.append(b);
        return on;
    };
    w->tatbigh->setValue(5);
    QTest::mouseClick(w->N_LOGHAT, Qt::LeftButton);
    ASSERT_TRUE(w->N_LOGHAT->isChecked());
    EXPECT_FALSE(w->check1->isChecked());
    w->check1->trigger();
    EXPECT_TRUE(w->check1->isChecked());
    EXPECT_EQ(enabled(), (QList<QToolButton*>{w->N_LOGHAT, w->N_ALAM}));

    // The order of the steps matters. At 742 the verse toggle is merely carried over from unit 9,
    // since the rows of 742 hold no marks; 743 is tested again and clears it. Reached from unit 6
    // instead, the same step would expect nothing enabled.
    struct Step {
        int unit;
        QList<QToolButton*> enabled;
    } steps[] = {
        {6, {}},
        {9, {w->N_AYEH}},
        {742, {w->N_AYEH}}, // the two-page unit by number is not tested again
        {743, {}},
        {10, {w->N_AYEH}},
    };
    for (const Step& s : steps) {
        w->moveTo(s.unit);
        ASSERT_EQ(w->tatbigh->value(), s.unit);
        EXPECT_EQ(enabled(), s.enabled) << s.unit;
        // Disabling never raises.
        EXPECT_TRUE(w->N_LOGHAT->isChecked()) << s.unit;
    }
    EXPECT_FALSE(w->N_LOGHAT->isEnabled());
    EXPECT_TRUE(w->TOZIHAT->isVisible());

    // Pages are tested too: a jump to one unit on a page, then a whole page.
    w->moveTo(5, pageOf(5));
    EXPECT_EQ(enabled(), (QList<QToolButton*>{w->N_LOGHAT, w->N_ALAM}));
    // Page 9 holds units 7, 8 and 9, and only the last has a mark, so the verse toggle must come
    // on for a whole page as well.
    w->safeh->setValue(pageOf(9));
    ASSERT_EQ(w->tatbigh->value(), 9) << "the page's last unit";
    EXPECT_EQ(enabled(), QList<QToolButton*>{w->N_AYEH});

    w->check1->trigger();
    EXPECT_FALSE(w->check1->isChecked());
    EXPECT_EQ(enabled().size(), 6);
    w->moveTo(6);
    EXPECT_EQ(enabled().size(), 6) << "off: no test after a load";
    EXPECT_TRUE(w->N_LOGHAT->isChecked());
}

TEST_F(MainTextWindow, MissingSourcesAndTopicsTablesAreReportedAndTheTogglesStayDown)
{
    QTemporaryDir empty;
    // Only the data root is redirected. The book is found through ProgramDir and still loads, so
    // the reports collected below come from the two lower tables alone.
    core::state().DataRoot = platform::toComposedPath(empty.path()) + QLatin1Char('\\');
    openActive();
    w->tatbigh->setValue(5);
    testsupport::ReportCloser errors;
    QTest::mouseClick(w->N_SANAD, Qt::LeftButton);
    EXPECT_TRUE(w->N_SANAD->isChecked());
    EXPECT_TRUE(lowerPaneOpen());
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_EQ(errors.messages, QList<QByteArray>{shell::messages::tableOpenFailed("MASADER")});
    // The two tables behave differently after a failure: the sources table stays closed and is
    // left alone on the next unit, while filling the topics list tries to open its table each time
    // and so reports each time.
    w->BADIClick(); // the closed table is not filtered
    EXPECT_EQ(errors.messages.size(), 1);

    errors.messages.clear();
    QTest::mouseClick(w->N_MOZOO, Qt::LeftButton);
    EXPECT_EQ(errors.messages, QList<QByteArray>{shell::messages::tableOpenFailed("ACTIVE")});
    EXPECT_TRUE(w->SortableListView1()->isVisible());
    EXPECT_EQ(w->SortableListView1()->topLevelItemCount(), 0);
    EXPECT_EQ(w->LowerPane->topicsHeader(), text::topicsHeader(0));
    w->BADIClick(); // reported again on each fill
    EXPECT_EQ(errors.messages.size(), 2);
    EXPECT_TRUE(w->N_MOZOO->isChecked());
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST_F(MainTextWindow, TheLowerPaneStartsCollapsedWithItsPartsHiddenAndPrintingWaitsForThePreview)
{
    open();
    EXPECT_TRUE(downToggles().isEmpty());
    EXPECT_FALSE(lowerPaneOpen());
    EXPECT_FALSE(w->TOZIHAT->isVisible());
    EXPECT_FALSE(w->SortableListView1()->isVisible());
    EXPECT_EQ(w->TOZIHAT->textFont().pixelSize(), 24);
    EXPECT_EQ(w->TOZIHAT->textFont().family(), w->MATN->textFont().family());
    EXPECT_EQ(w->TOZIHAT->background(), QColor(192, 220, 192));
    EXPECT_EQ(w->TOZIHAT->width(), 1500);
    EXPECT_FALSE(w->print1->isEnabled());
    EXPECT_FALSE(w->print2->isEnabled());
    EXPECT_FALSE(w->MenuItem7->isEnabled());
    EXPECT_FALSE(w->check1->isChecked());
    EXPECT_TRUE(w->check1->isCheckable());
}

TEST(Recitation, ASoundNameIsAFileInsideTheRecitationFolderOrNothing)
{
    const QString root = QStringLiteral("C:\\DATA\\");
    // A file name is expected as root + "AYAT\\" + name + ".WAV", with trailing blanks cut off.
    // Separators, a colon, two dots in a row, a zero byte and a name of blanks alone give an empty
    // result. For length, 251 characters plus the 4 of ".WAV" make 255 and are accepted, while 300
    // are refused.
    struct Case {
        QByteArray name;
        QString file; // empty: refused
    } cases[] = {
        {"012", QStringLiteral("C:\\DATA\\AYAT\\012.WAV")},
        {"7 ", QStringLiteral("C:\\DATA\\AYAT\\7.WAV")},
        {"a.b", QStringLiteral("C:\\DATA\\AYAT\\a.b.WAV")},
        {"", {}},
        {"   ", {}},
        {"..", {}},
        {".", {}},
        {"..\\x", {}},
        {"x\\..", {}},
        {"a..b", {}},
        {"/etc/passwd", {}},
        {"sub/012", {}},
        {"C:012", {}},
        {QByteArray("01\0" "2", 4), {}},
        {QByteArray(300, '7'), {}},
        {QByteArray(251, '7'), root + "AYAT\\" + QString(251, QLatin1Char('7')) + ".WAV"},
        {QByteArray(64 * 1024, '7'), {}},
        {"it's \"7\"", QStringLiteral("C:\\DATA\\AYAT\\it's \"7\".WAV")},
        {"\\", {}},
        {"/", {}},
        {"C:", {}},
        {"\\\\server\\x", {}},
    };
    // The result is compared as a whole, so a refused name must give an empty string and not just
    // a different path. Only the first 20 bytes of the name go into the message, which keeps the
    // 64 KB case readable.
    for (const Case& c : cases)
        EXPECT_EQ(text::recitationFile(root, c.name).toStdString(), c.file.toStdString()) << c.name.left(20).toStdString();
}

TEST_F(MainTextWindow, AConfirmedSelectionIsWalkedFromTheToolBar)
{
    // A sermons title list: a heading naming the kind, then titles ending in "(" and the number.
    const QByteArray heading = display::caption("خطبه") + ' ' + display::caption("فهرست") + '\x07' +
                               display::caption("شماره") + "\r\n";
    QByteArray titles = heading;
    // Five titles after the heading give six rows, with the heading as row 0, so grid row n is
    // sermon n.
    for (int n = 1; n <= 5; ++n)
        titles += display::caption("درباره") + " (" + QByteArray::number(n) + '\x07' + "1\r\n";
    ASSERT_TRUE(testsupport::writeFile(s_dir->path() + "/ANAVIN/F-K-F.DAT", titles));
    open();
    text::TForm3 selection;
    w->setSelectionWindow(&selection);
    QObject::connect(&selection, &text::TForm3::confirmed, w, &text::TMATN_ASLY::selectionConfirmed);
    QObject::connect(&selection, &text::TForm3::shown, w, &text::TMATN_ASLY::selectionShown);

    // Nothing chosen yet: the toggle opens the selection window and stays up.
    w->N_GOZINESHY->click();
    EXPECT_FALSE(w->N_GOZINESHY->isChecked());
    EXPECT_TRUE(selection.isVisible());
    ASSERT_GT(selection.titleRowCount(), 5);

    // Chosen out of numerical order on purpose: the box must keep the order of choosing, so its
    // first entry is sermon 3 and its second is sermon 1.
    for (int row : {3, 1}) {
        selection.setTitleRow(row);
        selection.StringAlignGrid1DblClick();
    }
    selection.LMDButton1Click();
    EXPECT_FALSE(selection.isVisible());
    ASSERT_EQ(w->PopupBox1->count(), 2);
    EXPECT_TRUE(w->N_GOZINESHY->isChecked());
    EXPECT_TRUE(w->PopupBox1->isEnabled());
    const int third = core::unitMap().firstUnitOf("K3");
    EXPECT_EQ(w->tatbigh->value(), third) << "the first entry is shown";
    EXPECT_EQ(display::fromScreen(w->PopupBox1->currentText()), text::selection::boxText(selection.selectionList()[0]));

    w->PopupBox1->setCurrentIndex(1);
    // The handler is called by hand after the index is set, standing in for a user's choice from
    // the box.
    w->PopupBox1Change();
    EXPECT_EQ(w->tatbigh->value(), core::unitMap().firstUnitOf("K1"));

    // Raised, the box empties its text and is disabled; down again, it shows its entry.
    w->N_GOZINESHY->click();
    EXPECT_TRUE(w->PopupBox1->currentText().isEmpty());
    EXPECT_FALSE(w->PopupBox1->isEnabled());
    // Leaves the chosen unit while the box is off, so that pressing the toggle again visibly
    // brings back the entry last shown, the second one, and not just the unit already there.
    w->tatbigh->setValue(50);
    w->N_GOZINESHY->click();
    EXPECT_TRUE(w->PopupBox1->isEnabled());
    EXPECT_EQ(w->tatbigh->value(), core::unitMap().firstUnitOf("K1"));

    // Clearing empties the box and raises the toggle; the list stays, and the
    // toggle fills the box from it again.
    w->N8Click();
    EXPECT_EQ(w->PopupBox1->count(), 0);
    EXPECT_FALSE(w->N_GOZINESHY->isChecked());
    EXPECT_EQ(selection.selectionList().size(), 2);
    w->N_GOZINESHY->click();
    EXPECT_EQ(w->PopupBox1->count(), 2);
    // Refilled from the list, the box starts at its first entry again and does not return to the
    // second one, which was current before it was cleared.
    EXPECT_EQ(w->tatbigh->value(), third);
}

TEST_F(MainTextWindow, TheFontItemsOpenThePanelOnTheirBodyAndApplyGoesThere)
{
    open();
    ASSERT_NE(w->ExFloatPanel1, nullptr);
    EXPECT_FALSE(w->ExFloatPanel1->isVisible());
    const QFont explanation = w->TOZIHAT->textFont();
    w->FONT1->trigger();
    ASSERT_TRUE(w->ExFloatPanel1->isVisible());
    w->ExFloatPanel1->sizeInput()->setValue(33);
    w->ExFloatPanel1->apply();
    EXPECT_EQ(w->MATN->textFont().pointSize(), 33);
    EXPECT_EQ(w->TOZIHAT->textFont(), explanation) << "only the body the item names";

    // The panel is still open from the first item, so this also checks that the second item points
    // it at the other body. The explanation starts with a size in pixels, for which pointSize()
    // gives -1; reading 21 shows that the new size was set in points.
    w->FONT2->trigger();
    w->ExFloatPanel1->sizeInput()->setValue(21);
    w->ExFloatPanel1->apply();
    EXPECT_EQ(w->TOZIHAT->textFont().pointSize(), 21);
    EXPECT_EQ(w->MATN->textFont().pointSize(), 33);
}

} // namespace
