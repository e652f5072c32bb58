#pragma once
// Filter expressions of the fixed forms the windows send ("U=12",
// "U=3 AND S='...'", "KALAME_BE_ERAB='x*' OR KALAME_BE_ERAB='y*'", ...),
// parsed into a structured filter that is run as SQL with bound values.
// No value is ever pasted into SQL text.
//
// Grammar: comparisons `field = value` joined by AND and OR (AND binds
// tighter, keywords in any case). A field is a name or a name in [brackets].
// A value is a signed decimal integer or a single-quoted byte string in which
// '' stands for one quote; a quoted value ending in "*" is a begins-with
// match, a "*" anywhere else is an ordinary character. X'6162' is a byte
// string in hex digits, always an exact match: no byte of it is syntax.
#include "core/record_layouts.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <variant>
#include <vector>

namespace core {

// Every failure of a table handle: open, move, read, filter. The text is for
// the developer; windows report their own fixed messages.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A filter expression that does not parse or does not fit the table.
struct FilterError : TableError {
    using TableError::TableError;
};

struct Comparison {
    QByteArray field;   // as written, brackets removed
    bool quoted = false; // value was a quoted text or hex bytes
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

// The one way a text value goes into an expression. Exact: the value as it
// is, between single quotes with a quote doubled; a value ending in "*",
// which quoted would be a begins-with match, in hex digits. BeginsWith:
// the quoted value with the "*" of the begins-with match.
enum class FilterMatch { Exact, BeginsWith };
QByteArray quoteFilterValue(const QByteArray& value, FilterMatch match = FilterMatch::Exact);

// A filter as an SQL condition: one "?" per entry of values, in order.
// Text fields compare as BLOB bytes (memcmp order); a number against a text
// field compares with its decimal text ("NAME=385" finds "385"); a quoted
// number against a number field compares as a number. A field outside the
// layout, a begins-with match on a number field or a comparison on a
// compressed field throws FilterError.
using SqlValue = std::variant<qint64, double, QByteArray>;
struct SqlCondition {
    QByteArray sql; // "1" for an empty filter
    std::vector<SqlValue> values;
};
SqlCondition filterToSql(const Filter& filter, const RecordLayout& layout);

// One comparison on its own, for locate: exact or begins-with on bytes.
SqlCondition comparisonToSql(const Comparison& comparison, const RecordLayout& layout);

// An identifier for SQL text: in double quotes, a double quote doubled.
QByteArray quoteSqlIdentifier(const QByteArray& name);

} // namespace core
