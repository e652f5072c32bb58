#pragma once
// The lower pane of a reading window: the explanation memo and the topics
// list, one shown at a time. Also the anchoring of wide text bodies.
#include <QWidget>

class QTreeWidget;

namespace widgets {

class TExtColorMemo;

// Text bodies are this wide whatever their pane, so long lines run out of
// view on the left instead of wrapping.
inline constexpr int kWideBodyWidth = 1500;

// Puts `body` at `width` against its parent's right edge, full height.
void anchorRight(QWidget* body, int width = kWideBodyWidth);

class ExplanationPane : public QWidget {
    Q_OBJECT
public:
    explicit ExplanationPane(QWidget* parent = nullptr);

    TExtColorMemo* memo() const { return m_memo; }
    QTreeWidget* list() const { return m_list; }

    // Each shows its part and hides the other; both start hidden.
    void showMemo();
    void showList();
    // The memo against the right edge; the list, when shown, filling the pane.
    void anchor();

signals:
    void memoDoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TExtColorMemo* m_memo;
    QTreeWidget* m_list;
};

} // namespace widgets
