// libFuzzer target: the filter expression parser and its SQL form. Any bytes
// either parse or throw FilterError; a parsed filter turns into SQL with one
// bound value per "?"; a value quoted by quoteFilterValue parses back to
// itself, so no byte of a value ever becomes syntax.
#include "core/filter.h"
#include "fuzz_layout.h"
#include "fuzz_support.h"

namespace {

using fuzz::layout;

void checkSql(const core::SqlCondition& c)
{
    FUZZ_CHECK(qsizetype(c.values.size()) == c.sql.count('?'));
}

void checkQuoted(const QByteArray& value, core::FilterMatch match)
{
    const core::Filter f = core::parseFilter("S=" + core::quoteFilterValue(value, match) + " AND U=1");
    FUZZ_CHECK(f.anyOf.size() == 1 && f.anyOf[0].size() == 2);
    const core::Comparison& c = f.anyOf[0][0];
    FUZZ_CHECK(c.field == "S" && c.quoted && c.text == value);
    FUZZ_CHECK(c.prefix == (match == core::FilterMatch::BeginsWith));
    checkSql(core::filterToSql(f, layout()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    try {
        const core::Filter f = core::parseFilter(input);
        for (const auto& all : f.anyOf) {
            FUZZ_CHECK(!all.empty());
            for (const core::Comparison& c : all) {
                FUZZ_CHECK(!c.field.isEmpty());
                try {
                    checkSql(core::comparisonToSql(c, layout()));
                } catch (const core::FilterError&) {
                }
            }
        }
        checkSql(core::filterToSql(f, layout()));
    } catch (const core::FilterError&) {
    }
    checkQuoted(input, core::FilterMatch::Exact);
    checkQuoted(input, core::FilterMatch::BeginsWith);
    const QByteArray id = core::quoteSqlIdentifier(input);
    FUZZ_CHECK(id.startsWith('"') && id.endsWith('"') && id.size() >= 2);
    FUZZ_CHECK(id.mid(1, id.size() - 2).replace("\"\"", "").count('"') == 0);
    return 0;
}
