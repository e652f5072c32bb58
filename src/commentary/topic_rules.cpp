/*
 * Turns a typed search text into a text s, an alternate spelling a and two mode flags, which
 * matchCount then tests against a topic text, mostly at its end. Address lines are parsed one by
 * one into headings, passages and cross-references, and buildTree links them into a flat vector
 * through parent indexes. The history functions fill a fixed array, owned by the caller, from the
 * front. Nothing is kept between calls but constant byte strings.
 */
#include "commentary/topic_rules.h"

namespace commentary::topics {

namespace {

QByteArray codes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// The fixed codes the spelling rules turn into one another.
const char kM1 = char(222);
const QByteArray& p4()
{
    static const QByteArray b = codes({249, 243, 243, 144});
    return b;
}
const QByteArray& d2()
{
    static const QByteArray b = codes({145, 243});
    return b;
}
const char kE1 = char(242);
const char kC1 = char(241);
const char kC2 = char(197);
const char kR2 = char(238);
// Paired with kTB by position, so both tables must keep the same order and length. The values are
// above 127 and are compared as unsigned char, since a plain char may be negative.
constexpr unsigned char kTA[32] = {177, 197, 143, 253, 252, 251, 249, 248, 246, 244, 241, 239, 237, 235, 233, 230,
                                   229, 226, 225, 173, 171, 169, 167, 160, 158, 156, 154, 152, 150, 148, 146, 141};
constexpr unsigned char kTB[32] = {249, 237, 142, 254, 254, 250, 250, 248, 247, 245, 243, 240, 238, 236, 234, 232,
                                   232, 228, 228, 174, 172, 170, 168, 161, 159, 157, 155, 153, 151, 149, 147, 144};

bool beginsWith(const QByteArray& s, char c)
{
    return !s.isEmpty() && s.front() == c;
}

// The last n bytes of t, or all of t when it is shorter.
QByteArray endOf(const QByteArray& t, qsizetype n)
{
    return n >= t.size() ? t : t.right(n);
}

bool occursIn(const QByteArray& haystack, const QByteArray& needle)
{
    return haystack.contains(needle);
}

// A byte array contains the empty one, so without this test a missing alternate spelling would
// match every text.
bool occursNonEmpty(const QByteArray& haystack, const QByteArray& needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

} // namespace

// The mode signs are cut off s, while the spelling rules only fill a. "(" goes before the spelling
// rules run and "/" after them, so "(/ab" ends as s = "ab" with both modes set.
TypedText deriveTypedText(const QByteArray& typed, bool mainSearch)
{
    TypedText t;
    t.s = typed;
    if (mainSearch && beginsWith(t.s, ' '))
        t.a = t.s.mid(1);
    if (beginsWith(t.s, '(')) {
        t.contains = true;
        t.s.remove(0, 1);
    }
    if (beginsWith(t.s, kM1))
        t.a = p4() + t.s.mid(1);
    if (t.s.startsWith(d2()))
        t.a = kE1 + t.s.mid(2);
    if (beginsWith(t.s, kE1))
        t.a = d2() + t.s.mid(1);
    if (!t.s.isEmpty()) {
        for (int i = 0; i < 32; ++i)
            if (static_cast<unsigned char>(t.s.front()) == kTA[i]) {
                // Only the first byte is exchanged: a leading 197, at index 1, becomes 237 and the
                // rest is kept.
                t.a = char(kTB[i]) + t.s.mid(1);
                break;
            }
    }
    if (beginsWith(t.s, '/')) {
        t.anywhere = true;
        t.s.remove(0, 1);
    }
    return t;
}

// The rules add up instead of excluding each other: "bab" against s = "b" with contains set gives
// 2, once for its end and once for the earlier "b". An empty s equals the empty tail, so it
// matches every text.
int matchCount(const QByteArray& text, const TypedText& typed)
{
    const QByteArray& s = typed.s;
    const QByteArray& a = typed.a;
    const QByteArray tail = endOf(text, s.size());
    int n = 0;
    if (beginsWith(s, kC1) && tail == kE1 + s.mid(1))
        ++n;
    if (beginsWith(s, kC2) && tail == kR2 + s.mid(1))
        ++n;
    if (tail == s)
        ++n;
    if (!a.isEmpty() && endOf(text, a.size()) == a)
        ++n;
    if (typed.anywhere && (occursIn(text, s) || occursNonEmpty(text, a)))
        ++n;
    if (typed.contains) {
        // Without its last byte the text can no longer match here by its very end, which the tail
        // rules already count.
        const QByteArray shortened = text.left(text.size() - 1);
        if (occursIn(shortened, s) || occursNonEmpty(shortened, a))
            ++n;
    }
    return n;
}

QByteArray mainTopicNumber(const QByteArray& topicAddress)
{
    const qsizetype dash = topicAddress.indexOf('-');
    return dash < 0 ? topicAddress : topicAddress.left(dash);
}

// Anything but a number after the brace gives no unit: "5{ 12 " yields 12, "5{12}" yields none.
std::optional<int> passageUnit(const QByteArray& passageAddress)
{
    const qsizetype brace = passageAddress.indexOf('{');
    if (brace < 0)
        return std::nullopt;
    bool ok = false;
    const int unit = passageAddress.mid(brace + 1).trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return unit;
}

QByteArray crossReferenceName(const QByteArray& nodeText)
{
    const qsizetype colon = nodeText.indexOf(" :");
    return colon < 0 ? QByteArray() : nodeText.left(colon).trimmed();
}

History emptyHistory()
{
    History h;
    for (int i = 0; i < kHistorySize; ++i)
        h[std::size_t(i)] = {QByteArray::number(i + 1), false};
    return h;
}

QByteArray historyCaption(const QByteArray& topicAddress, const QByteArray& text)
{
    return topicAddress + '}' + text;
}

// Shown items form an unbroken run from the front, given a start from emptyHistory. An equal
// caption is therefore met before the first hidden item. Captions from historyCaption hold a "}"
// and so cannot equal the digits of a hidden one.
void addToHistory(History& history, const QByteArray& entry)
{
    bool full = true;
    for (const HistoryItem& item : history)
        full = full && item.shown;
    if (full) {
        // Only captions move up one place; all the shown flags are already true and stay so.
        for (std::size_t i = 0; i + 1 < history.size(); ++i)
            history[i].caption = history[i + 1].caption;
        history.back().caption = entry;
        return;
    }
    for (HistoryItem& item : history) {
        if (item.caption == entry)
            return;
        if (!item.shown) {
            item.caption = entry;
            item.shown = true;
            return;
        }
    }
}

// "12-3}abc" gives the address "12" and the text "abc".
HistoryTarget historyTarget(const QByteArray& caption)
{
    const qsizetype brace = caption.indexOf('}');
    if (brace < 0)
        return {mainTopicNumber(caption), QByteArray()};
    return {mainTopicNumber(caption.left(brace)), caption.mid(brace + 1)};
}

// "Z3" gives a heading of level 3 and needs the capital Z, while T and E count in either case. A
// passage drops one leading byte, a cross-reference two. Other lines, empty ones included, stay
// None.
AddressLine parseAddressLine(const QByteArray& raw)
{
    const QByteArray line = raw.trimmed();
    AddressLine out;
    if (line.size() >= 2 && line[0] == 'Z' && line[1] >= '1' && line[1] <= '4') {
        out.kind = NodeKind::Heading;
        out.level = line[1] - '0';
        return out;
    }
    const char first = line.isEmpty() ? '\0' : char(QChar::toUpper(uchar(line[0])));
    if (first == 'T') {
        out.kind = NodeKind::Passage;
        out.address = line.mid(1);
    } else if (first == 'E') {
        out.kind = NodeKind::CrossReference;
        out.address = line.mid(2);
    }
    return out;
}

// Lines Z1, Z2, T become nodes 1, 2 and 3 with the parents -1, 1 and 2. Lines of kind None make no
// node, so each node keeps its line number.
std::vector<TreeNode> buildTree(const QByteArray& title, const QList<QByteArray>& addressLines,
                                const QList<QByteArray>& textLines)
{
    std::vector<TreeNode> nodes;
    nodes.push_back({-1, -1, title});
    // The last heading of levels 1 to 3, and of any level; 0 is the main topic.
    int lastOfLevel[4] = {0, 0, 0, 0};
    int lastHeading = 0;
    bool anyHeading = false;
    for (int i = 0; i < addressLines.size(); ++i) {
        const AddressLine line = parseAddressLine(addressLines[i]);
        // A missing text line gives an empty text, so the address lines alone decide which nodes
        // exist.
        const QByteArray text = i < textLines.size() ? textLines[i].trimmed() : QByteArray();
        const int index = int(nodes.size());
        if (line.kind == NodeKind::Heading) {
            const int parent = line.level == 1 ? -1 : lastOfLevel[line.level - 1];
            nodes.push_back({parent, i, text});
            if (line.level < 4)
                lastOfLevel[line.level] = index;
            lastHeading = index;
            anyHeading = true;
        } else if (line.kind != NodeKind::None) {
            nodes.push_back({anyHeading ? lastHeading : -1, i, text});
        }
    }
    return nodes;
}

std::array<int, 4> headingCounts(const QList<QByteArray>& addressLines)
{
    std::array<int, 4> counts{};
    for (const QByteArray& raw : addressLines) {
        const QByteArray line = raw.trimmed();
        for (int level = 1; level <= 4; ++level)
            if (line.startsWith("Z" + QByteArray::number(level)))
                ++counts[std::size_t(level - 1)];
    }
    return counts;
}

} // namespace commentary::topics
