#pragma once
// Turning the model's Unicode text into display-font bytes, through the
// project's own encoder, and laying out the book's marked lines.
#include "book.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace disc {

class Encoder {
public:
    // Display-font bytes of readable text (Unicode, logical order), in
    // visual order. Words are cached: the vocabulary is small.
    QByteArray text(const QString& unicode);
    // Lines joined by CR LF, as memo fields hold them.
    QByteArray lines(const QStringList& unicodeLines);
    // Base letter codes, for the named lists.
    QByteArray baseLetters(const QString& unicode);

    // Characters the encoder had to replace; a disc with any is refused.
    int substituted() const { return m_substituted; }

    // One line of the book as the book table holds it: words in visual order
    // (the last word leftmost), each mark between its category's begin and
    // end letters.
    QByteArray bookLine(const Line& line);
    // The same line with no marker letters, and word `braced` between "{"
    // and "}" (the concordance's sentence); -1 for none.
    QByteArray plainLine(const Line& line, int braced = -1);
    // Marked text of one mark: the bytes between its two marker letters.
    QByteArray markText(const Line& line, const Mark& mark);

private:
    QByteArray word(const QString& w);
    // Words in visual order, blank-separated, each after its trail; `dress`
    // gets word i's bytes and gives what stands for them.
    QByteArray visualLine(const Line& line, const std::function<QByteArray(int, QByteArray)>& dress);
    QHash<QString, QByteArray> m_cache;
    int m_substituted = 0;
};

// Reverse of a byte string (the concordance keeps its plain word reversed,
// in reading order, so that a typed word compares with its start).
QByteArray reversed(const QByteArray& bytes);

} // namespace disc
