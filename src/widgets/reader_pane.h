#pragma once
// The framed reading pane of the reading windows: tiled strips on the four
// edges, two arrows on the right one that scroll the text by a line, around
// a splitter of the text body above and the explanation pane below.
#include <QWidget>

class QSplitter;
class QToolButton;

namespace widgets {

class ExplanationPane;
class FrameStrip;
class TExtColorMemo;

class ReaderPane : public QWidget {
    Q_OBJECT
public:
    enum class Edge { Top, Left, Bottom, Right };

    explicit ReaderPane(QWidget* parent = nullptr);

    FrameStrip* strip(Edge edge) const;
    QToolButton* scrollUpButton() const { return m_scrollUp; }
    QToolButton* scrollDownButton() const { return m_scrollDown; }
    QSplitter* splitter() const { return m_splitter; }
    QWidget* upperPane() const { return m_upper; }
    ExplanationPane* lowerPane() const { return m_lower; }
    // The text body, in the upper pane.
    TExtColorMemo* body() const { return m_body; }

    // The four strips go together; shown means the top one is.
    bool frameShown() const;
    void setFrameShown(bool shown);

    // Open, the lower pane takes two fifths of the splitter; closed, none.
    // Only a change moves the splitter, so a position the user chose holds.
    void setLowerOpen(bool open);
    bool lowerOpen() const { return m_lowerOpen; }

    void anchorBodies();

    // For a window with one text and no lower pane: names the strips (top,
    // left, right, bottom) and the arrows ("LMDShapeButton2" up,
    // "LMDShapeButton1" down), hides the lower pane, and makes the arrows
    // small green shape buttons that no longer scroll the body: their owner
    // connects them to the text it shows.
    void useOwnArrows(const char* top, const char* left, const char* right, const char* bottom);

private:
    void buildFrame();
    void buildBody();

    FrameStrip* m_strips[4] = {};
    QToolButton* m_scrollUp = nullptr;
    QToolButton* m_scrollDown = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_upper = nullptr;
    ExplanationPane* m_lower = nullptr;
    TExtColorMemo* m_body = nullptr;
    bool m_lowerOpen = false;
};

} // namespace widgets
