// reader --disc DIR: the locations of a named disc, and where its program folder is.
#include "core/locations.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The drive and data root come from the disc argument alone, while the program folder comes from
// the folder found on it. An empty found folder means that none was found, and the folder of the
// executable takes its place.
TEST(DiscLocations, DriveAndDataRootFollowTheDiscProgramFolderWhatWasFound)
{
    struct Case {
        const char* what;
        const char* disc;
        const char* found;
        const char* drive;
        const char* data;
        const char* program;
    };
    const Case cases[] = {
        {"disc without a trailing backslash", "\\media\\cd", "\\media\\cd\\PROG\\", "\\media\\cd\\",
         "\\media\\cd\\OTHERDATA\\", "\\media\\cd\\PROG\\"},
        {"disc with one", "\\media\\cd\\", "\\media\\cd\\", "\\media\\cd\\", "\\media\\cd\\OTHERDATA\\",
         "\\media\\cd\\"},
        {"no program folder found: the executable's", "E:\\", "", "E:\\", "E:\\OTHERDATA\\", "D:\\VELM\\"},
        {"a found folder gets its backslash", "E:\\", "E:\\PROG", "E:\\", "E:\\OTHERDATA\\", "E:\\PROG\\"},
    };
    for (const Case& c : cases) {
        const core::Locations loc = core::discLocations(QStringLiteral("D:\\VELM\\reader.exe"),
                                                        QString::fromLatin1(c.disc), QString::fromLatin1(c.found));
        EXPECT_EQ(loc.driveRoot, QString::fromLatin1(c.drive)) << c.what;
        EXPECT_EQ(loc.dataRoot, QString::fromLatin1(c.data)) << c.what;
        EXPECT_EQ(loc.programDir, QString::fromLatin1(c.program)) << c.what;
    }
}

// Each test gets its own temporary tree, so tables made by one test cannot be found by another.
class ProgramFolder : public testing::Test {
protected:
    // A folder with the book table where the case puts it.
    QString make(const QString& relative)
    {
        const QString dir = m_root.filePath(relative + QStringLiteral("/VELMDATA"));
        QDir().mkpath(dir);
        // Opening for writing creates the file and nothing is put into it, so the search can go
        // only by its presence.
        QFile f(dir + QStringLiteral("/VELMDATA.DB"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return dir;
    }
    // The search takes and returns paths in this form, with a backslash added at the end of a
    // result.
    QString composed(const QString& relative) const
    {
        return platform::toComposedPath(m_root.filePath(relative));
    }
    QTemporaryDir m_root;
};

TEST_F(ProgramFolder, IsTheExecutablesWhenItHoldsTheBook)
{
    make(QStringLiteral("bin"));
    make(QStringLiteral("disc/PROGRAM"));
    // Both folders hold the table and the executable's wins. No file named reader is ever made:
    // only the folder part of that path counts.
    EXPECT_EQ(core::findProgramFolder(composed(QStringLiteral("bin/reader")), composed(QStringLiteral("disc"))),
              composed(QStringLiteral("bin")) + QLatin1Char('\\'));
}

TEST_F(ProgramFolder, IsTheDiscOrTheFirstFolderBelowItThatHoldsTheBook)
{
    // AAA comes first by name but holds no table, so it must be passed over. Of the two folders
    // that do hold one, program comes before zprogram.
    QDir().mkpath(m_root.filePath(QStringLiteral("disc/AAA")));
    make(QStringLiteral("disc/program"));
    make(QStringLiteral("disc/zprogram"));
    QDir().mkpath(m_root.filePath(QStringLiteral("bin")));
    const QString exe = composed(QStringLiteral("bin/reader"));
    EXPECT_EQ(core::findProgramFolder(exe, composed(QStringLiteral("disc"))),
              composed(QStringLiteral("disc/program")) + QLatin1Char('\\'));
    // With a table in the disc folder itself, that folder now wins over the ones below it, though
    // they still hold theirs.
    make(QStringLiteral("disc"));
    EXPECT_EQ(core::findProgramFolder(exe, composed(QStringLiteral("disc"))),
              composed(QStringLiteral("disc")) + QLatin1Char('\\'));
}

TEST_F(ProgramFolder, FindsTheBookWhateverTheCaseOfItsNames)
{
    // Both the folder and the file are in lower case here, which a plain path lookup misses on a
    // case-sensitive file system. The result keeps the spelling on the disc, Prog.
    const QString dir = m_root.filePath(QStringLiteral("disc/Prog/velmdata"));
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/velmdata.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(core::findProgramFolder(composed(QStringLiteral("bin/reader")), composed(QStringLiteral("disc"))),
              composed(QStringLiteral("disc/Prog")) + QLatin1Char('\\'));
}

TEST_F(ProgramFolder, IsEmptyWhenNoFolderHoldsTheBook)
{
    // The data folder without the table file in it is not enough. The empty result is what
    // discLocations takes as no folder found.
    QDir().mkpath(m_root.filePath(QStringLiteral("disc/PROGRAM/VELMDATA")));
    EXPECT_TRUE(core::findProgramFolder(composed(QStringLiteral("bin/reader")), composed(QStringLiteral("disc")))
                    .isEmpty());
}

} // namespace
