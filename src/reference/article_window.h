#pragma once
// The article reader: the prefaces of the book and the articles about it,
// one table each, read one page (record) at a time, with its own article
// menu, page movement and three prints.
#include "core/table_store.h"
#include "reference/article_rules.h"
#include "reference/print_sources.h"
#include "shell/window_base.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace widgets {
class GradientPanel;
class ReaderPane;
} // namespace widgets

namespace reference {

class Tprintprev;

class TABOUT2 : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    explicit TABOUT2(QWidget* parent = nullptr);
    ~TABOUT2() override;

    // The window's one public operation: opens the catalogue entry whose
    // caption is exactly this text; a caption of no entry does nothing.
    void openArticle(const QByteArray& caption);

    // The current page's lines, display-font text (Latin in the English set),
    // and the memo's font: what a print of this page hands over.
    const QList<QByteArray>& memoLines() const { return m_lines; }
    QFont memoFont() const;
    // The font set of the entry opened last.
    bool englishSet() const { return m_english; }
    int recordNumber();
    int recordCount();

    // The print preview the three prints go to; until it is set they are disabled.
    void setPrintPreview(Tprintprev* preview);
    // What the preview's article source prints: the current page.
    SourceContent printContent() const;

    // Hands each line of the pages of a run to `writeLine`, in order, the memo
    // following the pages; the window ends on the page where it started.
    void writePages(article::PrintRun run, const std::function<void(const QByteArray& line)>& writeLine);

    // Handlers.
    void exit1Click();
    void BADIClick();
    void GHABLIClick();
    void LMDShapeButton1Click(); // one line down
    void LMDShapeButton2Click(); // one line up
    void print1Click();          // this page
    void CHAP1Click();           // from this page to the end
    void MenuItem1Click();       // from the first page to this one

    // Tool bar.
    QWidget* ToolBar1 = nullptr;
    QToolButton* exit1 = nullptr;
    QToolButton* BADI = nullptr;
    QToolButton* GHABLI = nullptr;
    widgets::GradientPanel* LMDPanelFill9 = nullptr;
    QLabel* Label1 = nullptr;
    // The framed page.
    widgets::ReaderPane* BACKPANEL = nullptr;
    QWidget* LMDPanelFill1 = nullptr; // top
    QWidget* LMDPanelFill2 = nullptr; // left
    QWidget* LMDPanelFill4 = nullptr; // right, with the two arrows
    QWidget* LMDPanelFill7 = nullptr; // bottom
    QToolButton* LMDShapeButton1 = nullptr; // down
    QToolButton* LMDShapeButton2 = nullptr; // up
    QPlainTextEdit* DBMemo1 = nullptr;
    // Menus.
    QMenu* itaPopupMenu1 = nullptr; // on BADI
    QAction* CHAP1 = nullptr;
    QMenu* itaPopupMenu2 = nullptr; // on the memo
    QAction* print1 = nullptr;
    QMenu* itaPopupMenu3 = nullptr; // on GHABLI
    QAction* MenuItem1 = nullptr;
    QMenu* itaPopupMenu4 = nullptr; // the article menu

    core::TableHandle Table1;

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPage();
    void buildMenus();
    void buildSettings();
    void Table1AfterScroll();
    void showPage();
    void applyFontSet(bool english, const QByteArray& caption);
    void placeMemo();
    void FormResize();
    bool DBMemo1KeyDown(const QKeyEvent& key);
    void printRun(article::PrintRun run);
    void handOverFont(const std::function<void(const QFont&)>& setFont);

    QList<QByteArray> m_lines;
    Tprintprev* m_preview = nullptr;
    bool m_english = false;
    bool m_dragging = false;
    QPoint m_grab;
};

} // namespace reference
