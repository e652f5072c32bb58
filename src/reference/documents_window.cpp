/*
 * Everything shown here hangs on the state of Table1. Showing the window queues FormShow, which
 * opens the table; the grid, bound to that table, fills itself on afterOpen, and each afterScroll
 * reloads the memo from the current record. Closing the window closes the table, and afterClose
 * empties grid and memo again. The constructor only builds and connects, so nothing is read before
 * the first show.
 */
#include "reference/documents_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "reference/list_parts.h"
#include "reference/named_lists.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "widgets/copy_text.h"
#include "widgets/explanation_pane.h"
#include "widgets/panels.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace reference {

namespace {
constexpr int kFrame = 6;
constexpr int kGridWidth = 123;
constexpr int kStripHeight = 24;
} // namespace

TFormasanid::TFormasanid(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR"), QStringLiteral("ASANID2"))
    , Table1(core::layouts::documents())
{
    setObjectName(QStringLiteral("Formasanid"));
    widgets::setDisplayTitle(this, "اسناد", shell::kDisplayCaption);
    applyPanelLook();
    settings().setSizeLimits(QSize(570, 155), QSize(640, 480));
    QVBoxLayout* layout = widgets::flatColumn(this);
    auto* area = new EdgeFrame(kFrame, this);
    layout->addWidget(area, 1);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    MemoPane = new QWidget(area);
    MemoPane->setObjectName(QStringLiteral("MemoPane"));
    QFont memoFont = display::displayFont(QStringLiteral("sarv_nur_mnu1 thin-boldple"), widgets::theme::menuPointSize);
    DBMemo1 = makeListMemo(MemoPane, memoFont);
    // The memo sits in no layout; the resize events caught through this filter are what place it
    // in its pane.
    MemoPane->installEventFilter(this);
    row->addWidget(MemoPane, 1);

    // The grid connects itself to Table1 in its constructor, ahead of the memo's connection below,
    // so on a scroll the grid's slot runs first.
    DBGrid1 = new RecordGrid(Table1, "C", area);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedWidth(kGridWidth);
    DBGrid1->records()->setTitle(display::caption("کد سند"));
    auto* header = new ColouredHeader(QColor(0, 128, 0), Qt::yellow, DBGrid1);
    // This header replaces the one the RecordGrid constructor set up, so the zero minimum and the
    // unstretched last section have to be set again.
    header->setMinimumSectionSize(0);
    DBGrid1->setHorizontalHeader(header);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setFont(
        display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize));
    // Widths are kept by the header, so this must follow its replacement; it works on a closed
    // table because the model has one column even without rows.
    DBGrid1->setColumnWidth(0, 100);
    widgets::offerCopy(DBMemo1, {}, nullptr);
    widgets::offerCopy(DBGrid1, {}, nullptr);
    CellLook look;
    look.font = display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize);
    look.background = widgets::theme::panelColour();
    DBGrid1->setCellLook(look);
    QPalette gp = DBGrid1->palette();
    widgets::theme::paintPanel(gp);
    DBGrid1->setPalette(gp);
    row->addWidget(DBGrid1);
    buildBottomStrip();
    layout->addWidget(LMDPanelFill1);
    resize(635, 155);
    // Centring uses the window's current size and so comes after the resize.
    centreOnScreen(this);

    connect(&Table1, &core::TableHandle::afterScroll, this, [this] { showMemoField(DBMemo1, Table1, "TEXT"); });
    connect(&Table1, &core::TableHandle::afterClose, DBMemo1, &QPlainTextEdit::clear);
}

TFormasanid::~TFormasanid()
{
    // Keeps afterClose from reaching the grid and memo during destruction. The blocker is released
    // when this body ends, while the member Table1 still exists.
    const QSignalBlocker quiet(&Table1);
    Table1.close();
}

void TFormasanid::buildBottomStrip()
{
    LMDPanelFill1 = new widgets::GradientPanel(widgets::theme::bandEnd(), widgets::theme::bandStart(), 30, this);
    LMDPanelFill1->setObjectName(QStringLiteral("LMDPanelFill1"));
    LMDPanelFill1->setFixedHeight(kStripHeight);
    auto* strip = new QHBoxLayout(LMDPanelFill1);
    strip->setContentsMargins(4, 2, 6, 2);
    LMDButton1 = widgets::makeCaptionButton(LMDPanelFill1, "LMDButton1", "بستن");
    // 24 - 4 = 20 pixels, the height left between the strip's margins of 2 above and 2 below.
    LMDButton1->setFixedSize(60, kStripHeight - 4);
    Caption = new QLabel(LMDPanelFill1);
    Caption->setObjectName(QStringLiteral("Caption"));
    widgets::setMenuCaption(Caption, "فهرست اسناد");
    widgets::setPaletteColour(Caption, QPalette::WindowText, Qt::yellow);
    strip->addWidget(LMDButton1);
    strip->addWidget(Caption, 1);
    connect(LMDButton1, &QToolButton::clicked, this, &TFormasanid::LMDButton1Click);
}

// Every show opens the table afresh.
void TFormasanid::FormShow()
{
    try {
        Table1.close();
        // The two parts are joined as they are, so any separator between them must come from one
        // of the strings.
        Table1.setDirectory(core::state().DataRoot + QString::fromLatin1(lists::kDocumentsDirectory));
        Table1.setTableName(QString::fromLatin1(lists::kDocumentsTable));
        Table1.open();
    } catch (const std::exception&) {
        shell::reportError(shell::messages::tableOpenFailed("ASANID"));
    }
}

void TFormasanid::showEvent(QShowEvent* event)
{
    // Spontaneous shows, such as a minimised window being restored, do not reopen the table. The
    // queued call is bound to this window and is dropped if the window is destroyed first.
    QWidget::showEvent(event);
    // After the show: a report runs a nested loop, which a show must not.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) // not closed again in the meantime
                    FormShow();
            },
            Qt::QueuedConnection);
}

void TFormasanid::LMDButton1Click()
{
    close();
}

bool TFormasanid::previewKey(QKeyEvent& key, QWidget*)
{
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

bool TFormasanid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == MemoPane)
        widgets::anchorRight(DBMemo1);
    // The resize is only observed, not consumed, so the pane still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void TFormasanid::closeEvent(QCloseEvent* event)
{
    // Escape and the button both go through close() and therefore end here too; the next show
    // opens the table again.
    Table1.close();
    QWidget::closeEvent(event);
}

} // namespace reference
