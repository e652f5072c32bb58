#include "shell/settings_store.h"

#include "platform/paths.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace shell {

namespace {
// The widget whose placement is kept: the sub-window frame of a document window.
QWidget* frameOf(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

QString stateText(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized)
        return QStringLiteral("minimized");
    if (s & Qt::WindowMaximized)
        return QStringLiteral("maximized");
    return QStringLiteral("normal");
}
} // namespace

QString boolText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool parseBool(const QString& text, bool fallback)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false"))
        return false;
    return fallback;
}

QString intText(int value)
{
    return QString::number(value);
}

int parseInt(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

SettingsStore::SettingsStore(const QString& fileName, const QString& section)
    : m_fileName(fileName)
    , m_section(section)
{
}

void SettingsStore::addProperty(const QString& path, std::function<QString()> get, std::function<void(const QString&)> set)
{
    m_properties.push_back({path, std::move(get), std::move(set)});
}

void SettingsStore::setSizeLimits(QSize minimum, QSize maximum)
{
    m_min = minimum;
    m_max = maximum;
}

QString SettingsStore::filePath() const
{
    return QDir(platform::windowsDirectory()).filePath(m_fileName);
}

void SettingsStore::restore(QWidget* window) const
{
    QWidget* frame = frameOf(window);
    frame->setMinimumSize(m_min);
    frame->setMaximumSize(m_max);

    QSettings s(filePath(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError || !s.childGroups().contains(m_section))
        return;
    s.beginGroup(m_section);
    auto text = [&s](const QString& key) { return s.value(key).toString(); };

    const int left = parseInt(text(QStringLiteral("Left")), frame->x());
    const int top = parseInt(text(QStringLiteral("Top")), frame->y());
    const int width = std::clamp(parseInt(text(QStringLiteral("Width")), frame->width()), m_min.width(), m_max.width());
    const int height = std::clamp(parseInt(text(QStringLiteral("Height")), frame->height()), m_min.height(), m_max.height());
    QRect r(left, top, width, height);
    // A top-level window must come back on a screen that still exists.
    if (frame->isWindow()) {
        const QScreen* screen = QGuiApplication::screenAt(r.center());
        if (!screen && QGuiApplication::primaryScreen())
            r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    }
    frame->setGeometry(r);

    const QString state = text(QStringLiteral("State"));
    if (state == QLatin1String("maximized"))
        frame->setWindowState(Qt::WindowMaximized);
    else if (state == QLatin1String("minimized"))
        frame->setWindowState(Qt::WindowMinimized);

    for (const Property& p : m_properties) {
        const QVariant v = s.value(p.path);
        if (v.isValid())
            p.set(v.toString());
    }

    const QString focused = text(QStringLiteral("ActiveControl"));
    if (!focused.isEmpty())
        if (QWidget* w = window->findChild<QWidget*>(focused))
            w->setFocus();
}

void SettingsStore::save(QWidget* window) const
{
    QWidget* frame = frameOf(window);
    QSettings s(filePath(), QSettings::IniFormat);
    s.beginGroup(m_section);
    const QRect r = frame->isMinimized() || frame->isMaximized() ? frame->normalGeometry() : frame->geometry();
    s.setValue(QStringLiteral("State"), stateText(frame->windowState()));
    s.setValue(QStringLiteral("Left"), r.x());
    s.setValue(QStringLiteral("Top"), r.y());
    s.setValue(QStringLiteral("Width"), r.width());
    s.setValue(QStringLiteral("Height"), r.height());
    QWidget* focus = window->focusWidget();
    s.setValue(QStringLiteral("ActiveControl"),
               focus && window->isAncestorOf(focus) ? focus->objectName() : QString());
    for (const Property& p : m_properties)
        s.setValue(p.path, p.get());
    s.endGroup();
    s.sync();
}

} // namespace shell
