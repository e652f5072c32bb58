#pragma once
// A status bar whose panels the program draws itself: display-font text,
// right-aligned one pixel from the panel's right edge, at its top. A window
// may draw a panel its own way instead; a standard exception thrown by that
// drawing leaves its panel unfinished and the others drawn.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

class QFontMetricsF;

namespace widgets {

// Removes leading codes until the text followed by "..." fits the room, then
// puts "..." in front of what is left, so a long text keeps its end. A text
// that fits whole is returned as it is.
QByteArray shortenKeepingEnd(const QByteArray& text, qreal room, const std::function<qreal(const QByteArray&)>& width);

class StatusBar : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        int width = 50;      // -1: takes the rest of the bar
        bool raised = false; // drawn with a raised bevel
        QByteArray text;     // display-font text
    };
    using DrawPanel = std::function<void(QPainter&, int index, const QRect& rect, const QByteArray& text)>;

    explicit StatusBar(QWidget* parent = nullptr);

    void setPanels(const std::vector<Panel>& panels);
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    void setPanelText(int index, const QByteArray& text);
    QByteArray panelText(int index) const;
    // Panels are laid out from the right edge, panel 0 rightmost.
    QRect panelRect(int index) const;

    void setTextFont(const QFont& font) { m_font = font; update(); }
    void setTextColour(const QColor& colour) { m_colour = colour; update(); }
    // Whether texts too wide for their panel are shortened, keeping their end.
    void setShortenTexts(bool on) { m_shorten = on; update(); }
    // Draws every panel instead of the default drawing.
    void setDrawPanel(DrawPanel draw) { m_draw = std::move(draw); update(); }

    // The default drawing of one panel.
    void drawPanelText(QPainter& p, const QRect& rect, const QByteArray& text) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<Panel> m_panels;
    QFont m_font;
    QColor m_colour = Qt::black;
    bool m_shorten = false;
    DrawPanel m_draw;
};

} // namespace widgets
