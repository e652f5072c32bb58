#include "text/captions.h"

#include "display/display_text.h"

namespace text::captions {

QByteArray kindCaption(char kind)
{
    switch (kind) {
    case 'K':
        return display::caption("خطبه");
    case 'L':
        return display::caption("نامه");
    case 'S':
        return display::caption("حکمت");
    case 'H':
        return display::caption("غریب");
    default:
        return {};
    }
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
