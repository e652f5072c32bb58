#pragma once
// The lower pane of a reading window: the explanation memo and the topics
// list, one shown at a time. Also the anchoring of wide text bodies.
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <optional>

class QTreeWidget;

namespace widgets {

class TExtColorMemo;

// Text bodies are this wide whatever their pane, so long lines run out of
// view on the left instead of wrapping.
inline constexpr int kWideBodyWidth = 1500;

// Puts `body` at `width` against its parent's right edge, full height.
void anchorRight(QWidget* body, int width = kWideBodyWidth);

// One row of the topics list: the topic's address (column 0, not seen) and
// its title (column 1), display-font bytes.
struct Topic {
    QByteArray address;
    QByteArray title;
    bool operator==(const Topic&) const = default;
};

class ExplanationPane : public QWidget {
    Q_OBJECT
public:
    explicit ExplanationPane(QWidget* parent = nullptr);

    TExtColorMemo* memo() const { return m_memo; }
    // The topics list, made at its first use (most sessions never show it).
    QTreeWidget* list() const;
    bool hasList() const { return m_list != nullptr; }
    void hideList();

    // Each shows its part and hides the other; both start hidden.
    void showMemo();
    void showList();
    // The memo against the right edge; the list, when shown, filling the pane.
    void anchor();

    // The topics list: the rows in the order given, under a header of
    // display-font bytes; the list counts as not sorted afterwards.
    void setTopics(const QByteArray& header, const QList<Topic>& topics);
    QList<Topic> topics() const; // in the order shown
    QByteArray topicsHeader() const;
    // A header click on `column`: the rows by title, ascending when the list
    // was not sorted by that column, else the other way round.
    void sortTopics(int column);
    // The selected row, if any.
    std::optional<Topic> selectedTopic() const;

signals:
    void listBuilt(QTreeWidget* list);
    void memoDoubleClicked();
    void topicsHeaderClicked(int column);
    // A double click anywhere on the list; the selected row is the topic.
    void topicDoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList();

    TExtColorMemo* m_memo;
    QTreeWidget* m_list = nullptr;
    QByteArray m_header;
    int m_sortedBy = -1;
    bool m_ascending = true;
};

} // namespace widgets
