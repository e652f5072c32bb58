#pragma once
// The topic index: main topics found by their titles, or any topic entry
// found by its text; the chosen topic's tree of headings, passages and
// cross-references; a passage's Arabic text and Persian translation, and
// from there a move of the main text to the passage's unit. The last ten
// topics opened through the all-topics list are kept in a history menu.
#include "commentary/topic_rules.h"
#include "core/table_store.h"
#include "shell/window_base.h"

#include <QByteArray>
#include <QComboBox>
#include <QFont>
#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidgetItem;

namespace widgets {
class FloatPanel;
class FrameStrip;
class PersianEdit;
class TreeView;
} // namespace widgets

namespace commentary {

// A drop-down list that shows a text of its own (not necessarily one of its
// entries); every change of that text is signalled, setting the text it
// already holds is none. The chosen entry is separate from the text.
class TopicBox : public QComboBox {
    Q_OBJECT
public:
    explicit TopicBox(QWidget* parent = nullptr);
    QByteArray text() const { return m_text; }
    void setText(const QByteArray& text);
    void setEntries(const QList<QByteArray>& entries);
    QList<QByteArray> entries() const;
    QByteArray entry(int index) const;
    // The chosen entry, -1 for none; choosing changes no text.
    int chosenIndex() const { return currentIndex(); }
    void setChosenIndex(int index);

signals:
    void textChanged();
    // The user picked an entry in the open list.
    void listClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray m_text;
};

// What one passage pane hands to the print preview.
struct PassagePrint {
    QList<QByteArray> lines; // the pane's text
    QByteArray heading;      // the passage address
    QFont font;              // the pane's font, for the page printer
    bool available = false;  // the pane's text is not empty
};

class TMOZOOAT : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TMOZOOAT(QWidget* parent = nullptr);
    ~TMOZOOAT() override;

    // The main window's topic command: the window, as the user left it.
    void showIndex();
    // A topic handed over by another window (the main text's topics list):
    // the window shows, and the all-topics box takes the topic's name with
    // TopicAddress set to its address.
    void showTopic(const QByteArray& address, const QByteArray& name);

    // Operations.
    void SearchTopics();
    void BuildTopicTree();
    void SelectTreeItemByText(const QByteArray& text);
    void OpenHistoryEntry(int item); // 1 to 10

    // Handlers.
    void LMDShapeButton1Click();
    void SherlockRadio1Click();
    void PopupBox1Change();
    void PopupBox2Change();
    void PopupBox2ListClick(int index);
    void ElTree1DblClick();
    void Button1Click(); // hide the find panel
    void Button2Click(); // find next
    void Button3Click(); // first item
    void N1Click();      // open the find panel
    void LMDOfficeButton2Click(); // go to the main text
    void LMDSysMenu1Click();      // stay on top

    // What each passage pane's print step hands over.
    PassagePrint arabicPrint() const;
    PassagePrint persianPrint() const;

    // The history as the menu holds it.
    const topics::History& history() const { return m_history; }
    // The tree's address lines, as read for the tree shown.
    const QList<QByteArray>& treeAddressLines() const { return m_addressLines; }
    // The address line a tree item was made from; -1 for the main topic.
    int treeLine(const QTreeWidgetItem* item) const;
    // Whether the window's tables are open.
    bool treeTableOpen() const { return mozooattree.isOpen(); }
    bool allTopicsTableOpen() const { return allmozoo.isOpen(); }
    // The all-topics list's addresses, parallel to its entries.
    const QList<QByteArray>& AllTopicsAddresses() const { return m_allAddresses; }
    // The typed texts of the search edits, and setting them as typed.
    QByteArray searchText() const;
    void setSearchText(const QByteArray& codes);
    QByteArray findText() const;
    void setFindText(const QByteArray& codes);
    // The count message's heading line and level captions.
    static QByteArray countsHeading();
    static QByteArray levelCaption(int level);
    static QByteArray countsMessage(const std::array<int, 4>& counts);

    // Search header.
    QWidget* HeaderPanel = nullptr;
    QToolButton* LMDShapeButton1 = nullptr;
    widgets::PersianEdit* Persia1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    TopicBox* PopupBox1 = nullptr;
    QRadioButton* SherlockRadio1 = nullptr;
    TopicBox* PopupBox2 = nullptr;
    QRadioButton* SherlockRadio2 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    // Tree and find panel.
    QSplitter* LMD2PaneSplitCtrl1 = nullptr;
    widgets::TreeView* ElTree1 = nullptr;
    widgets::FloatPanel* FindPanel = nullptr;
    widgets::PersianEdit* Persia2 = nullptr;
    QToolButton* Button1 = nullptr;
    QToolButton* Button2 = nullptr;
    QToolButton* Button3 = nullptr;
    // Passage panes.
    QSplitter* SherlockPane1 = nullptr;
    QWidget* Pane2 = nullptr;
    QToolButton* LMDOfficeButton2 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QWidget* Pane3 = nullptr;
    QPlainTextEdit* DBMemo2 = nullptr;
    widgets::FrameStrip* Strips[4] = {};
    // Menus.
    QMenu* itaPopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* HistoryItems[topics::kHistorySize] = {}; // N11 to N101
    QMenu* itaPopupMenu2 = nullptr;
    QAction* print1 = nullptr;
    QMenu* itaPopupMenu3 = nullptr;
    QAction* MenuItem2 = nullptr;
    QMenu* SystemMenu = nullptr;
    QAction* StayOnTop = nullptr;

    core::TableHandle mozooattree; // TREE.DB
    core::TableHandle allmozoo;    // ALLSUBJECTS.DB
    core::TableHandle MATNARABI;   // TXTSUBA.DB
    core::TableHandle MATNFARSI;   // TXTSUBF.DB

signals:
    // Move the main text window to a unit, in unit mode.
    void moveMainText(int unit);
    // F1 in the search edit, and the window closing (the help goes with it).
    void helpRequested();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildHeader();
    void buildTree();
    void buildFindPanel();
    void buildPassagePanes();
    QWidget* buildPassagePane(const char* name, const char* header, QPlainTextEdit** memo, QMenu* menu);
    void buildMenus();
    void buildSettings();
    void setTableNames();
    void layoutHeader();
    void placeMemos();
    void FormShow();
    bool openTable(core::TableHandle& table);
    bool Persia1KeyDown(const QKeyEvent& key);
    bool Persia2KeyDown(const QKeyEvent& key);
    void findNext();
    void searchMainTopics(const topics::TypedText& typed);
    void listAllMainTopics();
    void searchAllTopics(const topics::TypedText& typed);
    void setMainTopicMode();
    void enableModeBoxes();
    void showHistory();
    void openPassage(const QByteArray& address);
    void openCrossReference(const QByteArray& address, const QByteArray& text);
    void refreshMemo(core::TableHandle& table, QPlainTextEdit* memo);
    PassagePrint passagePrint(const QPlainTextEdit* memo) const;

    topics::History m_history = topics::emptyHistory();
    QList<QByteArray> m_allAddresses;
    QList<QByteArray> m_addressLines;
    QList<QByteArray> m_textLines;
    QByteArray m_lastMainSearch;
    QByteArray m_lastAllSearch;
    QByteArray m_passageAddress;
    bool m_building = false;
    bool m_treeBuilt = false;
    bool m_panesBound = false;
    bool m_showPending = false;
};

} // namespace commentary
