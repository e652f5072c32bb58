// libFuzzer target: the .CUR reader on arbitrary bytes. A cursor read has
// an image and its hot spot inside it.
#include "fuzz_support.h"
#include "intro/cursor_file.h"

#include <QGuiApplication>
#include <QPixmap>

FUZZ_APPLICATION(QGuiApplication)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto cursor = intro::cursorFromCurData(fuzz::bytesOf(data, size));
    if (cursor) {
        const QPixmap pixmap = cursor->pixmap();
        FUZZ_CHECK(!pixmap.isNull());
        const QPoint hot = cursor->hotSpot();
        FUZZ_CHECK(hot.x() >= 0 && hot.y() >= 0 && hot.x() < pixmap.width() && hot.y() < pixmap.height());
    }
    return 0;
}
