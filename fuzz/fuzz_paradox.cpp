// libFuzzer target: the Paradox table reader on arbitrary bytes. An input is
// a 4-byte length, that many bytes of ".DB" and the rest as the ".MB". Every
// record is visited and every field read, then filters and locates run, so
// that an offset the reader trusted shows up under AddressSanitizer.
#include "core/paradox_table.h"
#include "fuzz_layout.h"

#include <cstdint>
#include <cstring>

namespace {

using fuzz::layout;

void readAll(core::ParadoxTable& t)
{
    for (bool more = t.first(); more; more = t.moveOne(true)) {
        for (int i = 0; i < int(layout().fields.size()); ++i) {
            try {
                volatile auto size = t.value(i).b.size();
                (void)size;
            } catch (const core::TableError&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t dbLen = 0;
    std::memcpy(&dbLen, data, 4);
    dbLen = std::uint32_t(std::min<std::size_t>(dbLen, size - 4));
    const QByteArray db(reinterpret_cast<const char*>(data) + 4, qsizetype(dbLen));
    const QByteArray mb(reinterpret_cast<const char*>(data) + 4 + dbLen, qsizetype(size - 4 - dbLen));
    try {
        core::ParadoxTable t(db, mb, layout(), "fuzz");
        readAll(t);
        for (const char* expression : {"U=3 OR S='w1*' OR TEXT='x'", "S='w1' AND P=2", "P=0 OR U=1"}) {
            const core::Filter f = core::parseFilter(expression);
            t.setView(&f);
            readAll(t);
        }
        t.setView(nullptr);
        t.setFindExpression("P=2");
        for (bool more = t.findFirst(false); more; more = t.findOne(true, false)) {
        }
        t.locate(0, "W", true, true);
        t.locate(3, "x", false, false);
        t.moveToRecord(t.count());
        t.gotoBookmark(t.bookmark() ? t.bookmark() : 1);
    } catch (const core::TableError&) {
    }
    return 0;
}
