#include "shell/document_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace shell {

QMdiSubWindow* addDocumentWindow(QMdiArea* area, QWidget* window)
{
    QMdiSubWindow* sub = area->addSubWindow(window, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                        Qt::WindowMinMaxButtonsHint);
    sub->setWindowIcon(QIcon());
    QMenu* menu = sub->systemMenu();
    // Restore, move, size, minimise, maximise and switch; no close.
    for (QAction* a : menu->actions()) {
        const QString t = a->text().remove(QLatin1Char('&')).toLower();
        if (t.contains(QLatin1String("close")) || t.contains(QLatin1String("stay on top")))
            menu->removeAction(a);
    }
    QAction* next = menu->addAction(QStringLiteral("Next"));
    next->setObjectName(QStringLiteral("switch"));
    QObject::connect(next, &QAction::triggered, area, &QMdiArea::activateNextSubWindow);
    menu->addSeparator();
    QAction* hide = menu->addAction(QString::fromLatin1(kHideWindowEntry));
    hide->setObjectName(QStringLiteral("hideWindow"));
    QObject::connect(hide, &QAction::triggered, sub, &QWidget::hide);
    return sub;
}

} // namespace shell
