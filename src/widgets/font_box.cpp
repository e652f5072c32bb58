/*
 * Runs a combo box of font entries with a floating preview window. The raw entry bytes sit under
 * kEntryRole, and drawing, preview and choice read those, not the item text. showPopup fills the
 * list at need, places the preview and opens the list; moving over a row calls highlight, which
 * changes the preview's face, and picking one calls chosen, which reorders the list, stores
 * m_fontName and emits the signals. Key and wheel input sets m_closedChoice around the base call,
 * and chosen then leaves the order alone. The closed box paints m_fontName, not the current item.
 */
#include "widgets/font_box.h"

#include "display/display_text.h"
#include "widgets/display_widget.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace widgets {

namespace {

const QByteArray kInitialName = QByteArrayLiteral("VELMTHULUTH1");
constexpr int kEntryRole = Qt::UserRole + 1;

QColor paleYellow() { return QColor(255, 255, 225); }
QColor navy() { return QColor(0, 0, 128); }

// The display text faces with their labels, in the order the names are
// compared.
struct Face {
    const char* family;
    const char* label;
};
// The names must be in upper case, because faceNamed compares them exactly with a family name that
// its callers have upper-cased.
constexpr Face kFaces[] = {
    {"VELM_COURIER1", "کوریر"}, {"VELM_FERDOSI1", "فردوسی"}, {"VELMSADEH", "ساده"},
    {"VELMTHULUTH1", "ثلث"},    {"VELMTRAFIC", "ترافیک"},
};

const Face* faceNamed(const QString& upperName)
{
    for (const Face& f : kFaces)
        if (upperName == QLatin1String(f.family))
            return &f;
    return nullptr;
}

class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(const TWPopOutFntCBox* box, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_box(box)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        const bool focused = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, focused ? option.palette.highlight() : option.palette.base());
        p->setPen(focused ? option.palette.highlightedText().color() : navy());
        drawFontEntry(*p, option.rect, index.data(kEntryRole).toByteArray(), m_box->font(), QApplication::font());
        // With no used face the boundary is -1, which matches no row, so no double line appears.
        if (index.row() == m_box->usedBoundary()) {
            p->setPen(navy());
            // QRect::bottom() is the last row of pixels, so one is added. A row covering y 0 to 19
            // gives 20, and the lines fall on 17 and 19, inside the row.
            const int bottom = option.rect.bottom() + 1;
            p->drawLine(option.rect.left(), bottom - 3, option.rect.right(), bottom - 3);
            p->drawLine(option.rect.left(), bottom - 1, option.rect.right(), bottom - 1);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The label is drawn in the box's font, which can be taller than the default row; without
        // this its top and bottom could be cut.
        s.setHeight(std::max(s.height(), QFontMetrics(m_box->font()).height() + 4));
        return s;
    }

private:
    // Not owned. The box also passes itself as the parent, so it deletes this delegate and not the
    // other way round.
    const TWPopOutFntCBox* m_box;
};

} // namespace

void drawFontEntry(QPainter& p, const QRect& r, const QByteArray& entry, const QFont& labelFont, const QFont& nameFont,
                   int rightMargin)
{
    // The colon stays with the second part, so "VELMSADEH:   x" splits into "VELMSADEH" and ":
    // x" and the separator is drawn with the label. Without a colon the whole entry is the name.
    const qsizetype colon = entry.indexOf(':');
    const QByteArray name = colon < 0 ? entry : entry.left(colon);
    const QByteArray rest = colon < 0 ? QByteArray() : entry.mid(colon);
    const QRect area = r.adjusted(0, 0, -rightMargin, 0);
    int right = area.right();
    if (!rest.isEmpty()) {
        const QString screen = display::toScreen(rest, labelFont);
        p.setFont(labelFont);
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QRect(area.left(), area.top(), right - area.left() + 1, area.height()),
                   Qt::AlignRight | Qt::AlignVCenter, screen);
        // The name ends where the label begins: with the area's right edge at 199 and a label 60
        // wide, the name is aligned to 139.
        right -= QFontMetrics(labelFont).horizontalAdvance(screen);
    }
    p.setFont(nameFont);
    // A name that is too long loses its start and keeps its end. A label wider than the area would
    // make the room negative, so it is held at 0.
    const QString shown = QFontMetrics(nameFont).elidedText(QString::fromLatin1(name), Qt::ElideLeft,
                                                           std::max(0, right - area.left() + 1));
    p.drawText(QRect(area.left(), area.top(), right - area.left() + 1, area.height()), Qt::AlignRight | Qt::AlignVCenter,
               shown);
}

// Finds the word anywhere in the value, with case counting: "VELMTHULUTH1" contains THULUTH and
// gives 21. The loop does not stop at a hit, so the order of the table decides when several words
// match.
std::optional<int> defaultSize(const QByteArray& fontName)
{
    static const std::pair<const char*, int> table[] = {
        {"SADEH", 22}, {"COURIER", 42}, {"FERDOSI", 34}, {"THULUTH", 21}, {"TRAFIC", 24},
    };
    std::optional<int> size;
    for (const auto& [word, points] : table)
        if (fontName.contains(word))
            size = points;
    return size;
}

TPForm::TPForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_panel(new QLabel(this))
{
    setObjectName(QStringLiteral("TPForm"));
    // Works together with the window flags and the focus policy: showing the preview must not take
    // activation from the box while its list is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, paleYellow());
    pal.setColor(QPalette::WindowText, navy());
    m_panel->setPalette(pal);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    // The face goes first, because setPreviewText converts the text for the font the panel has at
    // that moment. Here m_text is still empty, so setFace shows nothing yet.
    setFace(QString::fromLatin1(kInitialName));
    setPreviewText(TWPopOutFntCBox::sampleText());
}

void TPForm::setPreviewText(const QByteArray& displayText)
{
    m_text = displayText;
    m_panel->setText(display::toScreen(displayText, m_panel->font()));
}

void TPForm::setFace(const QString& family)
{
    setupDisplayWidget(m_panel, family, 21);
    QFont f = m_panel->font();
    // Replaces the point size just set. 21 points are 28 pixels at 96 dots per inch, and a size in
    // pixels does not change with the screen's resolution, so it suits the fixed window size.
    f.setPixelSize(28);
    m_panel->setFont(f);
    // Each family has its own screen form of the same codes.
    m_panel->setText(display::toScreen(m_text, family));
}

QString TPForm::face() const
{
    return m_panel->font().family();
}

TWPopOutFntCBox::TWPopOutFntCBox(QWidget* parent)
    : QComboBox(parent)
    , m_fontName(kInitialName)
    , m_preview(new TPForm(this))
{
    setObjectName(QStringLiteral("WPopOutFntCBox1"));
    setupDisplayWidget(this, theme::menuFont(), theme::menuPointSize, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, paleYellow());
    pal.setColor(QPalette::Button, paleYellow());
    pal.setColor(QPalette::Text, navy());
    pal.setColor(QPalette::ButtonText, navy());
    setPalette(pal);
    setItemDelegate(new EntryDelegate(this, this));
    setMaxVisibleItems(12);
    view()->setMinimumWidth(220);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the
    // setCurrentIndex(0) inside chosen does not lead back into it.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TWPopOutFntCBox::chosen);
    connect(this, qOverload<int>(&QComboBox::highlighted), this, &TWPopOutFntCBox::highlight);
}

QString TWPopOutFntCBox::faceOf(const QByteArray& fontName)
{
    // The value at creation has no colon and so gives an empty face; FontPanel::apply then keeps
    // the family its target already has.
    const qsizetype colon = fontName.indexOf(':');
    return colon < 0 ? QString() : QString::fromLatin1(fontName.left(colon));
}

QList<QByteArray> TWPopOutFntCBox::entries() const
{
    QList<QByteArray> out;
    for (int i = 0; i < count(); ++i)
        out.append(itemData(i, kEntryRole).toByteArray());
    return out;
}

QByteArray TWPopOutFntCBox::entrySuffix(const QString& family)
{
    const Face* f = faceNamed(family.toUpper());
    if (!f)
        return {};
    // Begins with the colon that faceOf, drawFontEntry and paintEvent split on.
    return QByteArrayLiteral(":   ") + display::caption(f->label);
}

QList<QByteArray> TWPopOutFntCBox::fontEntries(const QStringList& installed)
{
    QList<QByteArray> out;
    // Case is ignored for the match, but the entry keeps the installed spelling, since faceOf
    // later returns that part as the family name.
    for (const QString& family : installed)
        if (faceNamed(family.toUpper()))
            out.append(family.toLatin1() + entrySuffix(family));
    return out;
}

QByteArray TWPopOutFntCBox::sampleText()
{
    return display::caption("نمونهٔ قلم");
}

QRect TWPopOutFntCBox::previewGeometry(const QRect& boxOnScreen, const QRect& screen)
{
    const QSize s = TPForm::kSize;
    int x = boxOnScreen.x() + boxOnScreen.width();
    int y = boxOnScreen.y() + boxOnScreen.height();
    // A box at x 1200, 81 wide, on a screen 1280 wide puts the preview at 1281, where it would end
    // at 1581, so it flips to 1200 - 300 = 900. The two directions are tested separately, so it
    // can flip in one and not the other.
    if (x + s.width() > screen.x() + screen.width())
        x = boxOnScreen.x() - s.width();
    if (y + s.height() > screen.y() + screen.height())
        y = boxOnScreen.y() - s.height();
    return QRect(QPoint(x, y), s);
}

void TWPopOutFntCBox::buildList()
{
    for (const QByteArray& entry : fontEntries(QFontDatabase::families())) {
        addItem(display::toScreen(entry, font()));
        setItemData(count() - 1, entry, kEntryRole);
    }
}

QByteArray TWPopOutFntCBox::selectedText() const
{
    // m_attached is a QPointer: an edit that has been deleted reads as null here, and the preview
    // falls back to the sample.
    QWidget* w = m_attached;
    if (!w)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return display::fromScreen(e->selectedText());
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return display::fromScreen(e->textCursor().selectedText());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return display::fromScreen(e->textCursor().selectedText());
    // A widget without this property gives an invalid variant, which turns into an empty array.
    return w->property("selectedText").toByteArray();
}

void TWPopOutFntCBox::showPopup()
{
    // When no display face is found the count stays 0, so the installed families are read again at
    // the next opening.
    if (count() == 0)
        buildList();
    const QByteArray selected = selectedText();
    m_preview->setPreviewText(selected.isEmpty() ? sampleText() : selected);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    m_preview->setGeometry(previewGeometry(QRect(mapToGlobal(QPoint(0, 0)), size()), s->geometry()));
    // Sets the face for the current row by hand, so that the preview is right before another row
    // is highlighted. With an empty list the index is -1 and the old face stays.
    if (currentIndex() >= 0)
        highlight(currentIndex());
    m_preview->show();
    m_preview->raise();
    QComboBox::showPopup();
}

void TWPopOutFntCBox::hidePopup()
{
    QComboBox::hidePopup();
    // The list can also close without a choice, and chosen does not run then, so the preview has
    // to be hidden here as well.
    m_preview->hide();
}

void TWPopOutFntCBox::highlight(int index)
{
    m_preview->setFace(faceOf(itemData(index, kEntryRole).toByteArray()));
    if (m_preview->previewText().isEmpty())
        m_preview->setPreviewText(sampleText());
}

void TWPopOutFntCBox::chosen(int index)
{
    if (index < 0)
        return;
    const QByteArray entry = itemData(index, kEntryRole).toByteArray();
    // Example: the list is A, B, C and the boundary 0. Choosing C (2 > 0) raises the boundary to 1
    // and gives C, A, B with the line under A. Choosing A now (index 1) leaves the boundary at 1
    // and gives A, C, B.
    if (!m_closedChoice) {
        // A choice from the open list: the face moves up among the used ones.
        if (index > m_boundary)
            ++m_boundary;
        if (index != 0) {
            // Text and entry bytes must be read before the removal, after which the index means
            // another row. insertItem brings in just the text, so the entry has to be stored again
            // under its role.
            const QString text = itemText(index);
            removeItem(index);
            insertItem(0, text);
            setItemData(0, entry, kEntryRole);
        }
        setCurrentIndex(0);
        m_preview->hide();
    }
    m_fontName = entry;
    // Needed because paintEvent shows m_fontName, and a change of that does not repaint the box by
    // itself. The signals follow once the value is stored, so a slot calling fontName() gets the
    // new one.
    update();
    emit clicked();
    emit fontNameChanged(m_fontName);
}

void TWPopOutFntCBox::keyPressEvent(QKeyEvent* event)
{
    // The flag covers just the base call, which may emit activated before it returns. If chosen
    // reordered the list here, Down would pick row 1 and move it to row 0, and the next Down would
    // pick row 1 again, so two faces would alternate and the rest stay out of reach.
    m_closedChoice = true;
    QComboBox::keyPressEvent(event);
    m_closedChoice = false;
}

void TWPopOutFntCBox::wheelEvent(QWheelEvent* event)
{
    m_closedChoice = true;
    QComboBox::wheelEvent(event);
    m_closedChoice = false;
}

void TWPopOutFntCBox::focusOutEvent(QFocusEvent* event)
{
    // Opening the list takes the focus from the box for this reason, and the preview must stay up
    // then; other losses of focus hide it.
    if (event->reason() != Qt::PopupFocusReason)
        m_preview->hide();
    QComboBox::focusOutEvent(event);
}

void TWPopOutFntCBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws the frame and arrow from this option; the text comes from m_fontName further
    // down.
    opt.currentText.clear();
    opt.palette.setColor(QPalette::Button, paleYellow());
    opt.palette.setColor(QPalette::Base, paleYellow());
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setPen(navy());
    // The closed box is narrow: an entry shows its label, a bare name goes small.
    const qsizetype colon = m_fontName.indexOf(':');
    if (colon >= 0) {
        p.setFont(font());
        // From "VELMSADEH:   x" just "x" is left once the colon and the blanks are dropped.
        p.drawText(text.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                   display::toScreen(m_fontName.mid(colon + 1).trimmed(), font()));
        return;
    }
    QFont nameFont = QApplication::font();
    nameFont.setPointSizeF(7);
    drawFontEntry(p, text, m_fontName, font(), nameFont, 4);
}

} // namespace widgets
