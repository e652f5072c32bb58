#pragma once
// What the print preview prints from each source window, and the rules of
// its heading line. Pure functions over what the windows show; the preview
// is handed readers of that content by the program's start-up.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace reference {

// The source buttons of the preview.
enum class PrintSource {
    MainText,      // RadioButton1: the text body
    Explanation,   // RadioButton3: the explanation memo
    TopicsList,    // RadioButton14: the main text's topics list
    Translation1,  // RadioButton4
    Translation2,  // RadioButton2
    TopicsArabic,  // RadioButton6: the topic index's first pane
    TopicsPersian, // RadioButton13: its second pane
    Article,       // RadioButton5
};
inline constexpr int kPrintSourceCount = 8;

// One text control a source reads: whether it is visible, whether its text is
// empty, and its lines (display-font bytes, or UTF-8 when `unicode`).
struct SourceReader {
    bool visible = true;
    bool empty = true;
    QList<QByteArray> lines;
    bool unicode = false;
};

// What a source window shows when the preview builds. The translation
// sources have two readers (the memo, then the left-to-right reader); the
// others one.
struct SourceContent {
    std::vector<SourceReader> readers;
};

// The main text window's passage selectors: whether each kind's box is
// checked, and its number (sermon, letter, saying, fourth kind).
struct PassageSelectors {
    std::array<bool, 4> checked{};
    std::array<int, 4> value{};
};

// The marking buttons of the main text window, in the order the category
// word is looked for.
enum class MarkingButton { BADAL, LOGHAT, AYEH, HADIS, SANAD, ALAM, MASAL };
inline constexpr int kMarkingButtonCount = 7;
using MarkingDown = std::array<bool, kMarkingButtonCount>;

// Whether the checked source has something to print now.
bool sourceBuildable(PrintSource source, const SourceContent& content);
// Whether the source has a heading line now.
bool sourceHasHeading(PrintSource source, const SourceContent& content);
// The runs of lines to write, in order; each run has its own progress range.
std::vector<QList<QByteArray>> sourceRuns(PrintSource source, const SourceContent& content);
// The line of a topic list item: its sub-items' text without carriage
// returns and line feeds, shaped.
QByteArray topicListLine(const QByteArray& subItems);

// The passage address: the number of the last checked selector followed by
// its kind suffix; empty when none is checked.
QByteArray passageAddress(const PassageSelectors& selectors);
// The kind suffix of selector k (" : ", the kind word, a blank).
QByteArray kindSuffix(int selector);
// The shaped word of the last marking button that is down; empty when none is.
QByteArray categoryWord(const MarkingDown& down);
// The topics list's title, shaped.
QByteArray topicsListTitle();
// The heading line of a source.
QByteArray headingLine(PrintSource source, const PassageSelectors& selectors, const MarkingDown& down);

} // namespace reference
