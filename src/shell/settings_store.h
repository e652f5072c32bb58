#pragma once
// Brings a window back where the user left it: its state, position and size,
// the control that had the focus and a list of its properties by dotted path
// ("ToolBar1.Visible"), kept in one section of an ini-style settings file in
// the Windows directory. A missing file or section, or a value that does not
// read, leaves the design-time value.
#include <QFont>
#include <QSize>
#include <QWidget>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace shell {

// The property of a document window's frame that holds its normal placement
// while it is minimised or maximised.
inline constexpr const char* kNormalPlacement = "normalPlacement";

class SettingsStore {
public:
    // fileName is a bare name ("VELMKTR"), resolved in the Windows directory.
    SettingsStore(const QString& fileName, const QString& section);

    // A listed property: how to read it for saving and how to apply a saved
    // text. The setter is not called when the property has no saved value.
    void addProperty(const QString& path, std::function<QString()> get, std::function<void(const QString&)> set);

    // Whether `part` shows inside `window`, stored as a bool (shown when the
    // saved text says nothing). A part already as saved is left alone: showing
    // a shown part of a hidden window would polish and lay it out at once.
    void addVisibility(const QString& path, QWidget* part, QWidget* window);

    // Size limits, applied to the window (or its sub-window frame) on restore.
    void setSizeLimits(QSize minimum, QSize maximum = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // A file that is a folder, cannot be read or does not parse gives the
    // design values on restore and is never written over on save.
    void restore(QWidget* window) const;
    void save(QWidget* window) const;

    QString filePath() const;
    const QString& section() const { return m_section; }

private:
    bool fileReadable() const;
    struct Property {
        QString path;
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    QString m_fileName;
    QString m_section;
    QSize m_min{0, 0};
    QSize m_max{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    std::vector<Property> m_properties;
};

// Text forms of the property kinds the windows list.
QString boolText(bool on);
bool parseBool(const QString& text, bool fallback);
QString intText(int value);
int parseInt(const QString& text, int fallback);
// A saved font, or nothing when the text is no font or its size is damage.
std::optional<QFont> parseFont(const QString& text);

} // namespace shell
