/*
 * Builds menus and items from display-font captions, converted by toScreen before Qt gets them;
 * the object names set here are the keys by which menu looks find a menu or action.
 */
#include "widgets/menus.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QAction>
#include <QMenu>

namespace widgets {

QMenu* makeMenu(QWidget* parent, const char* objectName, const QByteArray& displayCaption, qreal pointSize)
{
    auto* m = new QMenu(display::toScreen(displayCaption), parent);
    m->setObjectName(QString::fromLatin1(objectName));
    m->setFont(display::displayFont(theme::menuFont(), pointSize));
    m->setLayoutDirection(Qt::LeftToRight);
    return m;
}

QAction* addMenuItem(QMenu* menu, const char* objectName, const QByteArray& displayCaption)
{
    // The menu owns the action, so it is deleted with it.
    QAction* a = menu->addAction(display::toScreen(displayCaption));
    a->setObjectName(QString::fromLatin1(objectName));
    return a;
}

} // namespace widgets
