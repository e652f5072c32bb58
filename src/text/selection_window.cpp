#include "text/selection_window.h"

#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "shell/document_window.h"
#include "shell/error_dialog.h"
#include "text/selection_entry.h"
#include "text/title_list.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace text {

namespace {

constexpr int kKindButtonWidth = 76;
constexpr int kKindButtonHeight = 18;
constexpr int kStripHeight = 22;
constexpr int kPaneButtonHeight = 20;
constexpr int kGridRowHeight = 20;
constexpr int kListItemHeight = 16;
constexpr int kGap = 2;

QColor navy()
{
    return QColor(0, 0, 128);
}

QColor paleYellow()
{
    return QColor(255, 255, 204);
}

// The small green arrow of the kind buttons, pointing the reading way.
QIcon greenArrow()
{
    QPixmap pm(8, 8);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    const QPointF tip[] = {{1, 4}, {7, 0.5}, {7, 7.5}};
    p.drawPolygon(tip, 3);
    return QIcon(pm);
}

QToolButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    widgets::setupDisplayWidget(b, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    b->setText(display::toScreen(display::caption(caption)));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool inside(const QWidget* w, const QWidget* container)
{
    return w && container && (w == container || container->isAncestorOf(w));
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this, QStringLiteral("VELMKTR1"), QStringLiteral("VELMLIST"))
{
    setObjectName(QStringLiteral("Form3"));
    settings().setSizeLimits(QSize(440, 170), QSize(640, 480));
    const QByteArray title = display::caption("گزینش");
    setWindowTitle(display::decode(title));
    setProperty(shell::kDisplayCaption, title);
    applyPanelLook();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TopStrip = new widgets::GradientPanel(widgets::theme::bandStart(), widgets::theme::bandEnd(), this);
    TopStrip->setObjectName(QStringLiteral("TopStrip"));
    TopStrip->setFixedHeight(kStripHeight);
    layout->addWidget(TopStrip);
    LMDOfficeButton4 = makeButton(TopStrip, "LMDOfficeButton4", "خطبه‌ها");
    LMDOfficeButton5 = makeButton(TopStrip, "LMDOfficeButton5", "نامه‌ها");
    LMDOfficeButton6 = makeButton(TopStrip, "LMDOfficeButton6", "حکمت‌ها");
    LMDOfficeButton7 = makeButton(TopStrip, "LMDOfficeButton7", "غریب");
    const std::pair<QToolButton*, char> kinds[] = {
        {LMDOfficeButton4, 'K'}, {LMDOfficeButton5, 'L'}, {LMDOfficeButton6, 'S'}, {LMDOfficeButton7, 'H'}};
    for (const auto& [button, kind] : kinds) {
        button->setFixedSize(kKindButtonWidth, kKindButtonHeight);
        button->setIcon(greenArrow());
        button->setIconSize(QSize(8, 8));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(p);
        const char k = kind;
        connect(button, &QToolButton::clicked, this, [this, k] { loadTitleList(k); });
    }
    connect(TopStrip, &widgets::GradientPanel::resized, this, &TForm3::layoutTopStrip);

    LMD3PaneSplitCtrl1 = new QSplitter(Qt::Horizontal, this);
    LMD3PaneSplitCtrl1->setObjectName(QStringLiteral("LMD3PaneSplitCtrl1"));
    LMD3PaneSplitCtrl1->setChildrenCollapsible(false);
    layout->addWidget(LMD3PaneSplitCtrl1, 1);

    Splitter2 = new QSplitter(Qt::Vertical, LMD3PaneSplitCtrl1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setChildrenCollapsible(false);

    // Pane 0: the selection list under its heading.
    auto* listPane = new QWidget(Splitter2);
    listPane->setObjectName(QStringLiteral("ListPane"));
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    ListHeading = new QLabel(listPane);
    ListHeading->setObjectName(QStringLiteral("ListHeading"));
    widgets::setupDisplayWidget(ListHeading, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    ListHeading->setText(display::toScreen(display::caption("فهرست گزیده‌ها")));
    ListHeading->setFixedHeight(18);
    listLayout->addWidget(ListHeading);
    PGridListBox2 = new QListWidget(listPane);
    PGridListBox2->setObjectName(QStringLiteral("PGridListBox2"));
    widgets::setupDisplayWidget(PGridListBox2, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    PGridListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    PGridListBox2->setUniformItemSizes(true);
    {
        QPalette p = PGridListBox2->palette();
        p.setColor(QPalette::Base, paleYellow());
        p.setColor(QPalette::Text, navy());
        PGridListBox2->setPalette(p);
    }
    listLayout->addWidget(PGridListBox2, 1);

    // Pane 2: the four stacked buttons, under the list they act on.
    ButtonPane = new QWidget(Splitter2);
    ButtonPane->setObjectName(QStringLiteral("ButtonPane"));
    LMDOfficeButton1 = makeButton(ButtonPane, "LMDOfficeButton1", "بالا");
    LMDOfficeButton3 = makeButton(ButtonPane, "LMDOfficeButton3", "پایین");
    LMDOfficeButton2 = makeButton(ButtonPane, "LMDOfficeButton2", "پاک کردن");
    LMDOfficeButton12 = makeButton(ButtonPane, "LMDOfficeButton12", "پاک کردن همه");
    connect(LMDOfficeButton1, &QToolButton::clicked, this, &TForm3::LMDOfficeButton1Click);
    connect(LMDOfficeButton3, &QToolButton::clicked, this, &TForm3::LMDOfficeButton3Click);
    connect(LMDOfficeButton2, &QToolButton::clicked, this, &TForm3::LMDOfficeButton2Click);
    connect(LMDOfficeButton12, &QToolButton::clicked, this, &TForm3::LMDOfficeButton12Click);

    // Pane 1: the title grid.
    StringAlignGrid1 = new QTableWidget(LMD3PaneSplitCtrl1);
    StringAlignGrid1->setObjectName(QStringLiteral("StringAlignGrid1"));
    widgets::setupDisplayWidget(StringAlignGrid1, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    StringAlignGrid1->setColumnCount(1);
    StringAlignGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringAlignGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringAlignGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringAlignGrid1->verticalHeader()->hide();
    StringAlignGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    StringAlignGrid1->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    StringAlignGrid1->horizontalHeader()->setFixedHeight(kGridRowHeight);
    StringAlignGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringAlignGrid1->viewport()->setCursor(Qt::PointingHandCursor);
    connect(StringAlignGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringAlignGrid1DblClick(); });

    LMD3PaneSplitCtrl1->setStretchFactor(0, 0);
    LMD3PaneSplitCtrl1->setStretchFactor(1, 1);
    connect(LMD3PaneSplitCtrl1, &QSplitter::splitterMoved, this, &TForm3::LMD3PaneSplitCtrl1Moved);
    connect(Splitter2, &QSplitter::splitterMoved, this, &TForm3::LMD3PaneSplitCtrl1Moved);

    BottomStrip = new QWidget(this);
    BottomStrip->setObjectName(QStringLiteral("BottomStrip"));
    BottomStrip->setFixedHeight(kStripHeight + 2);
    layout->addWidget(BottomStrip);
    LMDButton1 = new QPushButton(BottomStrip);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    widgets::setupDisplayWidget(LMDButton1, widgets::theme::menuFont(), widgets::theme::menuPointSize);
    LMDButton1->setText(display::toScreen(display::caption("تأیید")));
    LMDButton1->setFocusPolicy(Qt::NoFocus);
    LMDButton1->resize(75, kStripHeight - 2);
    connect(LMDButton1, &QPushButton::clicked, this, &TForm3::LMDButton1Click);
    LMDOfficeButton11 = makeButton(BottomStrip, "LMDOfficeButton11", "چینش");
    LMDOfficeButton11->resize(75, kStripHeight - 2);
    connect(LMDOfficeButton11, &QToolButton::clicked, this, &TForm3::LMDOfficeButton11Click);

    settings().addProperty(
        QStringLiteral("LMD3PaneSplitCtrl1.Splitter2"), [this] { return shell::intText(Splitter2->sizes().value(0)); },
        [this](const QString& t) {
            const int total = Splitter2->sizes().value(0) + Splitter2->sizes().value(1);
            const int pos = shell::parseInt(t, -1);
            if (pos > 0)
                Splitter2->setSizes({pos, std::max(total - pos, 1)});
        });
    settings().addProperty(
        QStringLiteral("LMD3PaneSplitCtrl1.SplitterMain"),
        [this] { return shell::intText(LMD3PaneSplitCtrl1->sizes().value(0)); },
        [this](const QString& t) {
            const int total = LMD3PaneSplitCtrl1->sizes().value(0) + LMD3PaneSplitCtrl1->sizes().value(1);
            const int pos = shell::parseInt(t, -1);
            if (pos > 0)
                LMD3PaneSplitCtrl1->setSizes({pos, std::max(total - pos, 1)});
        });

    resize(520, 300);
    LMD3PaneSplitCtrl1->setSizes({190, 330});
    setTitleRows(m_rows);
    // Centred on the screen until a saved placement says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm3::showTitles(char kind)
{
    loadTitleList(kind);
    show();
    raise();
    activateWindow();
}

// Loading a title list.
void TForm3::loadTitleList(char kind)
{
    const TitleListFile* file = titleListFile(kind);
    if (!file)
        return;
    QList<QByteArray> column = kind == 'K' ? QList<QByteArray>() : m_rows;
    const std::optional<QByteArray> content = readTitleFile(titleListPath(core::state().ProgramDir, kind));
    if (content) {
        setTitleRows(loadTitleRows(column, titleLines(*content), file->rowLimit));
    } else {
        setTitleRows(loadTitleRows(column, {}, file->rowLimit));
        // Left to the general handling of failures, which shows nothing.
        platform::ignoreFailure("TForm3 title list", std::runtime_error("title list file missing"));
    }
    FormResize();
}

QList<QByteArray> TForm3::selectionList() const
{
    QList<QByteArray> entries;
    for (int i = 0; i < PGridListBox2->count(); ++i)
        entries.append(PGridListBox2->item(i)->data(Qt::UserRole).toByteArray());
    return entries;
}

int TForm3::selectedEntry() const
{
    const int row = PGridListBox2->currentRow();
    if (row < 0 || !PGridListBox2->item(row)->isSelected())
        return -1;
    return row;
}

int TForm3::titleRowCount() const
{
    return int(m_rows.size());
}

QByteArray TForm3::titleCell(int row) const
{
    return m_rows.value(row);
}

int TForm3::titleRow() const
{
    const int r = StringAlignGrid1->currentRow();
    return r < 0 ? (m_rows.size() > 1 ? 1 : 0) : r + 1;
}

void TForm3::setTitleRow(int row)
{
    if (row >= 1 && row < m_rows.size())
        StringAlignGrid1->setCurrentCell(row - 1, 0);
}

void TForm3::setTitleRows(const QList<QByteArray>& rows)
{
    m_rows = rows;
    while (m_rows.size() < 2)
        m_rows.append(QByteArray());
    StringAlignGrid1->clearContents();
    StringAlignGrid1->setRowCount(int(m_rows.size()) - 1);
    setTitleCell(0, m_rows[0]);
    for (int r = 1; r < m_rows.size(); ++r)
        setTitleCell(r, m_rows[r]);
    StringAlignGrid1->setCurrentCell(0, 0);
}

void TForm3::setTitleCell(int row, const QByteArray& text)
{
    m_rows[row] = text;
    auto* item = new QTableWidgetItem(display::toScreen(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row == 0)
        StringAlignGrid1->setHorizontalHeaderItem(0, item);
    else
        StringAlignGrid1->setItem(row - 1, 0, item);
}

// Adding a title.
void TForm3::StringAlignGrid1DblClick()
{
    if (PGridListBox2->count() >= selection::kMaxEntries) {
        shell::reportError(selection::listFullMessage());
        return;
    }
    try {
        const QByteArray heading = selection::withoutLineBreaks(m_rows.value(0));
        setTitleCell(0, heading);
        const int row = titleRow();
        if (row < 1)
            throw std::out_of_range("no title row");
        const QByteArray title = selection::withoutLineBreaks(m_rows.value(row));
        const char kind = selection::headingKind(heading);
        const int existing = selection::findEntry(selectionList(), title);
        if (existing >= 0) {
            selectEntry(existing);
        } else {
            appendEntry(selection::makeEntry(title, kind));
            PGridListBox2->scrollToBottom();
        }
    } catch (const std::exception& e) {
        platform::ignoreFailure("TForm3::StringAlignGrid1DblClick", e);
    }
}

void TForm3::appendEntry(const QByteArray& entry)
{
    auto* item = new QListWidgetItem(display::toScreen(entry));
    item->setData(Qt::UserRole, entry);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setSizeHint(QSize(0, kListItemHeight));
    PGridListBox2->addItem(item);
}

void TForm3::selectEntry(int index)
{
    if (index < 0 || index >= PGridListBox2->count()) {
        PGridListBox2->setCurrentRow(-1);
        PGridListBox2->clearSelection();
        return;
    }
    PGridListBox2->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Ordering and pruning.
void TForm3::swapEntries(int a, int b)
{
    const int n = PGridListBox2->count();
    if (a < 0 || b < 0 || a >= n || b >= n || a == b)
        return;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    QListWidgetItem* highItem = PGridListBox2->takeItem(high);
    QListWidgetItem* lowItem = PGridListBox2->takeItem(low);
    PGridListBox2->insertItem(low, highItem);
    PGridListBox2->insertItem(high, lowItem);
    selectEntry(b);
}

void TForm3::removeEntry(int index)
{
    if (index < 0 || index >= PGridListBox2->count())
        return;
    delete PGridListBox2->takeItem(index);
    // The entry that takes its place, if any; none after the last.
    selectEntry(index < PGridListBox2->count() ? index : -1);
}

void TForm3::LMDOfficeButton1Click()
{
    const int i = selectedEntry();
    if (i > 0)
        swapEntries(i, i - 1);
}

void TForm3::LMDOfficeButton3Click()
{
    const int i = selectedEntry();
    if (i >= 0)
        swapEntries(i, i + 1);
}

void TForm3::LMDOfficeButton2Click()
{
    removeEntry(selectedEntry());
}

void TForm3::LMDOfficeButton12Click()
{
    PGridListBox2->clear();
}

bool TForm3::PGridListBox2KeyDown(const QKeyEvent& key)
{
    const int i = selectedEntry();
    const bool shiftAlone = key.modifiers() == Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Delete:
        removeEntry(i);
        return true;
    case Qt::Key_Up:
        if (!shiftAlone)
            return false;
        LMDOfficeButton1Click();
        return true;
    case Qt::Key_Down:
        if (!shiftAlone)
            return false;
        LMDOfficeButton3Click();
        return true;
    case Qt::Key_Home:
        if (!shiftAlone)
            return false;
        if (i >= 0)
            swapEntries(i, 0);
        return true;
    case Qt::Key_End:
        if (!shiftAlone)
            return false;
        if (i >= 0)
            swapEntries(i, PGridListBox2->count() - 1);
        return true;
    default:
        return false;
    }
}

// Confirming.
void TForm3::LMDButton1Click()
{
    emit confirmed(selectionList());
    close();
}

// Showing, and the keys.
void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shown();
    StringAlignGrid1->setColumnWidth(0, StringAlignGrid1->viewport()->width());
}

bool TForm3::previewKey(QKeyEvent& key, QWidget* receiver)
{
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (inside(receiver, PGridListBox2))
        return PGridListBox2KeyDown(key);
    if (inside(receiver, StringAlignGrid1) && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        StringAlignGrid1DblClick();
        if (titleRow() + 1 < titleRowCount())
            setTitleRow(titleRow() + 1);
        return true;
    }
    return false;
}

// Layout.
void TForm3::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm3::LMDOfficeButton11Click()
{
    FormResize();
}

void TForm3::FormResize()
{
    const int buttons = 4 * kPaneButtonHeight;
    const int total = Splitter2->height();
    const int top = std::max(total - buttons - 10, 1);
    Splitter2->setSizes({top, std::max(total - Splitter2->handleWidth() - top, 1)});
    sizeButtonsAndColumn();
    layoutBottomStrip();
}

void TForm3::LMD3PaneSplitCtrl1Moved()
{
    if (ButtonPane->width() > 80)
        sizeButtonsAndColumn();
}

void TForm3::sizeButtonsAndColumn()
{
    QToolButton* order[] = {LMDOfficeButton1, LMDOfficeButton3, LMDOfficeButton2, LMDOfficeButton12};
    int y = 0;
    for (QToolButton* b : order) {
        b->setGeometry(0, y, ButtonPane->width(), kPaneButtonHeight);
        y += kPaneButtonHeight;
    }
    StringAlignGrid1->setColumnWidth(0, StringAlignGrid1->viewport()->width());
}

void TForm3::layoutTopStrip()
{
    const int y = (TopStrip->height() - kKindButtonHeight) / 2;
    int right = TopStrip->width() - kGap;
    for (QToolButton* b : {LMDOfficeButton4, LMDOfficeButton5, LMDOfficeButton6, LMDOfficeButton7}) {
        b->move(right - kKindButtonWidth, y);
        right -= kKindButtonWidth + kGap;
    }
}

void TForm3::layoutBottomStrip()
{
    const int y = (BottomStrip->height() - LMDButton1->height()) / 2;
    LMDButton1->move(kGap, y);
    LMDOfficeButton11->move(BottomStrip->width() - kGap - LMDOfficeButton11->width(), y);
}

} // namespace text
