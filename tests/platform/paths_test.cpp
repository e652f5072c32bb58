/*
 * Checks how paths written with backslashes, drives and arbitrary case are mapped to files that
 * exist, and where the program finds its own folders. The resolving tests share a small tree on
 * disk and compare results below its root. The folder tests build their layouts in temporary
 * directories and change environment variables only around the calls that read them. The last test
 * covers which names taken from data may be used as file names.
 */
#include "platform/paths.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using platform::resolvePath;
using platform::toComposedPath;

// Lists every entry under `dir`, to show that resolving created nothing.
QStringList tree(const QString& dir)
{
    QStringList all;
    // Hidden entries are listed too, so that a stray dot file would also show up as a difference.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    // The iterator promises no order, and two listings are compared as a whole.
    all.sort();
    return all;
}

class ResolvePath : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        // A skip in SetUp also keeps the body of the test from running.
        GTEST_SKIP() << "the file system ignores case and paths keep their drive";
#endif
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path();
        // The two files in dup differ in case only, so the tree needs a file system that tells
        // them apart.
        for (const char* file : {"OTHERDATA/LOGHAT/LOGHAT-F.DB", "intro/LOGO4.TGA",
                                 "Mixed/Sub/file.txt", "dup/abc", "dup/ABC"})
            ASSERT_TRUE(testsupport::writeFile(m_root + QLatin1Char('/') + QLatin1String(file), "x"));
        // Composed paths use backslashes, so the root is converted once here and put before the
        // test paths.
        m_composedRoot = toComposedPath(m_root);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_composedRoot;
};

TEST_F(ResolvePath, FindsEachComponentWithoutRegardToCase)
{
    // The path is walked one component at a time, each looked up in the folder found so far. Both
    // separators are accepted and a doubled one counts once. After a miss nothing more is looked
    // up: below NoSuch, "otherdata" keeps its lower case although OTHERDATA exists in the root.
    // "Abc" has no exact match, so ABC is taken, because 'A' (0x41) sorts before 'a' (0x61).
    struct Case {
        const char* composed; // below the root
        const char* native;   // expected, below the root
    } cases[] = {
        {"\\OTHERDATA\\LOGHAT\\LOGHAT-F.DB", "/OTHERDATA/LOGHAT/LOGHAT-F.DB"},
        {"\\otherdata\\loghat\\loghat-f.db", "/OTHERDATA/LOGHAT/LOGHAT-F.DB"},
        {"\\intro\\lOGO4.tga", "/intro/LOGO4.TGA"},
        {"\\INTRO\\logo4.TGA", "/intro/LOGO4.TGA"},
        {"/otherdata/Loghat\\LOGHAT-f.DB", "/OTHERDATA/LOGHAT/LOGHAT-F.DB"},
        {"\\mixed\\SUB\\FILE.TXT", "/Mixed/Sub/file.txt"},
        {"\\OTHERDATA\\\\loghat", "/OTHERDATA/LOGHAT"},
        // trailing separator kept
        {"\\otherdata\\loghat\\", "/OTHERDATA/LOGHAT/"},
        {"\\otherdata/", "/OTHERDATA/"},
        // from the first missing component on, the rest stays as written
        {"\\otherdata\\missing\\More\\x.db", "/OTHERDATA/missing/More/x.db"},
        {"\\otherdata\\loghat\\Absent.DB", "/OTHERDATA/LOGHAT/Absent.DB"},
        {"\\otherdata\\loghat\\loghat-f.db\\Below", "/OTHERDATA/LOGHAT/LOGHAT-F.DB/Below"},
        {"\\NoSuch\\otherdata\\", "/NoSuch/otherdata/"},
        // an exact name wins; among case variants the first in name order
        {"\\dup\\abc", "/dup/abc"},
        {"\\dup\\ABC", "/dup/ABC"},
        {"\\dup\\Abc", "/dup/ABC"},
    };
    // Taken before the loop because several of the cases name files and folders that do not exist.
    const QStringList before = tree(m_root);
    for (const Case& c : cases) {
        const QString composed = m_composedRoot + QLatin1String(c.composed);
        EXPECT_EQ(resolvePath(composed), m_root + QLatin1String(c.native)) << c.composed;
    }
    EXPECT_EQ(tree(m_root), before) << "resolving must create nothing";
}

TEST_F(ResolvePath, DropsTheDriveOffWindows)
{
    // The letter plays no part in the result: "C:" and "e:" lead to the same root, and a drive
    // with only a separator behind it becomes "/".
    EXPECT_EQ(resolvePath(QStringLiteral("C:") + m_composedRoot + QStringLiteral("\\otherdata\\LOGHAT\\")),
              m_root + QStringLiteral("/OTHERDATA/LOGHAT/"));
    EXPECT_EQ(resolvePath(QStringLiteral("e:") + m_composedRoot + QStringLiteral("\\intro\\logo4.tga")),
              m_root + QStringLiteral("/intro/LOGO4.TGA"));
    EXPECT_EQ(resolvePath(QStringLiteral("C:\\")), QStringLiteral("/"));
    EXPECT_EQ(resolvePath(QStringLiteral("\\")), QStringLiteral("/"));
    // An empty path stays empty. It must turn into neither the root nor the current directory.
    EXPECT_EQ(resolvePath(QString()), QString());
}

TEST_F(ResolvePath, KeepsRelativePathsRelative)
{
    // The current directory belongs to the whole process, so it is put back at the end. The loop
    // uses EXPECT rather than ASSERT so that a failing case still reaches that line.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root));
    // Relative paths are looked up from the current directory but get no absolute prefix. The
    // components "." and ".." are kept, not folded away: in "intro\..\otherdata" the lookup steps
    // back out of intro and then finds OTHERDATA.
    struct Case {
        const char* composed;
        const char* native;
    } cases[] = {
        {"otherdata\\loghat\\", "OTHERDATA/LOGHAT/"},
        {"INTRO/lOGO4.tga", "intro/LOGO4.TGA"},
        {"D:intro\\Logo4.tga", "intro/LOGO4.TGA"}, // drive-relative: the drive goes
        {"SETUP.EXE", "SETUP.EXE"},
        {"intro\\..\\otherdata", "intro/../OTHERDATA"},
        {".\\Mixed", "./Mixed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePath(QLatin1String(c.composed)), QLatin1String(c.native)) << c.composed;
    QDir::setCurrent(saved);
}

TEST_F(ResolvePath, ComposedFormOfANativePathResolvesBackToIt)
{
    // Composing only exchanges the separators. The disk is not consulted, so these paths need not
    // exist.
    EXPECT_EQ(toComposedPath(QStringLiteral("/a/b/")), QStringLiteral("\\a\\b\\"));
    EXPECT_EQ(toComposedPath(QStringLiteral("rel/x.db")), QStringLiteral("rel\\x.db"));
    // A trailing separator has to survive both directions, and "/dup/abc" has to come back as
    // itself despite its upper-case neighbour.
    for (const char* below : {"/OTHERDATA/LOGHAT/LOGHAT-F.DB", "/Mixed/Sub/", "/dup/abc"}) {
        const QString native = m_root + QLatin1String(below);
        EXPECT_EQ(resolvePath(toComposedPath(native)), native);
    }
}

TEST(ProgramLocation, IsTheRunningExecutable)
{
    const QFileInfo exe(platform::executablePath());
    EXPECT_TRUE(exe.isFile());
    EXPECT_TRUE(exe.isExecutable());
    // This holds because the test program runs from a folder without the installed layout beside
    // it.
    EXPECT_EQ(exe.absolutePath(), platform::programDirectory());
    // Without a trailing separator, a file name can be joined on with exactly one.
    EXPECT_FALSE(platform::programDirectory().endsWith(QLatin1Char('/')));
}

// An installed program (bin beside share/talveran) has its files in the
// shared folder; anywhere else the executable's folder is the program folder.
TEST(ProgramLocation, AnInstalledProgramsFolderIsFoundFromItsPrograms)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("usr/bin")) && top.mkpath(QStringLiteral("usr/share/talveran")));
    ASSERT_TRUE(top.mkpath(QStringLiteral("build/bin")) && top.mkpath(QStringLiteral("disc/PROGRAM")));
    ASSERT_TRUE(top.mkpath(QStringLiteral("plain/bin")) && top.mkpath(QStringLiteral("plain/share")));
    // Puts an empty file where the installed layout would have a folder. The temporary QFile
    // closes it at the end of the statement.
    ASSERT_TRUE(QFile(top.filePath(QStringLiteral("plain/share/talveran"))).open(QIODevice::WriteOnly));
    const QString installed = QStringLiteral("../share/talveran");
    // The relative path is applied to the executable's folder and counts only if it leads to an
    // existing folder. From usr/bin, "../share/talveran" gives usr/share/talveran, which was made
    // above. From build/bin it gives build/share/talveran, which was not, so build/bin itself is
    // the answer. An empty relative path switches the lookup off even where the shared folder
    // exists.
    struct Case {
        const char* exeDir;
        QString relative;
        const char* expected;
    } cases[] = {
        {"usr/bin", installed, "usr/share/talveran"},
        {"usr/bin", QString(), "usr/bin"},       // a build without the installed layout
        {"build/bin", installed, "build/bin"},   // the build tree
        {"disc/PROGRAM", installed, "disc/PROGRAM"},
        {"plain/bin", installed, "plain/bin"},   // a file of that name is no folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::programFolderFor(top.filePath(QLatin1String(c.exeDir)), c.relative),
                  QDir::toNativeSeparators(top.filePath(QLatin1String(c.expected))))
            << c.exeDir;
}

// Runs `body` with environment variables set, then puts them back.
template <typename F>
void withEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> vars, F body)
{
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const auto& [name, value] : vars) {
        // The old value has to be read before the new one replaces it. Only the pointer to the
        // name is stored, so the names must outlive the call, as literals do.
        saved.emplace_back(name, qgetenv(name));
        qputenv(name, value);
    }
    body();
    for (const auto& [name, value] : saved)
        qputenv(name, value);
}

TEST(ConfigDirectory, FollowsXdgConfigHomeElseHomeAndIsCreated)
{
    QTemporaryDir xdg;
    QTemporaryDir home;
    ASSERT_TRUE(xdg.isValid() && home.isValid());
    // HOME is set as well, to a different folder, so that the result shows which of the two
    // variables was used.
    withEnvironment({{"XDG_CONFIG_HOME", xdg.path().toUtf8()}, {"HOME", home.path().toUtf8()}}, [&] {
        EXPECT_EQ(platform::configDirectory(), xdg.path() + QStringLiteral("/talveran"));
        EXPECT_TRUE(QFileInfo(xdg.path() + QStringLiteral("/talveran")).isDir());
    });
    // An empty value counts as unset, and a relative one is ignored because XDG paths must be
    // absolute. The second round finds the folder already made by the first and must give the same
    // answer.
    for (const QByteArray& unusable : {QByteArray(), QByteArray("relative/dir")}) {
        withEnvironment({{"XDG_CONFIG_HOME", unusable}, {"HOME", home.path().toUtf8()}}, [&] {
            EXPECT_EQ(platform::configDirectory(), home.path() + QStringLiteral("/.config/talveran"));
        });
    }
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/.config/talveran")).isDir());
    // The relative value must not have been joined to the home folder either.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/relative")));
}

TEST(WindowsDirectory, IsACreatedFolderOfTheConfigDirectory)
{
    const QString dir = platform::windowsDirectory();
    EXPECT_EQ(dir, platform::configDirectory() + QStringLiteral("/windows"));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    // the test main points the configuration at a directory of its own
    EXPECT_TRUE(dir.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

TEST(Paths, NamesFromDataThatLeaveTheirFolderAreRefused)
{
    // Separators of both kinds and the drive colon are refused, and so is ".." anywhere, even in
    // the harmless looking "a..b". Names of nothing but dots and blanks are refused too, while a
    // single leading dot is allowed. The explicit length 3 keeps the zero byte in the array, and
    // the split literal stops "\0" and "1" from being read as one octal escape.
    struct Case {
        QByteArray name;
        bool plain;
    };
    const Case cases[] = {
        {"41", true},          {"41.DB", true},          {"..\\BAIT", false}, {"../BAIT", false},
        {"C:BAIT", false},     {"sub\\41", false},       {"..", false},       {"...", false},
        {QByteArray("4\0" "1", 3), false}, {"", false},   {"a..b", false},     {".hidden", true},
        {" . ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isPlainFileName(QString::fromLatin1(c.name)), c.plain) << c.name.toStdString();
}

} // namespace
