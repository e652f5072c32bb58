#pragma once
// Filter expressions of the fixed forms the windows send ("U=12",
// "U=3 AND S='...'", "KALAME_BE_ERAB='x*' OR KALAME_BE_ERAB='y*'", ...),
// parsed into a structured filter that is run as SQL with bound values.
// No value is ever pasted into SQL text.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <variant>
#include <vector>

namespace shell {

struct FilterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Comparison {
    QByteArray field;   // as written, brackets removed
    bool quoted = false; // value was a quoted text
    bool prefix = false; // quoted text ended in "*": begins-with match
    QByteArray text;     // quoted text (without a trailing "*"), bytes as given
    qint64 number = 0;   // unquoted value
};

// Disjunction of conjunctions: (a AND b) OR (c) ...
struct Filter {
    std::vector<std::vector<Comparison>> anyOf;
    bool empty() const { return anyOf.empty(); }
};

// Parses an expression; empty text gives an empty filter (the whole table).
// Anything outside the forms throws FilterError naming what is wrong.
Filter parseFilter(const QByteArray& expression);

// The one way a text value goes into an expression: between single quotes,
// a quote inside it written doubled.
QByteArray quoteFilterValue(const QByteArray& value);

} // namespace shell
