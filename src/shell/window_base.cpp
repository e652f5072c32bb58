#include "shell/window_base.h"

#include "shell/shortcuts.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace shell {

namespace {
std::vector<WindowBase*>& registry()
{
    static std::vector<WindowBase*> windows;
    return windows;
}
} // namespace

// One filter on the application hands each key press to the window that
// has it, once: a press is handled where it is first delivered, never again
// as it travels up through the parents.
class KeyDispatcher : public QObject {
public:
    static void ensureInstalled()
    {
        static KeyDispatcher* dispatcher = nullptr;
        if (!dispatcher && qApp) {
            dispatcher = new KeyDispatcher(qApp);
            qApp->installEventFilter(dispatcher);
        }
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        if (!isFirstKeyDelivery(receiver))
            return false;
        WindowBase* window = WindowBase::owning(receiver);
        return window && window->previewKey(*static_cast<QKeyEvent*>(event), receiver);
    }
};

WindowBase::WindowBase(QWidget* self)
    : m_self(self)
{
    registry().push_back(this);
    KeyDispatcher::ensureInstalled();
}

WindowBase::WindowBase(QWidget* self, const QString& settingsFile, const QString& section)
    : WindowBase(self)
{
    m_settings.emplace(settingsFile, section);
}

WindowBase::~WindowBase()
{
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void WindowBase::restoreSettings()
{
    if (m_settings)
        m_settings->restore(m_self);
}

void WindowBase::saveSettings()
{
    if (m_settings)
        m_settings->save(m_self);
}

bool WindowBase::isDocumentWindow() const
{
    return qobject_cast<QMdiSubWindow*>(m_self->parentWidget()) != nullptr;
}

const std::vector<WindowBase*>& WindowBase::all()
{
    return registry();
}

WindowBase* WindowBase::owning(const QWidget* widget)
{
    // The frame of a document window holds the focus while nothing inside it
    // does: its keys are the window's.
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(widget); frame && frame->widget())
        widget = frame->widget();
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (WindowBase* window : registry())
            if (window->m_self == w)
                return window;
    return nullptr;
}

bool WindowBase::previewKey(QKeyEvent&, QWidget*)
{
    return false;
}

void WindowBase::applyPanelLook()
{
    m_self->setAutoFillBackground(true);
    QPalette p = m_self->palette();
    widgets::theme::paintPanel(p);
    m_self->setPalette(p);
}

} // namespace shell
