#pragma once
// The program's shared commands by id. Menus, tool bars and shortcut tables
// name ids; the reader's start-up binds each id to what it does. A command
// whose window is not part of the program yet stays unbound: its items show
// disabled and its keys do nothing.
#include <QByteArray>
#include <QObject>
#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;

namespace shell {

enum class Command {
    SermonsList,     // khotbeha1Click: selection window with the sermons list
    LettersList,     // nameha1Click
    SayingsList,     // kalamat1Click
    FourthKindList,  // N4Click
    TopicIndex,      // N5Click
    Dictionary,      // namayeshmojamClick
    Commentaries,    // sharh1Click: book list of commentaries
    Translations,    // tarjomeh1Click: book list of translations
    Calligraphy1,    // KHATIClick
    Calligraphy2,    // N16Click
    PrintPreview,    // N15Click
    Proverbs,        // N8Click: named lists in the personalities window
    Personalities,   // N7Click
    Verses,          // N17Click
    Traditions,      // N18Click
    Documents,       // N14Click
    Credits1,        // moghadameh3Click
    Credits2,        // moghadameh4Click
    Article,         // articleClick: the argument is the article's caption
    Help,            // N22Click
    ShowMainText,    // N24Click: show the main text window, tile
    ArrangeIcons,    // N25Click
    NextWindow,      // N26Click
    MinimiseRestore, // N27Click
    RestoreAll,      // N28Click
    MinimiseAll,     // N29Click
    FrontMainText,   // N31Click
    FrontTranslation1, // N32Click
    FrontTranslation2, // N33Click
    // The reading windows' print items (window.handler); the translation
    // windows' items carry their window's number as the argument.
    PrintText,          // MATN_ASLY.print1Click: the text body
    PrintExplanation,   // MATN_ASLY.print2Click: the explanation memo
    PrintTopicsList,    // MATN_ASLY.MenuItem7Click: the topics list
    PrintPage,          // SHARH_TARJOMEH.print1Click: the current page
    PrintToHere,        // SHARH_TARJOMEH.MenuItem2Click: the unit's pages up to this one
    PrintFromHere,      // SHARH_TARJOMEH.CHAP1Click: from this page to the unit's last
    PrintTopicsArabic,  // MOZOOAT.print1Click
    PrintTopicsPersian, // MOZOOAT.MenuItem2Click
    Exit,            // exit2Click
};
inline constexpr int kCommandCount = int(Command::Exit) + 1;

// The main window's handler name of a command ("N24Click"), for tests and tooling.
const char* handlerName(Command id);

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(const QByteArray& argument)>;

    void bind(Command id, Action action);
    void bind(Command id, std::function<void()> action);
    void unbind(Command id);
    void unbindAll();
    bool isBound(Command id) const;

    // Runs the command; false when it is unbound. What the command throws
    // goes to the caller.
    bool run(Command id, const QByteArray& argument = {}) const;

    // A menu item or button that runs the command and is enabled while it is bound.
    QAction* addMenuItem(QMenu* menu, Command id, const char* objectName, const QByteArray& displayCaption,
                         const QByteArray& argument = {});
    void attach(QAction* action, Command id, const QByteArray& argument = {});
    void attach(QAbstractButton* button, Command id);

signals:
    void bindingChanged(shell::Command id, bool bound);

private:
    std::array<Action, kCommandCount> m_actions{};
};

// The one registry of the program.
CommandRegistry& commands();

} // namespace shell
