/*
 * Builds groups of check box, caption and number input, places them from the right edge, and turns
 * changes of the inputs into two signals. The constructor adds the groups, then the page and mode
 * parts, then checks the first box, which runs tick(). A changed number, a newly ticked box or a
 * mouse press leads to inputChanged(), which emits itemValueChanged and then, if the shared
 * user-edit mark is set, itemChosen. The event filter sets that mark and nothing here clears it,
 * so a window that shows an item has to call setUserEdit(false).
 */
#include "widgets/item_navigation_bar.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "widgets/display_widget.h"
#include "widgets/theme.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace widgets {

namespace {
bool g_userEdit = false;

QSpinBox* numberInput(QWidget* parent, int min, int max, int value)
{
    auto* s = new QSpinBox(parent);
    // The range goes in before the value, because a spin box clamps to the range in force, at
    // first 0 to 99.
    s->setRange(min, max);
    s->setValue(value);
    // Typing 12 into an empty input reports 1 and then 12.
    s->setKeyboardTracking(true);
    s->setAlignment(Qt::AlignRight);
    s->setLayoutDirection(Qt::LeftToRight);
    return s;
}

int inputWidth(int digits)
{
    return 22 + 9 * digits;
}

// White on the band, paler when disabled.
QLabel* caption(QWidget* parent, const QByteArray& text)
{
    auto* l = new QLabel(parent);
    setupDisplayWidget(l, theme::menuFont(), 9, true);
    l->setText(display::toScreen(text));
    QPalette p = l->palette();
    // This sets the disabled state's colour as well, so the paler shade has to follow it.
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 190, 180));
    l->setPalette(p);
    // layOut() places captions by their width and never resizes them, so the size is settled here.
    l->adjustSize();
    return l;
}

QByteArray kindCaption(char kind)
{
    const char* word = core::kindWord(kind);
    return word ? display::caption(word) : QByteArray();
}
} // namespace

bool ItemNavigationBar::userEdit()
{
    return g_userEdit;
}

void ItemNavigationBar::setUserEdit(bool on)
{
    g_userEdit = on;
}

ItemNavigationBar::ItemNavigationBar(std::span<const ItemGroupSpec> groups, PageRange pages, QWidget* parent)
    : GradientPanel(theme::bandStart(), theme::bandEnd(), parent)
{
    setMinimumHeight(0);
    m_groups.reserve(groups.size());
    for (const ItemGroupSpec& spec : groups)
        addGroup(spec);
    buildModeParts(pages);
    // The toggled signal runs tick(), which disables the other groups' captions and inputs, so the
    // groups must already be in m_groups.
    if (!m_groups.empty())
        m_groups.front().box->setChecked(true);
}

void ItemNavigationBar::addGroup(const ItemGroupSpec& spec)
{
    Group g{spec.kind, new QCheckBox(this), caption(this, kindCaption(spec.kind)), numberInput(this, 1, spec.max, 1)};
    g.box->setObjectName(QString::fromLatin1(spec.boxName));
    g.label->setObjectName(QString::fromLatin1(spec.labelName));
    g.input->setObjectName(QString::fromLatin1(spec.inputName));
    g.input->setToolTip(QStringLiteral("1 - %1").arg(spec.max));
    g.input->setFixedWidth(inputWidth(spec.digits));
    // The handlers keep the kind and look the group up when they run, since g is a local that is
    // gone by then.
    const char kind = spec.kind;
    connect(g.box, &QCheckBox::toggled, this, [this, kind](bool on) {
        if (on)
            tick(kind);
    });
    connect(g.input, &QSpinBox::valueChanged, this, [this, kind] { inputChanged(*group(kind)); });
    watchInput(g.input);
    m_groups.push_back(g);
}

void ItemNavigationBar::buildModeParts(PageRange pages)
{
    m_unit = numberInput(this, 1, core::kUnitCount, 1);
    m_unit->hide();
    m_unitMode = new QRadioButton(this);
    m_pageMode = new QRadioButton(this);
    // Both radios share this parent, so Qt keeps them exclusive. Unit mode goes with the page
    // input starting disabled below; nothing in this class enables that input.
    m_unitMode->setChecked(true);
    m_unitMode->hide();
    m_pageMode->hide();
    m_modeLabel = new QLabel(this);
    m_modeLabel->hide();
    // Values below the first page are ignored by the page handler, not refused by the input.
    m_page = numberInput(this, 0, pages.last, pages.first);
    m_page->setToolTip(QStringLiteral("%1 - %2").arg(pages.first).arg(pages.last));
    m_page->setFixedWidth(inputWidth(3));
    m_page->setEnabled(false);
    m_pageLabel = caption(this, display::caption("صفحه"));
}

// The pointer leads into m_groups, which grows only during construction. If a kind occurs twice,
// the first group is found.
const ItemNavigationBar::Group* ItemNavigationBar::group(char kind) const
{
    const auto it = std::find_if(m_groups.begin(), m_groups.end(), [kind](const Group& g) { return g.kind == kind; });
    return it == m_groups.end() ? nullptr : &*it;
}

QCheckBox* ItemNavigationBar::box(char kind) const
{
    const Group* g = group(kind);
    return g ? g->box : nullptr;
}

QLabel* ItemNavigationBar::label(char kind) const
{
    const Group* g = group(kind);
    return g ? g->label : nullptr;
}

QSpinBox* ItemNavigationBar::input(char kind) const
{
    const Group* g = group(kind);
    return g ? g->input : nullptr;
}

// Leaves the kind's own box as it is, since the callers here have already checked it. An unknown
// kind unchecks the boxes, disables the captions and inputs, and reports no change.
void ItemNavigationBar::tick(char kind)
{
    for (const Group& g : m_groups) {
        const bool ticked = g.kind == kind;
        if (!ticked && g.box->isChecked()) {
            const QSignalBlocker quiet(g.box);
            g.box->setChecked(false);
        }
        g.label->setEnabled(ticked);
        g.input->setEnabled(ticked);
    }
    if (const Group* g = group(kind))
        inputChanged(*g);
}

// Taking an unticked kind from 1 to 5 reports 5 three times: from setValue, from the toggled
// handler and from the direct tick(), which is needed when the box was ticked already. Handlers
// must bear the repeats. An unknown kind leaves captions and inputs enabled as they were.
void ItemNavigationBar::showItem(char kind, int number)
{
    if (const Group* g = group(kind)) {
        g->input->setValue(number);
        g->box->setChecked(true);
        tick(kind);
    }
    for (const Group& g : m_groups)
        if (g.kind != kind)
            g.box->setChecked(false);
}

void ItemNavigationBar::inputChanged(const Group& g)
{
    // Taken before the signal, so itemChosen carries the same number even if a handler changes the
    // input.
    const int value = g.input->value();
    emit itemValueChanged(g.kind, value);
    // Read after the signal: its handlers may have shown an item and cleared the mark.
    if (value < 1 || value > g.input->maximum() || !userEdit())
        return;
    emit itemChosen(g.kind, value);
}

void ItemNavigationBar::layOut()
{
    if (m_groups.empty())
        return;
    const int h = height();
    auto centre = [h](const QWidget* w) { return std::max(0, (h - w->height()) / 2); };
    QCheckBox* first = m_groups.front().box;
    // In a bar 600 wide with boxes of 20, captions of 40 and inputs of 49, the first group lands
    // at 574, 533 and 484. The next box then starts at 484 - 20 = 464.
    int right = width() - first->sizeHint().width() - 6;
    for (const Group& g : m_groups) {
        g.box->resize(g.box->sizeHint());
        if (g.box != first)
            right -= g.box->width();
        const int gap = g.box == first ? 1 : 4;
        g.box->move(right, centre(g.box));
        g.label->move(right - gap - g.label->width(), centre(g.label));
        g.input->move(g.label->x() - g.input->width(), centre(g.input));
        right = g.input->x();
    }
    // The left end: the page input 2 pixels from the left, its caption, then the hidden mode parts.
    m_page->move(2, centre(m_page));
    m_pageLabel->move(m_page->x() + m_page->width() + 2, centre(m_pageLabel));
    m_unitMode->move(m_pageLabel->x() + m_pageLabel->width() + 2, 0);
    m_pageMode->move(m_unitMode->x() + m_unitMode->width() + 2, 0);
    m_modeLabel->move(m_pageMode->x() + m_pageMode->width() + 2, 0);
}

void ItemNavigationBar::resizeEvent(QResizeEvent* event)
{
    GradientPanel::resizeEvent(event);
    layOut();
}

// A click on the digits goes to the spin box's inner line edit, not to the spin box, so child
// widgets are watched too.
void ItemNavigationBar::watchInput(QSpinBox* input)
{
    input->installEventFilter(this);
    for (QObject* child : input->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
}

bool ItemNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // Any user action on an item input marks a user edit; a press also runs its change.
    if (t == QEvent::FocusIn || t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Wheel) {
        // The filter runs before the input handles the event, so the mark is set in time for the
        // change that follows, and a press first reports the number as it stood before the click.
        for (const Group& g : m_groups) {
            if (watched == g.input || watched->parent() == g.input) {
                setUserEdit(true);
                if (t == QEvent::MouseButtonPress)
                    inputChanged(g);
            }
        }
    }
    return GradientPanel::eventFilter(watched, event);
}

} // namespace widgets
