/*
 * Keeps one callable per command id and keeps menu items and buttons in step with it. Start-up
 * code binds ids, in any order relative to the building of menus: attach reads the present state,
 * and bindingChanged carries later changes to the attached items. A click goes through run, which
 * looks the callable up at that moment, so a new binding takes effect without attaching again.
 */
#include "shell/commands.h"

#include "widgets/menus.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace shell {

namespace {
// Indexed by the value of Command, so the order must be that of the enum: Article is 18 and finds
// "articleClick". A name left out would shift those after it and leave a null pointer at the end.
const char* const kHandlerNames[kCommandCount] = {
    "khotbeha1Click", "nameha1Click", "kalamat1Click", "N4Click",          "N5Click",       "namayeshmojamClick",
    "sharh1Click",    "tarjomeh1Click", "KHATIClick",  "N16Click",         "N15Click",      "N8Click",
    "N7Click",        "N17Click",     "N18Click",      "N14Click",         "moghadameh3Click", "moghadameh4Click",
    "articleClick",   "N22Click",     "N24Click",      "N25Click",         "N26Click",      "N27Click",
    "N28Click",       "N29Click",     "N31Click",      "N32Click",         "N33Click",
    "MATN_ASLY.print1Click", "MATN_ASLY.print2Click", "MATN_ASLY.MenuItem7Click", "SHARH_TARJOMEH.print1Click",
    "SHARH_TARJOMEH.MenuItem2Click", "SHARH_TARJOMEH.CHAP1Click", "MOZOOAT.print1Click", "MOZOOAT.MenuItem2Click",
    "exit2Click",
};
} // namespace

const char* handlerName(Command id)
{
    return kHandlerNames[int(id)];
}

// Replaces an earlier binding; an empty action unbinds. The signal is sent after the change, even
// when the bound state stays the same.
void CommandRegistry::bind(Command id, Action action)
{
    m_actions[int(id)] = std::move(action);
    emit bindingChanged(id, isBound(id));
}

void CommandRegistry::bind(Command id, std::function<void()> action)
{
    // An empty function must be passed on as an empty Action. Wrapped in the lambda it would count
    // as bound, and running it would throw.
    bind(id, action ? Action([action = std::move(action)](const QByteArray&) { action(); }) : Action());
}

void CommandRegistry::unbind(Command id)
{
    bind(id, Action());
}

void CommandRegistry::unbindAll()
{
    for (int i = 0; i < kCommandCount; ++i)
        unbind(Command(i));
}

bool CommandRegistry::isBound(Command id) const
{
    return bool(m_actions[int(id)]);
}

bool CommandRegistry::run(Command id, const QByteArray& argument) const
{
    const Action& action = m_actions[int(id)];
    if (!action)
        return false;
    action(argument);
    return true;
}

QAction* CommandRegistry::addMenuItem(QMenu* menu, Command id, const char* objectName, const QByteArray& displayCaption,
                                      const QByteArray& argument)
{
    QAction* a = widgets::addMenuItem(menu, objectName, displayCaption);
    attach(a, id, argument);
    return a;
}

void CommandRegistry::attach(QAction* action, Command id, const QByteArray& argument)
{
    action->setEnabled(isBound(id));
    // The item is the context of both connections, so they end when it is deleted. The lambda
    // holds its own copy of the argument.
    connect(action, &QAction::triggered, action, [this, id, argument] { run(id, argument); });
    connect(this, &CommandRegistry::bindingChanged, action, [action, id](Command changed, bool bound) {
        if (changed == id)
            action->setEnabled(bound);
    });
}

void CommandRegistry::attach(QAbstractButton* button, Command id)
{
    button->setEnabled(isBound(id));
    connect(button, &QAbstractButton::clicked, button, [this, id] { run(id); });
    connect(this, &CommandRegistry::bindingChanged, button, [button, id](Command changed, bool bound) {
        if (changed == id)
            button->setEnabled(bound);
    });
}

CommandRegistry& commands()
{
    static CommandRegistry registry;
    return registry;
}

} // namespace shell
