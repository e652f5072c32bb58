#include "text/main_text_window.h"

#include "display/display_text.h"
#include "platform/paths.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "core/program_state.h"
#include "core/unit_map.h"
#include "table-writer/table_writer.h"
#include "report_closer.h"
#include "test_support.h"
#include "text/captions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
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

namespace {

// Book fixture: one row per unit on page 7 + (u - 1) / 3, so pages hold
// three units; unit 100 has a second row on page 41; unit 742 has its two
// rows on pages 440 ("S173") and 501 ("S463").
int pageOf(int unit)
{
    return 7 + (unit - 1) / 3;
}

QByteArray rowText(int unit, int page)
{
    return "unit " + QByteArray::number(unit) + " page " + QByteArray::number(page);
}

// Unit 5's second line: one word marked twice, a name, an unclosed mark.
const QByteArray kMarkedLine = "aa GwordW bb EnameA cc GwordW dd Gopen";

void writeExplanations(const QString& dir)
{
    const QString root = dir + "/OTHERDATA/LOGHAT/";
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
        if (u == 742) {
            rows.push_back({742, 440, QByteArray("S173"), rowText(742, 440)});
            rows.push_back({742, 501, QByteArray("S463"), rowText(742, 501)});
            continue;
        }
        const QByteArray code = core::unitMap().code(u);
        const QByteArray second = u == 5 ? kMarkedLine : QByteArray("second line");
        rows.push_back({u, pageOf(u), code, rowText(u, pageOf(u)) + "\r\n" + second});
        if (u == 100)
            rows.push_back({u, 41, code, rowText(u, 41)});
    }
    tablewriter::writeTable(dir + "/VELMDATA/VELMDATA.DB", core::layouts::bookTable(), rows, {"U", "P"});
}

class MainTextWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        writeBook(s_dir->path());
        writeExplanations(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        core::state() = core::ProgramState{};
        core::state().ProgramDir = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        core::state().DataRoot = core::state().ProgramDir + QStringLiteral("OTHERDATA\\");
        text::TMATN_ASLY::setUserEdit(false);
    }
    void TearDown() override
    {
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    void open()
    {
        w = new text::TMATN_ASLY;
        w->resize(900, 600);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QByteArray firstLine() const { return w->MATN->lines().value(0); }
    QString label() const { return w->Label1->text(); }
    static QString labelFor(const char* number, char kind)
    {
        return display::toScreen(QByteArray(number) + " : " + text::captions::kindCaption(kind));
    }
    // What a user does: the edit mark, then the value.
    void typeInto(QSpinBox* input, int value)
    {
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
    w->GHABLIClick();
    EXPECT_EQ(w->tatbigh->value(), 1);
}

TEST_F(MainTextWindow, SermonNumberByHandAndNextKeepTheItem)
{
    open();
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

    typeInto(w->hekmat, 10);
    typeInto(w->hekmat, 463);
    EXPECT_EQ(w->tatbigh->value(), 742);
    EXPECT_EQ(w->MATN->lines(), QList<QByteArray>{rowText(742, 501)});
    EXPECT_EQ(label(), labelFor("463", 'S'));
    EXPECT_EQ(w->safeh->value(), 501);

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
        EXPECT_EQ(w->ToolButton1->geometry().right(), w->ToolBar1->width() - 1) << width;
        EXPECT_EQ(w->Label1->geometry().right() + 1, w->PopupPanel->x()) << width;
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
        {"SortableListView1", w->SortableListView1},   {"NavigationBar", w->NavigationBar},
        {"Ckhotbeh", w->Ckhotbeh},                     {"NAMEH", w->NAMEH},
        {"lgharib", w->lgharib},                       {"tatbigh", w->tatbigh},
        {"Rtatbigh", w->Rtatbigh},                     {"rsafeh", w->rsafeh},
        {"safeh", w->safeh},                           {"lsafeh", w->lsafeh},
    };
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
    EXPECT_EQ(w->TABLEOFTOZIHAT.filter(), QByteArray("U=-1"));
    EXPECT_EQ(w->TABLEOFTOZIHAT.recordCount(), 0);
    w->TOZIHAT->show();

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
    w->MATNHotSpotClick("it's absent");
    EXPECT_EQ(w->TOZIHAT->lineCount(), 0);
    EXPECT_EQ(w->TABLEOFTOZIHAT.recordCount(), 0);
}

TEST_F(MainTextWindow, MissingExplanationTableIsReportedWithTheCategoryTag)
{
    open();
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
    w->safeh->setValue(356);
    ASSERT_EQ(w->tatbigh->value(), 1048);
    w->safeh->setValue(355);
    w->safeh->setValue(356);
    ASSERT_EQ(w->tatbigh->value(), 1050);
    EXPECT_FALSE(w->BADI->isEnabled());
    w->safeh->setValue(50);
    ASSERT_EQ(w->tatbigh->value(), (50 - 7) * 3 + 3);
    EXPECT_TRUE(w->BADI->isEnabled()) << "the page's last unit is not the book's";
    EXPECT_TRUE(w->GHABLI->isEnabled());
}

TEST_F(MainTextWindow, MovesToAUnitOrToAUnitOnAPageAndAnnouncesEachViewOnce)
{
    open();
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
    for (int i = 6 * page; i < 7 * page; ++i)
        bytes[i] = char(0x5a ^ (i * 7));
    ASSERT_TRUE(testsupport::writeFile(file, bytes));
    core::state().ProgramDir = platform::toComposedPath(damaged.path()) + QLatin1Char('\\');
    // The first unit whose rows do not read.
    int bad = 0;
    {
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

} // namespace
