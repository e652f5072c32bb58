#include "shell/document_window.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace shell {

namespace {
// The title bar still draws a close box; a document window never closes.
class IgnoreClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return false;
    }
};
} // namespace

QMdiSubWindow* addDocumentWindow(QMdiArea* area, QWidget* window)
{
    QMdiSubWindow* sub = area->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                        Qt::WindowMinMaxButtonsHint);
    sub->setWindowIcon(QIcon());
    sub->installEventFilter(new IgnoreClose(sub));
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
