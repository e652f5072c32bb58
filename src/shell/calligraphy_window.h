#pragma once
// The calligraphy window: the calligraphic picture of the unit the main text
// shows, from one of two picture sets, paged through the set, in a scrolling
// or a zooming view; it follows the main text one unit at a time and prints
// the picture. A small window above the others that closes as soon as
// another window becomes active.
#include "core/table_store.h"
#include "shell/calligraphy_rules.h"
#include "shell/window_base.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace widgets {
class GradientPanel;
}

namespace widgets {
class PrintComposition;
}

namespace shell {

// The zooming view: the picture scaled to the view, keeping its aspect
// ratio (centred) or not.
class ZoomImage : public QWidget {
    Q_OBJECT
public:
    explicit ZoomImage(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }
    void setKeepAspect(bool keep);
    bool keepsAspect() const { return m_keepAspect; }
    // Where the picture is drawn inside the view.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    bool m_keepAspect = true;
};

class TKHATIFORM : public QWidget, public WindowBase {
    Q_OBJECT
public:
    explicit TKHATIFORM(QWidget* parent = nullptr);
    ~TKHATIFORM() override;

    // The main window's two commands: the window on a set, positioned on the
    // picture of the main text's unit; not shown when the set cannot be
    // opened (reported).
    void KHATIClick();
    void N16Click();
    bool openSet(calligraphy::PictureSet set);

    // Where the main text's unit is read (its unit selector); by default the
    // program-wide current unit.
    void setUnitSource(std::function<int()> source);

    // The print preview the picture is composed on; without one, printing
    // does nothing.
    void setPrintComposition(widgets::PrintComposition* preview);

    // Handlers.
    void exit1Click();
    void GHABLIClick();
    void BADIClick();
    void N1Click(); // fit or natural size
    void N2Click(); // switch views
    void Table1AfterScroll();
    void printPicture();

    // The picture of the current record (or the missing-picture picture).
    QImage boundPicture() const { return m_picture; }
    // The picture of the view that is shown.
    QImage visiblePicture() const;
    core::TableHandle& table() { return Table1; }
    bool stretched() const;

    QWidget* ToolBar1 = nullptr;
    QToolButton* exit1 = nullptr;
    QToolButton* BADI = nullptr;
    QToolButton* GHABLI = nullptr;
    widgets::GradientPanel* LMDPanelFill9 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    ZoomImage* ZImage1 = nullptr;
    QMenu* itaPopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;

signals:
    // Ctrl+comma and Ctrl+full stop: the main text moves on or back a unit.
    void nextUnitRequested();
    void previousUnitRequested();

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void resizeEvent(QResizeEvent* event) override; // FormResize
    void closeEvent(QCloseEvent* event) override;   // FormClose
    void changeEvent(QEvent* event) override;       // FormDeactivate
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildToolBar();
    void buildViews();
    void buildMenu();
    void positionOnUnit(int mainTextUnit);
    void showPicture(const QColor& background);
    void showInScrollView();
    bool arrowKey(int qtKey);
    void followMainText(bool next);
    void stepRecord(bool next);
    QRect viewArea() const;

    core::TableHandle Table1;
    QImage m_picture;
    bool m_atRightEnd = false; // the view keeps to the picture's right-hand end
    std::function<int()> m_unitSource;
    widgets::PrintComposition* m_preview = nullptr;
};

} // namespace shell
