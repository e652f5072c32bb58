#pragma once
// The dictionary: a concordance of the book's words, one record per
// occurrence. A typed word moves to its first occurrence or narrows the list
// to the words beginning with it; a double click on an occurrence moves the
// main text to its page and unit, puts the caret at the word and closes the
// window.
#include "commentary/dictionary_rules.h"
#include "core/table_store.h"
#include "shell/window_base.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

class QMenu;
class QToolButton;

namespace widgets {
class ColorButton;
class FrameStrip;
class GradientPanel;
class PersianEdit;
class StatusBar;
class TExtColorMemo;
} // namespace widgets

namespace commentary {

class DictionaryGauge;
class DictionaryGrid;

class TMOJAMDATA : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TMOJAMDATA(QWidget* parent = nullptr);
    ~TMOJAMDATA() override;

    // What the jump reaches in the main text window: the one entry that moves
    // it to a unit on a page, bringing it to the front, and its text body.
    struct MainTextLink {
        std::function<void(int unit, int page)> moveTo;
        std::function<void()> bringForward;
        widgets::TExtColorMemo* body = nullptr;
    };
    void setMainText(const MainTextLink& link) { m_mainText = link; }

    // Handlers.
    void LMDExplorerButton3Click(); // find; also Enter in Persia1
    void LMDExplorerButton1Click(); // filter; also Enter in Persia2
    void LMDExplorerButton4Click(); // show all
    void LMDExplorerButton2Click(); // close
    void DBGrid1DblClick();         // jump; also Enter in the grid
    void LMDSysMenu1Click();        // stay on top

    // How often a find walk lets the user interface run: before each record
    // once this much time has passed since it last ran (0: before every record).
    void setEventInterval(int milliseconds) { m_eventInterval = milliseconds; }

    core::TableHandle Table1;
    bool StopSearch = false;
    SearchWords words; // SearchWord and SearchWordAlt of the last find or filter

    // Search strip.
    widgets::GradientPanel* LMDPanelFill1 = nullptr;
    widgets::PersianEdit* Persia2 = nullptr; // filter
    QToolButton* LMDExplorerButton1 = nullptr;
    widgets::PersianEdit* Persia1 = nullptr; // find
    QToolButton* LMDExplorerButton3 = nullptr;
    QToolButton* LMDExplorerButton2 = nullptr; // close
    QToolButton* LMDExplorerButton4 = nullptr; // show all
    DictionaryGauge* Gauge1 = nullptr;
    // Frame strips and their hidden colour buttons.
    widgets::FrameStrip* LeftStrip = nullptr;
    widgets::FrameStrip* RightStrip = nullptr;
    widgets::ColorButton* ColorButton1 = nullptr; // the marked word
    widgets::ColorButton* ColorButton2 = nullptr; // the selected row
    DictionaryGrid* DBGrid1 = nullptr;
    widgets::StatusBar* FriendlyStatusBar1 = nullptr;
    QMenu* LMDSysMenu1 = nullptr;

    // The grid's cell drawing, also for tests: the text shown in a cell of a
    // column for a field's text, and the colours of its characters.
    static AddressCaptions addressCaptions();
    bool walking() const { return m_walking; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;

private:
    struct Row {
        std::array<QByteArray, 3> cells; // ADRES, JOMLEH, KALAME_BA_ERAB
    };

    void buildSearchStrip();
    void buildBody();
    void buildStatusBar();
    void addSettings();
    void layoutSearchStrip();

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();
    bool walk(const FindPlan& plan);
    bool firstBeginning(const SearchWords& w);
    void letInterfaceRun();
    void setSearchEnabled(bool on);
    void viewChanged();
    void followTable();
    void gridRowChosen(qint64 row);
    const Row* rowAt(qint64 row);
    void DBGrid1DrawColumnCell(QPainter& p, const QRect& cell, qint64 row, int column, bool selected);
    void drawCellText(QPainter& p, const QRect& cell, const QByteArray& text, int column, bool selected);
    void showCount();
    void restoreCursor();

    MainTextLink m_mainText;
    QHash<qint64, Row> m_rows; // rows read for the grid, by record number
    bool m_walking = false;
    bool m_waitCursor = false;
    int m_eventInterval = 10;
    QElapsedTimer m_sinceEvents;
    QColor m_gridFontColour;
};

} // namespace commentary
