#include "shell/document_window.h"

#include "shell/settings_store.h"

#include "display/display_text.h"
#include "widgets/button_images.h"
#include "widgets/theme.h"

#include <QAction>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace shell {

namespace {
// The caption of a document window, drawn by the program: centred, in the
// menu font, with a sunken shadow.
class CaptionStyle : public QProxyStyle {
public:
    explicit CaptionStyle(const QByteArray& caption)
        : m_caption(display::toScreen(caption))
    {
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || !bar || m_caption.isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar plain(*bar);
        plain.text.clear();
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        const QRect label = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
        painter->save();
        // The caption sits on the program's own colours, brighter while active.
        const bool active = bar->titleBarState & Qt::WindowActive || bar->state & State_Active;
        QLinearGradient ground(label.topLeft(), label.bottomLeft());
        ground.setColorAt(0, active ? QColor(222, 240, 222) : QColor(214, 224, 214));
        ground.setColorAt(1, active ? QColor(176, 208, 180) : QColor(196, 206, 196));
        painter->fillRect(label, ground);
        display::setupDisplayPainter(*painter, widgets::theme::menuFont(), 9, true);
        painter->setPen(QColor(0, 128, 192));
        painter->drawText(label.translated(1, 1), Qt::AlignCenter, m_caption);
        painter->setPen(QColor(0, 128, 64));
        painter->drawText(label, Qt::AlignCenter, m_caption);
        painter->restore();
    }

private:
    QString m_caption;
};

// The title bar still draws a close box; a document window never closes.
// While the window stands normal its placement is kept, so that a minimised
// or maximised window is saved where it comes back to.
class FrameWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
            auto* frame = static_cast<QWidget*>(watched);
            if (!(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                frame->setProperty(kNormalPlacement, frame->geometry());
        }
        return false;
    }
};

// Swallows the window's title change before its frame sees it.
class TitleChangeFilter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowTitleChange; }
};
} // namespace

QMdiSubWindow* addDocumentWindow(QMdiArea* area, QWidget* window)
{
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    auto* sub = new QMdiSubWindow(nullptr, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The caption style goes on before the window is inside, which is then
    // styled once instead of restyled.
    const QByteArray caption = window->property(kDisplayCaption).toByteArray();
    if (!caption.isEmpty()) {
        auto* style = new CaptionStyle(caption);
        style->setParent(sub);
        sub->setStyle(style);
    }
    // The frame draws its caption itself; a title on the frame would only be
    // shaped and elided again, in Persian, on nearly every event the frame sees.
    // The window keeps its readable title, and the frame names it to assistive tools.
    const QString title = window->windowTitle();
    window->setWindowTitle(QString());
    sub->setWidget(window);
    area->addSubWindow(sub, flags);
    sub->setAccessibleName(title);
    {
        // Unseen by the frame, which would copy it and shape it once more.
        TitleChangeFilter quiet;
        window->installEventFilter(&quiet);
        window->setWindowTitle(title);
    }
    sub->setWindowIcon(widgets::programImage());
    sub->installEventFilter(new FrameWatcher(sub));
    QMenu* menu = sub->systemMenu();
    // Restore, move, size, minimise, maximise and switch; no close.
    for (QAction* a : menu->actions()) {
        const QString t = a->text().remove(QLatin1Char('&')).toLower();
        if (t.contains(QLatin1String("close")) || t.contains(QLatin1String("stay on top"))) {
            // Out of the menu the action keeps its shortcut (Ctrl+W on X11),
            // which would take the window's own next-window key.
            a->setShortcuts({});
            a->setEnabled(false);
            menu->removeAction(a);
        }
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
