#pragma once
// A read-only text body for display-font text: right-aligned lines, no
// wrapping, a caret, vertical scrolling, and one hot spot that colours the
// words between a begin and an end letter and reports clicks on them.
#include "widgets/theme.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <algorithm>
#include <array>
#include <vector>

class QPainter;

namespace widgets {

struct HotSpot {
    char beginChar = 0;
    char endChar = 0;
    QColor colour = Qt::darkCyan;
    QColor markerColour = theme::panelColour();
    bool active = false;
    bool underlined = false;
};

// A font's widths of the 256 codes and its line metrics, as a memo draws them.
struct MemoMetrics {
    std::array<qreal, 256> advance{};
    int lineHeight = 1;
    int ascent = 0;
};

class TExtColorMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TExtColorMemo(QWidget* parent = nullptr);

    // Text. Lines are display-font bytes without line ends; the whole text
    // joins them with CR LF, and character positions count in it.
    void clear();
    void appendLines(const QList<QByteArray>& lines);
    void appendLine(const QByteArray& line);
    void setLines(const QList<QByteArray>& lines);
    const QList<QByteArray>& lines() const { return m_lines; }
    QByteArray text() const;
    int lineCount() const { return static_cast<int>(m_lines.size()); }

    // Look. The text font and colour, the background; a background change is
    // signalled so that the owner can keep the marker colour in step.
    void setTextFont(const QFont& font);
    QFont textFont() const { return m_font; }
    void setTextColour(const QColor& c);
    QColor textColour() const { return m_textColour; }
    void setBackground(const QColor& c);
    QColor background() const { return m_background; }

    void setHotSpot(const HotSpot& spot);
    const HotSpot& hotSpot() const { return m_hotSpot; }

    // Positions. charFromPos gives the whole-text position of the character
    // under a point of the viewport (-1 below the last line).
    int charFromPos(const QPoint& viewportPoint) const;
    int lineFromChar(int position) const;
    int lineStart(int line) const;
    int caretPosition() const { return m_caret; }
    // Puts the caret at a position (clamped) and scrolls it into view; the
    // selection collapses there.
    void setCaretPosition(int position);
    // The selection runs from the anchor to the caret (a drag, or Shift with
    // the movement keys); empty when they meet.
    void setSelection(int anchor, int caret);
    bool hasSelection() const { return m_anchor != m_caret; }
    int selectionStart() const { return std::min(m_anchor, m_caret); }
    int selectionEnd() const { return std::max(m_anchor, m_caret); }
    // The selected part of the whole text (lines joined by CR LF).
    QByteArray selectedText() const;
    void scrollToCaret();

    // Scrolling by lines (negative: up) and by pages.
    void scrollLines(int lines);
    void scrollPages(int pages);
    int firstVisibleLine() const;
    int lineHeight() const;

    // Whether a position is over a marked word (the hand-cursor rule) and, if
    // so, the word a release there reports.
    bool wordAt(int position, QByteArray* word) const;

    // The colour a character is drawn in (the text colour off any mark).
    QColor colourAt(int position) const;

    // Geometry of a text position, in viewport coordinates (for tests and tooling).
    QRect characterRect(int position) const;

signals:
    void hotSpotClick(const QByteArray& word);
    void textChanged();
    void backgroundChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Ink : unsigned char { Text, Hot, Marker };
    void textReset();
    void recolour() const;
    void ensureInk() const;
    void updateScrollRange();
    // Measured at first use: most memos of a start-up are never seen.
    const MemoMetrics& lineMetrics() const;
    const std::array<qreal, 256>& advances() const;
    qreal lineWidth(int line) const;
    qreal lineLeft(int line) const;
    int lineAtY(int y) const;
    int columnAtX(int line, qreal x) const;
    void updateCursorFor(const QPoint& viewportPoint);
    void paintSelection(QPainter& p, int firstLine, int lastLine) const;

    QList<QByteArray> m_lines;
    std::vector<int> m_starts; // whole-text position of each line's first character
    // Per line, per character; an empty vector is a line of plain text. Worked
    // out lazily: a unit is often appended row by row.
    mutable std::vector<std::vector<Ink>> m_ink;
    mutable bool m_inkDirty = true;
    QFont m_font;
    QColor m_textColour = Qt::black;
    QColor m_background = theme::panelColour();
    HotSpot m_hotSpot;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_dragging = false;
    bool m_handShown = false;
    bool m_hasFocus = false;
    mutable MemoMetrics m_metrics;
    mutable int m_measured = 0; // 0 nothing, 1 line metrics, 2 also the widths of the text's codes
};

} // namespace widgets
