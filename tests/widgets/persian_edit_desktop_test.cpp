// Typing into the Persian edit as a user does: a Persian keyboard layout on a real X
// server, the keys pressed through the window system (xdotool), the edit in an active
// window. Runs through tests/x11/with-x-server; skipped on other platforms.
#include "widgets/persian_edit.h"

#include "display/display_text.h"
#include "persian_edit_window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

bool run(const QString& program, const QStringList& args)
{
    return QProcess::execute(program, args) == 0;
}

class PersianEditDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server";
        if (QStandardPaths::findExecutable("xdotool").isEmpty() ||
            QStandardPaths::findExecutable("setxkbmap").isEmpty())
            GTEST_SKIP() << "needs xdotool and setxkbmap";
        ASSERT_TRUE(run("setxkbmap", {"ir"})) << "the Persian layout";
        ASSERT_TRUE(window.activate());
    }
    void TearDown() override { run("setxkbmap", {"us"}); }

    // Types through the X server; true once the edit holds `expected`.
    bool typeAndWait(const QString& text, const QByteArray& expected)
    {
        if (!run("xdotool", {"type", "--delay", "15", text}))
            return false;
        return QTest::qWaitFor([&] { return window.edit->codes() == expected; }, 3000);
    }

    testsupport::PersianEditWindow window;
};

TEST_F(PersianEditDesktop, ThePersianLayoutTypesTheWordsTheRulesRead)
{
    for (const auto& c : testsupport::typedCases()) {
        // Latin letters are not on the Persian layout: a user switches layouts for them.
        if (std::any_of(c.typed.begin(), c.typed.end(), [](QChar ch) { return ch.unicode() < 0x80 && ch.isLetter(); }))
            continue;
        window.edit->clear();
        EXPECT_TRUE(typeAndWait(c.typed, c.expected))
            << c.typed.toStdString() << ": " << testsupport::show(window.edit->codes());
        EXPECT_EQ(window.edit->text(), c.typed);
    }
}

TEST_F(PersianEditDesktop, EscapeAndF1ReachTheWindow)
{
    ASSERT_TRUE(typeAndWait(u"کتاب"_qs, display::encode(u"کتاب")));
    const std::pair<const char*, int> keys[] = {{"Escape", Qt::Key_Escape}, {"F1", Qt::Key_F1}};
    for (const auto& [name, key] : keys) {
        window.keys.clear();
        ASSERT_TRUE(run("xdotool", {"key", name}));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window.keys.empty(); }, 3000)) << name;
        EXPECT_EQ(window.keys, std::vector<int>{key}) << name;
    }
    EXPECT_EQ(window.edit->codes(), display::encode(u"کتاب"));
}

// The desktop's selection pastes where the middle button points.
TEST_F(PersianEditDesktop, MiddleButtonPastesAtTheDrawnPosition)
{
    ASSERT_TRUE(typeAndWait(u"کتاب نو"_qs, display::encode(u"کتاب نو")));
    QGuiApplication::clipboard()->setText(u"ها"_qs, QClipboard::Selection);
    const QPoint at = window.edit->mapToGlobal(QPoint(qRound(window.edit->caretX(4)), window.edit->height() / 2));
    ASSERT_TRUE(run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "2"}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.edit->text() == u"کتابها نو"_qs; }, 3000))
        << window.edit->text().toStdString();
    EXPECT_EQ(window.edit->codes(), display::encode(u"کتابها نو"));
}

} // namespace
