/*
 * Checks the command registry that ties menu items and buttons to handlers: attached items follow
 * the bound state of their command, and triggering one runs the handler with the argument given at
 * attachment. The fixture uses a registry of its own rather than the shared one. The last test
 * needs none, as it walks the command numbers for their handler names.
 */
#include "shell/commands.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <stdexcept>

namespace {

using shell::Command;

class Commands : public ::testing::Test {
protected:
    // Locals of a test body are destroyed before this runs, so the registry is unbound after its
    // attached menus and buttons are gone.
    void TearDown() override { registry.unbindAll(); }
    shell::CommandRegistry registry;
};

TEST_F(Commands, ItemsOfAnUnboundCommandAreDisabledUntilItIsBound)
{
    QMenu menu;
    QPushButton button;
    QAction* item = registry.addMenuItem(&menu, Command::TopicIndex, "N5", display::caption("موضوعات"));
    registry.attach(&button, Command::TopicIndex);
    EXPECT_EQ(item->objectName(), QStringLiteral("N5"));
    EXPECT_EQ(display::fromScreen(item->text()), display::caption("موضوعات"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(registry.run(Command::TopicIndex));

    int runs = 0;
    registry.bind(Command::TopicIndex, [&runs] { ++runs; });
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(button.isEnabled());
    item->trigger();
    button.click();
    EXPECT_EQ(runs, 2);

    registry.unbind(Command::TopicIndex);
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(runs, 2);
}

TEST_F(Commands, EachItemRunsItsOwnCommandWithItsArgument)
{
    QMenu menu;
    QList<QByteArray> seen;
    registry.bind(Command::Article, [&seen](const QByteArray& caption) { seen << caption; });
    registry.bind(Command::Exit, [&seen] { seen << "exit"; });
    QAction* first = menu.addAction(QStringLiteral("a"));
    QAction* second = menu.addAction(QStringLiteral("b"));
    registry.attach(first, Command::Article, "first article");
    registry.attach(second, Command::Article, "second article");
    QAction* exit = registry.addMenuItem(&menu, Command::Exit, "exit2", {});
    // The items are triggered in another order than they were attached, so a registry that passed
    // one item's argument for both articles would show up in the list.
    second->trigger();
    exit->trigger();
    first->trigger();
    EXPECT_EQ(seen, (QList<QByteArray>{"second article", "exit", "first article"}));
}

TEST_F(Commands, AFailingCommandReachesTheCaller)
{
    registry.bind(Command::Help, [] { throw std::runtime_error("no help program"); });
    EXPECT_THROW(registry.run(Command::Help), std::runtime_error);
}

TEST(CommandNames, EveryCommandHasItsHandlerName)
{
    QSet<QByteArray> names;
    for (int i = 0; i < shell::kCommandCount; ++i) {
        // The cast relies on the commands being numbered from 0 without gaps. The set drops
        // duplicates, so a repeated name makes its size fall short of the count.
        const QByteArray name = shell::handlerName(Command(i));
        EXPECT_TRUE(name.endsWith("Click")) << name.constData();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), shell::kCommandCount) << "names are unique";
    EXPECT_EQ(QByteArray(shell::handlerName(Command::ShowMainText)), "N24Click");
    EXPECT_EQ(QByteArray(shell::handlerName(Command::Exit)), "exit2Click");
}

} // namespace
