/*
 * Describes each table as an ordered list of named, typed fields, and answers two questions about
 * them: which field has a given name, and which SQL column type a kind maps to. Each layout is a
 * function-local static, built on first call and handed out by reference, so callers share one
 * object that lasts until the program exits. That lifetime matters because ParadoxTable keeps a
 * reference to its layout, not a copy. Fields are also addressed by index there, so reordering a
 * row changes what an index means.
 */
#include "core/record_layouts.h"

#include <cstring>

namespace core {

namespace {

// Folds only a to z by hand, so the result doesn't depend on the locale and bytes above 127 must
// match exactly. For "Jeld" against "JELD", 'e' (101) less 32 gives 'E' (69). Both pointers must
// be non-null and zero-terminated.
bool equalsIgnoringAsciiCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'a' && ca <= 'z')
            ca -= 'a' - 'A';
        if (cb >= 'a' && cb <= 'z')
            cb -= 'a' - 'A';
        // Testing for a difference before the end stops the loop at the shorter string's
        // terminator: "U" against "UP" compares 0 with 'P' and returns false, so neither pointer
        // runs past its end.
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

constexpr FieldKind Number = FieldKind::Number;
constexpr FieldKind Short = FieldKind::Short;
constexpr FieldKind Text = FieldKind::Text;
constexpr FieldKind Memo = FieldKind::Memo;
constexpr FieldKind CompressedMemo = FieldKind::CompressedMemo;
constexpr FieldKind CompressedGraphic = FieldKind::CompressedGraphic;

} // namespace

// Searches in declaration order and returns the first match. The pointer refers into the fields
// vector, so it is valid only while that layout lives and its vector is unchanged.
const FieldDef* RecordLayout::field(const char* wanted) const
{
    // The comparison reads through its pointers at once, so a null name has to be answered here.
    if (!wanted)
        return nullptr;
    for (const FieldDef& f : fields)
        if (equalsIgnoringAsciiCase(f.name, wanted))
            return &f;
    return nullptr;
}

namespace layouts {

// Fields in the order the windows declare them; sizes are the widths of the
// alpha fields and the in-record bytes of the memos.

const RecordLayout& bookTable()
{
    static const RecordLayout l{"book table",
                                {{"U", Number, 0}, {"P", Number, 0}, {"C", Text, 6}, {"DATA", Memo, 20}}};
    return l;
}

const RecordLayout& workText()
{
    static const RecordLayout l{"work text",
                                {{"U", Number, 0},
                                 {"P", Number, 0},
                                 {"C", Text, 6},
                                 {"Jeld", Short, 0},
                                 {"DATA", CompressedMemo, 15}}};
    return l;
}

const RecordLayout& explanation()
{
    static const RecordLayout l{"explanation",
                                {{"S", Text, 30},
                                 {"U", Number, 0},
                                 {"P", Number, 0},
                                 {"TEXT", Memo, 10},
                                 {"ADRES", Text, 3}}};
    return l;
}

const RecordLayout& sources()
{
    static const RecordLayout l{"sources", {{"U", Number, 0}, {"TEXT", Memo, 10}}};
    return l;
}

const RecordLayout& unitTopics()
{
    static const RecordLayout l{"unit topics",
                                {{"U", Number, 0}, {"Adres", Text, 20}, {"Mozoo", Text, 70}}};
    return l;
}

const RecordLayout& topicTree()
{
    static const RecordLayout l{"topic tree",
                                {{"MOZOO_ASLY", Number, 0},
                                 {"ADDRESS_HA", Memo, 10},
                                 {"TEXT_HA", Memo, 10},
                                 {"TEXT_MOZOO_ASLY", Text, 70}}};
    return l;
}

const RecordLayout& topicTexts()
{
    static const RecordLayout l{"topic texts", {{"ADRES", Text, 20}, {"matn", CompressedMemo, 20}}};
    return l;
}

const RecordLayout& allTopics()
{
    static const RecordLayout l{"all topics", {{"ADRES", Text, 20}, {"MATN", Text, 70}}};
    return l;
}

const RecordLayout& dictionary()
{
    static const RecordLayout l{"dictionary",
                                {{"ADRES", Text, 15},
                                 {"JOMLEH", Text, 153},
                                 {"KALAME_BA_ERAB", Text, 25},
                                 {"KALAME_BE_ERAB", Text, 25}}};
    return l;
}

const RecordLayout& articles()
{
    static const RecordLayout l{"articles", {{"P", Number, 0}, {"Text", Memo, 10}}};
    return l;
}

const RecordLayout& bookList()
{
    static const RecordLayout l{"book list",
                                {{"G", Text, 1},
                                 {"N", Text, 10},
                                 {"O", Text, 80},
                                 {"M", Text, 80},
                                 {"Y", Text, 50},
                                 {"L", Text, 20},
                                 {"TEXT", Memo, 10}}};
    return l;
}

const RecordLayout& namedList()
{
    static const RecordLayout l{"named list", {{"KALAMEH", Text, 70}, {"MATN", Memo, 10}}};
    return l;
}

const RecordLayout& documents()
{
    static const RecordLayout l{"documents", {{"C", Text, 20}, {"TEXT", Memo, 10}}};
    return l;
}

const RecordLayout& pictures()
{
    // The graphic has size 0, whereas each memo in the catalogue gives its in-record byte count.
    static const RecordLayout l{"pictures", {{"NAME", Text, 4}, {"AKSHA", CompressedGraphic, 0}}};
    return l;
}

// A new layout must be added to this list by hand, or tools that walk the catalogue will miss it.
const std::vector<const RecordLayout*>& all()
{
    static const std::vector<const RecordLayout*> list{
        &bookTable(), &workText(),  &explanation(), &sources(),  &unitTopics(),
        &topicTree(), &topicTexts(), &allTopics(),  &dictionary(), &articles(),
        &bookList(),  &namedList(), &documents(),   &pictures(),
    };
    return list;
}

} // namespace layouts

// Text maps to BLOB because its bytes are in a display-font encoding, which an SQL text type would
// treat as characters.
const char* sqlType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Number:
        return "REAL";
    case FieldKind::Short:
        return "INTEGER";
    case FieldKind::Text:
    case FieldKind::Memo:
    case FieldKind::CompressedMemo:
    case FieldKind::CompressedGraphic:
        return "BLOB";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a new kind has no case.
    return "BLOB";
}

} // namespace core
