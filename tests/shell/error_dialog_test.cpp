/*
 * Checks the error dialog's fixed look and its two ways of reporting: a modal report that runs
 * until the button is clicked, and a modeless one that returns at once and whose text can be
 * replaced. Since a modal report blocks the test, the click that ends it is queued beforehand on a
 * zero timer, which fires once the report's event loop runs.
 */
#include "shell/error_dialog.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Closes the dialog with its button once it is showing, recording what it showed.
void closeWhenShown(shell::TMYERRORS& dialog, QStringList* seen)
{
    // With the dialog as context the timer is dropped if the dialog is destroyed first. The list
    // is held as a plain pointer, so it must outlive the report.
    QTimer::singleShot(0, &dialog, [&dialog, seen] {
        if (seen)
            *seen << dialog.Label1->text();
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
}

TEST(ErrorDialog, HasTheFixedLook)
{
    shell::TMYERRORS dialog;
    EXPECT_EQ(dialog.size(), QSize(242, 105));
    EXPECT_EQ(dialog.Label1->geometry(), QRect(3, 8, 238, 93));
    EXPECT_EQ(dialog.Button1->size(), QSize(65, 17));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.Label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dialog.Label1->font().family(), QStringLiteral("sarv_nur_mnu2 EXTRA BOLD"));
    EXPECT_EQ(dialog.Label1->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(192, 220, 192));
    // Title drawn by the window system: readable text, no private-use codes.
    for (QChar c : dialog.windowTitle())
        EXPECT_LT(c.unicode(), 0xE000);
}

TEST(ErrorDialog, ModalReportWaitsAndCentresTheButton)
{
    shell::TMYERRORS dialog;
    QStringList seen;
    closeWhenShown(dialog, &seen);
    dialog.report("TREE ! x");
    // One entry right after the call proves that report() waited, since the timer cannot fire
    // outside an event loop.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], display::toScreen("TREE ! x"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Button1->x(), 87);
}

TEST(ErrorDialog, CarriageReturnsStartNewLines)
{
    shell::TMYERRORS dialog;
    dialog.setMessage("one\rtwo\rthree");
    // The label gets line feeds in place of the carriage returns, while message() gives back the
    // original bytes.
    EXPECT_EQ(dialog.Label1->text().split(QLatin1Char('\n')).size(), 3);
    EXPECT_EQ(dialog.message(), QByteArray("one\rtwo\rthree"));
}

TEST(ErrorDialog, TwoReportsShowInSequenceEachWaiting)
{
    shell::TMYERRORS dialog;
    QStringList seen;
    closeWhenShown(dialog, &seen);
    dialog.report("first");
    // This click is queued after the first report has returned; queued together, both could fall
    // within the first one.
    closeWhenShown(dialog, &seen);
    dialog.report("second");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(ErrorDialog, ModelessReportReturnsAtOnceAndALaterOneReplacesItsText)
{
    shell::TMYERRORS dialog;
    dialog.reportModeless("book one");
    EXPECT_TRUE(dialog.isVisible());
    dialog.reportModeless("book two");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("book two"));
    // A modal report takes the one dialog over and waits.
    QStringList seen;
    closeWhenShown(dialog, &seen);
    dialog.report("modal");
    EXPECT_EQ(seen, QStringList{QStringLiteral("modal")});
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ErrorDialog, StartUpReportIsCentredOnTheScreenWithoutAVisibleOwner)
{
    QWidget hiddenOwner; // the main window before it is shown
    auto* dialog = new shell::TMYERRORS(&hiddenOwner);
    shell::setErrorDialog(dialog);
    QPoint shownAt;
    // The position is read while the dialog is up, because reportError() does not return until it
    // has closed.
    QTimer::singleShot(0, dialog, [&] {
        shownAt = dialog->frameGeometry().center();
        EXPECT_TRUE(dialog->isVisible());
        dialog->Button1->click();
    });
    shell::reportError("early");
    // Unregistering keeps later reportError() calls away from this test's dialog.
    shell::setErrorDialog(nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((shownAt - area.center()).manhattanLength(), 4);
}

} // namespace
