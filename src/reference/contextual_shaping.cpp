#include "reference/contextual_shaping.h"

#include "reference/shaping_tables.h"

#include <algorithm>
#include <array>

namespace reference {

namespace {

using shaping::kTables;

struct Lookup {
    std::array<std::int16_t, 256> class1{}, class2{}, class3{}, mark{};
    std::array<bool, 256> joining{}, skipped{};

    static void index(std::array<std::int16_t, 256>& a, const shaping::Codes& codes)
    {
        a.fill(-1);
        for (int k = codes.size - 1; k >= 0; --k)   // the first entry of a code wins
            a[codes.data[k]] = std::int16_t(k);
    }

    Lookup()
    {
        index(class1, kTables.class1);
        index(class2, kTables.class2);
        index(class3, kTables.class3);
        index(mark, kTables.marks);
        for (int k = 0; k < kTables.class1.size; ++k)
            joining[kTables.class1.data[k]] = true;
        for (int k = 0; k < kTables.extraJoiners.size; ++k)
            joining[kTables.extraJoiners.data[k]] = true;
        for (int k = 0; k < kTables.skipped.size; ++k)
            skipped[kTables.skipped.data[k]] = true;
    }
};

const Lookup& lookup()
{
    static const Lookup l;
    return l;
}

} // namespace

// The text is rewritten from the first code to the last. Every change happens at the
// current position, so what lies before it is final: it is kept in `out`, what lies
// after it is still `in` from `j` on. That keeps the pass linear.
QByteArray contextualShaping(const QByteArray& text)
{
    const Lookup& lk = lookup();
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.constData());
    const qsizetype n = text.size();
    // One step writes at most five codes (prefix, mark form, letter).
    QByteArray buffer(n + 8, Qt::Uninitialized);
    char* out = buffer.data();
    qsizetype o = 0;
    auto reserve = [&](qsizetype more) {
        if (o + more > buffer.size()) {
            buffer.resize(std::max(buffer.size() * 2, o + more));
            out = buffer.data();
        }
    };
    auto isMark = [&](std::uint8_t c) { return lk.mark[c] >= 0; };
    auto markForm = [&](std::uint8_t c) { return char(kTables.markForms.data[lk.mark[c]]); };
    // The ligature glyph for a pair just removed: joined when the first code after the
    // marks that follow joins.
    auto ligatureGlyph = [&](qsizetype from) {
        qsizetype k = from;
        while (k < n && isMark(in[k]))
            ++k;
        const bool joined = k < n && lk.joining[in[k]];
        const int li = kTables.ligatureIndex;
        return char(joined ? kTables.class2Joined.data[li] : kTables.class2NotJoined.data[li]);
    };

    qsizetype j = 0;
    while (j < n) {
        reserve(5);
        std::uint8_t c = in[j];
        while (isMark(c)) {
            if (c == kTables.droppedFirst && j + 1 < n && in[j + 1] == kTables.droppedSecond)
                c = in[++j];
            if (c == kTables.prefixedMark) {
                for (const std::uint8_t p : kTables.prefix)
                    out[o++] = char(p);
            }
            out[o++] = markForm(c);
            if (++j >= n) {
                buffer.resize(o);
                return buffer;
            }
            reserve(5);
            c = in[j];
        }
        const std::uint8_t next0 = j + 1 < n ? in[j + 1] : std::uint8_t(' ');

        if (c == kTables.ligatureFirst && j + 1 < n && next0 == kTables.ligatureSecond) {
            j += 2;
            out[o++] = ligatureGlyph(j);
            continue;
        }
        if (j + 2 < n && c == kTables.ligatureFirst && isMark(next0) && in[j + 2] == kTables.ligatureSecond) {
            j += 3;
            out[o++] = markForm(next0);
            out[o++] = ligatureGlyph(j);
            continue;
        }

        int cls = 0, index = -1;
        if (lk.class1[c] >= 0) {
            index = lk.class1[c];
            const bool wordStart = c == kTables.wordStart[0] || c == kTables.wordStart[1];
            cls = wordStart && (o == 0 || out[o - 1] == ' ') ? 2 : 1;
        } else if (lk.class2[c] >= 0) {
            cls = 2;
            index = lk.class2[c];
        } else if (lk.class3[c] >= 0) {
            cls = 3;
            index = lk.class3[c];
        }

        bool joins = false;
        if (cls == 1 || cls == 2) {
            // The next letter: past marks and skipped codes, stopping at the last code.
            qsizetype q = j + 1;
            if (q < n) {
                while ((isMark(in[q]) || lk.skipped[in[q]]) && q + 1 < n)
                    ++q;
                joins = lk.joining[in[q]];
            }
        }

        switch (cls) {
        case 1:
            out[o++] = char((joins ? kTables.class1Joined : kTables.class1NotJoined).data[index]);
            break;
        case 2:
            out[o++] = char((joins ? kTables.class2Joined : kTables.class2NotJoined).data[index]);
            break;
        case 3:
            out[o++] = char(kTables.class3Forms.data[index]);
            break;
        default:
            out[o++] = char(c);
        }
        ++j;
    }
    buffer.resize(o);
    return buffer;
}

} // namespace reference
