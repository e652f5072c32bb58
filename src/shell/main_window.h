#pragma once
// The main window: the frame that holds the document windows, the hub from
// which every other window is opened through the shared commands.
#include "shell/window_base.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;

namespace widgets {
class DigitalClock;
class FloatPanel;
class GradientPanel;
class PictureButton;
} // namespace widgets

namespace shell {

// The copy of the desktop picture in the Windows directory.
inline constexpr const char* kWallpaperFile = "VELMWALL.BMP";

class TForm1 : public QMainWindow, public WindowBase {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QMdiArea* mdiArea() const { return m_mdi; }

    // Creation handler: works out where the program and its data live and
    // fills the unit map. Runs once, before any other window is created.
    void FormCreate();

    // Document windows, in the order the window commands treat them.
    void setDocumentWindows(QWidget* mainText, QWidget* translation1, QWidget* translation2);
    // Stacks the shown document windows one above the other, each the full
    // width of the client area; the main window keeps its size.
    void tileDocumentWindows();

    void restoreSettings() override;

    // The help program at the drive root; any failure is silent.
    void N22Click();

    // Window commands.
    void N24Click(); // show the main text window, tile
    void N25Click(); // arrange the icons of minimised windows
    void N26Click(); // activate the next document window
    void N27Click(); // minimise the active document window and restore it
    void N28Click(); // restore the three document windows, tile
    void N29Click(); // minimise the three document windows, arrange icons
    void N31Click(); // bring a document window to the front
    void N32Click();
    void N33Click();
    void exit2Click(); // end the program

    // Right-click menu and the background panel.
    void N1Click();         // open the background panel
    void namayeshmenuClick(); // show or hide the tool bar
    void N9Click();         // show or hide the status strip
    void Button4Click();    // next picture
    void Button5Click();    // previous picture
    void Button2Click();    // apply
    void Button3Click();    // cancel
    void changedesktop1Click(); // the previewed picture as the desktop wallpaper

    // Components.
    QMenu* darbareh1 = nullptr;
    QMenu* emkan1 = nullptr;
    QMenu* N23 = nullptr;
    QMenu* show1 = nullptr;
    QMenu* itaPopupMenu1 = nullptr;
    QMenu* itaPopupMenu2 = nullptr;
    QAction* exit2 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* ToolButton1 = nullptr; // the spacer before the picture buttons
    QList<widgets::PictureButton*> LMDMMButtons; // LMDMMButton1..9
    widgets::GradientPanel* LMDPanelFill2 = nullptr; // status strip
    widgets::DigitalClock* RxClock1 = nullptr;
    widgets::FloatPanel* ExFloatPanel1 = nullptr;
    QLabel* LMDPanelFill1 = nullptr; // the picture preview
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QStringList FileListBox1; // names in the picture folder
    int FileListIndex = -1;

    // The background of the client area (stretched); null for none.
    QImage backgroundPicture() const;
    QImage previewPicture() const { return m_preview; }

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static void setupHints();
    void buildMenus();
    void buildArticleMenu();
    void buildWindowMenu();
    void buildListMenus();
    void buildShowMenu();
    void buildPopupMenus();
    void styleMenus();
    void skinMenuBar();
    void buildToolBar();
    void buildStatusStrip();
    void buildBackgroundPanel();
    void buildSettings();
    void showPreview(int index, bool quietOnFailure);
    void showHelpNote();
    void hideBackgroundPanel();
    QString pictureFolder() const;

    QMdiArea* m_mdi = nullptr;
    QWidget* m_mainText = nullptr;
    QWidget* m_translation1 = nullptr;
    QWidget* m_translation2 = nullptr;
    QImage m_preview;
    QWidget* m_helpNote = nullptr;
};

} // namespace shell
