#include "shell/settings_store.h"

#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace shell {

namespace {
// The widget whose placement is kept: the sub-window frame of a document window.
QWidget* frameOf(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

// The placement a window comes back to from minimised or maximised. Qt keeps
// it for top-level windows only; a document window's frame carries it as a
// property that the frame's tracker keeps up to date.
QRect normalPlacement(const QWidget* frame)
{
    if (!frame->isMinimized() && !frame->isMaximized())
        return frame->geometry();
    if (frame->isWindow())
        return frame->normalGeometry();
    const QRect kept = frame->property(kNormalPlacement).toRect();
    return kept.isValid() ? kept : frame->geometry();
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

std::optional<QFont> parseFont(const QString& text)
{
    // Beyond these a saved size is damage: no panel sets it, and drawing it
    // would take the window's whole width for one letter.
    constexpr qreal kLargestPoints = 200;
    constexpr int kLargestPixels = 300;
    QFont f;
    if (text.size() > 1024 || !f.fromString(text) || f.family().isEmpty())
        return std::nullopt;
    // The sizes as written: the font itself quietly keeps its default for
    // one it does not take.
    const QStringList fields = text.split(QLatin1Char(','));
    bool pointsOk = false;
    bool pixelsOk = false;
    const qreal points = fields.value(1).toDouble(&pointsOk);
    const int pixels = fields.value(2).toInt(&pixelsOk);
    const bool sized = pointsOk && pixelsOk &&
                       (points > 0 ? points <= kLargestPoints : points == -1 && pixels > 0 && pixels <= kLargestPixels);
    if (!sized)
        return std::nullopt;
    return f;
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

void SettingsStore::addVisibility(const QString& path, QWidget* part, QWidget* window)
{
    addProperty(
        path, [part, window] { return boolText(part->isVisibleTo(window)); },
        [part, window](const QString& v) {
            const bool visible = parseBool(v, true);
            if (visible != part->isVisibleTo(window))
                part->setVisible(visible);
        });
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

namespace {
struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path)
{
    const QFileInfo info(path);
    return {info.size(), info.lastModified()};
}

// Whether the file read whole. Qt parses a file once for every QSettings on
// it, so only the first sees a parse error: the file is remembered as
// damaged until it changes.
bool readWhole(const QSettings& s, const QString& path)
{
    static QHash<QString, Stamp> damaged;
    const Stamp now = stampOf(path);
    if (s.status() != QSettings::NoError) {
        damaged.insert(path, now);
        return false;
    }
    const auto it = damaged.constFind(path);
    if (it == damaged.constEnd())
        return true;
    if (it.value() == now)
        return false;
    damaged.erase(it);
    return true;
}
} // namespace

bool SettingsStore::fileReadable() const
{
    const QFileInfo info(filePath());
    // A link that leads nowhere (or to itself) cannot be read, and writing
    // through it would make a file somewhere else.
    if (info.isSymLink() && !info.exists())
        return false;
    return !info.exists() || (info.isFile() && info.isReadable());
}

namespace {
// Saved numbers beyond these are damage, not a placement; checked before any
// arithmetic so that no sum can overflow.
constexpr int kCoordinateLimit = 100000;

std::optional<int> savedNumber(const QSettings& s, const QString& key, int low, int high)
{
    bool ok = false;
    const qlonglong v = s.value(key).toString().trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return int(v);
}

// Where a window may stand: the screen's available area for a top-level
// window, the client area of the frame for a document window.
QRect placementArea(const QWidget* frame, const QRect& wanted)
{
    if (!frame->isWindow()) {
        const QWidget* area = frame->parentWidget();
        return area ? QRect(QPoint(0, 0), area->size()) : QRect();
    }
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The saved placement, inside its area: moved into view when it lies
// outside, the design size when it would not fit.
QRect boundedPlacement(const QRect& saved, const QRect& design, const QRect& area)
{
    if (area.isEmpty())
        return saved;
    QRect r = saved;
    if (r.width() > area.width() || r.height() > area.height())
        r.setSize(design.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}
} // namespace

void SettingsStore::restore(QWidget* window) const
{
    QWidget* frame = frameOf(window);
    frame->setMinimumSize(m_min);
    frame->setMaximumSize(m_max);

    if (!fileReadable())
        return;
    QSettings s(filePath(), QSettings::IniFormat);
    if (!readWhole(s, filePath()) || !s.childGroups().contains(m_section))
        return;
    s.beginGroup(m_section);
    auto text = [&s](const QString& key) { return s.value(key).toString(); };

    const QRect design = frame->geometry();
    const auto left = savedNumber(s, QStringLiteral("Left"), -kCoordinateLimit, kCoordinateLimit);
    const auto top = savedNumber(s, QStringLiteral("Top"), -kCoordinateLimit, kCoordinateLimit);
    const auto width = savedNumber(s, QStringLiteral("Width"), 1, kCoordinateLimit);
    const auto height = savedNumber(s, QStringLiteral("Height"), 1, kCoordinateLimit);
    QRect r(left.value_or(design.x()), top.value_or(design.y()),
            std::clamp(width.value_or(design.width()), m_min.width(), m_max.width()),
            std::clamp(height.value_or(design.height()), m_min.height(), m_max.height()));
    frame->setGeometry(boundedPlacement(r, design, placementArea(frame, r)));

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
    // A file that did not read whole is left as it is: writing it back would
    // keep only what was understood of the other windows' records.
    if (!fileReadable())
        return;
    QWidget* frame = frameOf(window);
    QSettings s(filePath(), QSettings::IniFormat);
    if (!readWhole(s, filePath()))
        return;
    s.beginGroup(m_section);
    const QRect r = normalPlacement(frame);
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
