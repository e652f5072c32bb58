// The generator itself: the same bytes every time, refusal of a bad output
// folder, and nothing half-written left behind.
#include "disc_fixture.h"
#include "core/paradox_table.h"

#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace disctest;

namespace {

// Relative path -> SHA-256 of every file below root.
std::map<QString, QByteArray> hashes(const QString& root)
{
    // QDirIterator promises no order. The map sorts by path, and the paths are relative, so discs
    // in different folders can be compared with a plain ==.
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(root).relativeFilePath(path)] =
            QCryptographicHash::hash(testsupport::readFile(path), QCryptographicHash::Sha256).toHex();
    }
    return out;
}

// Lists the folder that holds path. The path itself need not exist, but it is in the list when it
// does; hidden entries count too.
QStringList siblingsOf(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

disc::Options optionsFor(const QString& out)
{
    disc::Options o;
    o.outDir = out;
    o.fontsDir = fontsDir();
    return o;
}

} // namespace

TEST(SampleDiscGeneration, TheSameGeneratorWritesTheSameBytes)
{
    // The second disc goes into an existing empty folder, which is allowed.
    const QString second = scratchPath(QStringLiteral("again"));
    ASSERT_TRUE(QDir().mkpath(second));
    disc::generateDisc(optionsFor(second));
    auto a = hashes(discRoot());
    auto b = hashes(second);
    // The registry file names the disc's own place; everything else is equal.
    EXPECT_EQ(a.erase(QStringLiteral("VELMKTR.ini")), 1u);
    // erase returns the number of removed entries, so this also proves that the registry file was
    // written.
    EXPECT_EQ(b.erase(QStringLiteral("VELMKTR.ini")), 1u);
    // Keeps the comparison from passing on two discs that are empty or nearly so.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
    QDir(second).removeRecursively();
}

TEST(SampleDiscGeneration, BadOutputFoldersAreRefusedAndLeftAsTheyWere)
{
    const QString base = scratchPath(QStringLiteral("bad"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/full")));
    ASSERT_TRUE(testsupport::writeFile(base + QStringLiteral("/full/keep.txt"), "mine"));
    ASSERT_TRUE(testsupport::writeFile(base + QStringLiteral("/plainfile"), "x"));
    const struct {
        QString out;
        const char* says;
    } cases[] = {
        {base + QStringLiteral("/full"), "not empty"},
        {base + QStringLiteral("/plainfile"), "not a folder"},
        {base + QStringLiteral("/plainfile/disc"), "cannot create"},
        // A folder nobody may write into, not even the superuser.
        {QStringLiteral("/proc/sample-disc"), "cannot write"},
    };
    // The name "x" is never created; it only makes siblingsOf list base itself. The list is taken
    // after the setup, so whatever a refused run adds beside its target shows up as a difference.
    const QStringList before = siblingsOf(base + QStringLiteral("/x"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        try {
            disc::generateDisc(optionsFor(c.out));
            // Reached only if generateDisc returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const disc::DiscError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.says))) << e.what();
        }
    }
    // Compares names directly under base only; the two checks after it look into the full folder,
    // whose file must keep its content and stay the only one.
    EXPECT_EQ(siblingsOf(base + QStringLiteral("/x")), before);
    EXPECT_EQ(testsupport::readFile(base + QStringLiteral("/full/keep.txt")), "mine");
    EXPECT_EQ(QDir(base + QStringLiteral("/full")).entryList(QDir::Files).size(), 1);
}

TEST(SampleDiscGeneration, AFailureHalfWayLeavesNoDiscAndNoTemporaryFolder)
{
    const QString out = scratchPath(QStringLiteral("halfway/disc"));
    ASSERT_TRUE(QDir().mkpath(scratchPath(QStringLiteral("halfway"))));
    disc::Options o = optionsFor(out);
    QStringList parts;
    // The callback throws on its third call, when the disc is partly made. It captures by
    // reference, so the count can be read after generateDisc has ended.
    o.progress = [&](const char* part) {
        parts << QString::fromLatin1(part);
        if (parts.size() == 3)
            throw std::runtime_error("stopped by the test");
    };
    // The callback throws a plain runtime_error, yet a DiscError is expected: the generator has to
    // turn a failure from inside a part into its own error type.
    EXPECT_THROW(disc::generateDisc(o), disc::DiscError);
    // Exactly three means that no further part was announced after the throw.
    EXPECT_EQ(parts.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(out));
    // The parent folder was made for this test alone, so it must be empty: neither the disc nor a
    // working folder beside it may remain.
    EXPECT_TRUE(siblingsOf(out).isEmpty());
}

// Runs the built program as a separate process. Exit code 1 stands for a disc that could not be
// generated, 2 for arguments that were not accepted; the message is expected on standard error.
TEST(SampleDiscGeneration, TheProgramReportsABadFolderWithAnExitCode)
{
    const QString full = scratchPath(QStringLiteral("cli"));
    ASSERT_TRUE(testsupport::writeFile(full + QStringLiteral("/keep.txt"), "mine"));
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--out"), full, QStringLiteral("--fonts"), fontsDir()}, 1, "not empty"},
        {{QStringLiteral("--out"), full + QStringLiteral("/new"), QStringLiteral("--scale"), QStringLiteral("x")}, 2, "usage"},
        {{QStringLiteral("--out"), full + QStringLiteral("/new"), QStringLiteral("--format"), QStringLiteral("dbase")}, 2, "usage"},
        {{}, 2, "usage"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.start(QStringLiteral(TALVERAN_SAMPLE_DISC), c.args);
        // The limit is in milliseconds, here one minute. A program that cannot be started also
        // gives false, so the exit code is read only after a real end.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardError().contains(c.says));
    }
    // The calls with a wrong scale or format named this folder, so its absence shows that they
    // stopped without creating any output.
    EXPECT_FALSE(QFileInfo::exists(full + QStringLiteral("/new")));
}

TEST(SampleDiscGeneration, TheParadoxFormatWritesParadoxTablesThatReadAsTheSqliteOnes)
{
    const QString out = scratchPath(QStringLiteral("paradox"));
    QProcess p;
    p.start(QStringLiteral(TALVERAN_SAMPLE_DISC),
            {QStringLiteral("--out"), out, QStringLiteral("--fonts"), fontsDir(), QStringLiteral("--format"),
             QStringLiteral("paradox")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString book = out + QStringLiteral("/PROGRAM/VELMDATA/");
    EXPECT_TRUE(core::looksLikeParadoxTable(testsupport::readFile(book + QStringLiteral("VELMDATA.DB"))));
    EXPECT_TRUE(QFileInfo::exists(book + QStringLiteral("VELMDATA.MB")));
    // Both tables are opened with the same layout and read in full. The handle returned by
    // openTable is a temporary that lives to the end of the statement, long enough for readAll to
    // finish.
    const auto paradox = readAll(*openTable(book, QStringLiteral("VELMDATA.DB"), core::layouts::bookTable()));
    const auto sqlite = readAll(*openTable(programDir() + QStringLiteral("VELMDATA/"), QStringLiteral("VELMDATA.DB"),
                                           core::layouts::bookTable()));
    // Guards the equality below against two empty or cut-off results.
    EXPECT_GT(paradox.size(), 1000u);
    EXPECT_TRUE(paradox == sqlite);
}
