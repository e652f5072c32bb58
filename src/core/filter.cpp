/*
 * Turns the text of a filter expression into a structured filter, and a structured filter into an
 * SQL condition. Parsing walks the bytes with a single position, which each step leaves just
 * behind what it consumed; the first thing that does not fit the grammar throws FilterError, and
 * nothing partial is handed out. On the way to SQL, each comparison is checked against the layout
 * before its own text is appended, and the "?" signs grow in step with the list of values. A value
 * quoted by quoteFilterValue() reads back through the parser as the same bytes.
 */
#include "core/filter.h"

#include <limits>
#include <string>

namespace core {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_';
}

bool equalsKeyword(const QByteArray& word, const char* keyword)
{
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

// Display-font bytes in a message would be unreadable; show them escaped.
std::string printable(const QByteArray& bytes)
{
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Recursive descent over one expression, with pos as the only state that moves. The text is held
// by reference, so it must outlive the parser.
class Parser {
public:
    explicit Parser(const QByteArray& text) : s(text) {}

    Filter parse()
    {
        Filter result;
        skipSpace();
        if (atEnd())
            return result;
        // One round per OR alternative, so AND binds tighter: U=3 AND S='a' OR U=4 gives two
        // lists, the first with two comparisons and the second with one.
        for (;;) {
            std::vector<Comparison> all;
            all.push_back(comparison());
            while (keyword("AND"))
                all.push_back(comparison());
            result.anyOf.push_back(std::move(all));
            if (keyword("OR"))
                continue;
            skipSpace();
            if (!atEnd())
                fail("AND, OR or the end expected");
            return result;
        }
    }

private:
    const QByteArray& s;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    // Gives '\0' at the end, which is neither a digit nor a word character, so callers may test
    // the next byte without a bounds check of their own.
    char peek() const { return atEnd() ? '\0' : s[pos]; }
    void skipSpace()
    {
        while (!atEnd() && isSpace(s[pos]))
            ++pos;
    }

    [[noreturn]] void fail(const char* what) const
    {
        throw FilterError("filter \"" + printable(s) + "\": " + what + " at position " +
                          std::to_string(pos + 1));
    }

    // Consumes a keyword only when it stands as a whole word.
    bool keyword(const char* word)
    {
        skipSpace();
        const qsizetype n = qsizetype(std::char_traits<char>::length(word));
        if (pos + n > s.size() || !equalsKeyword(s.mid(pos, n), word))
            return false;
        if (pos + n < s.size() && isWordChar(s[pos + n]))
            return false;
        pos += n;
        return true;
    }

    Comparison comparison()
    {
        Comparison c;
        skipSpace();
        if (atEnd())
            fail("comparison expected");
        c.field = fieldName();
        skipSpace();
        if (peek() != '=') {
            if (peek() == '<' || peek() == '>' || peek() == '!')
                fail("only \"=\" is allowed as comparison");
            fail("\"=\" expected after the field name");
        }
        ++pos;
        skipSpace();
        if (atEnd())
            fail("value expected after \"=\"");
        if (peek() == '\'')
            quotedValue(c);
        else if ((peek() == 'X' || peek() == 'x') && pos + 1 < s.size() && s[pos + 1] == '\'')
            hexValue(c);
        else
            numberValue(c);
        return c;
    }

    QByteArray fieldName()
    {
        if (peek() == '[') {
            const qsizetype start = ++pos;
            while (!atEnd() && s[pos] != ']')
                ++pos;
            if (atEnd())
                fail("\"]\" missing after the field name");
            QByteArray name = s.mid(start, pos - start).trimmed();
            ++pos;
            if (name.isEmpty())
                fail("empty field name");
            return name;
        }
        const qsizetype start = pos;
        if (isDigit(peek()) || !isWordChar(peek()))
            fail("field name expected");
        while (!atEnd() && isWordChar(s[pos]))
            ++pos;
        QByteArray name = s.mid(start, pos - start);
        // Without this test "U=1 AND AND=2" would pass with a field called AND. The position goes
        // back so that the message points at the start of the word.
        if (equalsKeyword(name, "AND") || equalsKeyword(name, "OR") || equalsKeyword(name, "NOT")) {
            pos = start;
            fail("field name expected");
        }
        return name;
    }

    void quotedValue(Comparison& c)
    {
        ++pos; // opening quote
        QByteArray text;
        for (;;) {
            if (atEnd())
                fail("unterminated quoted value");
            const char ch = s[pos++];
            // A quote followed by another stands for one quote and the value goes on: 'it''s'
            // gives it's. A quote followed by anything else closes the value.
            if (ch == '\'') {
                if (peek() == '\'') {
                    text += '\'';
                    ++pos;
                    continue;
                }
                break;
            }
            text += ch;
        }
        c.quoted = true;
        // Only the last star counts and just one is taken off: 'a**' is a begins-with match on
        // "a*", and '*' alone is one on no bytes, which every record meets.
        if (text.endsWith('*')) {
            c.prefix = true;
            text.chop(1);
        }
        c.text = text;
        requireEndOfValue();
    }

    void hexValue(Comparison& c)
    {
        pos += 2; // X and the opening quote
        const qsizetype start = pos;
        while (!atEnd() && s[pos] != '\'') {
            // Each digit is checked here because QByteArray::fromHex skips characters it does not
            // know instead of reporting them.
            if (!isHexDigit(s[pos]))
                fail("hex digit expected");
            ++pos;
        }
        if (atEnd())
            fail("unterminated hex value");
        if ((pos - start) % 2 != 0)
            fail("hex value with an odd number of digits");
        c.quoted = true;
        // The prefix flag stays false even when the last byte is a star, so X'612A' matches
        // exactly "a*".
        c.text = QByteArray::fromHex(s.mid(start, pos - start));
        ++pos; // closing quote
        requireEndOfValue();
    }

    void numberValue(Comparison& c)
    {
        const qsizetype start = pos;
        if (peek() == '-' || peek() == '+')
            ++pos;
        if (!isDigit(peek())) {
            pos = start;
            fail("number or quoted text expected");
        }
        while (!atEnd() && isDigit(s[pos]))
            ++pos;
        // No fraction is taken unquoted: U=1.5 fails here, while U='1.5' reaches a number field as
        // a real number.
        if (!atEnd() && (isWordChar(s[pos]) || s[pos] == '.')) {
            fail("malformed number");
        }
        bool ok = false;
        c.number = s.mid(start, pos - start).toLongLong(&ok);
        if (!ok) {
            pos = start;
            fail("number out of range");
        }
        requireEndOfValue();
    }

    void requireEndOfValue()
    {
        // A value must be followed by blanks, the end, or nothing glued on
        // ("U=1AND" and "S='a'b" are malformed).
        if (!atEnd() && !isSpace(s[pos]))
            fail("blank or the end expected after the value");
    }
};

// Between two quote characters, a quote inside written doubled.
QByteArray quotedWith(const QByteArray& text, char quote)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        if (c == quote)
            out += quote;
        out += c;
    }
    out += quote;
    return out;
}

// The smallest byte string above every string that begins with the prefix: "ab" gives "ac". A last
// byte 0xFF cannot be raised, so it is dropped and the one before it raised: 61 FF gives 62. When
// nothing is left, as for FF FF or an empty prefix, there is no such bound and exists is set to
// false.
QByteArray upperBoundOfPrefix(QByteArray prefix, bool* exists)
{
    while (!prefix.isEmpty() && static_cast<unsigned char>(prefix.back()) == 0xFF)
        prefix.chop(1);
    *exists = !prefix.isEmpty();
    if (*exists)
        prefix.back() = char(static_cast<unsigned char>(prefix.back()) + 1);
    return prefix;
}

// Appends one condition for c to out.sql and as many values as it has "?" signs. The column name
// in the SQL is the layout's own, not the spelling in the expression, and the value goes only into
// out.values.
void appendComparison(const Comparison& c, const RecordLayout& layout, SqlCondition& out)
{
    const FieldDef* def = layout.field(c.field.constData());
    if (!def)
        throw FilterError("filter: field \"" + printable(c.field) + "\" is not in the " +
                          layout.name + " layout");
    const QByteArray col = quoteSqlIdentifier(def->name);
    switch (def->kind) {
    case FieldKind::CompressedMemo:
    case FieldKind::CompressedGraphic:
        throw FilterError(std::string("filter: field \"") + def->name +
                          "\" is compressed and cannot be compared");
    case FieldKind::Number:
    case FieldKind::Short: {
        if (c.prefix)
            throw FilterError(std::string("filter: begins-with match on number field \"") +
                              def->name + "\"");
        if (!c.quoted) {
            out.sql += col + " = ?";
            out.values.emplace_back(c.number);
            return;
        }
        bool ok = false;
        const double v = c.text.trimmed().toDouble(&ok);
        if (!ok)
            throw FilterError(std::string("filter: \"") + printable(c.text) +
                              "\" is not a number for field \"" + def->name + "\"");
        out.sql += col + " = ?";
        out.values.emplace_back(v);
        return;
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }

    // An unquoted number has lost its spelling by now: NAME=007 looks for "7". To find "007" the
    // value must be quoted.
    const QByteArray value = c.quoted ? c.text : QByteArray::number(c.number);
    if (!c.prefix) {
        if (value.isEmpty()) {
            // A blank field is stored as NULL or as no bytes; both are ''.
            out.sql += "(" + col + " IS NULL OR " + col + " = ?)";
        } else {
            out.sql += col + " = ?";
        }
        out.values.emplace_back(value);
        return;
    }
    // Every value begins with nothing, NULL included, so the condition is simply true; a range
    // starting at '' would leave the NULL rows out.
    if (value.isEmpty()) {
        out.sql += "1";
        return;
    }
    // A range on the bytes rather than LIKE or substr(), so an index serves it.
    bool bounded = false;
    // 'ab*' becomes col >= 'ab' AND col < 'ac'. When the prefix is all 0xFF there is no upper
    // bound and none is needed: whatever sorts at or after FF FF begins with it.
    const QByteArray upper = upperBoundOfPrefix(value, &bounded);
    if (bounded) {
        out.sql += "(" + col + " >= ? AND " + col + " < ?)";
        out.values.emplace_back(value);
        out.values.emplace_back(upper);
    } else {
        out.sql += col + " >= ?";
        out.values.emplace_back(value);
    }
}

} // namespace

Filter parseFilter(const QByteArray& expression)
{
    return Parser(expression).parse();
}

QByteArray quoteFilterValue(const QByteArray& value, FilterMatch match)
{
    // A star already in the value stays data: "a*" becomes 'a**', of which the parser takes off
    // just the last one.
    if (match == FilterMatch::BeginsWith)
        return quotedWith(value + '*', '\'');
    // Quoted, a last "*" would turn the exact match into a begins-with one.
    if (value.endsWith('*'))
        return "X'" + value.toHex() + "'";
    return quotedWith(value, '\'');
}

SqlCondition filterToSql(const Filter& filter, const RecordLayout& layout)
{
    SqlCondition out;
    if (filter.empty()) {
        out.sql = "1";
        return out;
    }
    bool firstOr = true;
    for (const auto& all : filter.anyOf) {
        if (!firstOr)
            out.sql += " OR ";
        firstOr = false;
        out.sql += "(";
        bool firstAnd = true;
        for (const Comparison& c : all) {
            if (!firstAnd)
                out.sql += " AND ";
            firstAnd = false;
            appendComparison(c, layout, out);
        }
        out.sql += ")";
    }
    return out;
}

SqlCondition comparisonToSql(const Comparison& comparison, const RecordLayout& layout)
{
    SqlCondition out;
    appendComparison(comparison, layout, out);
    return out;
}

QByteArray quoteSqlIdentifier(const QByteArray& name) { return quotedWith(name, '"'); }

} // namespace core
