#pragma once
// The list window: one of the four keyword lists (proverbs, personalities,
// verses, traditions), the keywords in a grid and the chosen entry's text
// beside it, counted in the status bar and printed through the preview.
#include "core/table_store.h"
#include "reference/named_lists.h"
#include "shell/window_base.h"

#include <QByteArray>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;

namespace widgets {
class PrintComposition;
class StatusBar;
} // namespace widgets

namespace reference {

class RecordGrid;

class TASANID_SHAKHSIATHA : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TASANID_SHAKHSIATHA(QWidget* parent = nullptr);
    ~TASANID_SHAKHSIATHA() override;

    // The main window's list commands: the list's table replaces the one
    // open, its title goes into the status bar and the window shows. A
    // table that cannot be opened is reported and the window is not shown;
    // false then.
    bool openList(const lists::NamedList& list);

    // Where the three prints write; until it is set they are disabled.
    void setPrintComposition(widgets::PrintComposition* preview);

    // Hands what the records contribute to a print to `writeLine`, from the
    // first record on, each piece shaped; the window ends on the record
    // where it started. False when the walk failed part way.
    bool writeRecords(lists::ListPrint print, const std::function<void(const QByteArray& line)>& writeLine);

    // Handlers.
    void LMDOfficeButton1Click(); // close
    void FormResize();
    void print1Click();    // keywords and texts
    void MenuItem1Click(); // keywords
    void MenuItem2Click(); // texts

    QSplitter* LMD2PaneSplitCtrl1 = nullptr;
    QWidget* MemoPane = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    RecordGrid* DBGrid1 = nullptr;
    widgets::StatusBar* FriendlyStatusBar1 = nullptr;
    QToolButton* LMDOfficeButton1 = nullptr;
    QMenu* itaPopupMenu1 = nullptr; // on the grid
    QAction* MenuItem1 = nullptr;
    QMenu* itaPopupMenu2 = nullptr; // on the window
    QAction* print1 = nullptr;
    QMenu* itaPopupMenu3 = nullptr; // on the memo
    QAction* MenuItem2 = nullptr;

    core::TableHandle Table1;

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanes(QWidget* area);
    void buildStatusBar();
    void buildMenus();
    void Table1AfterOpen();
    void Table1AfterScroll();
    void LMD2PaneSplitCtrl1SplitChange();
    void printRecords(lists::ListPrint print);

    widgets::PrintComposition* m_preview = nullptr;
};

} // namespace reference
