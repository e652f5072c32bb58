#pragma once
// What the shell's window tests share: a disc folder written once per suite
// by Disc::write(root), the error dialog in place with its reports closed
// and kept, the program-wide values reset with the data root on that
// folder's OTHERDATA, and windows made active as a user makes them.
#include "core/program_state.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "shell/error_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

template <typename Disc>
class ShellWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        Disc::write(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        core::state() = core::ProgramState{};
        core::state().DataRoot = dataRoot("OTHERDATA");
    }
    void TearDown() override
    {
        delete other;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    // A folder of the disc as a composed data root ("...\\OTHERDATA\\").
    static QString dataRoot(const char* folder)
    {
        return platform::toComposedPath(s_dir->path()) + QLatin1Char('\\') + QLatin1String(folder) + QLatin1Char('\\');
    }
    static void activate(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Another window of the program becomes the active one.
    void activateAnother()
    {
        if (!other) {
            other = new QWidget;
            other->resize(200, 100);
        }
        activate(other);
    }

    static inline QTemporaryDir* s_dir = nullptr;
    ReportCloser reports;
    shell::TMYERRORS* dialog = nullptr;
    QWidget* other = nullptr;
};

} // namespace testsupport
