/*
 * Lets the user pick a face, a size and two colours in a small panel and writes them to a target
 * widget. The controls are made late by ensureBuilt: apply and resetDisplay call it first, and
 * attach checks m_built before touching the font box. open places the panel and passes the target
 * to attach; apply then reads the controls and changes the target, through the memo's own setters
 * or through palette and font. An invalid colour or an empty face means that this property is left
 * alone. resetDisplay works on the two main-text memos, not on the target.
 */
#include "widgets/font_panel.h"

#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/display_widget.h"
#include "widgets/font_box.h"
#include "widgets/menus.h"
#include "widgets/theme.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <qdrawutil.h>

namespace widgets {

namespace {

QColor paleYellow() { return QColor(255, 255, 225); }
QColor navy() { return QColor(0, 0, 128); }

constexpr int kMinSize = 8;
constexpr int kMaxSize = 50;
constexpr int kStartSize = 19;

void setCaption(QWidget* w, const char* persian, const QColor& colour)
{
    setupDisplayWidget(w, theme::menuFont(), theme::menuPointSize, true);
    QPalette p = w->palette();
    // Labels draw with WindowText and buttons with ButtonText; setting both lets one helper serve
    // either kind.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
    const QString text = display::toScreen(display::caption(persian));
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

void setHint(QWidget* w, const char* persian)
{
    w->setToolTip(display::toScreen(display::caption(persian)));
}

// The font a target gets: the face when one is given, the size in points.
QFont appliedFont(QFont f, const QString& face, int points)
{
    if (!face.isEmpty())
        f.setFamilies({face});
    // Also replaces a size given in pixels, such as the one designTextFont sets.
    f.setPointSize(points);
    return f;
}

QFont designTextFont()
{
    QFont f = display::displayFont(theme::textFont(), kStartSize);
    // 19 points come to 25.3 pixels at 96 dots per inch; fixing the pixels makes the text
    // independent of the screen's resolution.
    f.setPixelSize(25);
    return f;
}

} // namespace

ColorButton::ColorButton(const QStringList& customColours, QWidget* parent)
    : QPushButton(parent)
{
    // An entry that cannot be parsed still takes its place as an invalid colour, so the ones after
    // it keep their positions.
    for (const QString& entry : customColours)
        m_custom.append(parseCustomColour(entry));
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
}

QColor ColorButton::parseCustomColour(const QString& entry)
{
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    bool ok = false;
    const QStringView hex = QStringView(entry).mid(eq + 1);
    const uint bgr = hex.toUInt(&ok, 16);
    // Without "=" eq is -1 and hex is the whole entry, so eq has to be tested as well as the
    // number.
    if (eq < 0 || !ok || hex.size() != 6)
        return {};
    // The digits run blue, green, red: "ColorE=EABCCA" gives red 0xCA = 202, green 0xBC = 188 and
    // blue 0xEA = 234.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

void ColorButton::setColour(const QColor& c)
{
    // An invalid colour is accepted and stands for no choice: no swatch is painted and
    // FontPanel::apply skips that colour. The signal goes out even when the colour is the same as
    // before.
    m_colour = c;
    update();
    emit colourChanged(c);
}

void ColorButton::choose()
{
    // The custom colours are shared by every colour choice, so each button
    // sets its own before it opens one.
    for (int i = 0; i < m_custom.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, m_custom.at(i));
    auto* dialog = new QColorDialog(m_colour.isValid() ? m_colour : QColor(Qt::black), this);
    dialog->setObjectName(QStringLiteral("colourChoice"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    // open() returns at once and the colour arrives later through colorSelected, which a cancelled
    // dialog does not emit. The dialog therefore has to outlive this method and free itself on
    // closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, &ColorButton::setColour);
    dialog->open();
}

void ColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_colour.isValid())
        return;
    QPainter p(this);
    const QRect swatch = rect().adjusted(5, 5, -5, -5);
    p.fillRect(swatch, m_colour);
    p.setPen(Qt::black);
    // An outline one pixel wide reaches one pixel beyond the given width and height, so the
    // rectangle is shrunk to keep it on the swatch.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

QStringList FontPanel::textColourEntries()
{
    return {
        QStringLiteral("ColorE=EABCCA"), QStringLiteral("ColorF=FBBCCA"), QStringLiteral("ColorG=ACBBCA"),
        QStringLiteral("ColorH=BDBCCA"), QStringLiteral("ColorI=DEBCCA"), QStringLiteral("ColorJ=EFBCCA"),
        QStringLiteral("ColorK=BBBAAA"), QStringLiteral("ColorL=DDDAAA"), QStringLiteral("ColorM=EEEAAA"),
        QStringLiteral("ColorN=ABCDEF"), QStringLiteral("ColorO=FEDCBA"), QStringLiteral("ColorP=CDBEFA"),
    };
}

QStringList FontPanel::backgroundColourEntries()
{
    QStringList entries = textColourEntries();
    // Relies on ColorE being the first entry of textColourEntries; the other entries are shared.
    entries[0] = QStringLiteral("ColorE=C0DCC0");
    return entries;
}

FontPanel::FontPanel(Host host, QWidget* parent)
    : FloatPanel(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("ExFloatPanel1"));
    // build() lays out the controls from width(), so the size has to be settled before the first
    // build.
    setFixedSize(host == Host::MainText ? 125 : 123, 113);
    QPalette p = palette();
    theme::paintPanel(p);
    setPalette(p);
    // An explicit hide is needed: a child widget that was not hidden by hand appears together with
    // its parent.
    hide();
}

// The controls are made when the panel is first shown or asked for: three
// panels wait hidden in the reading windows, and most sessions never open one.
void FontPanel::ensureBuilt() const
{
    if (m_built)
        return;
    auto* self = const_cast<FontPanel*>(this);
    // Set before the work, so that a call coming back here while the controls are being made
    // returns instead of building twice.
    self->m_built = true;
    self->build();
    if (m_host == Host::MainText)
        self->buildMenu();
    // attach may have stored a target while there was no font box to give it to; it is handed on
    // now.
    if (m_target)
        WPopOutFntCBox1->setAttachedEdit(m_target);
    // In the window's tab order where they would stand had they been made
    // with the panel: after the last control before it.
    QWidget* previous = self->previousInFocusChain();
    // Goes back past widgets that cannot take the focus. Arriving at the window itself means that
    // no control comes before the panel, and the order is then left as it is.
    while (previous != window() && previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    if (previous == window())
        return;
    // Links the focusable children one behind the other in the order they were made, so the order
    // in build() is also the tab order. Children that are windows of their own are left out.
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->focusPolicy() != Qt::NoFocus) {
            setTabOrder(previous, w);
            previous = w;
        }
}

void FontPanel::setVisible(bool visible)
{
    // Before the base shows the children.
    if (visible)
        ensureBuilt();
    FloatPanel::setVisible(visible);
}

void FontPanel::build()
{
    const int w = width();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    setCaption(Label2, "قلم", navy());
    WPopOutFntCBox1 = new TWPopOutFntCBox(this);
    WPopOutFntCBox1->setGeometry(4, 5, 81, 22);
    // The label fills the row up to 4 pixels from the edge: a panel 125 wide gives 87 + 34 = 121.
    Label2->setGeometry(87, 5, w - 91, 22);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    setCaption(Label3, "اندازه", navy());
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(kMinSize, kMaxSize);
    SpinEdit1->setValue(kStartSize);
    // Reaches the editor inside the spin box; two digits hold any value from 8 to 50.
    SpinEdit1->findChild<QLineEdit*>()->setMaxLength(2);
    setupDisplayWidget(SpinEdit1, theme::menuFont(), theme::menuPointSize, true);
    QPalette sp = SpinEdit1->palette();
    sp.setColor(QPalette::Base, paleYellow());
    SpinEdit1->setPalette(sp);
    SpinEdit1->setGeometry(4, 31, 46, 22);
    Label3->setGeometry(52, 31, w - 56, 22);

    ColorButton1 = new ColorButton(textColourEntries(), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    setHint(ColorButton1, "رنگ متن");
    // Other hosts get no text colour here, so apply leaves the target's own until the button has a
    // valid one.
    if (m_host == Host::MainText)
        ColorButton1->setColour(Qt::black);
    ColorButton2 = new ColorButton(backgroundColourEntries(), this);
    ColorButton2->setObjectName(QStringLiteral("ColorButton2"));
    setHint(ColorButton2, "رنگ زمینه");
    ColorButton2->setColour(theme::panelColour());
    // Two buttons share the width less two margins and a gap of 4 each. For 125 half is 56, the
    // left button spans 4 to 60, and the right one starts at 64 and takes the odd pixel with 57,
    // ending at 121.
    const int half = (w - 12) / 2;
    // Read from the right: text colour, then background; apply, then close.
    ColorButton2->setGeometry(4, 57, half, 22);
    ColorButton1->setGeometry(8 + half, 57, w - 12 - half, 22);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    setCaption(Button1, "اعمال", theme::captionGreen());
    Button6 = new QPushButton(this);
    Button6->setObjectName(QStringLiteral("Button6"));
    setCaption(Button6, "بستن", Qt::red);
    Button6->setGeometry(4, 84, half, 24);
    Button1->setGeometry(8 + half, 84, w - 12 - half, 24);

    // Choosing a face also moves the size to that face's default, for example 21 for THULUTH; a
    // name without a default keeps the current size. The target does not change until apply runs.
    connect(WPopOutFntCBox1, &TWPopOutFntCBox::fontNameChanged, this, [this](const QByteArray& name) {
        if (const std::optional<int> size = defaultSize(name))
            SpinEdit1->setValue(*size);
    });
    connect(Button1, &QPushButton::clicked, this, &FontPanel::apply);
    connect(Button6, &QPushButton::clicked, this, &FontPanel::close);
}

void FontPanel::buildMenu()
{
    default_menu = makeMenu(this, "default_menu", {}, 9);
    default_menu->addSeparator();
    MenuItem2 = addMenuItem(default_menu, "MenuItem2", display::caption("بازگشت به حالت اولیه"));
    default_menu->addSeparator();
    connect(MenuItem2, &QAction::triggered, this, &FontPanel::resetDisplay);
    for (QWidget* w : std::initializer_list<QWidget*>{this, Label2, WPopOutFntCBox1, Label3, SpinEdit1, ColorButton1,
                                                      ColorButton2, Button1, Button6}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position comes in the coordinates of the control that was clicked, so it is mapped
        // through that control and not through the panel.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { default_menu->popup(w->mapToGlobal(at)); });
    }
}

void FontPanel::open(const QRect& area, QWidget* target, Markers markers)
{
    // A panel already on view is not moved, so it stays where the user put it. Otherwise it is
    // centred: in an area from 0 to 800 a panel 125 wide goes to 400 - 62 = 338.
    if (isHidden()) {
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
        show();
    }
    raise();
    // A null target keeps the one attached earlier.
    if (target)
        attach(target, markers);
}

void FontPanel::attach(QWidget* target, Markers markers)
{
    m_target = target;
    m_markers = markers;
    if (m_built)
        WPopOutFntCBox1->setAttachedEdit(target);
}

void FontPanel::setMainTextMemos(TExtColorMemo* body, TExtColorMemo* explanation)
{
    m_body = body;
    m_explanation = explanation;
}

void FontPanel::apply()
{
    ensureBuilt();
    QWidget* target = m_target;
    if (!target)
        return;
    // A translation window shows its memo only for a right-to-left work.
    if (m_host == Host::Translation && !target->isVisible())
        return;
    const QColor text = ColorButton1->colour();
    const QColor background = ColorButton2->colour();
    const QByteArray name = WPopOutFntCBox1->fontName();
    // A name of blanks alone counts as empty. replace() changes the array it is called on, so it
    // works on a copy and name stays whole for faceOf.
    const QString face = QByteArray(name).replace(' ', QByteArray()).isEmpty() ? QString()
                                                                                : TWPopOutFntCBox::faceOf(name);
    const int points = SpinEdit1->value();
    if (auto* memo = qobject_cast<TExtColorMemo*>(target)) {
        if (text.isValid())
            memo->setTextColour(text);
        if (background.isValid()) {
            memo->setBackground(background);
            // The marker colour is tied to the background here and has to change along with it.
            // The hot spot is read, altered and set back whole so that its other fields survive.
            if (m_markers == Markers::Follow) {
                HotSpot h = memo->hotSpot();
                h.markerColour = background;
                memo->setHotSpot(h);
            }
        }
        memo->setTextFont(appliedFont(memo->textFont(), face, points));
    } else {
        // Other widgets are reached through their palette, where Text and Base are the roles Qt's
        // edits draw with. Starting from the target's own palette keeps its remaining roles.
        QPalette p = target->palette();
        if (text.isValid())
            p.setColor(QPalette::Text, text);
        if (background.isValid())
            p.setColor(QPalette::Base, background);
        target->setPalette(p);
        target->setFont(appliedFont(target->font(), face, points));
    }
    target->update();
    // Sent after the last change, so a receiver can read the final font and colours from the
    // target.
    emit applied(target);
}

void FontPanel::close()
{
    // The panel is kept, not destroyed, so its controls still hold their values when it is opened
    // again.
    hide();
    emit closed();
}

void FontPanel::resetDisplay()
{
    ensureBuilt();
    const QColor background = theme::panelColour();
    const QFont font = designTextFont();
    // Either memo may be null and is then skipped.
    if (m_body) {
        m_body->setTextColour(Qt::black);
        m_body->setBackground(background);
        HotSpot h = m_body->hotSpot();
        h.markerColour = background;
        m_body->setHotSpot(h);
        m_body->setTextFont(font);
    }
    if (m_explanation) {
        // This memo gets the background and font alone; its text colour and hot spot stay as they
        // are.
        m_explanation->setBackground(background);
        m_explanation->setTextFont(font);
    }
    // Read back from the body memo, so the buttons show the colours in force and a later apply
    // starts from them.
    ColorButton1->setColour(m_body ? m_body->textColour() : QColor(Qt::black));
    ColorButton2->setColour(m_body ? m_body->background() : background);
    SpinEdit1->setValue(kStartSize);
    emit displayReset();
}

void FontPanel::paintEvent(QPaintEvent*)
{
    // A tool-window frame around a sunken client edge.
    QPainter p(this);
    p.fillRect(rect(), theme::panelColour());
    // This frame is two pixels thick, so the sunken edge below is inset by 2 to lie just inside
    // it. The fill comes first, as it would cover both.
    qDrawWinPanel(&p, rect(), palette(), false);
    qDrawShadePanel(&p, rect().adjusted(2, 2, -2, -2), palette(), true, 1);
}

} // namespace widgets
