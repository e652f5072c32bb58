#pragma once
// The book list: the commentaries and translations the two translation
// windows can show, each list in two orders, from which the user gathers a
// selection of up to 50 books and sends it to one of those windows.
#include "shell/window_base.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace core {
class TableHandle;
}

namespace widgets {
class GradientPanel;
}

namespace reference {

class BookListModel;

class TBOOKLIST : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TBOOKLIST(QWidget* parent = nullptr);
    ~TBOOKLIST() override;

    // The main window's commentaries ('D', sharh1) and translations ('T',
    // tarjomeh1) commands: shows the window on that list and makes sure its
    // table is open (reporting when it cannot be).
    void openList(char list);

    // Whether translation window 1 or 2 already shows a work (its choice
    // box is not empty); asked by the send commands. Unset: neither does.
    void setWindowShowsWork(std::function<bool(int window)> shows);

    // The selection, its entries in order (the entry format of book_entry.h).
    QList<QByteArray> selectionList() const;
    // A translation window's choice list handed back for editing: it becomes
    // the selection.
    void setSelectionList(const QList<QByteArray>& entries);
    void clearSelection();
    // The chosen entry's index; -1 when none is chosen.
    int selectedEntry() const;
    void setSelectedEntry(int index);

    // The list shown ('D', 'T', or 0 when neither button is checked).
    char shownList() const;
    // The table: open, its name, the current record's code and its row
    // (0-based; -1 when none).
    core::TableHandle& table();
    bool tableOpen() const;
    QString currentTableName() const;
    QByteArray currentCode() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // How many times a table was opened (each open that succeeded).
    int openCount() const { return m_openCount; }

    // Handlers.
    void TrRadioButton1Click();     // list and order
    void DBGrid1DblClick();         // add the current book
    void PGridListBox2DblClick();   // switch to the entry's list and locate it
    void LMDOfficeButton1Click();   // send to window 1
    void LMDOfficeButton2Click();   // send to window 2
    void LMDOfficeButton4Click();   // send and close
    void LMDOfficeButton11Click();  // clear the selection
    void LMDOfficeButton5Click();   // remove the chosen entry
    void LMDOfficeButton6Click();   // select all
    void LMDOfficeButton3Click();   // restore the layout

    // Top strip.
    widgets::GradientPanel* LMDPanelFill1 = nullptr;
    QGroupBox* TrGroupBox2 = nullptr;
    QRadioButton* TrRadioButton1 = nullptr; // list D
    QRadioButton* TrRadioButton2 = nullptr; // list T
    QGroupBox* TrGroupBox1 = nullptr;
    QRadioButton* TrRadioButton3 = nullptr; // by the M column
    QRadioButton* TrRadioButton4 = nullptr; // by date
    QLabel* Label1 = nullptr;
    // The panes.
    QSplitter* SherlockPane1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSplitter* LMD2PaneSplitCtrl1 = nullptr;
    QWidget* LMDPanelFill3 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QListWidget* PGridListBox2 = nullptr;
    QWidget* MemoPane = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    // Bottom strip.
    QWidget* LMDPanelFill2 = nullptr;
    QToolButton* LMDOfficeButton4 = nullptr;
    QToolButton* LMDOfficeButton11 = nullptr;
    QToolButton* LMDOfficeButton5 = nullptr;
    QToolButton* LMDOfficeButton6 = nullptr;
    QToolButton* LMDOfficeButton3 = nullptr;
    QToolButton* LMDOfficeButton1 = nullptr;
    QToolButton* LMDOfficeButton2 = nullptr;

signals:
    // Send to translation window 1 or 2: fill its choice list with these
    // entries and read entry 0. Empty entries (the selection was empty but
    // the window shows a work) mean: read entry 0 of its own list again.
    void sendToWindow(int window, const QList<QByteArray>& entries);

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The build steps, in the order the widgets are made.
    void buildTopStrip(QVBoxLayout* layout);
    void buildPanes(QVBoxLayout* layout);
    void buildGrid();
    void buildSelectionSide();
    void buildMemo();
    void buildBottomStrip(QVBoxLayout* layout);
    void connectTable();
    void addSettings();

    void addBook();
    void sendTo(int window);
    bool windowShowsWork(int window) const;
    void Table1AfterScroll();
    void Table1AfterOpen();
    void showDescription();
    void fitColumns();
    void placeMemo();
    void layoutTopStrip();
    void layoutBottomStrip();
    void appendEntry(const QByteArray& entry);
    void swapEntries(int a, int b);
    void removeEntry(int index);
    bool PGridListBox2KeyDown(const QKeyEvent& key);
    void gridRowChosen(int row);

    std::unique_ptr<core::TableHandle> m_table;
    BookListModel* m_model = nullptr;
    std::function<bool(int)> m_windowShowsWork;
    bool m_memoLatin = false;
    bool m_following = false;
    int m_openCount = 0;
};

} // namespace reference
