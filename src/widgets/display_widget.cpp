/*
 * Gives a widget the display font and left-to-right layout, then right-aligns its content
 * according to which of four Qt classes it is; a widget of another kind, such as a combo box, gets
 * just the font and direction.
 */
#include "widgets/display_widget.h"

#include "display/display_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace widgets {

void setupDisplayWidget(QWidget* w, const QString& family, qreal pointSize, bool bold)
{
    if (!w)
        return;
    w->setFont(display::displayFont(family, pointSize, bold));
    w->setLayoutDirection(Qt::LeftToRight);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        // The default option is copied, changed and set back so that its other settings, such as
        // wrapping, are kept. QPlainTextEdit has no setAlignment, so in its branch the document
        // option does the whole job.
        QTextOption opt = te->document()->defaultTextOption();
        opt.setAlignment(Qt::AlignRight);
        opt.setTextDirection(Qt::LeftToRight);
        te->document()->setDefaultTextOption(opt);
        te->setAlignment(Qt::AlignRight);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QTextOption opt = pe->document()->defaultTextOption();
        opt.setAlignment(Qt::AlignRight);
        opt.setTextDirection(Qt::LeftToRight);
        pe->document()->setDefaultTextOption(opt);
    }
}

} // namespace widgets
