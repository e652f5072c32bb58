#include "encoded.h"

#include "display/display_text.h"
#include "display/layout_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace disc {

QByteArray reversed(const QByteArray& bytes)
{
    QByteArray out = bytes;
    std::reverse(out.begin(), out.end());
    return out;
}

QByteArray Encoder::word(const QString& w)
{
    auto it = m_cache.constFind(w);
    if (it != m_cache.constEnd())
        return *it;
    int substituted = 0;
    const QByteArray bytes = display::encode(w, &substituted);
    m_substituted += substituted;
    m_cache.insert(w, bytes);
    return bytes;
}

QByteArray Encoder::text(const QString& unicode)
{
    if (unicode.size() <= 24)
        return word(unicode);
    int substituted = 0;
    const QByteArray bytes = display::encode(unicode, &substituted);
    m_substituted += substituted;
    return bytes;
}

QByteArray Encoder::lines(const QStringList& unicodeLines)
{
    QByteArray out;
    for (int i = 0; i < unicodeLines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += text(unicodeLines[i]);
    }
    return out;
}

namespace {

// The base letter code of every letter, from the glyph layout.
const std::array<std::uint8_t, 0x10000>& baseCodes()
{
    static const auto table = [] {
        std::array<std::uint8_t, 0x10000> t{};
        using namespace display::layout;
        for (int c = 0; c < 256; ++c)
            if (kCodes[c].role == Role::Letter && kCodes[c].base && kCodes[c].textLength > 0)
                t[kCodes[c].text[0]] = std::uint8_t(c);
        return t;
    }();
    return table;
}

} // namespace

QByteArray Encoder::baseLetters(const QString& unicode)
{
    // The encoder's positional forms, each letter then put back to its one
    // base code; a ligature becomes its letters, in visual order.
    using namespace display::layout;
    const QByteArray shaped = text(unicode);
    QByteArray out;
    out.reserve(shaped.size() + 8);
    for (char ch : shaped) {
        const CodeInfo& info = kCodes[std::uint8_t(ch)];
        if (info.role == Role::Letter || info.role == Role::Ligature) {
            for (int i = info.textLength - 1; i >= 0; --i) {
                const std::uint8_t base = baseCodes()[info.text[i]];
                out += base ? char(base) : ch;
            }
            continue;
        }
        out += ch;
    }
    return out;
}

namespace {

// Where marks begin and end, by word index.
struct MarkEnds {
    std::vector<int> beginAt; // category whose begin letter goes before word i, -1 none
    std::vector<int> endAt;   // category whose end letter goes after word i, -1 none
};

MarkEnds markEnds(const Line& line)
{
    MarkEnds e{std::vector<int>(line.words.size(), -1), std::vector<int>(line.words.size(), -1)};
    for (const Mark& m : marksOf(line)) {
        // Visual order: the mark's last word comes first, so its begin letter
        // stands before that word and its end letter after the first word.
        e.beginAt[std::size_t(m.last)] = m.category;
        if (!m.open)
            e.endAt[std::size_t(m.first)] = m.category;
    }
    return e;
}

} // namespace

QByteArray Encoder::visualLine(const Line& line, const std::function<QByteArray(int, QByteArray)>& dress)
{
    QByteArray out;
    for (int i = int(line.words.size()) - 1; i >= 0; --i) {
        const Word& w = line.words[std::size_t(i)];
        if (i < int(line.words.size()) - 1)
            out += ' ';
        if (!w.trail.isEmpty())
            out += word(w.trail);
        out += dress(i, word(w.text));
    }
    return out;
}

QByteArray Encoder::bookLine(const Line& line)
{
    const MarkEnds e = markEnds(line);
    return visualLine(line, [&e](int i, QByteArray bytes) {
        if (e.beginAt[std::size_t(i)] >= 0)
            bytes.prepend(kCategories[e.beginAt[std::size_t(i)]].begin);
        if (e.endAt[std::size_t(i)] >= 0)
            bytes += kCategories[e.endAt[std::size_t(i)]].end;
        return bytes;
    });
}

QByteArray Encoder::plainLine(const Line& line, int braced)
{
    return visualLine(line, [braced](int i, QByteArray bytes) { return i == braced ? '{' + bytes + '}' : bytes; });
}

QByteArray Encoder::markText(const Line& line, const Mark& mark)
{
    QByteArray out;
    for (int i = mark.last; i >= mark.first; --i) {
        const Word& w = line.words[std::size_t(i)];
        if (i < mark.last) {
            out += ' ';
            if (!w.trail.isEmpty())
                out += word(w.trail);
        }
        out += word(w.text);
    }
    return out;
}

} // namespace disc
