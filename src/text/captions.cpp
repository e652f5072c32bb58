/*
 * Encodes fixed UTF-8 words as display-font bytes on each call; callers convert them with
 * display::toScreen or display::decode before handing them to Qt.
 */
#include "text/captions.h"

#include "core/unit_map.h"
#include "display/display_text.h"

namespace text::captions {

QByteArray kindCaption(char kind)
{
    // A letter without a word gives an empty caption, which makeItemLabel takes as the sign to
    // clear its label.
    const char* word = core::kindWord(kind);
    return word ? display::caption(word) : QByteArray();
}

QByteArray mainTextTitle()
{
    return display::caption("متن اصلی");
}

QByteArray printerFailed()
{
    return display::caption("چاپگر در دسترس نیست");
}

QByteArray showToolBar()
{
    return display::caption("نمایش نوار ابزار");
}

QByteArray hideToolBar()
{
    return display::caption("پنهان کردن نوار ابزار");
}

QByteArray showFrame()
{
    return display::caption("نمایش قاب");
}

QByteArray hideFrame()
{
    return display::caption("پنهان کردن قاب");
}

QByteArray showBar()
{
    return display::caption("نمایش نوار شماره‌ها");
}

QByteArray hideBar()
{
    return display::caption("پنهان کردن نوار شماره‌ها");
}

} // namespace text::captions
