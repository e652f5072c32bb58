/*
 * Builds the fixed Persian messages by passing each phrase through display::caption, with table
 * names put in front unconverted.
 */
#include "shell/messages.h"

#include "display/display_text.h"

namespace shell::messages {

QByteArray tableOpenFailedPhrase()
{
    return display::caption("جدول اطلاعات باز نشد");
}

QByteArray tableOpenFailed(const char* tag)
{
    // Only the phrase is converted: "TREE" gives the plain bytes "TREE ! " followed by the caption
    // text.
    return QByteArray(tag) + " ! " + tableOpenFailedPhrase();
}

QByteArray tableReadFailed(const char* tag)
{
    return QByteArray(tag) + " ! " + display::caption("جدول اطلاعات خوانده نشد");
}

QByteArray errorDialogTitle()
{
    return display::caption("پیام");
}

QByteArray closeButtonCaption()
{
    return display::caption("بستن");
}

QByteArray keyboardCommandFailed()
{
    return display::caption("فرمان صفحه‌کلید اجرا نشد");
}

} // namespace shell::messages
