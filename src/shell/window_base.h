#pragma once
// What every window of the program shares: its settings record, key preview
// and the common look. A window derives from its Qt widget class and from
// WindowBase, and registers itself by constructing the base.
#include "shell/settings_store.h"

#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace shell {

class WindowBase {
public:
    // self is the window's own widget; a window with a settings record names
    // its file ("VELMKTR") and section.
    explicit WindowBase(QWidget* self);
    WindowBase(QWidget* self, const QString& settingsFile, const QString& section);
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    QWidget* windowWidget() const { return m_self; }

    // The settings record; applied before the window is first seen and
    // written when the program ends. Windows without a record do nothing.
    virtual void restoreSettings();
    virtual void saveSettings();
    bool hasSettings() const { return m_settings.has_value(); }

    // A window shown inside the frame, rather than a window of its own.
    bool isDocumentWindow() const;

    // Every window alive, in the order they were made.
    static const std::vector<WindowBase*>& all();
    // The window a widget belongs to: the nearest registered window among
    // the widget and its parents.
    static WindowBase* owning(const QWidget* widget);

protected:
    // Sees each key press aimed at a widget of this window once, before that
    // widget does; true when the window handled it. receiver is where the
    // press was delivered (the focus widget or the window itself).
    virtual bool previewKey(QKeyEvent& key, QWidget* receiver);

    SettingsStore& settings() { return *m_settings; }
    // The panel colour as the window's background.
    void applyPanelLook();

private:
    friend class KeyDispatcher;
    QWidget* m_self;
    std::optional<SettingsStore> m_settings;
};

} // namespace shell
