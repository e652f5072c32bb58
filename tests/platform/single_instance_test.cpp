/*
 * Checks that only one instance per title can hold a name, that later starts make the first one
 * emit a signal, and that leftovers of a crashed instance do not get in the way. All instances
 * live in this one process, so the tests must let the event loop run before the first can notice a
 * later start. The last two tests cover the other half, bringing an existing window to the front.
 */
#include "platform/single_instance.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#endif

namespace {

using platform::SingleInstance;

// A title of this process and test alone, so that test processes running at
// the same time do not meet each other's instances.
QString uniqueTitle()
{
    // The test info exists only while a test runs, so this may be called only from inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("TEST TITLE %1 %2.%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()));
}

TEST(SingleInstance, ALaterStartIsRefusedAndAsksTheFirstToComeForward)
{
    const QString title = uniqueTitle();
    SingleInstance first(title);
    // The spy has to be connected before the later starts, or it would miss their signals.
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.claim()) << "claiming again keeps the name";

    SingleInstance second(title);
    EXPECT_FALSE(second.claim());
    // The request arrives through the event loop of this thread. Waiting without handling events
    // would never see it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() >= 1; }, 10000));

    SingleInstance third(title);
    EXPECT_FALSE(third.claim());
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() >= 2; }, 10000));
    // Handles what is still queued, so that a surplus activation would be counted before the exact
    // comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(activations.count(), 2) << "one activation per later start";
}

TEST(SingleInstance, TheNameDependsOnTheTitleOnly)
{
    const QString title = uniqueTitle();
    // The name is available without claiming, and two objects with the same title agree on it.
    // That is how a later start finds the first.
    const QString name = SingleInstance(title).serverName();
    EXPECT_EQ(SingleInstance(title).serverName(), name);
    EXPECT_NE(SingleInstance(title + QStringLiteral(" 2")).serverName(), name);
    // The name also serves as a file name in the temporary folder, where a slash would point into
    // another folder.
    EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(' ')));

    SingleInstance a(title);
    SingleInstance b(title + QStringLiteral(" 2"));
    EXPECT_TRUE(a.claim());
    EXPECT_TRUE(b.claim()) << "other titles are other programs";
}

TEST(SingleInstance, ANameFreedByTheFirstCanBeClaimedAgain)
{
    const QString title = uniqueTitle();
    {
        // The end of this block destroys the instance and thereby gives the name up.
        SingleInstance first(title);
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(title);
    EXPECT_TRUE(next.claim());
    EXPECT_FALSE(SingleInstance(title).claim());
}

#ifndef Q_OS_WIN
// What a crashed instance leaves behind: a socket file nobody listens on.
bool leaveDeadSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The path field has a fixed size, and one byte must remain for the closing zero, which the
    // zeroed structure already supplies. A longer path is reported as a failure instead of being
    // cut off.
    if (size_t(native.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Binding creates the file and closing does not delete it. As listen was never called, the
    // file stays behind with nothing that would accept a connection.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

TEST(SingleInstance, AStaleSocketOfACrashedInstanceDoesNotBlockTheNextStart)
{
    const QString title = uniqueTitle();
    SingleInstance next(title);
    // The name is put in the temporary folder, so the dead socket occupies the very place the next
    // instance wants. A claim that trusted the existence of the file would take it for a running
    // instance.
    const QString socketFile = QDir::temp().filePath(next.serverName());
    ASSERT_TRUE(leaveDeadSocket(socketFile));
    ASSERT_TRUE(QFileInfo::exists(socketFile));

    QSignalSpy activations(&next, &SingleInstance::activationRequested);
    EXPECT_TRUE(next.claim());
    // It really listens now: a later start is sent to it.
    EXPECT_FALSE(SingleInstance(title).claim());
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() == 1; }, 10000));
}

// The start lock: a file left by a start that crashed holding it neither blocks
// nor delays the next start, and a link planted in its place is not followed.
TEST(SingleInstance, WhatAnEarlierStartLeftAtTheLockNeitherBlocksNorIsWritten)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // This file is deliberately not created. Writing through the link would bring it into being,
    // which the check in the loop would notice.
    const QString target = elsewhere.filePath(QStringLiteral("victim"));
    struct Case {
        const char* name;
        std::function<bool(const QString& lock)> leave;
    } cases[] = {
        {"a lock file", [](const QString& lock) { return testsupport::writeFile(lock, "12345\nhost\n"); }},
        {"a link to another file", [&](const QString& lock) { return QFile::link(target, lock); }},
    };
    for (const Case& c : cases) {
        // Adding the case name gives each case its own server name and lock, so the second cannot
        // meet leftovers of the first.
        const QString title = uniqueTitle() + QLatin1String(c.name);
        SingleInstance next(title);
        const QString lock = QDir::temp().filePath(next.serverName() + QStringLiteral(".lock"));
        ASSERT_TRUE(c.leave(lock)) << c.name;
        QElapsedTimer t;
        // The clock starts just before the claim, so the limit covers only the time spent
        // claiming. A start that sat waiting for the old lock file to expire would exceed it.
        t.start();
        EXPECT_TRUE(next.claim()) << c.name;
        EXPECT_LT(t.elapsed(), 2500) << c.name << ": waited for the lock";
        EXPECT_FALSE(QFileInfo::exists(target)) << c.name << ": the link was followed";
        EXPECT_FALSE(SingleInstance(title).claim()) << c.name;
        // The lock lies in the shared temporary folder and not in elsewhere, so it is not removed
        // along with that directory.
        QFile::remove(lock);
    }
}
#endif

TEST(BringToFront, RestoresAMinimisedWindowAndKeepsItMaximised)
{
    // Only the minimised flag may be taken away. A window that is both minimised and maximised
    // comes back maximised, and one that was not minimised keeps its state.
    struct Case {
        Qt::WindowStates before;
        Qt::WindowStates after;
    } cases[] = {
        {Qt::WindowMinimized, Qt::WindowNoState},
        {Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
        {Qt::WindowMaximized, Qt::WindowMaximized},
        {Qt::WindowNoState, Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.show();
        window.setWindowState(c.before);
        platform::bringToFront(&window);
        EXPECT_FALSE(window.isMinimized()) << int(c.before);
        EXPECT_TRUE(window.isVisible()) << int(c.before);
        // Whether the window is active depends on the window system, so that flag is masked out
        // before comparing.
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.after) << int(c.before);
    }
    // A null window must be accepted and do nothing.
    platform::bringToFront(nullptr);
}

TEST(BringToFront, ShowsAHiddenWindowAndMakesItActive)
{
    // Another window is made active first, so the second one has to win the focus and does not get
    // it merely by being alone.
    QWidget other;
    other.show();
    other.activateWindow();
    QWidget window;
    platform::bringToFront(&window);
    EXPECT_TRUE(window.isVisible());
    // Activation is confirmed later by the window system, so it is waited for and not checked at
    // once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
}

} // namespace
