/*
 * Builds the reading pane in two steps: first the frame, a grid of four strips around a splitter
 * with two arrows on the right strip, then the text body and the explanation pane inside that
 * splitter. The body has a fixed wide width and is held against the right edge of its pane on each
 * resize. Clicks on the arrows scroll it by one line until a window takes the arrows over. The
 * lower pane starts collapsed, and opening or closing it only redistributes the splitter's height.
 */
#include "widgets/reader_pane.h"

#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/explanation_pane.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QGridLayout>
#include <QSplitter>
#include <QToolButton>

namespace widgets {

namespace {
// A pane that keeps its one wide body against its right edge.
class BodyPane : public QWidget {
public:
    using QWidget::QWidget;
    // Null until buildBody sets it, so a resize that comes before then moves nothing.
    QWidget* body = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (body)
            anchorRight(body);
    }
};

// The pixel size set last replaces the size given to displayFont, so the text is 25 pixels high
// whatever the screen's resolution.
QFont bodyFont()
{
    QFont f = display::displayFont(theme::textFont(), 19);
    f.setPixelSize(25);
    return f;
}
} // namespace

ReaderPane::ReaderPane(QWidget* parent)
    : QWidget(parent)
{
    // The order matters: buildBody parents its panes to the splitter that buildFrame makes.
    buildFrame();
    buildBody();
}

void ReaderPane::buildFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The loop variable is a reference to the pointer, so the new strips land in the array itself;
    // strip() fails on null until this has run.
    for (FrameStrip*& s : m_strips)
        s = new FrameStrip(this);
    strip(Edge::Top)->setFixedHeight(10);
    strip(Edge::Bottom)->setFixedHeight(10);
    strip(Edge::Left)->setFixedWidth(10);
    // One pixel wider than the left strip, to hold the 11 pixel arrows.
    strip(Edge::Right)->setFixedWidth(11);
    m_scrollUp = new QToolButton(strip(Edge::Right));
    m_scrollDown = new QToolButton(strip(Edge::Right));
    m_scrollUp->setArrowType(Qt::UpArrow);
    m_scrollDown->setArrowType(Qt::DownArrow);
    m_scrollUp->setGeometry(0, 0, 11, 11);
    m_scrollDown->setGeometry(0, 12, 11, 11);
    // The body does not exist yet. The lambda reads m_body at the click, not now, so connecting
    // this early works.
    connect(m_scrollUp, &QToolButton::clicked, this, [this] { m_body->scrollLines(-1); });
    connect(m_scrollDown, &QToolButton::clicked, this, [this] { m_body->scrollLines(1); });

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setHandleWidth(4);
    grid->addWidget(strip(Edge::Top), 0, 0, 1, 3);
    grid->addWidget(strip(Edge::Left), 1, 0);
    grid->addWidget(m_splitter, 1, 1);
    grid->addWidget(strip(Edge::Right), 1, 2);
    grid->addWidget(strip(Edge::Bottom), 2, 0, 1, 3);
    // With the strips hidden their empty cells would share the room.
    grid->setColumnStretch(1, 1);
    // Only the middle cell stretches, so the splitter takes all the room the strips leave.
    grid->setRowStretch(1, 1);
}

void ReaderPane::buildBody()
{
    auto* upper = new BodyPane(m_splitter);
    m_upper = upper;
    m_body = new TExtColorMemo(upper);
    upper->body = m_body;
    const QFont font = bodyFont();
    m_body->setTextFont(font);
    m_body->setTextColour(palette().color(QPalette::WindowText));
    m_body->setBackground(theme::panelColour());
    m_body->resize(kWideBodyWidth, m_body->height());
    HotSpot spot;
    spot.colour = Qt::darkCyan;
    spot.markerColour = theme::panelColour();
    m_body->setHotSpot(spot);
    // The marker is drawn in the background colour, whatever it becomes.
    connect(m_body, &TExtColorMemo::backgroundChanged, this, [this](const QColor& c) {
        // Reads the current hot spot and changes only its marker, so the spot's own colour is
        // kept.
        HotSpot h = m_body->hotSpot();
        h.markerColour = c;
        m_body->setHotSpot(h);
    });

    m_lower = new ExplanationPane(m_splitter);
    m_lower->memo()->setTextFont(font);
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(m_lower);
    m_splitter->setCollapsible(1, true);
    // The green bar between the text and the lower pane.
    if (QSplitterHandle* bar = m_splitter->handle(1)) {
        // Handle 1 is the one before the second widget. Its Window colour shows as a full bar
        // because the background is filled automatically.
        QPalette hp = bar->palette();
        hp.setColor(QPalette::Window, theme::captionGreen());
        bar->setPalette(hp);
        bar->setAutoFillBackground(true);
    }
    // The sizes act as proportions: all the height to the text, none to the lower pane, which
    // matches m_lowerOpen starting false.
    m_splitter->setSizes({1, 0});
}

FrameStrip* ReaderPane::strip(Edge edge) const
{
    return m_strips[static_cast<int>(edge)];
}

bool ReaderPane::frameShown() const
{
    // Asks relative to this pane, so the answer is right even while the window itself is not shown
    // yet.
    return strip(Edge::Top)->isVisibleTo(this);
}

void ReaderPane::setFrameShown(bool shown)
{
    for (FrameStrip* s : m_strips)
        s->setVisible(shown);
}

void ReaderPane::setLowerOpen(bool open)
{
    if (open == m_lowerOpen)
        return;
    // Records what was asked for, not what the user drags to. A height of 500 opens as 300 above
    // and 200 below.
    m_lowerOpen = open;
    const int total = m_splitter->height();
    m_splitter->setSizes(open ? QList<int>{total * 3 / 5, total * 2 / 5} : QList<int>{total, 0});
}

void ReaderPane::anchorBodies()
{
    anchorRight(m_body);
    m_lower->anchor();
}

void ReaderPane::useOwnArrows(const char* top, const char* left, const char* right, const char* bottom)
{
    strip(Edge::Top)->setObjectName(QString::fromLatin1(top));
    strip(Edge::Left)->setObjectName(QString::fromLatin1(left));
    strip(Edge::Right)->setObjectName(QString::fromLatin1(right));
    strip(Edge::Bottom)->setObjectName(QString::fromLatin1(bottom));
    m_lower->hide();
    m_splitter->handle(1)->hide();
    m_scrollUp->setObjectName(QStringLiteral("LMDShapeButton2"));
    m_scrollDown->setObjectName(QStringLiteral("LMDShapeButton1"));
    for (QToolButton* b : {m_scrollUp, m_scrollDown}) {
        // Removes the line scrolling connected in buildFrame, whose receiver is this pane.
        // Connections made to other receivers stay.
        disconnect(b, &QToolButton::clicked, this, nullptr);
        b->setStyleSheet(QStringLiteral("QToolButton { color: green; background: green; border: none; }"
                                        "QToolButton:hover { color: yellow; background: yellow; }"
                                        "QToolButton:pressed { color: black; background: black; }"));
    }
    m_scrollUp->setGeometry(0, 0, 10, 9);
    m_scrollDown->setGeometry(0, 11, 10, 9);
}

} // namespace widgets
