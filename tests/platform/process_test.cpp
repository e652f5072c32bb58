/*
 * Checks how programs and folders are started and how the starter can be replaced. The tests that
 * really start something use shell scripts which write their arguments to a file, since the
 * starter's own result tells only whether the start worked. The last test installs a fake in the
 * global slot and reads back the calls it received.
 */
#include "platform/process.h"

#include "platform/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using platform::ProcessStarter;

#ifndef Q_OS_WIN
// A shell script that writes "ran" and then its arguments, one a line, to `out`.
bool writeRecorder(const QString& path, const QString& out)
{
    // The output goes to a ".part" file and is then renamed, so the final name appears only with
    // complete content and a waiting test cannot read half of it. The path /bin/mv is absolute
    // because one test replaces PATH with a folder that has no mv.
    const QByteArray script = "#!/bin/sh\n{ echo ran; for a in \"$@\"; do echo \"$a\"; done; } > '"
        + out.toUtf8() + ".part' && /bin/mv '" + out.toUtf8() + ".part' '" + out.toUtf8() + "'\n";
    // Without the execute permission the script would be refused like any text file.
    return testsupport::writeFile(path, script)
        && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// What a recorder wrote, once it has finished; empty when it never ran.
QByteArray recorded(const QString& out)
{
    // Waits up to ten seconds and keeps handling events meanwhile, because the script runs on its
    // own after the start has returned.
    if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 10000))
        return {};
    return testsupport::readFile(out);
}

// Some tests change PATH or the current directory. Both belong to the whole process, so they are
// saved here and put back after each test.
class Starting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_out = m_dir.filePath(QStringLiteral("args.txt"));
        ASSERT_TRUE(writeRecorder(m_dir.filePath(QStringLiteral("HELP.EXE")), m_out));
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(QStringLiteral("plain.txt")), "text"));
        m_savedPath = qgetenv("PATH");
        m_savedCwd = QDir::currentPath();
    }
    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        QDir::setCurrent(m_savedCwd);
    }

    QTemporaryDir m_dir;
    QString m_out;
    QByteArray m_savedPath;
    QString m_savedCwd;
};

TEST_F(Starting, OnlyExistingExecutablesStart)
{
    // Existing is not enough: a folder carries execute permission without being a program, and
    // plain.txt lacks the permission. A name without a separator is searched for in PATH, which
    // finds "true" but not the invented name.
    struct Case {
        QString program;
        bool starts;
    } cases[] = {
        {m_dir.filePath(QStringLiteral("MISSING.EXE")), false},
        {m_dir.path(), false},
        {m_dir.filePath(QStringLiteral("plain.txt")), false},
        {QStringLiteral("no-such-program-anywhere"), false},
        {QString(), false},
        {QStringLiteral("/bin/true"), true},
        {QStringLiteral("true"), true}, // from PATH
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessStarter().startProgram(c.program), c.starts) << c.program.toStdString();
}

TEST_F(Starting, AComposedPathInAnotherCaseStartsTheProgramWithItsArguments)
{
    // The file is HELP.EXE, so the drive must go, the separators must turn and the case must be
    // corrected before anything can start.
    const QString composed = QStringLiteral("C:") + platform::toComposedPath(m_dir.path())
        + QStringLiteral("\\help.exe");
    // Only the program is resolved. "E:\" must arrive unchanged although it looks like a path, and
    // "two words" must stay one argument, which the script shows by writing it on one line.
    ASSERT_TRUE(ProcessStarter().startProgram(composed, {QStringLiteral("E:\\"), QStringLiteral("two words")}));
    EXPECT_EQ(recorded(m_out), QByteArray("ran\nE:\\\ntwo words\n"));
}

TEST_F(Starting, ABareNameIsTakenFromTheCurrentDirectoryFirst)
{
    // The temporary folder is not in PATH, so the script can only be found through the current
    // directory, again without regard to case.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    ASSERT_TRUE(ProcessStarter().startProgram(QStringLiteral("Help.Exe")));
    EXPECT_EQ(recorded(m_out), QByteArray("ran\n"));
}

TEST_F(Starting, OpenFolderHandsTheResolvedFolderToTheBrowser)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // The recorder takes the name xdg-open and its folder becomes the whole PATH, so the desktop's
    // real opener cannot be reached.
    ASSERT_TRUE(writeRecorder(bin.filePath(QStringLiteral("xdg-open")), m_out));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("OTHERDATA"))));
    qputenv("PATH", bin.path().toUtf8());
    ASSERT_TRUE(ProcessStarter().openFolder(platform::toComposedPath(m_dir.path()) + QStringLiteral("\\otherdata\\")));
    // The browser gets the name as it stands on disk, with the trailing separator kept:
    // "\otherdata\" arrives as OTHERDATA/.
    EXPECT_EQ(recorded(m_out), "ran\n" + m_dir.filePath(QStringLiteral("OTHERDATA/")).toUtf8() + '\n');
}

TEST_F(Starting, OpenFolderWithoutABrowserOrFolderStartsNothing)
{
    // With an empty folder as the whole PATH there is no xdg-open to find, so even an existing
    // folder cannot be opened.
    QTemporaryDir emptyBin;
    ASSERT_TRUE(emptyBin.isValid());
    qputenv("PATH", emptyBin.path().toUtf8());
    EXPECT_FALSE(ProcessStarter().openFolder(m_dir.path()));
    EXPECT_FALSE(ProcessStarter().openFolder(QString()));
}
#endif

// Starts nothing. It notes each call as text and answers with whatever result is set at that
// moment.
class FakeStarter : public ProcessStarter {
public:
    bool startProgram(const QString& program, const QStringList& args) override
    {
        // The bar between arguments keeps their borders visible, so "a" and "b" give "a|b" and not
        // one argument "a b".
        calls << QStringLiteral("start ") + program + QLatin1Char(' ') + args.join(QLatin1Char('|'));
        return result;
    }
    bool openFolder(const QString& folder) override
    {
        calls << QStringLiteral("open ") + folder;
        return result;
    }
    QStringList calls;
    bool result = true;
};

TEST(ProcessStarterSlot, AnInstalledFakeReceivesTheCallsUntilRemoved)
{
    // Fetched before the fake goes in, to compare with what the slot returns after removal.
    ProcessStarter& real = platform::processStarter();
    FakeStarter fake;
    platform::setProcessStarter(&fake);
    EXPECT_EQ(&platform::processStarter(), &fake);
    EXPECT_TRUE(platform::processStarter().startProgram(QStringLiteral("\\HELP.EXE"), {QStringLiteral("a"), QStringLiteral("b")}));
    // Changed after installation: the slot refers to this very object, so the next call already
    // answers false. For the same reason the fake must be taken out before it goes out of scope.
    fake.result = false;
    EXPECT_FALSE(platform::processStarter().openFolder(QStringLiteral("E:\\")));
    // A null pointer brings back the default starter, not an empty slot.
    platform::setProcessStarter(nullptr);
    EXPECT_EQ(&platform::processStarter(), &real);
    EXPECT_EQ(fake.calls, (QStringList{QStringLiteral("start \\HELP.EXE a|b"), QStringLiteral("open E:\\")}));
}

} // namespace
