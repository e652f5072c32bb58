#pragma once
// The print preview: lays a window's text out on pages, shows them at a
// zoom, takes the page settings and prints. A window hands it text by
// checking one of its sources and building (the preview reads the source
// through the reader it was given), or writes the pages itself between the
// page printer's beginning and end of a document.
#include "reference/print_sources.h"
#include "shell/window_base.h"
#include "widgets/page_printer.h"

#include <QPrinter>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace widgets {
class FontFamilyBox;
class TWPopOutFntCBox;
}

namespace reference {

class Tprintprev : public QWidget, public shell::WindowBase, public widgets::PrintComposition {
    Q_OBJECT
public:
    explicit Tprintprev(QWidget* parent = nullptr);
    ~Tprintprev() override;

    // What the sources read, set by the program's start-up.
    using ContentReader = std::function<SourceContent()>;
    void setSourceReader(PrintSource source, ContentReader read);
    void setPassageReader(std::function<PassageSelectors()> read);
    void setMarkingReader(std::function<MarkingDown()> read);
    // How a print run finds its printer: the standard print dialog unless
    // replaced; false when the user cancels.
    void setPrinterChooser(std::function<bool(QPrinter&)> choose);

    // The source buttons: at most one is checked.
    QRadioButton* sourceButton(PrintSource source) const;
    void checkSource(PrintSource source);
    void clearSources();

    // The page font a window hands over, and the alignment with the list
    // showing its entry.
    void setPageFont(const QFont& font);
    void setAlignment(widgets::PageAlignment alignment);
    // Chooses zoom entry `index` as a user's choice would.
    void selectZoomEntry(int index);

    // Handlers.
    void SherlockButton2Click(); // build
    void SherlockButton3Click(); // print
    void SherlockButton1Click(); // printer setup
    void FormShow();             // the page label; the printer-font box untouched
    void ToolButton2Click();     // previous page
    void ToolButton3Click();     // next page
    void PopupBox1Change(int index);
    void zoomTyped();
    void ZoomTimerTimer();
    void WPopOutFntCBox1Change();
    void SpinEdit1Change();
    void FontComboBox1Change();
    void PopupBox2Change(int index);
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();

    // The direct composition of a window's own pages.
    void startComposition() override;
    void setComposition(const QFont& font, widgets::PageAlignment alignment, int zoomEntry) override;
    widgets::TPagePrinter& pagePrinter() override;
    void compositionDone() override { FormShow(); }

    // The page label's text (display-font bytes).
    QByteArray pageLabel() const { return m_label; }
    bool printerFontTouched() const { return m_fontBoxClicked; }

    // The fixed texts.
    static QByteArray nothingToPrint();
    static QByteArray printStopped();
    static QByteArray zoomEntry(int index);
    static QByteArray alignmentEntry(widgets::PageAlignment alignment);

    // Sources and heading.
    QWidget* Panel1 = nullptr;
    std::array<QRadioButton*, kPrintSourceCount> sources{};
    QCheckBox* CHAPADDRESS = nullptr;
    // Fonts, size, copies, alignment.
    QWidget* Panel2 = nullptr;
    widgets::TWPopOutFntCBox* WPopOutFntCBox1 = nullptr;
    widgets::FontFamilyBox* FontComboBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* RxSpinEdit3 = nullptr;
    QComboBox* PopupBox2 = nullptr;
    // Margins, orientation, collate; line spacing.
    QSplitter* SherlockPane1 = nullptr;
    QWidget* Pane3 = nullptr;
    QDoubleSpinBox* RxSpinEdit7 = nullptr; // top
    QDoubleSpinBox* RxSpinEdit4 = nullptr; // bottom
    QDoubleSpinBox* RxSpinEdit5 = nullptr; // left
    QDoubleSpinBox* RxSpinEdit6 = nullptr; // right
    QRadioButton* RadioButton12 = nullptr; // portrait
    QRadioButton* RadioButton11 = nullptr; // landscape
    QCheckBox* CheckBox1 = nullptr;
    QWidget* Pane1 = nullptr;
    QRadioButton* RadioButton9 = nullptr;  // half
    QRadioButton* RadioButton7 = nullptr;  // single
    QRadioButton* RadioButton8 = nullptr;  // one and a half
    QRadioButton* RadioButton10 = nullptr; // double
    // The page side.
    QSplitter* LMD2PaneSplitCtrl1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* SherlockButton1 = nullptr;
    QToolButton* SherlockButton2 = nullptr;
    QToolButton* SherlockButton3 = nullptr;
    QLabel* ZoomLabel = nullptr;
    QComboBox* PopupBox1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QLabel* lblPage = nullptr;
    QProgressBar* Gauge1 = nullptr;
    widgets::TPagePrinter* Prn = nullptr;
    QTimer* ZoomTimer = nullptr;
    QMenu* itaPopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSources(QVBoxLayout* column);
    void buildFonts(QVBoxLayout* column);
    void buildPageSettings(QVBoxLayout* column);
    void buildPageSide();
    void buildToolBar();
    void buildMenu();
    void addSettings();
    void connectControls();
    void setupPagePrinter();

    std::optional<PrintSource> checkedSource() const;
    void sourceClicked(QRadioButton* button);
    void applyPageSettings();
    void writeRun(const QList<QByteArray>& lines, bool unicode);
    QString lineText(const QByteArray& line, bool unicode) const;
    void alignmentItemClick(widgets::PageAlignment alignment);
    void reportPrintFailure(const QByteArray& message);
    // The printer, and the default printer's page for the page area, are
    // looked up before the first page is laid out or shown: asking the
    // print system costs start-up time, and most sessions never print.
    QPrinter& printer();
    void takePrinterPage();

    std::array<ContentReader, kPrintSourceCount> m_readers;
    std::function<PassageSelectors()> m_passage;
    std::function<MarkingDown()> m_marking;
    std::function<bool(QPrinter&)> m_choosePrinter;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerPageTaken = false;
    QByteArray m_label;
    bool m_fontBoxClicked = false;
    int m_pendingSplit = 0; // the splitter position still to apply at show
};

} // namespace reference
