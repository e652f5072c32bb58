// libFuzzer target: the entry parsers of the selection list and of the book
// list. An input is five parts cut at NUL bytes. An entry made from parts
// reads back as those parts where none holds the separators, and any bytes
// read as an entry without a fault.
#include "fuzz_support.h"
#include "reference/book_entry.h"
#include "text/selection_entry.h"

#include <stdexcept>

namespace {

// The scan stops at the terminating NUL of separators, so a NUL inside s is never reported.
bool holdsAny(const QByteArray& s, const char* separators)
{
    for (const char* c = separators; *c; ++c)
        if (s.contains(*c))
            return true;
    return false;
}

// parts[0] serves as the key and parts[1] as an unrelated neighbour in the list. The round trip is
// checked only for a key without a dash, while the size bound holds for any key.
void selectionEntries(const QList<QByteArray>& parts)
{
    namespace sel = text::selection;
    for (char kind : {'K', 'L', 'S', 'H', '\0'}) {
        const QByteArray entry = sel::makeEntry(parts[0], kind);
        if (!parts[0].contains('-')) {
            FUZZ_CHECK(sel::entryKey(entry) == parts[0]);
            const QList<QByteArray> list{parts[1], entry};
            const int at = sel::findEntry(list, parts[0]);
            // parts[1] is arbitrary and may carry the same key, so position 0 is as good an answer
            // as 1; the key found is compared, not the index.
            FUZZ_CHECK(at >= 0 && sel::entryKey(list[at]) == parts[0]);
        }
        // Every tag after the dash becomes its kind's name, nothing else grows.
        qsizetype longest = 1;
        for (char k : {'K', 'L', 'S', 'H'})
            longest = std::max(longest, sel::kindName(k).size());
        FUZZ_CHECK(sel::boxText(entry).size() <= entry.size() * longest);
    }
    for (const QByteArray& text : parts) {
        FUZZ_CHECK(sel::entryKey(text).size() <= text.size());
        (void)sel::boxText(text);
        // No item and std::invalid_argument are both accepted outcomes; any other exception
        // escapes and ends the run.
        try {
            if (const auto item = sel::chosenItem(text)) {
                FUZZ_CHECK(sel::kindTag(item->kind) != 0);
                FUZZ_CHECK(item->code().startsWith(item->kind));
            }
        } catch (const std::invalid_argument&) {
        }
        FUZZ_CHECK(!sel::withoutLineBreaks(text).contains('\r') && !sel::withoutLineBreaks(text).contains('\n'));
    }
}

void bookEntries(const QList<QByteArray>& parts)
{
    namespace book = reference::booklist;
    const QByteArray entry = book::makeEntry(parts[0], parts[1], parts[2], parts[3], parts[4]);
    const book::EntryParts read = book::parseEntry(entry);
    FUZZ_CHECK(read.script == book::scriptOf(parts[0]));
    // The checks nest in reading order, since a separator inside an earlier part would move the
    // cuts for the later ones. Parts are compared trimmed: " ab " reads back as "ab".
    if (!holdsAny(parts[1], "{}")) {
        FUZZ_CHECK(read.code == parts[1].trimmed());
        FUZZ_CHECK(book::findCode({parts[4], entry}, read.code) >= 0);
        if (!holdsAny(parts[2], "}:")) {
            FUZZ_CHECK(read.name == parts[2].trimmed());
            if (!holdsAny(parts[3], "-")) {
                FUZZ_CHECK(read.title == parts[3].trimmed());
                // The last part needs no condition of its own: with "a" before it, "b-c" must come
                // back whole.
                FUZZ_CHECK(read.kindTitle == parts[4].trimmed());
            }
        }
    }
    for (const QByteArray& text : parts) {
        const book::EntryParts p = book::parseEntry(text);
        FUZZ_CHECK(p.code.size() + p.name.size() + p.title.size() + p.kindTitle.size() <= text.size());
        const QString latin = book::latinText(text);
        const auto width = [](const QString& s) { return int(s.size()) * 7; };
        for (int available : {0, 20, 70, 700})
            for (book::Cut cut : {book::Cut::AtStart, book::Cut::AtEnd}) {
                const QString shown = book::cutToFit(latin, available, cut, width);
                // At 7 units a character, 70 leaves room for ten. The dots alone take 21, more
                // than 0 or 20, so they are allowed to exceed the width.
                FUZZ_CHECK(shown == latin || shown == QStringLiteral("...") || width(shown) <= available);
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    // Exactly five parts come back even for empty input, which keeps the fixed indexes 0 to 4
    // valid.
    const QList<QByteArray> parts = fuzz::partsOf(data, size, 5);
    selectionEntries(parts);
    bookEntries(parts);
    return 0;
}
