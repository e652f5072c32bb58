#pragma once
// A test suite's own data root of small tables, written once for the suite
// (by Suite::writeTables), and the program's error dialog with every report
// closed and kept.
#include "core/program_state.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "shell/error_dialog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace testsupport {

template <class Suite>
class OwnDataRoot : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        Suite::writeTables(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        core::state() = core::ProgramState{};
        core::state().DataRoot = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
    }
    void TearDown() override
    {
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    static QString dataPath() { return s_dir->path(); }

    ReportCloser reports;
    shell::TMYERRORS* dialog = nullptr;

private:
    static inline QTemporaryDir* s_dir = nullptr;
};

} // namespace testsupport
