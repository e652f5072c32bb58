/*
 * Checks how windows built on the shell's window base preview keys, register themselves and keep
 * settings. Probe is both a widget and such a base; it logs the keys offered to it and answers as
 * told, so the tests can see who was asked and whether the key went on. Keys are sent to focused
 * inputs in an active frame, with a second probe nested in an MDI area.
 */
#include "shell/window_base.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// A window that keeps the keys it previews and takes the ones it is told to.
class Probe : public QWidget, public shell::WindowBase {
public:
    explicit Probe(const char* name, QWidget* parent = nullptr)
        : QWidget(parent)
        , WindowBase(this, QStringLiteral("VELMKTR-test"), QString::fromLatin1(name))
    {
        setObjectName(QString::fromLatin1(name));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        settings().addProperty(QStringLiteral("edit.Text"), [this] { return edit->text(); },
                               [this](const QString& v) { edit->setText(v); });
    }
    QLineEdit* edit;
    QList<QPair<int, QWidget*>> previewed;
    bool take = true;

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override
    {
        previewed << qMakePair(key.key(), receiver);
        // True takes the key, and the receiver never gets it; false lets it travel on.
        return take;
    }
};

// The fixture has the same name as the class under test, so the tests must write shell::WindowBase
// to reach the latter.
class WindowBase : public ::testing::Test {
protected:
    void TearDown() override { QFile::remove(QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR-test"))); }
};

TEST_F(WindowBase, AKeyGoesOnceToTheInnermostWindowThatHasIt)
{
    Probe frame("frame");
    auto* area = new QMdiArea(&frame);
    area->resize(400, 300);
    auto* inner = new Probe("inner");
    QMdiSubWindow* sub = area->addSubWindow(inner);
    frame.resize(400, 300);
    frame.show();
    sub->show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_TRUE(inner->isDocumentWindow());
    EXPECT_FALSE(frame.isDocumentWindow());
    EXPECT_EQ(shell::WindowBase::owning(inner->edit), inner);
    EXPECT_EQ(shell::WindowBase::owning(area), &frame);

    inner->edit->setFocus();
    inner->take = false; // the press travels on to the edit, then up through its parents
    QTest::keyClick(inner->edit, Qt::Key_A);
    // An untaken key may pass through several parents on its way up; the size of exactly one shows
    // that it is not previewed again there.
    ASSERT_EQ(inner->previewed.size(), 1);
    EXPECT_EQ(inner->previewed[0].first, int(Qt::Key_A));
    EXPECT_EQ(inner->previewed[0].second, inner->edit);
    EXPECT_TRUE(frame.previewed.isEmpty()) << "the frame does not see its document window's keys";
    EXPECT_EQ(inner->edit->text(), QStringLiteral("a"));

    inner->take = true;
    QTest::keyClick(inner->edit, Qt::Key_B);
    EXPECT_EQ(inner->previewed.size(), 2);
    EXPECT_EQ(inner->edit->text(), QStringLiteral("a")) << "a taken key does not reach the widget";

    frame.edit->setFocus();
    QTest::keyClick(frame.edit, Qt::Key_C);
    ASSERT_EQ(frame.previewed.size(), 1);
    EXPECT_EQ(inner->previewed.size(), 2);
}

TEST_F(WindowBase, WindowsAreListedInTheOrderMadeAndLeaveTheListWhenDestroyed)
{
    // The list is program-wide and may already hold windows, so positions are counted from its
    // present size. Once the first probe is deleted, the second moves down from before + 1 to
    // before.
    const size_t before = shell::WindowBase::all().size();
    auto* first = new Probe("first");
    auto* second = new Probe("second");
    ASSERT_EQ(shell::WindowBase::all().size(), before + 2);
    EXPECT_EQ(shell::WindowBase::all()[before], first);
    EXPECT_EQ(shell::WindowBase::all()[before + 1], second);
    delete first;
    ASSERT_EQ(shell::WindowBase::all().size(), before + 1);
    EXPECT_EQ(shell::WindowBase::all()[before], second);
    delete second;
    EXPECT_EQ(shell::WindowBase::all().size(), before);
}

TEST_F(WindowBase, TheSettingsRecordComesBackThroughTheBase)
{
    {
        Probe w("record");
        w.edit->setText(QStringLiteral("kept"));
        w.saveSettings();
    }
    // The first probe is gone by now, so the text can only come from the file; the same name leads
    // the new window to that record.
    Probe again("record");
    EXPECT_TRUE(again.hasSettings());
    again.restoreSettings();
    EXPECT_EQ(again.edit->text(), QStringLiteral("kept"));
}

} // namespace
