/*
 * Makes one button per table row as a child of the bar, which owns it, and stores it through the
 * row's pointer, which must not be null. Placing the buttons is left to the caller.
 */
#include "widgets/tool_buttons.h"

#include "display/display_text.h"
#include "widgets/button_images.h"

#include <QToolButton>

namespace widgets {

void makeToolButtons(QWidget* bar, std::span<const ToolButtonSpec> specs, QSize size)
{
    for (const ToolButtonSpec& s : specs) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(s.name));
        b->setCheckable(s.checkable);
        b->setAutoRaise(true);
        b->setFixedSize(size);
        b->setIcon(buttonImage(s.image));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(display::toScreen(display::caption(s.hint)));
        *s.button = b;
    }
}

} // namespace widgets
