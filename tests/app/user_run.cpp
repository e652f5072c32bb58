/*
 * Drives the program's windows as a user would, with commands, clicks and key presses, one step
 * for each area. run() takes the steps in their listed order and passes each to Run::step, which
 * guards it against hangs and exceptions and notes its name. All steps work on the same set of
 * windows, so a step closes what it opened to leave the next one a clear screen. Failed
 * expectations are collected in the outcome and do not stop the run; an unchecked run performs the
 * same actions but records no failures.
 */
#include "user_run.h"

#include "app/windows.h"
#include "commentary/dictionary_grid.h"
#include "commentary/dictionary_window.h"
#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "reference/article_window.h"
#include "reference/book_list_window.h"
#include "reference/documents_window.h"
#include "reference/personalities_window.h"
#include "reference/list_parts.h"
#include "reference/print_preview_window.h"
#include "shell/articles.h"
#include "shell/calligraphy_window.h"
#include "shell/commands.h"
#include "shell/credits_window.h"
#include "shell/main_window.h"
#include "shell/topic_help_window.h"
#include "text/main_text_window.h"
#include "text/selection_window.h"
#include "widgets/colour_memo.h"
#include "widgets/page_printer.h"
#include "widgets/persian_edit.h"
#include "widgets/tree_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace userrun {

namespace {

using shell::Command;
// The time limit of one step. Waits inside a step have to stay below it, or the process ends
// before they can report their own failure.
constexpr int kStepSeconds = 20;

// Ends the process when an armed step does not come back in time: a hang
// becomes a failure with the step's name, never a test that waits forever.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] { watch(); })
    {
    }
    // The flag is set under the lock, so the thread cannot miss it between its test and its wait.
    // The join must follow, because destroying a running std::thread ends the program.
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Each call replaces the step name and starts a new time limit. The notification is needed
    // because an idle thread waits without a limit and would not see the deadline.
    void arm(const QString& step)
    {
        std::lock_guard lock(m_mutex);
        m_step = step.toStdString();
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStepSeconds);
        m_armed = true;
        m_wake.notify_all();
    }
    // No wake-up is needed: a thread still waiting for the old deadline finds the flag off when it
    // wakes and goes back to idling.
    void disarm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                // Waiting releases the mutex, so arm and disarm can get in. After each wake-up the
                // loop tests the flags again.
                m_wake.wait(lock);
                continue;
            }
            // The clock is compared again because the deadline may have moved during the wait. If
            // a step armed at 0 s ends at 19 s and the next is armed at once, the wait can time
            // out at 20 s while the new deadline is 39 s, and the process must go on.
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed && !m_stop &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "user run: step \"%s\" did not come back in %d s\n", m_step.c_str(),
                             kStepSeconds);
                std::fflush(stderr);
                // _Exit runs no destructors or exit handlers, which could themselves block on the
                // hung step. The message is flushed by hand for the same reason.
                std::_Exit(kHungExit);
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_step;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_stop = false;
    // Declared last, so that the mutex, the condition and the flags exist before the thread starts
    // to use them.
    std::thread m_thread;
};

// Handling one event can post another or start a short timer, so the queue is worked through three
// times, with about 30 ms of waiting in all.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(10);
        QCoreApplication::processEvents();
    }
}

class Run {
public:
    explicit Run(bool checked) : m_checked(checked) {}

    // A failure is noted under the current step's name and the step goes on. A body that cannot
    // continue has to return by itself.
    void expect(bool ok, const QString& what)
    {
        if (m_checked && !ok)
            outcome.failures << m_step + QStringLiteral(": ") + what;
    }

    // A top-level window shown by its command, made active as a user's click would.
    bool activate(QWidget* window)
    {
        // A hidden window gives false without recording a failure; a visible one that is not
        // active within 3 s records one.
        if (!window->isVisible())
            return false;
        window->raise();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        const bool active = QTest::qWaitForWindowActive(window, 3000);
        settle();
        expect(active, window->objectName() + QStringLiteral(" does not become active"));
        return active;
    }

    bool command(Command id, const QByteArray& argument = {})
    {
        bool ran = false;
        // Caught here and not left to step(), so that the rest of the step's body still runs after
        // a command that throws.
        try {
            ran = shell::commands().run(id, argument);
        } catch (const std::exception& e) {
            expect(false, QStringLiteral("the command threw: ") + QString::fromLocal8Bit(e.what()));
        }
        settle();
        expect(ran, QStringLiteral("the command is not bound"));
        return ran;
    }

    // A window opened through its command and made active.
    bool open(Command id, QWidget* window, const QByteArray& argument = {})
    {
        // The command's result is not needed here: command() records its own failure, and
        // activate() tells whether the window can be used.
        command(id, argument);
        return activate(window);
    }

    // Keys go to what has the focus in the active window, as a user's do.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (target)
            QTest::keyClick(target, k, mods);
        settle();
    }
    void type(QWidget* into, const QString& text)
    {
        // The focus stays on this widget afterwards, so a following key(), such as Return, reaches
        // it too.
        into->setFocus(Qt::OtherFocusReason);
        // Letters of any script, each a key press with its text, as a keyboard layout sends them.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        // A null, hidden or disabled widget is passed over without a failure; it is the
        // expectation after the click that shows whether it worked.
        if (w && w->isVisible() && w->isEnabled())
            QTest::mouseClick(w, button, {}, w->rect().center());
        settle();
    }
    void closeWindow(QWidget* window)
    {
        if (!window->isVisible())
            return;
        // Escape is tried first, as a user would, but only when the window is active, since the
        // key would otherwise go to another one. A window that ignores it is closed directly.
        if (QApplication::activeWindow() == window)
            key(Qt::Key_Escape);
        if (window->isVisible())
            window->close();
        settle();
        expect(!window->isVisible(), window->objectName() + QStringLiteral(" stays open"));
    }

    // The watchdog stays armed through the last settle(), so a hang in events left over from the
    // body is caught as well. The name is added even when expectations failed: the list tells
    // which steps came back, not which succeeded.
    void step(const QString& name, const std::function<void()>& body)
    {
        m_step = name;
        m_watchdog.arm(name);
        try {
            body();
        } catch (const std::exception& e) {
            expect(false, QStringLiteral("threw: ") + QString::fromLocal8Bit(e.what()));
        }
        settle();
        m_watchdog.disarm();
        outcome.steps << name;
    }

    Outcome outcome;

private:
    bool m_checked;
    QString m_step;
    Watchdog m_watchdog;
};

app::Windows& w() { return app::windows(); }

void mainText(Run& r)
{
    text::TMATN_ASLY* t = w().MATN_ASLY;
    // A document window's parent is its QMdiSubWindow. Any other parent gives null here, and the
    // check below then fails.
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(t->parentWidget());
    r.activate(w().Form1);
    r.command(Command::FrontMainText);
    r.expect(frame && w().Form1->mdiArea()->activeSubWindow() == frame, "the main text is not in front");
    r.expect(!t->MATN->text().isEmpty(), "the first unit shows no text");
    // Later positions are measured from this one, so the step does not depend on the unit the
    // program starts with. From unit 1, next must give 2 and previous 1 again.
    const int first = t->tatbigh->value();
    r.click(t->BADI);
    r.expect(t->tatbigh->value() == first + 1, "next does not move on one unit");
    // Kept to show that going back changes the text as well as the number.
    const QByteArray second = t->MATN->text();
    r.click(t->GHABLI);
    r.expect(t->tatbigh->value() == first, "previous does not come back");
    r.expect(t->MATN->text() != second, "previous keeps the text of the next unit");
    // A sermon number typed into its input and confirmed.
    t->KHOTBEH->setFocus(Qt::OtherFocusReason);
    t->KHOTBEH->selectAll();
    r.type(t->KHOTBEH, QStringLiteral("5"));
    r.key(Qt::Key_Return);
    // Next had reached first + 1 at most, so a higher number can come only from the typed sermon.
    r.expect(t->tatbigh->value() > first + 1, "a sermon typed in does not move the text");
    // Page by page.
    r.click(t->rsafeh);
    t->safeh->setFocus(Qt::OtherFocusReason);
    r.key(Qt::Key_Up);
    r.expect(!t->MATN->text().isEmpty(), "the page shows no text");
    r.click(t->Rtatbigh);
    // A category toggle colours its words and opens its explanations.
    r.click(t->N_LOGHAT);
    // The second click puts the toggle back.
    r.click(t->N_LOGHAT);
}

void translation(Run& r)
{
    reference::TBOOKLIST* books = w().BOOKLIST;
    commentary::TSHARH_TARJOMEH* one = w().SHARH_TARJOMEH1;
    r.command(Command::Translations);
    r.expect(books->isVisible(), "the book list does not show");
    if (r.activate(books)) {
        r.expect(books->tableOpen(), "the book list's table is not open");
        // Every book the windows take, then sent to the first window.
        r.click(books->LMDOfficeButton6);
        r.expect(books->PGridListBox2->count() >= 1, "select all adds no book");
        r.click(books->LMDOfficeButton1);
        r.closeWindow(books);
    }
    // Checked even if the book list did not become active, so a failed hand-over of the books is
    // reported here too.
    r.expect(one->showsWork(), "the first translation window opens no work");
    r.activate(w().Form1);
    r.command(Command::FrontTranslation1);
    r.click(one->BADI);
    r.click(one->GHABLI);
    // Moves the main text while a translation is open. Nothing is compared afterwards; an
    // exception or a hang would still be recorded or stopped.
    r.command(Command::FrontMainText);
    r.click(w().MATN_ASLY->BADI);
}

void topicIndex(Run& r)
{
    commentary::TMOZOOAT* topics = w().MOZOOAT;
    if (!r.open(Command::TopicIndex, topics))
        return;
    r.expect(topics->treeTableOpen(), "the topic tree's table is not open");
    // An empty search lists every title and opens the first one's tree.
    topics->Persia1->setFocus(Qt::OtherFocusReason);
    r.key(Qt::Key_Return);
    r.expect(topics->ElTree1->topLevelItemCount() > 0, "the topic tree is empty");
    if (QTreeWidgetItem* item = topics->ElTree1->topLevelItem(0)) {
        topics->ElTree1->setCurrentItem(item);
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so the click lands on the item's centre.
        QTest::mouseDClick(topics->ElTree1->viewport(), Qt::LeftButton, {},
                           topics->ElTree1->visualItemRect(item).center());
        settle();
    }
    r.type(topics->Persia1, QStringLiteral("a"));
    r.key(Qt::Key_Return);
    r.key(Qt::Key_F1);
    r.closeWindow(w().mozoohelp);
    // The help window took the activation. The index needs it back, so that closeWindow can send
    // it Escape.
    r.activate(topics);
    r.closeWindow(topics);
}

void dictionary(Run& r)
{
    commentary::TMOJAMDATA* dict = w().MOJAMDATA;
    if (!r.open(Command::Dictionary, dict))
        return;
    r.expect(dict->DBGrid1->rowCount() > 0, "the dictionary shows no words");
    // A word of the table that a keyboard can type, typed and found.
    QByteArray word;
    // Reads at most 500 records and stops at the first word that can be typed, or at the end of
    // the table.
    if (dict->Table1.isOpen() && dict->Table1.first())
        for (int i = 0; i < 500 && word.isEmpty(); ++i) {
            // The table holds its words in visual order, reversed from typing.
            QByteArray codes = dict->Table1.asText("KALAME_BE_ERAB");
            // Codes stored as 3, 2, 1 become 1, 2, 3, the order in which a user types them.
            std::reverse(codes.begin(), codes.end());
            // The codes are turned into characters and back. Only a word that returns unchanged
            // can be typed exactly as the table holds it; an empty one is skipped.
            if (!codes.isEmpty() && widgets::typedCodes(widgets::typedText(codes)) == codes)
                word = codes;
            else if (!dict->Table1.next())
                break;
        }
    // The search for a word moved the table's current record, so it is put back at the start
    // before the window is used.
    if (dict->Table1.isOpen())
        dict->Table1.first();
    r.expect(!word.isEmpty(), "no word of the dictionary can be typed");
    r.type(dict->Persia1, widgets::typedText(word));
    r.expect(dict->Persia1->codes() == word, "the typed word is not in the find edit");
    r.key(Qt::Key_Return);
    // The limit is in milliseconds: 20 * 500 gives 10 s, half the step's time, so a walk that goes
    // on is reported here before the watchdog ends the process.
    r.expect(QTest::qWaitFor([dict] { return !dict->walking(); }, kStepSeconds * 500), "the search walk goes on");
    r.type(dict->Persia2, widgets::typedText(word));
    r.key(Qt::Key_Return);
    r.click(dict->DBGrid1->viewport());
    r.key(Qt::Key_Down);
    r.activate(dict);
    r.closeWindow(dict);
}

void article(Run& r)
{
    reference::TABOUT2* reader = w().ABOUT2;
    // The step opens the second article, index 1, so at least two must be listed.
    if (shell::articles().size() < 2)
        return r.expect(false, "no articles are listed");
    r.command(Command::Article, shell::articles()[1].caption);
    if (!r.activate(reader))
        return;
    r.expect(reader->Table1.isOpen(), "the article's table is not open");
    const int page = reader->recordNumber();
    reader->setFocus(Qt::OtherFocusReason);
    r.click(reader->BADI);
    r.expect(reader->recordNumber() == page + 1, "next does not turn the page");
    r.click(reader->GHABLI);
    r.closeWindow(reader);
}

void lists(Run& r)
{
    reference::TASANID_SHAKHSIATHA* lists = w().ASANID_SHAKHSIATHA;
    // Both commands use the same window, so it is closed after the first list and the second
    // command has to show it again.
    for (Command id : {Command::Personalities, Command::Proverbs}) {
        r.command(id);
        if (!r.activate(lists))
            continue;
        r.expect(lists->Table1.isOpen(), "the list's table is not open");
        r.click(lists->DBGrid1);
        r.key(Qt::Key_Down);
        r.key(Qt::Key_End);
        r.closeWindow(lists);
    }
    reference::TFormasanid* docs = w().Formasanid;
    r.command(Command::Documents);
    if (r.activate(docs)) {
        // Waits up to 2 s for this table, which may open only after the window shows.
        r.expect(QTest::qWaitFor([docs] { return docs->Table1.isOpen(); }, 2000), "the documents table is not open");
        r.key(Qt::Key_Down);
        r.closeWindow(docs);
    }
}

void calligraphy(Run& r)
{
    shell::TKHATIFORM* pictures = w().KHATIFORM;
    if (!r.open(Command::Calligraphy1, pictures))
        return;
    r.expect(!pictures->visiblePicture().isNull(), "no picture shows");
    r.key(Qt::Key_PageDown);
    r.closeWindow(pictures);
}

void printPreview(Run& r)
{
    reference::Tprintprev* preview = w().printprev;
    // Brings the main text to the front first, so that the print command meets it as the active
    // document.
    r.activate(w().Form1);
    r.command(Command::FrontMainText);
    if (!r.open(Command::PrintText, preview))
        return;
    r.expect(preview->Prn->PageCount() >= 1, "the preview holds no page");
    r.closeWindow(preview);
}

void selection(Run& r)
{
    text::TForm3* chooser = w().Form3;
    if (!r.open(Command::SermonsList, chooser))
        return;
    r.expect(chooser->StringAlignGrid1->rowCount() > 0, "the sermons list is empty");
    r.closeWindow(chooser);
}

void credits(Run& r)
{
    shell::Tabout3_4_form* about = w().about3_4_form;
    r.command(Command::Credits1);
    if (r.activate(about))
        r.closeWindow(about);
}

void backgroundPictures(Run& r)
{
    shell::TForm1* main = w().Form1;
    r.activate(main);
    // The item of the main window's own menu: the document windows inside it have an N1 too.
    const QMenu* menu = main->findChild<QMenu*>(QStringLiteral("itaPopupMenu1"), Qt::FindDirectChildrenOnly);
    QAction* item = menu ? menu->findChild<QAction*>(QStringLiteral("N1")) : nullptr;
    // A disabled item is recorded as a failure as well, but only a missing one ends the step,
    // since it could not be triggered.
    r.expect(item && item->isEnabled(), "the background picture item is missing");
    if (!item)
        return;
    item->trigger();
    settle();
    r.expect(!main->previewPicture().isNull(), "the background panel previews no picture");
    r.click(main->Button3);
}

// Both stepNames() and run() read this one list, so the names and the steps carried out cannot
// differ. Its order is the order of the run.
const std::vector<std::pair<const char*, void (*)(Run&)>>& steps()
{
    static const std::vector<std::pair<const char*, void (*)(Run&)>> all = {
        {"main text", mainText},     {"translation", translation},     {"topic index", topicIndex},
        {"dictionary", dictionary},  {"article", article},             {"lists and documents", lists},
        {"calligraphy", calligraphy}, {"print preview", printPreview}, {"selection", selection},
        {"credits", credits},        {"background pictures", backgroundPictures},
    };
    return all;
}

} // namespace

QStringList stepNames()
{
    QStringList names;
    for (const auto& s : steps())
        names << QString::fromLatin1(s.first);
    return names;
}

Outcome run(bool checked, const QList<QByteArray>* reports)
{
    Run r(checked);
    // The body is copied into a capture of its own because C++17 does not let a lambda capture a
    // structured binding by name.
    for (const auto& [name, body] : steps())
        r.step(QString::fromLatin1(name), [&r, body = body] { body(r); });
    // Copied only after the last step, so that reports added to the caller's list during the run
    // are included. A null pointer leaves the outcome without any.
    if (reports)
        r.outcome.reports = *reports;
    return r.outcome;
}

// Maps each file below the folder, hidden ones included, to its SHA-256 hash. The keys are
// relative paths, so the results for two copies of a folder can be compared directly.
QMap<QString, QByteArray> checksums(const QString& dir)
{
    QMap<QString, QByteArray> sums;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A file that cannot be opened keeps its entry, with the hash of no data.
        if (f.open(QIODevice::ReadOnly))
            hash.addData(&f);
        sums.insert(QDir(dir).relativeFilePath(path), hash.result());
    }
    return sums;
}

} // namespace userrun
