/*
 * Drives the print preview window through its own controls and checks the pages it builds, the
 * settings it keeps and the PDF it prints. The fixture supplies the text through callbacks that
 * read its members: a test fills a member, checks a source and builds, then compares what the page
 * printer holds. Printing needs a build first, and some settings show only after the next one. Two
 * tests read a real PDF back through pdftotext and are skipped where it is not installed. The
 * settings tests save with one window and restore with another.
 */
#include "reference/print_preview_window.h"

#include "display/display_text.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "shell/error_dialog.h"
#include "widgets/font_box.h"
#include "widgets/font_family_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using reference::PrintSource;
using reference::SourceContent;
using reference::SourceReader;
using reference::Tprintprev;

QList<QByteArray> numberedLines(int n, const char* stem = "line ")
{
    QList<QByteArray> lines;
    for (int i = 1; i <= n; ++i)
        lines << stem + QByteArray::number(i);
    return lines;
}

class PrintPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        display::loadDisplayFonts(QCoreApplication::applicationDirPath());
        errors = std::make_unique<shell::TMYERRORS>();
        shell::setErrorDialog(errors.get());
        closer = std::make_unique<testsupport::ReportCloser>();
        preview = std::make_unique<Tprintprev>();
        // The callbacks capture the fixture and take text or notes when they are called, so a test
        // can change these members after SetUp without setting the reader again.
        preview->setSourceReader(PrintSource::MainText, [this] { return SourceContent{{text}}; });
        preview->setSourceReader(PrintSource::Explanation, [this] { return SourceContent{{notes}}; });
        preview->setPassageReader([] {
            reference::PassageSelectors s;
            s.checked[0] = true;
            s.value[0] = 17;
            return s;
        });
        preview->show();
        QApplication::setActiveWindow(preview.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
    }

    void TearDown() override
    {
        // The preview goes first, while the report closer and the error dialog still exist.
        // Leaving it to the destructor would not do: text and notes are declared after it, so they
        // would be destroyed while the preview still held callbacks that use them.
        preview.reset();
        closer.reset();
        shell::setErrorDialog(nullptr);
        errors.reset();
    }

    void build(const QList<QByteArray>& lines, bool unicode = false)
    {
        // The second value says that there are no lines and is worked out from the list, so the
        // two cannot disagree. Checking the source comes before the build, which takes its text
        // from the checked source.
        text = {true, lines.isEmpty(), lines, unicode};
        preview->checkSource(PrintSource::MainText);
        preview->SherlockButton2Click();
    }

    // A font that is not a display font, chosen as a user does: a click, then the choice.
    void choosePrinterFont(const QString& family)
    {
        // The click is what makes the window accept a later change of this box; setCurrentFont
        // alone is ignored. hidePopup closes the list the click may have opened before the font is
        // set.
        QTest::mouseClick(preview->FontComboBox1, Qt::LeftButton);
        preview->FontComboBox1->hidePopup();
        preview->FontComboBox1->setCurrentFont(QFont(family));
    }

    // A display font chosen from the font box's list.
    void chooseDisplayFont(const char* face)
    {
        // The box lists the faces when it first opens.
        preview->WPopOutFntCBox1->showPopup();
        preview->WPopOutFntCBox1->hidePopup();
        const QList<QByteArray> entries = preview->WPopOutFntCBox1->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (widgets::TWPopOutFntCBox::faceOf(entries[i]) == QLatin1String(face)) {
                // Qt emits activated only for a choice by the user, so the signal is sent by hand
                // with the index of the matching entry. A face that is not listed adds a failure
                // but does not stop the test.
                emit preview->WPopOutFntCBox1->activated(i);
                return;
            }
        ADD_FAILURE() << face << " is not listed";
    }

    widgets::TPagePrinter& prn() { return *preview->Prn; }

    std::unique_ptr<shell::TMYERRORS> errors;
    std::unique_ptr<testsupport::ReportCloser> closer;
    std::unique_ptr<Tprintprev> preview;
    SourceReader text;
    SourceReader notes;
};

TEST_F(PrintPreview, OneLineWithItsHeadingStandsOnTheFourthLinePosition)
{
    build({"only"});
    ASSERT_EQ(prn().PageCount(), 1);
    const qreal top = prn().textArea().top(), lh = prn().lineHeight();
    // Each line stands below an empty one: blank, heading, blank, text. The heading is thus one
    // line height below the top and the text three.
    EXPECT_EQ(prn().lineTops(1), (std::vector<qreal>{top + lh, top + 3 * lh}));
    // Without the heading line the text moves up to the second position.
    preview->CHAPADDRESS->setChecked(false);
    preview->SherlockButton2Click();
    EXPECT_EQ(prn().lineTops(1), (std::vector<qreal>{top + lh}));
}

TEST_F(PrintPreview, ProgressMaximumIsTheLineCountLessOne)
{
    // With 1 line the maximum is 0, with 60 it is 59. The gauge also has to stand at 0 when the
    // build is over.
    for (int n : {1, 2, 9, 60}) {
        build(numberedLines(n));
        EXPECT_EQ(preview->Gauge1->maximum(), n - 1) << n;
        EXPECT_EQ(preview->Gauge1->value(), 0) << n;
    }
}

TEST_F(PrintPreview, NoSourceOrAnEmptyOneKeepsThePreviousPages)
{
    // Forty lines give at least two pages, so a build that cleared or replaced them would show in
    // the count. First no source is checked, then one whose empty flag is set; either way pages
    // and label must stay as they are.
    build(numberedLines(40));
    const int pages = prn().PageCount();
    ASSERT_GE(pages, 2);
    const QByteArray label = preview->pageLabel();
    preview->clearSources();
    preview->SherlockButton2Click();
    EXPECT_EQ(prn().PageCount(), pages);
    EXPECT_EQ(preview->pageLabel(), label);
    notes = {true, true, {}, false};
    preview->checkSource(PrintSource::Explanation);
    preview->SherlockButton2Click();
    EXPECT_EQ(prn().PageCount(), pages);
    EXPECT_EQ(preview->pageLabel(), label);
}

TEST_F(PrintPreview, AtMostOneSourceIsChecked)
{
    preview->checkSource(PrintSource::MainText);
    preview->sourceButton(PrintSource::Translation2)->click();
    int checked = 0;
    for (QRadioButton* r : preview->sources)
        checked += r->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(preview->sourceButton(PrintSource::Translation2)->isChecked());
}

TEST_F(PrintPreview, TypedZoomIsANumberOrNothing)
{
    // The cases run in order on one window, and rejected input leaves the zoom of the case before.
    // "150%" is not read as 150 but refused, so the zoom stays at the 80 typed just before it.
    const struct {
        const char* typed;
        int zoom;
    } cases[] = {{"150", 150}, {"80", 80}, {"150%", 80}, {"abc", 80}, {"", 80}, {"175", 175}};
    QLineEdit* edit = preview->PopupBox1->lineEdit();
    edit->setFocus();
    for (const auto& c : cases) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(prn().ZoomPercent(), c.zoom) << c.typed;
    }
}

TEST_F(PrintPreview, ZoomEntriesApplyAndTheBoxShowsThePercentageAfterTheTimer)
{
    const struct {
        int entry;
        int percent;
    } cases[] = {{0, 200}, {1, 175}, {2, 150}, {3, 125}, {4, 100}, {5, 50}};
    for (const auto& c : cases) {
        // The page zooms at once, while the box text changes later, when ZoomTimer fires;
        // QTRY_COMPARE keeps the event loop running until then.
        preview->selectZoomEntry(c.entry);
        EXPECT_EQ(prn().ZoomPercent(), c.percent);
        EXPECT_TRUE(preview->ZoomTimer->isActive());
        QTRY_COMPARE(preview->PopupBox1->currentText(), QString::number(c.percent) + QLatin1Char('%'));
    }
    preview->selectZoomEntry(8); // the whole page
    // The whole-page zoom depends on the room in the window, so no fixed number is expected, only
    // that the box agrees with the page printer.
    QTRY_COMPARE(preview->PopupBox1->currentText(), QString::number(prn().ZoomPercent()) + QLatin1Char('%'));
    EXPECT_LT(prn().ZoomPercent(), 100);
}

TEST_F(PrintPreview, PagingStopsAtBothEnds)
{
    build(numberedLines(70));
    const int pages = prn().PageCount();
    ASSERT_GE(pages, 3);
    // Going back on page 1 does nothing. With 3 pages the loop below clicks 5 times and expects
    // pages 2, 3, 3, 3 and 3.
    preview->ToolButton2Click();
    EXPECT_EQ(prn().CurrentPage(), 1);
    for (int click = 1; click <= pages + 2; ++click) {
        QTest::mouseClick(preview->ToolButton3, Qt::LeftButton);
        EXPECT_EQ(prn().CurrentPage(), std::min(click + 1, pages)) << click;
    }
    const QByteArray count = QByteArray::number(pages);
    EXPECT_EQ(preview->pageLabel(), count + ' ' + display::caption("از") + ' ' + count);
    preview->ToolButton2Click();
    EXPECT_EQ(prn().CurrentPage(), pages - 1);
}

TEST_F(PrintPreview, WordWrapOnlyForFontsThatAreNotDisplayFonts)
{
    QByteArray longLine;
    for (int i = 0; i < 80; ++i)
        longLine += "word" + QByteArray::number(i) + ' ';
    build({longLine.trimmed()}, true);
    const size_t cut = prn().lineTops(1).size();
    EXPECT_EQ(cut, 2u); // the heading and the line, cut
    preview->N4Click(); // the display font: nothing
    EXPECT_FALSE(prn().WordWrap);
    EXPECT_EQ(prn().lineTops(1).size(), cut);

    choosePrinterFont(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(prn().pageFont().family(), QStringLiteral("DejaVu Sans"));
    // The same call now wraps, because the font is no longer a display font, and the page is laid
    // out again at once: the heading plus at least four pieces of the long line.
    preview->N4Click();
    EXPECT_TRUE(prn().WordWrap);
    EXPECT_GT(prn().lineTops(1).size(), cut + 2);
    // The display-font box switches it off again.
    chooseDisplayFont("VELMSADEH");
    EXPECT_FALSE(prn().WordWrap);
}

TEST_F(PrintPreview, DisplayFontBoxSetsItsSizeAlignmentAndRebuilds)
{
    build(numberedLines(3));
    preview->N2Click();
    ASSERT_EQ(prn().Alignment, widgets::PageAlignment::Left);
    const struct {
        const char* name;
        int size;
    } cases[] = {{"VELMSADEH", 22}, {"VELM_COURIER1", 42}, {"VELM_FERDOSI1", 34}, {"VELMTHULUTH1", 21},
                 {"VELMTRAFIC", 24}};
    for (const auto& c : cases) {
        // Alignment is set to left before each choice, so finding it right afterwards is the work
        // of the font box and not left over from the previous face.
        preview->N2Click();
        chooseDisplayFont(c.name);
        EXPECT_EQ(preview->SpinEdit1->value(), c.size) << c.name;
        EXPECT_EQ(prn().pageFont().family(), QString::fromLatin1(c.name));
        EXPECT_DOUBLE_EQ(prn().pageFont().pointSizeF(), c.size) << c.name;
        EXPECT_EQ(prn().Alignment, widgets::PageAlignment::Right) << c.name;
        EXPECT_EQ(preview->PopupBox2->currentIndex(), 0) << c.name;
    }
}

TEST_F(PrintPreview, PrinterFontBoxActsOnlyAfterAClick)
{
    const QString before = prn().pageFont().family();
    preview->FontComboBox1->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(prn().pageFont().family(), before);
    choosePrinterFont(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(prn().pageFont().family(), QStringLiteral("DejaVu Sans Mono"));
    // Shown again, the box is untouched once more.
    preview->FormShow();
    EXPECT_FALSE(preview->printerFontTouched());
}

TEST_F(PrintPreview, AlignmentItemsRebuildOnlyWhenTheyChangeIt)
{
    build(numberedLines(2));
    EXPECT_EQ(preview->PopupBox2->currentIndex(), 0);
    // The box entries are 0 for right, 1 for left and 2 for centre. The menu item has to move the
    // box along; the box handler is then called directly with 1.
    preview->N3Click();
    EXPECT_EQ(prn().Alignment, widgets::PageAlignment::Centre);
    EXPECT_EQ(preview->PopupBox2->currentIndex(), 2);
    preview->PopupBox2Change(1);
    EXPECT_EQ(prn().Alignment, widgets::PageAlignment::Left);
}

TEST_F(PrintPreview, PrintingNothingOrFailingReportsAndKeepsThePages)
{
    preview->setPrinterChooser([](QPrinter&) { return true; });
    preview->SherlockButton3Click();
    ASSERT_EQ(closer->messages.size(), 1);
    EXPECT_EQ(closer->messages.last(), Tprintprev::nothingToPrint());

    build(numberedLines(35));
    const int pages = prn().PageCount();
    const struct {
        const char* what;
        std::function<bool(QPrinter&)> choose;
    } failures[] = {
        {"cancelled", [](QPrinter&) { return false; }},
        {"unwritable file", [](QPrinter& p) {
             p.setOutputFormat(QPrinter::PdfFormat);
             p.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
             return true;
         }},
    };
    // A refused dialog and a file that cannot be written end in the same report. The messages are
    // cleared for each case so that the count of one belongs to that case alone.
    for (const auto& f : failures) {
        closer->messages.clear();
        preview->setPrinterChooser(f.choose);
        preview->SherlockButton3Click();
        ASSERT_EQ(closer->messages.size(), 1) << f.what;
        EXPECT_EQ(closer->messages.last(), Tprintprev::printStopped()) << f.what;
        EXPECT_EQ(prn().PageCount(), pages) << f.what;
    }
}

TEST_F(PrintPreview, PageSettingsTakeEffectAtOnceOrAtTheNextBuild)
{
    build(numberedLines(60));
    const int portraitPages = prn().PageCount();
    const qreal portraitHeight = prn().lineHeight();
    // Margins and spacing wait for the next build.
    preview->RxSpinEdit7->setValue(50);
    // A radio button reacts to clicks on its indicator and label, so a point 8 pixels from the
    // left is used; the middle of a wide button could miss them.
    QTest::mouseClick(preview->RadioButton10, Qt::LeftButton, {}, QPoint(8, preview->RadioButton10->height() / 2));
    EXPECT_DOUBLE_EQ(prn().lineHeight(), portraitHeight);
    EXPECT_EQ(prn().PageCount(), portraitPages);
    preview->SherlockButton2Click();
    EXPECT_DOUBLE_EQ(prn().textArea().top(), 50 / 25.4 * prn().resolution());
    EXPECT_DOUBLE_EQ(prn().lineHeight(), 2 * portraitHeight);
    // Double line height about doubles the pages, but the last page need not be full, so the bound
    // allows one page fewer than double: from 3 pages it asks for at least 5.
    EXPECT_GT(prn().PageCount(), 2 * portraitPages - 2);
    // The orientation rebuilds at once.
    const int doublePages = prn().PageCount();
    QTest::mouseClick(preview->RadioButton11, Qt::LeftButton, {}, QPoint(8, preview->RadioButton11->height() / 2));
    EXPECT_TRUE(prn().landscape());
    EXPECT_GT(prn().PageCount(), doublePages);
}

TEST_F(PrintPreview, TheSplitterAndTheToolBarAreKeptInThePrintSection)
{
    preview->resize(700, 500);
    preview->LMD2PaneSplitCtrl1->setSizes({210, 490});
    preview->ToolBar1->hide();
    // The splitter may not grant exactly 210, so the size it really took is what the next window
    // must show.
    const int split = preview->LMD2PaneSplitCtrl1->sizes().value(0);
    preview->saveSettings();
    Tprintprev again;
    again.restoreSettings();
    // isVisible is false for every child of a hidden window, so the tool bar check means something
    // only once this window is shown.
    again.show();
    QApplication::setActiveWindow(&again);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    EXPECT_EQ(again.LMD2PaneSplitCtrl1->sizes().value(0), split);
    EXPECT_FALSE(again.ToolBar1->isVisible());
}

TEST_F(PrintPreview, TheLeftPaneOpensAtItsDesignWidthAndANeverShownPreviewSavesThatWidth)
{
    constexpr int kDesignSplit = 160;
    EXPECT_EQ(preview->LMD2PaneSplitCtrl1->sizes().value(0), kDesignSplit);
    {
        Tprintprev neverShown;
        neverShown.saveSettings();
    }
    Tprintprev again;
    again.restoreSettings();
    again.show();
    QApplication::setActiveWindow(&again);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    EXPECT_EQ(again.LMD2PaneSplitCtrl1->sizes().value(0), kDesignSplit);
}
// A saved split as wide as the window or wider is damage: the pages keep their room.
TEST_F(PrintPreview, ASavedSplitWiderThanTheWindowGivesTheDesignWidth)
{
    constexpr int kDesignSplit = 160;
    const QString file = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR"));
    // The first value is the largest 32-bit signed integer, so adding to it as an int would
    // overflow; the last equals the saved window width and would leave the pages no room at all.
    for (const char* value : {"2147483647", "99999", "700"}) {
        {
            // QSettings writes its changes at the latest when it is destroyed, so the block ends
            // before the preview reads the file.
            QSettings s(file, QSettings::IniFormat);
            s.setValue(QStringLiteral("PRINT/Width"), 700);
            s.setValue(QStringLiteral("PRINT/LMD2PaneSplitCtrl1.SplitterMain"), value);
        }
        Tprintprev again;
        again.restoreSettings();
        again.show();
        QApplication::setActiveWindow(&again);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
        EXPECT_EQ(again.LMD2PaneSplitCtrl1->sizes().value(0), kDesignSplit) << value;
        EXPECT_GT(again.LMD2PaneSplitCtrl1->sizes().value(1), 0) << value;
    }
    // The file is removed so that windows in later tests do not read the damaged split.
    QFile::remove(file);
}

// The words pdftotext finds on each page, with their boxes.
struct PdfWord {
    int page;
    // In PDF points of 1/72 inch, with y growing downward from the top of the page.
    double xMin, yMin, xMax, yMax;
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A failed run, or one longer than 30 seconds, gives an empty list, as does a PDF without
    // words; the caller has to check for that.
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        if (!line.contains(QLatin1String("<word ")))
            continue;
        // Takes what stands between the name with its opening quote and the next quote:
        // xMin="72.5" gives 72.5. It relies on the attribute being there, as it is on the word
        // lines pdftotext writes.
        const auto attr = [&line](const char* name) {
            const QString key = QString::fromLatin1(name) + QLatin1String("=\"");
            const int at = int(line.indexOf(key)) + int(key.size());
            return line.mid(at, line.indexOf(QLatin1Char('"'), at) - at).toDouble();
        };
        const int start = int(line.indexOf(QLatin1Char('>'))) + 1;
        words.push_back({page, attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax"),
                         line.mid(start, line.lastIndexOf(QLatin1String("</word>")) - start)});
    }
    return words;
}

// A real PDF through QPrinter: its pages, header, footer and line positions, read back from the file.
TEST_F(PrintPreview, PdfHoldsThePagesWithTheirHeaderFooterAndLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    preview->setPrinterChooser([&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    prn().FriendlyHeader = QStringLiteral("&rHeadTitle");
    // The codes &l and &r begin the left and right sections and &p stands for the page number, so
    // page 1 reads "FootText" at the left and "1 : Page" at the right.
    prn().FriendlyFooter = QStringLiteral("&lFootText&r&p : Page");
    prn().HeaderFont = prn().FooterFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    choosePrinterFont(QStringLiteral("DejaVu Sans"));
    preview->CHAPADDRESS->setChecked(false);
    build(numberedLines(40, "Row"), true);
    const int pages = prn().PageCount();
    ASSERT_GE(pages, 2);
    preview->SherlockButton3Click();
    EXPECT_TRUE(closer->messages.isEmpty());

    ASSERT_TRUE(QFile::exists(pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    // One millimetre is about 2.83 points. The checks below take margins of 25.4 mm, or 72 points,
    // on a page of 210 by 297 mm, which puts the right text edge near 523 and the bottom one near
    // 770.
    const double pt = 72.0 / 25.4; // PDF points a millimetre
    std::map<int, std::vector<PdfWord>> rows;
    for (const PdfWord& w : words) {
        if (w.text.startsWith(QLatin1String("Row")))
            rows[w.page].push_back(w);
        if (w.text == QLatin1String("HeadTitle")) {
            EXPECT_LT(w.yMax, 25.4 * pt);                   // in the top margin
            EXPECT_NEAR(w.xMax, (210 - 25.4) * pt, 3.0);    // at its right
        }
        if (w.text == QLatin1String("FootText")) {
            EXPECT_GT(w.yMin, (297 - 25.4) * pt);
            EXPECT_NEAR(w.xMin, 25.4 * pt, 3.0);
        }
    }
    const auto count = [&words](const QString& text) {
        return std::count_if(words.begin(), words.end(), [&text](const PdfWord& w) { return w.text == text; });
    };
    EXPECT_EQ(count(QStringLiteral("HeadTitle")), pages);
    EXPECT_EQ(count(QStringLiteral("FootText")), pages);
    EXPECT_EQ(count(QStringLiteral("Page")), pages);
    ASSERT_EQ(int(rows.size()), pages);
    for (int page = 1; page <= pages; ++page) {
        // The page number of the footer's right section ("Row1" is one word).
        EXPECT_EQ(count(QString::number(page)), 1) << page;
        EXPECT_EQ(rows[page].size(), prn().lineTops(page).size()) << page;
    }
    // Lines one empty line apart, the first a line below the top of the text area, right-aligned.
    const double step = prn().lineHeight() * 72.0 / prn().resolution();
    const double top = 25.4 * pt;
    for (size_t i = 0; i < rows[1].size(); ++i) {
        // Row 0 stands one line height below the top, row 1 three, row 2 five. A word's box need
        // not start exactly at the top of its line, hence the tolerance of about a third of a
        // line.
        EXPECT_NEAR(rows[1][i].yMin - top, step * (2 * i + 1), step * 0.35) << i;
        EXPECT_NEAR(rows[1][i].xMax, (210 - 25.4) * pt, 3.0) << i;
    }
    // Page 2 must go on with the very next line: after 12 rows on page 1 it would begin with
    // "Row13".
    EXPECT_EQ(rows[2].front().text, QStringLiteral("Row%1").arg(rows[1].size() + 1));
}

// Copies: collated, the whole run again; otherwise each page again at once.
TEST_F(PrintPreview, CopiesComeCollatedOrPageByPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    preview->setPrinterChooser([&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        // The printer object asks for 3 copies, but the window's own field is set to 2 below, and
        // that number must win.
        p.setCopyCount(3);
        return true;
    });
    prn().FriendlyFooter = QStringLiteral("&r&p");
    prn().FooterFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    choosePrinterFont(QStringLiteral("DejaVu Sans"));
    build(numberedLines(40, "Row"), true);
    const int pages = prn().PageCount();
    ASSERT_GE(pages, 2);
    preview->RxSpinEdit3->setValue(2);
    // The box starts unchecked while the page printer collates.
    EXPECT_FALSE(preview->CheckBox1->isChecked());
    EXPECT_TRUE(prn().Collate);
    for (const bool collate : {true, false}) {
        std::vector<int> expected;
        // With 2 pages and 2 copies the collated order is 1, 2, 1, 2 and the other one 1, 1, 2, 2.
        for (int i = 0; i < 2 * pages; ++i)
            expected.push_back(collate ? i % pages + 1 : i / 2 + 1);
        if (preview->CheckBox1->isChecked() != collate)
            preview->CheckBox1->click();
        EXPECT_EQ(prn().Collate, collate);
        preview->SherlockButton3Click();
        std::vector<int> footers;
        // Footer words are those in the bottom margin; toInt gives 0 for text that is not a
        // number, so only the page numbers remain, in the order of the printed pages.
        for (const PdfWord& w : pdfWords(pdf))
            if (w.yMin > (297 - 25.4) * 72 / 25.4 && w.text.toInt() > 0)
                footers.push_back(w.text.toInt());
        EXPECT_EQ(footers, expected) << collate;
    }
}

} // namespace
