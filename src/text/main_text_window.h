#pragma once
// The main text window: the book read unit by unit or page by page.
#include "core/table_store.h"
#include "shell/window_base.h"
#include "text/book_view.h"
#include "text/marked_text.h"
#include "widgets/colour_memo.h"
#include "widgets/explanation_pane.h"
#include "widgets/item_navigation_bar.h"
#include "widgets/reader_pane.h"

#include <QByteArray>
#include <initializer_list>
#include <optional>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace widgets {
class FontPanel;
}

namespace text {

class TForm3;

class TMATN_ASLY : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TMATN_ASLY(QWidget* parent = nullptr);
    ~TMATN_ASLY() override;

    // Handlers other windows call.
    void BADIClick();
    void GHABLIClick();
    void RtatbighClick();
    void tatbighChange();
    void safehChange();
    void N_GOZINESHYClick();
    void PopupBox1Change();
    void N8Click();

    // The selection window whose list the selection toggle and box walk.
    void setSelectionWindow(TForm3* window);
    // Its confirm, and its showing.
    void selectionConfirmed(const QList<QByteArray>& entries);
    void selectionShown();

    // Moves the text to a unit (page 0: in unit mode) or to a unit on a page
    // (in page mode), as the topic index, the dictionary and the calligraphy
    // window ask.
    void moveTo(int unit, int page = 0);

    // Tool bar.
    QWidget* ToolBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* PopupPanel = nullptr;
    QComboBox* PopupBox1 = nullptr;
    widgets::FontPanel* ExFloatPanel1 = nullptr; // fonts and colours of the text and the explanation
    QToolButton* N_GOZINESHY = nullptr;
    QToolButton* BADI = nullptr;
    QToolButton* GHABLI = nullptr;
    QToolButton* N_MASAL = nullptr;
    QToolButton* N_ALAM = nullptr;
    QToolButton* N_SANAD = nullptr;
    QToolButton* N_HADIS = nullptr;
    QToolButton* N_BADAL = nullptr;
    QToolButton* N_LOGHAT = nullptr;
    QToolButton* N_AYEH = nullptr;
    QToolButton* N_MOZOO = nullptr;
    QToolButton* ToolButton1 = nullptr;

    // Panes.
    QSplitter* LMD2PaneSplitCtrl1 = nullptr;
    QSplitter* LMD2PaneSplitCtrl2 = nullptr;
    QWidget* LMDPanelFill5 = nullptr; // top strip
    QWidget* LMDPanelFill6 = nullptr; // left
    QWidget* LMDPanelFill7 = nullptr; // bottom
    QWidget* LMDPanelFill8 = nullptr; // right, with the two arrows
    QToolButton* ScrollUp = nullptr;
    QToolButton* ScrollDown = nullptr;
    QWidget* UpperPane = nullptr;
    widgets::ExplanationPane* LowerPane = nullptr;
    widgets::TExtColorMemo* MATN = nullptr;
    widgets::TExtColorMemo* TOZIHAT = nullptr;
    // The lower pane's topics list, made at its first use.
    QTreeWidget* SortableListView1() const;
    widgets::TExtColorMemo* DBMemo1 = nullptr;

    // Navigation bar.
    widgets::ItemNavigationBar* NavigationBar = nullptr;
    QCheckBox* Ckhotbeh = nullptr;
    QLabel* Lkhotbeh = nullptr;
    QSpinBox* KHOTBEH = nullptr;
    QCheckBox* Cnameh = nullptr;
    QLabel* Lnameh = nullptr;
    QSpinBox* NAMEH = nullptr;
    QCheckBox* Chekmat = nullptr;
    QLabel* Lhekmat = nullptr;
    QSpinBox* hekmat = nullptr;
    QCheckBox* cgharib = nullptr;
    QLabel* lgharib = nullptr;
    QSpinBox* gharib = nullptr;
    QSpinBox* tatbigh = nullptr;
    QRadioButton* Rtatbigh = nullptr;
    QRadioButton* rsafeh = nullptr;
    QLabel* lmode = nullptr;
    QSpinBox* safeh = nullptr;
    QLabel* lsafeh = nullptr;

    // Menus.
    QMenu* itaPopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QMenu* itaPopupMenu2 = nullptr;
    QAction* FONT1 = nullptr;
    QAction* print1 = nullptr;
    QMenu* itaPopupMenu3 = nullptr;
    QAction* FONT2 = nullptr;
    QAction* print2 = nullptr;
    QMenu* itaPopupMenu4 = nullptr;
    QAction* N8 = nullptr;
    QMenu* itaPopupMenu5 = nullptr;
    QAction* MenuItem7 = nullptr;
    QMenu* itaPopupMenu6 = nullptr;
    QAction* check1 = nullptr;

    core::TableHandle Table1;
    core::TableHandle TABLEOFTOZIHAT; // the shown category's explanation table
    core::TableHandle TABLEOFSANAD;   // the sources of the units
    core::TableHandle Tableformozooat; // the topics of the units

    // The marked-text operations the category toggles build on.
    void showCategory(text::Category c);
    void hideCategory();
    std::optional<text::Category> shownCategory() const { return m_category; }
    // Opens c's explanation table showing nothing ("U=-1"); false, reported, on failure.
    bool openExplanations(text::Category c);
    // The explanation of a clicked word of the shown category, in TOZIHAT.
    void MATNHotSpotClick(const QByteArray& word);
    // Double click or Enter on TOZIHAT: the twin table of words and names.
    void TOZIHATDblClick();

    // The eight toggles of the lower pane: at most one is down.
    QToolButton* categoryToggle(text::Category c) const;
    void categoryToggleClick(text::Category c); // N_LOGHAT ... N_MASAL
    void N_SANADClick();
    void N_MOZOOClick();
    // The toggle enabling option: the category toggles of letters present.
    void check1Click();
    // The topics list's header click and double click.
    void SortableListView1ColumnClick(int column);
    void SortableListView1DblClick();

    // The program-wide mark of a user action on an item-number input.
    static bool userEdit();
    static void setUserEdit(bool on);

    int rememberedPage() const { return m_rememberedPage; }

    // The settings record "MATNASLY".
    void restoreSettings() override;

    // The window's menu items, as the user picks them.
    void N1Click();
    void N2Click();
    void N3Click();

signals:
    // A view of the book stands: the unit tatbigh holds and the first row's page.
    void viewShown(int unit, int page);
    // A topic of the unit was chosen in the topics list: its address and its
    // title without surrounding blanks, for the topic index.
    void topicChosen(const QByteArray& address, const QByteArray& title);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    void buildPanes();
    void bindParts();
    void wireNavigationBar();
    void buildMenus();
    void buildPopupMenus();
    // Where a copied whole unit comes from: the item, unit and page shown.
    QString copyReference() const;
    void buildSettings();
    void buildSelection();
    void buildFontPanel();
    void fillSelectionBox(const QList<QByteArray>& entries);
    void addSplitterSetting(const char* path, QSplitter* splitter);
    void watchWidgets();

    void FormCreate();
    void FormShow();
    void FormResize();
    void layoutToolBar();
    void keepBarHeight();
    void refreshMenuCaptions();

    bool openBookTable(); // opens when closed; false (reported) on failure
    void loadView();
    void applyModeInputs();
    struct ViewRows {
        QList<QByteArray> lines;
        int firstPage = 0;
        QByteArray lastCode;
        int lastUnit = 0;
    };
    std::optional<ViewRows> readView(const ViewQuery& query);
    void keepShownView();
    void makeItemLabel(const QByteArray& code);
    void itemValueChanged(char kind, int value);
    void itemChosen(char kind, int number);
    void Table1AfterScroll();
    void selectUnitMode();
    bool isUnitMode() const;
    void MATNChange();
    bool bodyKey(QKeyEvent* key);

    void showBoundExplanation();

    // The lower pane's toggles and tables.
    void wireLowerPane();
    void setPaneTableLocations();
    bool anyToggleDown() const;
    void raiseToggles(std::initializer_list<QToolButton*> keep);
    void layoutLowerPane();
    void categoryDown(text::Category c);
    void categoryUp();
    void closeSources();
    void closeTopics();
    bool memoShown() const;
    bool listShown() const;
    void caretToFirstMarker(text::Category c);
    void followUnitInPanes();
    void refilterSources();
    void fillTopics();
    void updateToggles();
    void updateTogglesAfterLoad(bool unitMode, int unit);
    void playVerse();

    widgets::ReaderPane* m_reader = nullptr;
    std::optional<text::Category> m_category;
    // The table TOZIHAT shows the TEXT of: explanations, sources or none.
    core::TableHandle* m_bound = nullptr;
    TForm3* m_selection = nullptr;
    int m_rememberedPage = 0;
    int m_shownUnit = 0; // the view on the screen
    int m_shownPage = 0;
    core::Bookmark m_firstRow = 0;
    bool m_barShown = true;
    bool m_activationHooked = false;
};

} // namespace text
