/*
 * Lays out and paints a row of text panels from the right edge to the left. Setting a panel's text
 * repaints just its rectangle, and painting asks panelRect for the same geometry, so the two
 * agree. Each panel gets its bevel first, then its text, from the window's own drawing function if
 * one is set and otherwise from drawPanelText.
 */
#include "widgets/status_bar.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QPainter>
#include <exception>

namespace widgets {

QByteArray shortenKeepingEnd(const QByteArray& text, qreal room, const std::function<qreal(const QByteArray&)>& width)
{
    if (width(text) <= room)
        return text;
    QByteArray rest = text;
    // With codes 10 wide and room for 50, "ABCDEF" loses four codes and gives "...EF". If even the
    // dots do not fit, the loop ends on an empty rest and the dots alone are returned.
    while (!rest.isEmpty() && width(rest + "...") > room)
        rest.remove(0, 1);
    return "..." + rest;
}

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(19);
    m_font = display::displayFont(theme::menuFont(), theme::menuPointSize);
}

void StatusBar::setPanels(const std::vector<Panel>& panels)
{
    m_panels = panels;
    update();
}

void StatusBar::setPanelText(int index, const QByteArray& text)
{
    if (index >= 0 && index < panelCount()) {
        m_panels[index].text = text;
        update(panelRect(index));
    }
}

QByteArray StatusBar::panelText(int index) const
{
    return index >= 0 && index < panelCount() ? m_panels[index].text : QByteArray();
}

QRect StatusBar::panelRect(int index) const
{
    int right = width();
    // In a bar 300 wide, widths 50, 70 and -1 give left edges 250, 180 and 0. A panel that takes
    // the rest must come last, since a later one would start at the left edge and lie outside.
    for (int i = 0; i < panelCount(); ++i) {
        const int w = m_panels[i].width < 0 ? std::max(0, right) : m_panels[i].width;
        const QRect r(right - w, 0, w, height());
        if (i == index)
            return r;
        right -= w;
    }
    return {};
}

void StatusBar::drawPanelText(QPainter& p, const QRect& rect, const QByteArray& text) const
{
    p.setFont(m_font);
    p.setLayoutDirection(Qt::LeftToRight);
    const QFontMetricsF fm(m_font);
    auto width = [&fm](const QByteArray& t) { return fm.horizontalAdvance(display::toScreen(t)); };
    const QByteArray shown = m_shorten ? shortenKeepingEnd(text, rect.width() - 2, width) : text;
    p.setPen(m_colour);
    // QRect::right() is one less than the true edge, hence the +1; the -1 is the margin. A panel
    // from 250 to 300 ends its text at 299.
    const qreal x = rect.right() + 1 - 1 - width(shown);
    p.drawText(QPointF(x, rect.top() + fm.ascent()), display::toScreen(shown));
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        // The matching restore stands after the catch, so a panel's clip and pen do not reach the
        // next one.
        p.save();
        if (m_panels[i].raised) {
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
        p.setClipRect(r);
        try {
            if (m_draw)
                m_draw(p, i, r, m_panels[i].text);
            else
                drawPanelText(p, r, m_panels[i].text);
        } catch (const std::exception&) {
            // A window's drawing that fails leaves its panel as far as it got;
            // the bar and the other panels still draw.
        }
        p.restore();
    }
}

} // namespace widgets
