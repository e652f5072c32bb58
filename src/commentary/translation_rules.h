#pragma once
// The pure rules of the translation windows: what a selection entry names,
// which table names may be opened, the position panel's text and the cut of
// a status text that keeps its end.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace commentary {

// A selection entry: script character, "{" book code "}", " ", name, " : ",
// title, " - ", kind title.
struct WorkEntry {
    static char script(const QByteArray& entry);          // first character, 0 when empty
    static QByteArray bookCode(const QByteArray& entry);  // between the first "{" and the first "}" after it
    static QByteArray tableName(const QByteArray& entry); // the book code without its first letter
    static QByteArray workLine(const QByteArray& entry);  // everything after the first "}"
    static QByteArray name(const QByteArray& entry);      // after the first "}" up to the first ":" after it
};

// The fixed words the position panel is made of, display-font text.
struct PositionCaptions {
    QByteArray page;
    QByteArray records;
    QByteArray volume;
    std::function<QByteArray(char kind)> kind; // 'K', 'L', 'S', 'H'
};

// What the position panel reads from the open table.
struct PositionRecord {
    QByteArray page;     // "P" as text
    QByteArray code;     // "C"
    int volume = 0;      // "Jeld"
    int count = 0;       // records that pass the filter
    bool textEmpty = false;
};

// " 12 : " + the sermon caption; empty for the number "2000"; a letter other
// than the four kinds stays as it is.
QByteArray kindLabel(const QByteArray& code, const PositionCaptions& captions);

// The position panel; empty when the page is "2000".
QByteArray positionText(const PositionRecord& record, const PositionCaptions& captions, const QByteArray& placeholder);

// Leading characters go until text + "..." fits the room; then "..." goes in
// front. A text that fits with "..." after it stays whole.
QByteArray cutFromStart(const QByteArray& text, qreal room, const std::function<qreal(const QByteArray&)>& width);

} // namespace commentary
