#pragma once
// The entries of the selection list: a title row's text, "-", the kind tag
// and ")", so the text between the first "(" and the first ")" is the item
// number, "-" and the tag. The selection box shows that text with the tag
// replaced by the kind's name.
#include <QByteArray>
#include <QList>

#include <optional>

namespace text::selection {

// The most entries the selection list holds.
inline constexpr int kMaxEntries = 50;

// The one-byte tag of a kind ('K', 'L', 'S', 'H'); 0 for any other letter.
char kindTag(char kind);
// The kind of a tag; 0 for any other byte.
char kindOfTag(char tag);

// The name the selection box shows for a kind, display-font text: the item
// label's kind caption, for the fourth kind two words of which the first is
// its heading word. Empty for any other letter.
QByteArray kindName(char kind);
// The kind whose name, blanks trimmed at both ends, equals `name`; 0 if none.
char kindOfName(const QByteArray& name);

// The word a title list's heading holds for a kind: the kind caption, for
// the fourth kind the first word of its name.
QByteArray headingWord(char kind);
// The kind a heading names: the sayings, fourth-kind, letters and sermons
// words are looked for in that order and the last one found wins; 0 if none.
char headingKind(const QByteArray& heading);

// Carriage returns and line feeds removed.
QByteArray withoutLineBreaks(QByteArray text);

// row + "-" + the kind's tag + ")"; no tag for a kind of 0.
QByteArray makeEntry(const QByteArray& rowText, char kind);
// The text of an entry before its first "-" (the whole entry without one).
QByteArray entryKey(const QByteArray& entry);
// The index of the entry whose key equals `rowText`; -1 if none.
int findEntry(const QList<QByteArray>& entries, const QByteArray& rowText);

// What the selection box shows for an entry: the text between its first "("
// and its first ")" with the kind tag replaced by the kind name.
QByteArray boxText(const QByteArray& entry);

// The item a box text names: the kind letter from the name after the first
// "-" and the whole number before it. nullopt when the name is no kind's;
// throws std::invalid_argument when the number does not convert.
struct ChosenItem {
    char kind;
    int number;
    QByteArray code() const; // "K12"
};
std::optional<ChosenItem> chosenItem(const QByteArray& boxText);

// The message of the 51st addition.
QByteArray listFullMessage();

} // namespace text::selection
