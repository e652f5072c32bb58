/*
 * Checks that a folder registered as read-only refuses opens that could change it, while reading
 * there and writing elsewhere still succeed. Each test begins with two temporary folders, of which
 * one is registered. The registration and the observer belong to the platform code rather than to
 * the test, so they must be cleared afterwards. Refusals are judged by the return value, by the
 * state of the file object and by what is on disk.
 */
#include "platform/file_access.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::writeFile(disc.filePath("OTHERDATA/DATA3.DAT"), "line\n"));
        ASSERT_TRUE(QDir().mkpath(outside.filePath("sub")));
        platform::addReadOnlyFolder(disc.path());
    }
    void TearDown() override
    {
        // Both settings outlive the fixture. An observer left installed would still refer to the
        // local vector of a finished test, and the next open would write into it.
        platform::clearReadOnlyFolders();
        platform::setOpenObserver({});
    }
    QTemporaryDir disc;
    QTemporaryDir outside;
};

TEST_F(FileAccess, WriteModesInsideAReadOnlyFolderAreRefusedBeforeTheFileSystemSeesThem)
{
    const QString existing = disc.filePath("OTHERDATA/DATA3.DAT");
    // A mode counts as writing if it can create or alter anything, so Append and ReadOnly with
    // Truncate are refused too. Both temporary folders have the same parent, so going up from
    // outside and down by the name of disc reaches a protected file, which a plain comparison of
    // path prefixes would miss.
    const struct {
        QString path;
        QIODevice::OpenMode mode;
        bool granted;
    } cases[] = {
        {existing, QIODevice::ReadOnly, true},
        {existing, QIODevice::WriteOnly, false},
        {existing, QIODevice::ReadWrite, false},
        {existing, QIODevice::Append, false},
        {existing, QIODevice::ReadOnly | QIODevice::Truncate, false},
        {disc.filePath("OTHERDATA/NEW.DB"), QIODevice::WriteOnly | QIODevice::NewOnly, false},
        // Through another way of writing the same place.
        {outside.path() + "/../" + QDir(disc.path()).dirName() + "/OTHERDATA/DATA3.DAT", QIODevice::WriteOnly, false},
        {disc.filePath("OTHERDATA/../OTHERDATA/LATE.DB"), QIODevice::WriteOnly, false},
        // The program's own places stay writable.
        {outside.filePath("sub/settings.ini"), QIODevice::WriteOnly, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path + QStringLiteral(" mode %1").arg(int(c.mode))));
        QFile f(c.path);
        EXPECT_EQ(platform::openFile(f, c.mode), c.granted);
        EXPECT_EQ(f.isOpen(), c.granted);
        f.close();
    }
    // An open for writing would have emptied DATA3.DAT or created the two new names, so the old
    // content and the absent files show that the refusal came first.
    EXPECT_EQ(testsupport::readFile(existing), QByteArray("line\n")) << "a refused open changed the file";
    EXPECT_FALSE(QFile::exists(disc.filePath("OTHERDATA/NEW.DB")));
    EXPECT_FALSE(QFile::exists(disc.filePath("OTHERDATA/LATE.DB")));
}

TEST_F(FileAccess, ALinkIntoTheFolderIsTheFolder)
{
    // The link itself lies in the writable folder and only its target is protected, so the check
    // has to follow the link.
    const QString link = outside.filePath("link.dat");
    ASSERT_TRUE(QFile::link(disc.filePath("OTHERDATA/DATA3.DAT"), link));
    QFile f(link);
    EXPECT_FALSE(platform::openFile(f, QIODevice::WriteOnly));
    EXPECT_TRUE(platform::openForReading(f));
}

TEST_F(FileAccess, TheObserverSeesEveryOpenWithItsModeAndWhetherItWasRefused)
{
    struct Seen {
        QString path;
        QIODevice::OpenMode mode;
        bool refused;
    };
    std::vector<Seen> seen;
    platform::setOpenObserver(
        [&seen](const QString& p, QIODevice::OpenMode m, bool refused) { seen.push_back({p, m, refused}); });
    QFile in(disc.filePath("OTHERDATA/DATA3.DAT"));
    ASSERT_TRUE(platform::openForReading(in));
    QFile out(disc.filePath("OTHERDATA/DATA3.DAT"));
    EXPECT_FALSE(platform::openFile(out, QIODevice::Append));
    // Asking with mayOpen is reported like an open although nothing is opened and X.DB does not
    // exist. Two opens and two questions make the four entries.
    EXPECT_FALSE(platform::mayOpen(disc.filePath("OTHERDATA/X.DB"), QIODevice::ReadWrite));
    EXPECT_TRUE(platform::mayOpen(disc.filePath("OTHERDATA/X.DB"), QIODevice::ReadOnly));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].mode, QIODevice::ReadOnly);
    EXPECT_FALSE(seen[0].refused);
    // Only the end is compared, which leaves open how the temporary folder's own path is spelled.
    EXPECT_TRUE(seen[0].path.endsWith("OTHERDATA/DATA3.DAT"));
    EXPECT_EQ(seen[1].mode, QIODevice::Append);
    EXPECT_TRUE(seen[1].refused);
    EXPECT_TRUE(seen[2].refused);
    EXPECT_FALSE(seen[3].refused);
}

TEST_F(FileAccess, TheRootOfTheFileSystemIsNeverMadeReadOnly)
{
    // Taken as a folder, "/" would contain outside as well and make everything read-only. Neither
    // call may disturb the registration of disc made in SetUp.
    platform::addReadOnlyFolder(QStringLiteral("/"));
    platform::addReadOnlyFolder(QString());
    EXPECT_FALSE(platform::insideReadOnlyFolder(outside.filePath("sub/settings.ini")));
    EXPECT_TRUE(platform::insideReadOnlyFolder(disc.filePath("OTHERDATA")));
}

} // namespace
