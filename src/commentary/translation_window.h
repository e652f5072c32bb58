#pragma once
// A translation and commentary window: one work of the choice list, shown
// for the unit the main text window shows. Windows 1 and 2 are this one
// class; what differs between them is WindowTraits.
#include "commentary/translation_rules.h"
#include "core/table_store.h"
#include "shell/window_base.h"

#include <QByteArray>
#include <QComboBox>
#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;

namespace widgets {
class FontPanel;
class PrintComposition;
class ReaderPane;
class StatusBar;
class TExtColorMemo;
} // namespace widgets

namespace commentary {

// The points in which window 1 and window 2 differ.
struct WindowTraits {
    int number;
    const char* section;           // settings section
    int menuWidth;                 // width of every popup menu item
    QByteArray latinPlaceholder;   // page part of an empty left-to-right reader
    int statusPixels;              // status bar font height
    bool nextWindowHint;           // tooltip on ToolButton3
    static WindowTraits of(int number);
};

// The choice box: a list of selection entries and a text of its own (the
// name of the current work), which is what it shows closed. Every change of
// the text is signalled; setting the text it holds is no change.
class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);
    QByteArray text() const { return m_text; }
    void setText(const QByteArray& text);
    // A Latin work's name is shown in an ordinary font: the display fonts
    // draw their marker capitals blank.
    void setLatinText(bool latin);
    bool latinText() const { return m_latin; }
    QList<QByteArray> entries() const;
    void setEntries(const QList<QByteArray>& entries);
    QByteArray entry(int index) const;

signals:
    void textChanged();
    void aboutToPopup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    QByteArray m_text;
    bool m_latin = false;
};

class TSHARH_TARJOMEH : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    // number is 1 or 2.
    explicit TSHARH_TARJOMEH(int number, QWidget* parent = nullptr);
    ~TSHARH_TARJOMEH() override;
    int number() const { return m_traits.number; }
    const WindowTraits& traits() const { return m_traits; }

    // Whether a work is chosen: the box text, trimmed, is not empty.
    bool showsWork() const;

    // The book list's words that end every work line (the shadowed work panel).
    void setKindTitles(const QByteArray& translations, const QByteArray& commentaries);
    // Takes the book list's selection and empties it; app/ sets it.
    void setSelectionSource(std::function<QList<QByteArray>()> take);

    // Handlers.
    void N_GOZINESHYClick();
    void PopupBox1Change();
    void PopupBox1Popup();
    void BADIClick();
    void GHABLIClick();
    void ToolButton1Click(); // previous work
    void ToolButton2Click(); // next work
    void AMemo1Change();
    void N1Click();
    void N2Click();
    void N8Click();
    void MenuItem1Click();
    void FONT1Click();
    void LMDShapeButton1Click(); // one line down
    void LMDShapeButton2Click(); // one line up
    void itaPopupMenu1Popup();
    // Chooses an entry of the choice list: its full text goes into the box.
    void choose(int index);
    // Printing by direct composition: the unit's pages from the first to the
    // current one, and from the current one to the last.
    void MenuItem2Click(widgets::PrintComposition& preview);
    void CHAP1Click(widgets::PrintComposition& preview);

    // Tool bar.
    QWidget* ToolBar1 = nullptr;
    QLabel* Label1 = nullptr; // the blank that keeps the items at the right
    QWidget* PopupPanel = nullptr;
    ChoiceBox* PopupBox1 = nullptr;
    QToolButton* N_GOZINESHY = nullptr;
    QToolButton* GHABLI = nullptr;
    QToolButton* BADI = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;

    // Reading area.
    widgets::ReaderPane* BACKPANEL = nullptr;
    QWidget* LMDPanelFill1 = nullptr; // top
    QWidget* LMDPanelFill6 = nullptr; // left
    QWidget* LMDPanelFill7 = nullptr; // bottom
    QWidget* LMDPanelFill8 = nullptr; // right, with the two arrows
    QToolButton* LMDShapeButton1 = nullptr; // down
    QToolButton* LMDShapeButton2 = nullptr; // up
    widgets::TExtColorMemo* AMemo1 = nullptr;
    QTextEdit* CDBRichEdit1 = nullptr;
    widgets::FontPanel* ExFloatPanel1 = nullptr;
    widgets::StatusBar* FriendlyStatusBar1 = nullptr;

    // Menus.
    QMenu* itaPopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* itaPopupMenu2 = nullptr;
    QAction* FONT1 = nullptr;
    QAction* print1 = nullptr;
    QMenu* itaPopupMenu3 = nullptr;
    QAction* N6 = nullptr;
    QMenu* itaPopupMenu4 = nullptr;
    QAction* N8 = nullptr;
    QMenu* itaPopupMenu5 = nullptr;
    QAction* MenuItem1 = nullptr;
    QMenu* itaPopupMenu6 = nullptr;
    QAction* MenuItem2 = nullptr;
    QMenu* itaPopupMenu7 = nullptr;
    QAction* CHAP1 = nullptr;

    core::TableHandle Table1; // right-to-left works, for AMemo1
    core::TableHandle Table2; // left-to-right works, for CDBRichEdit1

    // The position panel's words, for tests and the print preview.
    static PositionCaptions positionCaptions();
    // The message that a work cannot be opened.
    static QByteArray workUnavailable();

public slots:
    // After each view of the main text window: the open work follows the unit.
    void SyncWithMainText(int unit, int page);
    // The book list's send: the entries become the choice list and entry 0 is read.
    void receiveSelection(const QList<QByteArray>& entries);

signals:
    // Show the book list on its chosen list, its table opened (a failure
    // reported modally by it).
    void chooseWorks();
    // The choice list replaces the book list's selection.
    void handBack(const QList<QByteArray>& entries);
    // The main text window's next and previous unit.
    void nextUnitRequested();
    void previousUnitRequested();

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildReaders();
    void buildStatusBar();
    void buildMenus();
    void buildSettings();
    void FormResize();
    void FormShow();
    void syncTables();
    bool openWork(core::TableHandle& table, const QByteArray& name);
    void tableAfterScroll(core::TableHandle& table);
    void focusReader(QWidget* reader);
    void readerKey(QKeyEvent& key, bool* consumed);
    void drawStatusPanel(QPainter& p, int index, const QRect& rect, const QByteArray& text) const;
    void drawLatinWorkLine(QPainter& p, const QRect& rect, const QByteArray& text, const QFont& kindFont,
                           bool statusLine) const;
    void drawChoice(QPainter& p, const QRect& rect, const QByteArray& entry, bool selected) const;
    void clearPosition();
    bool latinShown() const;
    QString copyReference();
    core::TableHandle* openTable();
    void composePages(widgets::PrintComposition& preview, bool upToCurrent);

    WindowTraits m_traits;
    int m_unit = 1;
    bool m_naming = false; // the box is being set to the chosen work's name
    QByteArray m_kindTitles[2];
    std::function<QList<QByteArray>()> m_takeSelection;
    friend class ChoiceDelegate;
};

} // namespace commentary
