// libFuzzer target: the title list loader on a file's bytes. The lines are
// cut as the header says (no line break or cell break left in a cell) and the
// grid column comes out with the rows the rules give, for every kind's limit.
#include "fuzz_support.h"
#include "text/title_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content = fuzz::bytesOf(data, size);
    const QList<QByteArray> lines = text::titleLines(content);
    qsizetype expected = content.count('\n');
    if (!content.isEmpty() && !content.endsWith('\n'))
        ++expected;
    FUZZ_CHECK(lines.size() == expected);
    for (const QByteArray& line : lines)
        FUZZ_CHECK(!line.contains('\n') && !line.contains('\x07'));

    const QList<QByteArray> held{"heading", "first", "third"};
    for (char kind : {'K', 'L', 'S', 'H'}) {
        const text::TitleListFile* file = text::titleListFile(kind);
        FUZZ_CHECK(file && file->rowLimit >= 2);
        const QList<QByteArray> rows = text::loadTitleRows(held, lines, file->rowLimit);
        FUZZ_CHECK(rows.size() == std::min<qsizetype>(std::max<qsizetype>(2, lines.size()), file->rowLimit));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i < lines.size() && !lines[i].isEmpty())
                FUZZ_CHECK(rows[i] == lines[i]);
            else
                FUZZ_CHECK(rows[i] == (i < 2 ? held[i] : QByteArray()));
        }
    }
    return 0;
}
