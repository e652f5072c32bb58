// reader --disc DIR as a user starts it: the real program, a sample disc of its own, a
// private configuration whose registry file points somewhere else.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as empty, so a registry file that had vanished would differ
// from the text written to it and fail the comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DiscOption : public testing::Test {
protected:
    // The disc is made once for the whole suite, by the generator as a process of its own. The
    // outcome is kept in s_made, and SetUp() fails each test on it before the test's body runs.
    static void SetUpTestSuite()
    {
        s_disc = new QTemporaryDir;
        QProcess gen;
        gen.start(QStringLiteral(TALVERAN_BIN_DIR "/sample-disc"),
                  {QStringLiteral("--out"), s_disc->filePath(QStringLiteral("disc")), QStringLiteral("--fonts"),
                   QStringLiteral(TALVERAN_BIN_DIR "/fonts")});
        // Ended in time, not crashed and exit code 0 must all hold. The wait stands first because
        // the other two say something only about a process that has ended.
        s_made = gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
    }
    static void TearDownTestSuite() { delete s_disc; }

    void SetUp() override { ASSERT_TRUE(s_made) << "the sample disc could not be made"; }

    // Runs reader from the build folder (which holds no book table) until it ends.
    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Each test has a fixture object, and so an m_home, of its own: TMPDIR and the configuration
    // folder of the started reader point into it. The arguments go over as a list, with no shell
    // to split or unquote them.
    Run run(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("gstreamer"));
        env.insert(QStringLiteral("TMPDIR"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TALVERAN_STARTUP_PROBE"), QStringLiteral("exit"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALVERAN_BIN_DIR "/reader"), arguments);
        Run r;
        // A reader still running after 60 seconds is killed and waited for. The run then keeps
        // exitCode -1, which no test expects, and its output ends in a mark that tells a hang from
        // a crash.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(10000);
            r.out = p.readAllStandardOutput() + "(did not end)";
            return r;
        }
        // After a crash exitCode() has no meaning, so such a run also counts as -1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    QString registryFile() const { return m_home.filePath(QStringLiteral("config/talveran/VELMKTR.ini")); }
    static QString disc() { return s_disc->filePath(QStringLiteral("disc")); }

    QTemporaryDir m_home;
    static QTemporaryDir* s_disc;
    static bool s_made;
};

QTemporaryDir* DiscOption::s_disc = nullptr;
bool DiscOption::s_made = false;

TEST_F(DiscOption, ShowsTheFirstUnitOfTheNamedDiscAndLeavesTheRegistryAlone)
{
    // Registry values that lead nowhere: the disc named for the run wins over them.
    QDir().mkpath(QFileInfo(registryFile()).path());
    const QByteArray registry = "[VELMKTR]\nVELMCDROM=\"/no/such/drive/\"\nMASIREDATA=\"/no/such/data/\"\n";
    {
        QFile f(registryFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(registry);
    }
    // Taken before the run, since equal bytes alone would not show that the same text had been
    // written again.
    const QDateTime before = QFileInfo(registryFile()).lastModified();
    const Run r = run({QStringLiteral("--disc"), disc()});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("first-unit-painted")) << r.out.constData() << r.err.constData();
    EXPECT_FALSE(r.out.contains("error-dialog-shown")) << r.out.constData();
    EXPECT_EQ(readAll(registryFile()), registry);
    EXPECT_EQ(QFileInfo(registryFile()).lastModified(), before);
}

TEST_F(DiscOption, AWrongCommandLineEndsWithAClearMessageAndNoWindow)
{
    // An existing plain file, to tell "not a folder" from the path "missing", which is not created
    // and must give "no such folder".
    QFile file(m_home.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QStringList arguments;
        QByteArray message;
    };
    // The last case names the good disc without --disc before it, so it is the bare argument that
    // is refused, not the folder.
    const Case cases[] = {
        {{QStringLiteral("--disc"), file.fileName()}, "not a folder"},
        {{QStringLiteral("--disc"), m_home.filePath(QStringLiteral("missing"))}, "no such folder"},
        {{QStringLiteral("--disc")}, "Missing value after '--disc'"},
        {{QStringLiteral("--no-such-option")}, "Unknown option"},
        {{disc()}, "unexpected argument"},
    };
    for (const Case& c : cases) {
        const Run r = run(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        // Exit code 2 sets a refused command line apart from the 0 of a good run and the -1 that
        // run() gives for a crash or a hang.
        EXPECT_EQ(r.exitCode, 2) << what;
        EXPECT_TRUE(r.err.contains(c.message)) << what << ": " << r.err.constData();
        EXPECT_FALSE(r.out.contains("instance-claimed")) << what;
    }
}

} // namespace
