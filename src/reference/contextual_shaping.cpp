#include "reference/contextual_shaping.h"

#include "reference/shaping_tables.h"

#include <algorithm>
#include <array>

namespace reference {

namespace {

using shaping::kTables;

struct Lookup {
    std::array<std::int16_t, 256> class1{}, class2{}, class3{}, mark{}, ligature{};
    std::array<bool, 256> joining{}, joiningRight{}, skipped{};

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
        ligature.fill(-1);
        for (int k = 0; k < kTables.ligatureAlefs.size; ++k)
            ligature[kTables.ligatureAlefs.data[k]] = std::int16_t(kTables.ligatureEntries.data[k]);
        for (int k = 0; k < kTables.class1.size; ++k)
            joining[kTables.class1.data[k]] = true;
        for (int k = 0; k < kTables.extraJoiners.size; ++k)
            joining[kTables.extraJoiners.data[k]] = true;
        for (int k = 0; k < kTables.rightJoiners.size; ++k)
            joiningRight[kTables.rightJoiners.data[k]] = true;
        for (int k = 0; k < kTables.skipped.size; ++k)
            skipped[kTables.skipped.data[k]] = true;
    }
};

const Lookup& lookup()
{
    static const Lookup l;
    return l;
}

// The text is rewritten from the first code to the last. Every change happens at the
// current position, so what lies before it is final: it is kept in `out`, what lies
// after it is still `in` from `j` on. That keeps the pass linear.
class Shaper {
public:
    explicit Shaper(const QByteArray& text)
        : m_in(reinterpret_cast<const std::uint8_t*>(text.constData()))
        , m_n(text.size())
        , m_out(text.size() + 8, Qt::Uninitialized) // one step writes at most five codes
    {
    }

    QByteArray run()
    {
        while (m_j < m_n) {
            reserve(5);
            if (!copyMarks())
                break;
            if (!shapeLigature())
                shapeLetter();
        }
        m_out.resize(m_o);
        return m_out;
    }

private:
    void put(char c) { m_out.data()[m_o++] = c; }
    void reserve(qsizetype more)
    {
        if (m_o + more > m_out.size())
            m_out.resize(std::max(m_out.size() * 2, m_o + more));
    }
    bool isMark(std::uint8_t c) const { return m_lk.mark[c] >= 0; }
    char markForm(std::uint8_t c) const { return char(kTables.markForms.data[m_lk.mark[c]]); }

    // Marks before a letter take their forms; false when the text ends with them.
    bool copyMarks()
    {
        std::uint8_t c = m_in[m_j];
        while (isMark(c)) {
            if (c == kTables.droppedFirst && m_j + 1 < m_n && m_in[m_j + 1] == kTables.droppedSecond)
                c = m_in[++m_j];
            if (c == kTables.prefixedMark) {
                for (const std::uint8_t p : kTables.prefix)
                    put(char(p));
            }
            put(markForm(c));
            if (++m_j >= m_n)
                return false;
            reserve(5);
            c = m_in[m_j];
        }
        return true;
    }

    // The ligature glyph for a pair just removed: joined when the first code after the
    // marks that follow joins.
    char ligatureGlyph(int entry, qsizetype from) const
    {
        qsizetype k = from;
        while (k < m_n && isMark(m_in[k]))
            ++k;
        const bool joined = k < m_n && m_lk.joining[m_in[k]];
        return char(joined ? kTables.class2Joined.data[entry] : kTables.class2NotJoined.data[entry]);
    }

    // The two letters of a ligature (plain lam-alef or one of its kinds), maybe with a
    // mark between them.
    bool shapeLigature()
    {
        const std::uint8_t c = m_in[m_j];
        const int entry = m_lk.ligature[c];
        if (entry < 0 || m_j + 1 >= m_n)
            return false;
        const std::uint8_t next = m_in[m_j + 1];
        if (next == kTables.ligatureSecond) {
            m_j += 2;
            put(ligatureGlyph(entry, m_j));
            return true;
        }
        if (m_j + 2 < m_n && isMark(next) && m_in[m_j + 2] == kTables.ligatureSecond) {
            m_j += 3;
            put(markForm(next));
            put(ligatureGlyph(entry, m_j));
            return true;
        }
        return false;
    }

    // Whether the letter after `at` joins: past marks and skipped codes, stopping at the last code.
    bool nextJoins(qsizetype at) const
    {
        qsizetype q = at + 1;
        if (q >= m_n)
            return false;
        while ((isMark(m_in[q]) || m_lk.skipped[m_in[q]]) && q + 1 < m_n)
            ++q;
        return m_lk.joining[m_in[q]];
    }

    // Whether the letter before `at` (on its left, the next one in reading) joins it:
    // past its marks and skipped codes. When it does not, the word ends at `at`.
    bool previousJoins(qsizetype at) const
    {
        qsizetype q = at - 1;
        while (q >= 0 && (isMark(m_in[q]) || m_lk.skipped[m_in[q]]))
            --q;
        return q >= 0 && m_lk.joiningRight[m_in[q]];
    }

    void shapeLetter()
    {
        const qsizetype at = m_j++;
        const std::uint8_t c = m_in[at];
        if (m_lk.class1[c] >= 0) {
            const int index = m_lk.class1[c];
            const bool joins = nextJoins(at);
            const bool wordEnd = !previousJoins(at);
            const shaping::Codes& forms = wordEnd ? (joins ? kTables.class1EndJoined : kTables.class1EndNotJoined)
                                                  : (joins ? kTables.class1Joined : kTables.class1NotJoined);
            put(char(forms.data[index]));
        } else if (m_lk.class2[c] >= 0) {
            put(char((nextJoins(at) ? kTables.class2Joined : kTables.class2NotJoined).data[m_lk.class2[c]]));
        } else if (m_lk.class3[c] >= 0) {
            put(char(kTables.class3Forms.data[m_lk.class3[c]]));
        } else {
            put(char(c));
        }
    }

    const Lookup& m_lk = lookup();
    const std::uint8_t* m_in;
    qsizetype m_n;
    QByteArray m_out;
    qsizetype m_o = 0;
    qsizetype m_j = 0;
};

} // namespace

QByteArray contextualShaping(const QByteArray& text)
{
    return Shaper(text).run();
}

} // namespace reference
