// A user's run through every window on a fresh sample disc (in the table
// form of this run), and what it leaves behind: the disc byte for byte as it
// was, nothing new inside it, and no file of it ever opened for writing.
#include "app/disc_option.h"
#include "app/startup.h"
#include "app/windows.h"
#include "disc.h"
#include "display/display_text.h"
#include "platform/file_access.h"
#include "report_closer.h"
#include "shell/main_window.h"
#include "user_run.h"
#include "widgets/app_style.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class UserRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        disc::Options options;
        options.outDir = s_dir->path() + QStringLiteral("/disc");
        options.fontsDir = QStringLiteral(TALVERAN_BIN_DIR "/fonts");
        disc::generateDisc(options);
        ASSERT_EQ(app::takeDiscOption({QStringLiteral("reader"), QStringLiteral("--disc"), options.outDir}), -1);
        display::loadDisplayFonts(options.outDir + QStringLiteral("/PROGRAM"));
        widgets::installAppStyle();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString discDir() { return s_dir->path() + QStringLiteral("/disc"); }

    struct Open {
        QString path;
        QIODevice::OpenMode mode;
        bool refused;
    };
    static QTemporaryDir* s_dir;
};
QTemporaryDir* UserRun::s_dir = nullptr;

TEST_F(UserRun, DrivesEveryWindowAndLeavesTheDiscAsItWas)
{
    const QMap<QString, QByteArray> before = userrun::checksums(discDir());
    ASSERT_GT(before.size(), 50);
    const QString inside = QDir(discDir()).canonicalPath() + QLatin1Char('/');
    std::vector<Open> opens;
    platform::setOpenObserver([&](const QString& path, QIODevice::OpenMode mode, bool refused) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if ((canonical.isEmpty() ? path : canonical).startsWith(inside))
            opens.push_back({path, mode, refused});
    });
    userrun::Outcome outcome;
    {
        testsupport::ReportCloser reports;
        app::createWindows();
        outcome = userrun::run(true, &reports.messages);
        platform::setOpenObserver({});
        // The program's start made the disc read-only for every open of its own.
        QFile probe(discDir() + QStringLiteral("/OTHERDATA/DATA3.DAT"));
        EXPECT_FALSE(platform::openFile(probe, QIODevice::ReadWrite));
        app::destroyWindows();
    }

    EXPECT_EQ(outcome.steps, userrun::stepNames());
    EXPECT_TRUE(outcome.failures.isEmpty()) << qPrintable(outcome.failures.join('\n'));
    for (const QByteArray& report : outcome.reports)
        ADD_FAILURE() << "reported: " << report.toHex().constData();

    // The run read the disc through the one open function: the book, the
    // works, the lists, pictures and title files.
    EXPECT_GT(opens.size(), 20u);
    for (const Open& o : opens)
        EXPECT_FALSE(platform::isWriteMode(o.mode)) << "opened for writing: " << qPrintable(o.path);

    const QMap<QString, QByteArray> after = userrun::checksums(discDir());
    EXPECT_EQ(after.keys(), before.keys()) << "files were created or removed inside the disc";
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << "changed: " << qPrintable(it.key());
}

} // namespace
