// Two starts of the real program as two processes: the second hands over to
// the first and ends, and the first comes forward with its error dialog on top.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QElapsedTimer>

namespace {

QProcessEnvironment privateEnvironment(const QString& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("gstreamer"));
    // Its own socket folder and settings, so no other running copy is met.
    env.insert(QStringLiteral("TMPDIR"), dir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("TALVERAN_STARTUP_PROBE"), QStringLiteral("stay"));
    return env;
}

// Reads lines of the process until one equals `line`; false when the
// process ends or the time runs out first.
bool waitForLine(QProcess& p, const QByteArray& line, QByteArrayList* seen)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        while (p.canReadLine()) {
            const QByteArray l = p.readLine().trimmed();
            seen->append(l);
            if (l == line)
                return true;
        }
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(200);
    }
    return false;
}

const QString kReader = QStringLiteral(TALVERAN_BIN_DIR "/reader");

// A later start in the same environment hands over and ends at once, making no window.
void startSecond(const QString& dir)
{
    QProcess second;
    second.setProcessEnvironment(privateEnvironment(dir));
    second.start(kReader, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardOutput().contains("instance-claimed")) << "the second start makes no windows";
}

TEST(TwoInstances, TheSecondStartBringsTheFirstForwardWithItsReportOnTop)
{
    QTemporaryDir dir;
    // An empty data root: no first-start dialog, and the book table is still missing.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")) && QDir(dir.path()).mkpath(QStringLiteral("config/talveran")));
    QFile registry(dir.filePath(QStringLiteral("config/talveran/VELMKTR.ini")));
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    registry.write("[VELMKTR]\nMASIREDATA=\"" + dir.filePath(QStringLiteral("data/")).toUtf8() + "\"\n");
    registry.close();
    QProcess first;
    first.setProcessEnvironment(privateEnvironment(dir.path()));
    first.start(kReader, {});
    QByteArrayList seen;
    // Without a disc the start reports the missing book table and waits.
    ASSERT_TRUE(waitForLine(first, "instance-claimed", &seen)) << seen.join(' ').constData();
    ASSERT_TRUE(waitForLine(first, "error-dialog-shown", &seen)) << seen.join(' ').constData();

    startSecond(dir.path());

    EXPECT_TRUE(waitForLine(first, "brought-forward:MYERRORS", &seen)) << seen.join(' ').constData();
    first.kill();
    first.waitForFinished(10000);
}

// Without a data root the first start waits in its no-data dialog, which a
// later start brings forward.
TEST(TwoInstances, TheSecondStartBringsTheNoDataDialogForward)
{
    QTemporaryDir dir;
    QProcess first;
    first.setProcessEnvironment(privateEnvironment(dir.path()));
    first.start(kReader, {});
    QByteArrayList seen;
    ASSERT_TRUE(waitForLine(first, "no-data-dialog-shown", &seen)) << seen.join(' ').constData();
    EXPECT_FALSE(seen.contains("error-dialog-shown")) << "the dialog comes before the windows' reports";

    startSecond(dir.path());
    EXPECT_TRUE(waitForLine(first, "brought-forward:NoDataDialog", &seen)) << seen.join(' ').constData();
    first.kill();
    first.waitForFinished(10000);
}

} // namespace
