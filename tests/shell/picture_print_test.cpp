// A picture composed on the preview's page printer and printed into a PDF
// file, the page turned back into pixels by pdftoppm (poppler-utils) and
// looked at.
#include "shell/picture_print.h"
#include "fake_preview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// 20 by 10: black on the left half, white on the right, a red block in the
// lower right corner.
QImage testPicture()
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    for (int y = 5; y < 10; ++y)
        for (int x = 15; x < 20; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

using Preview = testsupport::FakePreview;

// A channel may differ by up to 69, which absorbs blending at scaled edges: 255 against 186
// passes, 255 against 185 does not. Black, white and red stay distinct, as any two of them differ
// by 255 in some channel.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 70 && std::abs(qGreen(a) - qGreen(b)) < 70 && std::abs(qBlue(a) - qBlue(b)) < 70;
}

TEST(PicturePrint, FourTimesItsSizeAtTheRoundedMargins)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    Preview preview;
    ASSERT_TRUE(shell::composePicturePage(preview, testPicture()));
    EXPECT_EQ(preview.starts, 1);
    EXPECT_EQ(preview.refreshes, 1);
    ASSERT_EQ(preview.prn.PageCount(), 1);
    EXPECT_FALSE(preview.prn.printing());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // This matches the preview's 72 dots per inch, and -r 72 below renders at the same density, so
    // one dot of the composition is one pixel of the PNG.
    printer.setResolution(72);
    ASSERT_TRUE(preview.prn.Print(printer));

    QProcess render;
    // With -singlefile pdftoppm leaves the page number off the name, so the root "page" becomes
    // page.png, the file loaded below.
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                            pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    // 25.4 mm margins count as 25 mm: 71 pixels at 72 dots per inch.
    const int o = 71;
    // The 20 by 10 picture becomes 80 by 40 pixels. Black covers x 0 to 40, and the red block, at
    // 15 to 20 by 5 to 10, covers 60 to 80 by 20 to 40. The probes keep at least three pixels from
    // these edges, so rounding does not decide a result.
    const struct {
        int x, y;
        QRgb colour;
        const char* what;
    } probes[] = {
        {o + 3, o + 3, qRgb(0, 0, 0), "the top left corner at the margins"},
        {o + 37, o + 37, qRgb(0, 0, 0), "the black half four times as wide and high"},
        {o - 4, o + 10, qRgb(255, 255, 255), "nothing left of the margin"},
        {o + 10, o - 4, qRgb(255, 255, 255), "nothing above the margin"},
        {o + 44, o + 10, qRgb(255, 255, 255), "the white half left blank"},
        {o + 65, o + 25, qRgb(255, 0, 0), "the red block starts at four times its place"},
        {o + 75, o + 35, qRgb(255, 0, 0), "and ends at four times its end"},
        {o + 84, o + 30, qRgb(255, 255, 255), "nothing beyond four times the width"},
        {o + 70, o + 44, qRgb(255, 255, 255), "nothing beyond four times the height"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(page.pixel(p.x, p.y), p.colour))
            << p.what << ": " << std::hex << page.pixel(p.x, p.y);
}

TEST(PicturePrint, NoPictureLeavesThePreviewAlone)
{
    Preview preview;
    // A finished page serves as the marker: a null picture has to be refused before
    // startComposition, or this page and its line could be lost.
    preview.prn.BeginDoc();
    preview.prn.WriteLine(QStringLiteral("kept"));
    preview.prn.EndDoc();
    EXPECT_FALSE(shell::composePicturePage(preview, QImage()));
    EXPECT_EQ(preview.starts, 0);
    EXPECT_EQ(preview.prn.PageCount(), 1);
    EXPECT_EQ(preview.prn.lineTexts(1), QStringList{QStringLiteral("kept")});
}

} // namespace
