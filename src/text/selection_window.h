#pragma once
// The selection window: the titles of one item kind in a grid, from which
// the user builds a list of up to 50 items, orders and prunes it, and
// confirms it into the main text window's selection box.
#include "shell/window_base.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace widgets {
class GradientPanel;
}

namespace text {

class TForm3 : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Loads a kind's title list ('K', 'L', 'S', 'H') and shows the window:
    // what the four title-list commands and the selection toggle ask.
    void showTitles(char kind);
    // Loads a kind's title list into the grid (the kind buttons).
    void loadTitleList(char kind);

    // The selection list, its entries in order (text::selection format).
    QList<QByteArray> selectionList() const;
    // The selected entry's index; -1 when none is selected.
    int selectedEntry() const;

    // The grid by its rows: row 0 the heading, then the titles.
    int titleRowCount() const;
    QByteArray titleCell(int row) const;
    // The grid's current row (1 and up; 0 when there is no title row).
    int titleRow() const;
    void setTitleRow(int row);

    // Handlers.
    void StringAlignGrid1DblClick(); // add the current title
    void LMDOfficeButton1Click();    // move up
    void LMDOfficeButton3Click();    // move down
    void LMDOfficeButton2Click();    // delete
    void LMDOfficeButton12Click();   // clear
    void LMDButton1Click();          // confirm
    void LMDOfficeButton11Click();   // apply the layout

    // Top strip: the kind buttons.
    widgets::GradientPanel* TopStrip = nullptr;
    QToolButton* LMDOfficeButton4 = nullptr; // sermons
    QToolButton* LMDOfficeButton5 = nullptr; // letters
    QToolButton* LMDOfficeButton6 = nullptr; // sayings
    QToolButton* LMDOfficeButton7 = nullptr; // fourth kind
    // The three panes.
    QSplitter* LMD3PaneSplitCtrl1 = nullptr; // the main bar, between the list side and the grid
    QSplitter* Splitter2 = nullptr;          // the list over the buttons
    QLabel* ListHeading = nullptr;
    QListWidget* PGridListBox2 = nullptr;
    QTableWidget* StringAlignGrid1 = nullptr;
    QWidget* ButtonPane = nullptr;
    QToolButton* LMDOfficeButton1 = nullptr;
    QToolButton* LMDOfficeButton3 = nullptr;
    QToolButton* LMDOfficeButton2 = nullptr;
    QToolButton* LMDOfficeButton12 = nullptr;
    // Bottom strip.
    QWidget* BottomStrip = nullptr;
    QPushButton* LMDButton1 = nullptr;
    QToolButton* LMDOfficeButton11 = nullptr;

signals:
    // Confirm: the selection list to copy into the selection box, after
    // which the toggle goes down and is applied; the window then closes.
    void confirmed(const QList<QByteArray>& entries);
    // Each time the window is shown, so the selection toggle can be raised
    // when it is down over an empty box.
    void shown();

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The build steps, in the order the widgets are made.
    void buildTopStrip(QVBoxLayout* layout);
    void buildPanes(QVBoxLayout* layout);
    void buildListPane();
    void buildButtonPane();
    void buildTitleGrid();
    void buildBottomStrip(QVBoxLayout* layout);
    void addSettings();
    // The layout, on a resize or the layout button.
    void FormResize();
    // A splitter moved: the title column follows a pane wide enough.
    void LMD3PaneSplitCtrl1Moved();
    void sizeTitleColumn();
    void layoutTopStrip();
    void layoutBottomStrip();
    void setTitleRows(const QList<QByteArray>& rows);
    void setTitleCell(int row, const QByteArray& text);
    void appendEntry(const QByteArray& entry);
    void selectEntry(int index);
    void swapEntries(int a, int b);
    void removeEntry(int index);
    bool PGridListBox2KeyDown(const QKeyEvent& key);

    QList<QByteArray> m_rows{QByteArray(), QByteArray()};
};

} // namespace text
