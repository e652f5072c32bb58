#pragma once
// The topic index's rules, without a window: what a typed search text
// means, when a topic text matches it, how topic and passage addresses are
// cut, the walk of the history menu and the shape of a topic tree made from
// its two memos of parallel lines. All texts are display-font bytes.
#include <QByteArray>
#include <QList>
#include <array>
#include <optional>
#include <vector>

namespace commentary::topics {

// A search text S with its alternate spelling A and its two modes.
struct TypedText {
    QByteArray s;
    QByteArray a;
    bool contains = false; // S began with "("
    bool anywhere = false; // S began with "/"
};

// The typed-text rules, applied in order to the start of S. Only the main
// search knows the leading blank (the find panel's text comes trimmed).
TypedText deriveTypedText(const QByteArray& typed, bool mainSearch);

// How many of the six match rules a topic text satisfies (0: no match). The
// main-topic list holds a title once per rule it satisfies.
int matchCount(const QByteArray& text, const TypedText& typed);
inline bool matches(const QByteArray& text, const TypedText& typed)
{
    return matchCount(text, typed) > 0;
}

// The main-topic number of a topic address: the part before the first "-".
QByteArray mainTopicNumber(const QByteArray& topicAddress);

// The unit a passage address names: the decimal number after its first
// "{", trimmed; none when there is no "{" or no whole number follows.
std::optional<int> passageUnit(const QByteArray& passageAddress);

// The entry a cross-reference's node text names: the text before its first
// " :", trimmed; empty when the text has no " :".
QByteArray crossReferenceName(const QByteArray& nodeText);

// The history menu's ten entries: a caption and whether it is shown.
struct HistoryItem {
    QByteArray caption;
    bool shown = false;
};
inline constexpr int kHistorySize = 10;
using History = std::array<HistoryItem, kHistorySize>;

// Captions "1" to "10", all hidden, as the menu starts.
History emptyHistory();
// "<topic address>}<entry text>".
QByteArray historyCaption(const QByteArray& topicAddress, const QByteArray& text);
// Adds an entry. Full: the oldest goes and the new one is last, even when it
// is already present. Otherwise an equal caption stops the walk and the
// first hidden item takes the entry.
void addToHistory(History& history, const QByteArray& entry);
// A history caption opened: the topic address (cut at "-") and the text.
struct HistoryTarget {
    QByteArray topicAddress;
    QByteArray text;
};
HistoryTarget historyTarget(const QByteArray& caption);

// One address line of a tree, trimmed.
enum class NodeKind { None, Heading, Passage, CrossReference };
struct AddressLine {
    NodeKind kind = NodeKind::None;
    int level = 0;        // 1 to 4 for a heading
    QByteArray address;   // passage address, or the cross-reference's topic address
};
AddressLine parseAddressLine(const QByteArray& line);

// A node of a built tree. Node 0 is the main topic itself; the others come
// in the order of their lines, each under its parent (-1: top level).
struct TreeNode {
    int parent = -1;
    int line = -1; // its address line; -1 for the main topic
    QByteArray text;
};
std::vector<TreeNode> buildTree(const QByteArray& title, const QList<QByteArray>& addressLines,
                                const QList<QByteArray>& textLines);

// The number of address lines that begin with "Z1" to "Z4".
std::array<int, 4> headingCounts(const QList<QByteArray>& addressLines);

} // namespace commentary::topics
