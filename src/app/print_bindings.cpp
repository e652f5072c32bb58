/*
 * Connects the print preview with the windows whose text it prints. connectPrintPreview registers
 * functions that read a window's controls when the preview calls them, and bindPrintCommands binds
 * the commands that choose a source, pass the page font and start the build. The topic index
 * registers its readers together with its commands, in bindTopicPrints. The functions keep raw
 * window pointers, so the windows must outlive their use.
 */
#include "app/print_bindings.h"

#include "app/windows.h"
#include "commentary/topic_index_window.h"
#include "commentary/translation_window.h"
#include "display/display_text.h"
#include "reference/print_preview_window.h"
#include "shell/commands.h"
#include "text/main_text_window.h"
#include "widgets/colour_memo.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace app {

using reference::PrintSource;
using reference::SourceContent;
using reference::SourceReader;

namespace {
// isVisibleTo asks whether the memo would show if its window did, so a hidden window does not make
// its current pane count as hidden. The last field is false here because the lines are
// display-font bytes; latinReader sets it to true for UTF-8.
SourceReader memoReader(const widgets::TExtColorMemo* memo, const QWidget* window)
{
    return {memo->isVisibleTo(window), memo->text().isEmpty(), memo->lines(), false};
}

// A left-to-right reader's lines, as UTF-8.
SourceReader latinReader(const QTextEdit* edit, const QWidget* window)
{
    // Emptiness is taken from the text and not from the lines, because splitting an empty string
    // still gives one empty line.
    const QString text = edit->toPlainText();
    SourceReader r{edit->isVisibleTo(window), text.isEmpty(), {}, true};
    for (const QString& line : text.split(QLatin1Char('\n')))
        r.lines << line.toUtf8();
    return r;
}

// A topic index pane: its text back in display-font bytes, line by line.
SourceReader paneReader(const QPlainTextEdit* pane, const QWidget* window)
{
    const QString text = pane->toPlainText();
    SourceReader r{pane->isVisibleTo(window), text.isEmpty(), {}, false};
    // The pane holds screen text, so each line goes back through fromScreen to match the bytes
    // that memoReader delivers.
    for (const QString& line : text.split(QLatin1Char('\n')))
        r.lines << display::fromScreen(line);
    return r;
}

// Both readers are always handed over, memo first; their visible flags tell which one the window
// is showing.
SourceContent translationContent(const commentary::TSHARH_TARJOMEH* w)
{
    return {{memoReader(w->AMemo1, w), latinReader(w->CDBRichEdit1, w)}};
}

SourceContent topicsListContent(const text::TMATN_ASLY* text)
{
    SourceReader r;
    // The list counts as visible only when the lower pane holds a list and the list view itself is
    // showing. The titles are collected either way.
    r.visible = text->LowerPane->hasList() && text->SortableListView1()->isVisibleTo(text);
    for (const widgets::Topic& t : text->LowerPane->topics())
        r.lines << t.title;
    r.empty = r.lines.isEmpty();
    return {{r}};
}

reference::PassageSelectors passage(const text::TMATN_ASLY* text)
{
    reference::PassageSelectors s;
    // The two arrays run in parallel: box k belongs to spin box k. Reordering one without the
    // other would pair a check mark with the wrong number.
    const QCheckBox* boxes[] = {text->Ckhotbeh, text->Cnameh, text->Chekmat, text->cgharib};
    const QSpinBox* spins[] = {text->KHOTBEH, text->NAMEH, text->hekmat, text->gharib};
    for (size_t k = 0; k < 4; ++k) {
        s.checked[k] = boxes[k]->isChecked();
        s.value[k] = spins[k]->value();
    }
    return s;
}

reference::MarkingDown markingDown(const text::TMATN_ASLY* text)
{
    using reference::MarkingButton;
    // The braces clear every entry first, so a button missing from the table below reads as not
    // pressed.
    reference::MarkingDown down{};
    const std::pair<MarkingButton, QToolButton*> buttons[] = {
        {MarkingButton::BADAL, text->N_BADAL}, {MarkingButton::LOGHAT, text->N_LOGHAT},
        {MarkingButton::AYEH, text->N_AYEH},   {MarkingButton::HADIS, text->N_HADIS},
        {MarkingButton::SANAD, text->N_SANAD}, {MarkingButton::ALAM, text->N_ALAM},
        {MarkingButton::MASAL, text->N_MASAL},
    };
    for (const auto& [which, button] : buttons)
        down[size_t(which)] = button->isChecked();
    return down;
}

void showPreview(reference::Tprintprev* preview)
{
    preview->show();
    preview->raise();
    preview->activateWindow();
}

// Checks the source, hands over the page font, shows the preview and builds.
void printFrom(reference::Tprintprev* preview, PrintSource source, const QFont& font)
{
    preview->checkSource(source);
    preview->setPageFont(font);
    showPreview(preview);
    // The build comes last because it needs the source and font set above.
    preview->SherlockButton2Click();
}

// The current page of a translation window: the left-to-right reader
// left-aligned at 175 percent, the memo right-aligned at 200.
void printPage(reference::Tprintprev* preview, commentary::TSHARH_TARJOMEH* w)
{
    // The window's own number picks the source: 2 gives Translation2, any other value
    // Translation1.
    preview->checkSource(w->number() == 2 ? PrintSource::Translation2 : PrintSource::Translation1);
    const bool latin = w->CDBRichEdit1->isVisibleTo(w);
    preview->setAlignment(latin ? widgets::PageAlignment::Left : widgets::PageAlignment::Right);
    // Entry 1 of the zoom list is the 175 percent one and entry 0 the 200 percent one, so changing
    // the order of that list changes the printed size.
    preview->selectZoomEntry(latin ? 1 : 0);
    preview->setPageFont(latin ? w->CDBRichEdit1->font() : w->AMemo1->textFont());
    showPreview(preview);
    preview->SherlockButton2Click();
}
// The topic index's two passage panes, its print items bound to them.
void bindTopicPrints(const Windows& all)
{
    using shell::Command;
    reference::Tprintprev* preview = all.printprev;
    commentary::TMOZOOAT* topics = all.MOZOOAT;
    // Without a topic index window neither its readers nor its commands are set up; the other
    // print commands are already bound by then.
    if (!topics)
        return;
    preview->setSourceReader(PrintSource::TopicsArabic,
                             [topics] { return SourceContent{{paneReader(topics->DBMemo1, topics)}}; });
    preview->setSourceReader(PrintSource::TopicsPersian,
                             [topics] { return SourceContent{{paneReader(topics->DBMemo2, topics)}}; });
    shell::CommandRegistry& registry = shell::commands();
    // The font is read when the command runs, so a change made after binding still reaches the
    // page.
    registry.bind(Command::PrintTopicsArabic,
                  [preview, topics] { printFrom(preview, PrintSource::TopicsArabic, topics->DBMemo1->font()); });
    registry.bind(Command::PrintTopicsPersian,
                  [preview, topics] { printFrom(preview, PrintSource::TopicsPersian, topics->DBMemo2->font()); });
    // Attaching links the window's own menu items to the commands bound just above.
    registry.attach(topics->print1, Command::PrintTopicsArabic);
    registry.attach(topics->MenuItem2, Command::PrintTopicsPersian);
}
} // namespace

// Runs as the preview is created, when the main text and both translation windows already exist;
// their pointers are copied here. The article source is added later, once its window has been
// made.
void connectPrintPreview(const Windows& all)
{
    reference::Tprintprev* preview = all.printprev;
    text::TMATN_ASLY* text = all.MATN_ASLY;
    preview->setSourceReader(PrintSource::MainText, [text] { return SourceContent{{memoReader(text->MATN, text)}}; });
    preview->setSourceReader(PrintSource::Explanation,
                             [text] { return SourceContent{{memoReader(text->TOZIHAT, text)}}; });
    preview->setSourceReader(PrintSource::TopicsList, [text] { return topicsListContent(text); });
    preview->setSourceReader(PrintSource::Translation1,
                             [w = all.SHARH_TARJOMEH1] { return translationContent(w); });
    preview->setSourceReader(PrintSource::Translation2,
                             [w = all.SHARH_TARJOMEH2] { return translationContent(w); });
    // These two readers supply the state of the controls rather than text: the passage selectors
    // and the marking buttons.
    preview->setPassageReader([text] { return passage(text); });
    preview->setMarkingReader([text] { return markingDown(text); });
}

void bindPrintCommands(const Windows& all)
{
    using shell::Command;
    shell::CommandRegistry& registry = shell::commands();
    reference::Tprintprev* preview = all.printprev;
    text::TMATN_ASLY* text = all.MATN_ASLY;
    // This only brings the preview forward; no source is checked and nothing is built.
    registry.bind(Command::PrintPreview, [preview] { showPreview(preview); });
    registry.bind(Command::PrintText, [preview, text] { printFrom(preview, PrintSource::MainText, text->MATN->textFont()); });
    registry.bind(Command::PrintExplanation,
                  [preview, text] { printFrom(preview, PrintSource::Explanation, text->TOZIHAT->textFont()); });
    // The topics list prints in the font of the explanation memo, TOZIHAT.
    registry.bind(Command::PrintTopicsList,
                  [preview, text] { printFrom(preview, PrintSource::TopicsList, text->TOZIHAT->textFont()); });
    // Only the exact argument "2" selects the second window; an empty or unknown number falls back
    // to the first.
    const auto window = [one = all.SHARH_TARJOMEH1, two = all.SHARH_TARJOMEH2](const QByteArray& number) {
        return number == "2" ? two : one;
    };
    registry.bind(Command::PrintPage, [preview, window](const QByteArray& n) { printPage(preview, window(n)); });
    // For these two commands the translation window does the work itself and receives the preview
    // to print into.
    registry.bind(Command::PrintToHere, [preview, window](const QByteArray& n) { window(n)->MenuItem2Click(*preview); });
    registry.bind(Command::PrintFromHere, [preview, window](const QByteArray& n) { window(n)->CHAP1Click(*preview); });
    bindTopicPrints(all);
}

} // namespace app
