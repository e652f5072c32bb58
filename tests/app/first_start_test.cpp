// A first start without a disc: one dialog, in Persian and English, says where
// the program looked and how to point it at a disc, before the windows' own
// reports of their missing tables, which still follow.
#include "app/startup.h"
#include "app/windows.h"
#include "core/locations.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "shell/main_window.h"
#include "shell/no_data_dialog.h"

#include <gtest/gtest.h>

#include "report_closer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A failed assertion leaves only this helper, not the test that called it. Truncating makes body
// the whole file, so no value of an earlier start remains.
void writeRegistry(const QByteArray& body)
{
    QFile file(platform::registryFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
}

// Answers the no-data dialog as a user does, with Enter once it is the active
// window, keeping its texts and how many reports had shown by then.
class DialogAnswerer {
public:
    // The tests read the results as soon as app::startWindows() returns, so the dialog has to be
    // answered while that call runs. A timer does this from the event loop, looking every 10 ms;
    // the object must therefore exist before the start.
    explicit DialogAnswerer(const testsupport::ReportCloser& reports) : m_reports(reports)
    {
        m_timer.setInterval(10);
        // The lambda holds this, which is sound because the connection ends with m_timer, a member
        // of the same object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    int shown = 0;
    // -1 means that no dialog was answered; 0 means that one was, with no report before it.
    qsizetype reportsBefore = -1;
    QString persian, english, details;

private:
    // One look at the top-level windows. The texts are copied before Enter is sent, since the
    // labels may be gone once the dialog has closed.
    void answer()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<shell::NoDataDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            // qWaitForWindowActive() runs the event loop, in which a timer still going would call
            // answer() again for the same dialog.
            m_timer.stop(); // no second answer from inside the wait below
            QApplication::setActiveWindow(dialog);
            if (QTest::qWaitForWindowActive(dialog)) {
                ++shown;
                reportsBefore = m_reports.messages.size();
                persian = dialog->persianText->text();
                english = dialog->englishText->text();
                details = dialog->detailsText->text();
                // With no focus widget the key goes to the dialog itself, as keyClick() needs a
                // widget to send to.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
            }
            // Started again whether or not the dialog became active: a failed try is repeated, and
            // a second dialog would raise shown to 2 and fail the test.
            m_timer.start();
            // Leaving the loop here matters: the list of windows was taken before the key was sent
            // and may now hold widgets that are gone.
            return;
        }
    }

    const testsupport::ReportCloser& m_reports;
    QTimer m_timer;
};

class FirstStart : public ::testing::Test {
protected:
    testsupport::ReportCloser reports;

    // The registry file is shared by the tests of this program, so it is removed for the next one,
    // after the windows are gone.
    void TearDown() override
    {
        app::destroyWindows();
        QFile::remove(platform::registryFilePath());
    }
};

TEST_F(FirstStart, WithoutADataRootTheDialogComesFirstThenTheWindowsReport)
{
    // Only the drive is named. The data root is then made from it: "/no/such/drive/" with
    // "OTHERDATA\" added, as the details below show.
    writeRegistry("[VELMKTR]\nVELMCDROM=\"/no/such/drive/\"\n");
    DialogAnswerer dialog(reports);
    app::startWindows();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.reportsBefore, 0) << "no window reported before the dialog";
    ASSERT_NE(app::windows().Form1, nullptr);
    EXPECT_TRUE(app::windows().Form1->isVisible());

    // Where it looked: the registry file, the values read, the data root.
    EXPECT_TRUE(dialog.details.contains(platform::registryFilePath())) << qPrintable(dialog.details);
    // The drive is quoted as it was read, while a value absent from the file reads "(not set)".
    // The data root appears in its composed form with a backslash, then as the path looked up,
    // with "/" throughout.
    EXPECT_TRUE(dialog.details.contains(QStringLiteral("VELMCDROM  = \"/no/such/drive/\"")));
    EXPECT_TRUE(dialog.details.contains(QStringLiteral("MASIREDATA = (not set)")));
    EXPECT_TRUE(dialog.details.contains(QStringLiteral("Data root: /no/such/drive/OTHERDATA\\")));
    EXPECT_TRUE(dialog.details.contains(QStringLiteral("/no/such/drive/OTHERDATA/ (not found)")));
    // How to point it at a disc, in both languages.
    for (const QString& text : {dialog.persian, dialog.english}) {
        EXPECT_TRUE(text.contains(QStringLiteral("reader --disc DIR"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("VELMCDROM")));
        EXPECT_TRUE(text.contains(QStringLiteral("MASIREDATA")));
    }
    EXPECT_TRUE(dialog.persian.contains(QStringLiteral("داده‌های دانشنامه پیدا نشد")));
    EXPECT_TRUE(dialog.english.contains(QStringLiteral("data was not found")));

    // The windows' own reports follow as before: the main text misses its book table.
    QTRY_VERIFY_WITH_TIMEOUT(!reports.messages.isEmpty(), 5000);
}

TEST_F(FirstStart, AnExistingDataRootStartsWithoutTheDialog)
{
    // The folder exists but holds no tables, so the windows still report. Waiting for such a
    // report puts the check of shown after the start has got that far, and gives the answering
    // timer time to act.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    writeRegistry("[VELMKTR]\nMASIREDATA=\"" + data.path().toUtf8() + "/\"\n");
    DialogAnswerer dialog(reports);
    app::startWindows();
    QTRY_VERIFY_WITH_TIMEOUT(!reports.messages.isEmpty(), 5000);
    EXPECT_EQ(dialog.shown, 0);
}

// The details name what the start read, whichever way the data root was named.
TEST(NoDataDetails, NameWhatTheStartRead)
{
    const QString exe = platform::toComposedPath(platform::programFilePath());
    // Texts that the details must and must not hold. A search carries the locations, whether
    // --disc was given, the registry file's path and the two values read, drive first and data
    // folder second.
    struct Case {
        const char* what;
        shell::DataSearch search;
        QStringList present, absent;
    } cases[] = {
        {"nothing set", {core::computeLocations(exe, {}, {}), false, QStringLiteral("/cfg/VELMKTR.ini"), {}, {}},
         {QStringLiteral("VELMCDROM  = (not set)"), QStringLiteral("MASIREDATA = (not set)"),
          QStringLiteral("Data root: \\OTHERDATA\\"), QStringLiteral("Registry file: /cfg/VELMKTR.ini")},
         {QStringLiteral("Disc (--disc)")}},
        {"data folder set",
         {core::computeLocations(exe, {}, QStringLiteral("/srv/x/")), false, QStringLiteral("/cfg/VELMKTR.ini"), {},
          QStringLiteral("/srv/x/")},
         {QStringLiteral("MASIREDATA = \"/srv/x/\""), QStringLiteral("Data root: /srv/x/"),
          QStringLiteral("/srv/x/ (not found)")},
         {}},
        {"disc option",
         {core::discLocations(exe, QStringLiteral("\\media\\copy"), {}), true, QStringLiteral("/cfg/VELMKTR.ini"), {},
          {}},
         {QStringLiteral("Disc (--disc): \\media\\copy\\ (the registry was not read)"),
          QStringLiteral("Data root: \\media\\copy\\OTHERDATA\\")},
         {QStringLiteral("VELMCDROM  ="), QStringLiteral("MASIREDATA =")}},
    };
    // With nothing set, the root is just "\OTHERDATA\"; a data folder is taken as the root itself;
    // a disc "\media\copy" gains a separator and becomes "\media\copy\OTHERDATA\". With --disc the
    // two registry values must be left out, as they were not read.
    for (const Case& c : cases) {
        const QString details = shell::noDataDetails(c.search);
        for (const QString& s : c.present)
            EXPECT_TRUE(details.contains(s)) << c.what << ": " << qPrintable(s) << "\n" << qPrintable(details);
        for (const QString& s : c.absent)
            EXPECT_FALSE(details.contains(s)) << c.what << ": " << qPrintable(s);
        // Compared with the flag, so the sentence is required for the disc case and forbidden in
        // the other two.
        EXPECT_EQ(shell::noDataEnglish(c.search).contains(QStringLiteral("--disc holds no OTHERDATA")),
                  c.search.fromDiscOption)
            << c.what;
    }
}

TEST(NoDataDetails, ADataRootExistsOnlyAsAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    core::Locations loc;
    // Data roots are kept in composed form with a closing backslash, so the check has to turn them
    // back into a path of the platform.
    loc.dataRoot = platform::toComposedPath(dir.path()) + QStringLiteral("\\");
    EXPECT_TRUE(shell::dataRootExists(loc));
    // Something does exist at this path, but it is a file; a bare test for existence would wrongly
    // accept it.
    loc.dataRoot = platform::toComposedPath(dir.filePath(QStringLiteral("plain")));
    EXPECT_FALSE(shell::dataRootExists(loc));
    loc.dataRoot = platform::toComposedPath(dir.filePath(QStringLiteral("missing"))) + QStringLiteral("\\");
    EXPECT_FALSE(shell::dataRootExists(loc));
    // An empty root must count as absent, not as the current folder.
    loc.dataRoot.clear();
    EXPECT_FALSE(shell::dataRootExists(loc));
}

} // namespace
