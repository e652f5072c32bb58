/*
 * Shows lines of single-byte text against the right edge of a scroll area, with a caret, a
 * selection and clickable words between two marker letters. Positions count the bytes of the lines
 * joined by CR LF, and m_starts turns them into line and column for painting, keys and mouse. Text
 * changes go through textReset, which rebuilds the starts and marks colours and widths stale; both
 * are worked out again when next needed. Painting, caret and hit testing use the same widths per
 * character code, so they agree on where a character stands.
 */
#include "widgets/colour_memo.h"

#include "display/display_text.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <bitset>

namespace widgets {

namespace {
constexpr int kRightMargin = 4;
constexpr int kTopMargin = 2;

struct FontMetrics {
    MemoMetrics metrics;
    bool lines = false;
    // Kept apart from the widths, so that a width of 0 is not taken for one still to be measured.
    std::bitset<256> measured; // the codes whose widths are in the table
};

// A lone character of a script that is not joined or reordered is drawn as its
// own glyph, so its advance is its width without shaping a line for it.
qreal advanceOf(const QFontMetricsF& fm, const QString& one)
{
    const QChar ch = one.at(0);
    const QChar::Script script = ch.script();
    const bool plain = one.size() == 1 && !ch.isSurrogate() && !ch.isMark() && ch.category() != QChar::Other_Control
                       && (script == QChar::Script_Common || script == QChar::Script_Latin
                           || script == QChar::Script_Unknown);
    return plain ? fm.horizontalAdvance(ch) : fm.horizontalAdvance(one);
}

// Every memo of a font shares one table: loading a glyph to measure it is the
// costly part of a memo, so a code is measured when a memo of the font first
// holds it. Fonts added or removed change what a family draws, so the tables
// go with them.
const MemoMetrics& metricsFor(const QFont& font, const std::bitset<256>& codes)
{
    static QHash<QString, FontMetrics> tables;
    static QPointer<QGuiApplication> watched;
    // A new application object starts with empty tables and gets its own connection, since the old
    // one ended with the old object.
    if (watched != qGuiApp) {
        tables.clear();
        watched = qGuiApp;
        if (watched)
            QObject::connect(watched, &QGuiApplication::fontDatabaseChanged, watched, [] { tables.clear(); });
    }
    // The key leaves the hinting out, which moves the widths.
    FontMetrics& t = tables[font.key() + QLatin1Char('/') + QString::number(int(font.hintingPreference()))];
    if (!t.lines) {
        const QFontMetricsF fm(font);
        // At least 1, because the scroll range and lineAtY divide by it.
        t.metrics.lineHeight = std::max(1, qCeil(fm.height()));
        t.metrics.ascent = qCeil(fm.ascent());
        t.lines = true;
    }
    // Only codes new to the table are measured: if it has a and b and the lines hold b and c, just
    // c is.
    const std::bitset<256> missing = codes & ~t.measured;
    if (missing.any()) {
        const QFontMetricsF fm(font);
        // Codes below 0x20 get no width written, yet count as measured below, so they keep the
        // table's starting value.
        for (int c = 0x20; c < 256; ++c)
            if (missing[c])
                t.metrics.advance[c] = advanceOf(fm, display::toScreen(QByteArray(1, static_cast<char>(c)), font));
        t.measured |= missing;
    }
    // The reference points into the hash and may not survive the next insertion or a font change;
    // callers copy the metrics at once.
    return t.metrics;
}

std::bitset<256> codesOf(const QList<QByteArray>& lines)
{
    // The cast keeps bytes from 0x80 up from turning into negative indexes where char is signed:
    // 0xE9 becomes 233.
    std::bitset<256> codes;
    for (const QByteArray& line : lines)
        for (char c : line)
            codes.set(static_cast<unsigned char>(c));
    return codes;
}
} // namespace

TExtColorMemo::TExtColorMemo(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll bar goes on the left, which lies outside the pane when the
    // body is wider than it and anchored right.
    setLayoutDirection(Qt::RightToLeft);
    viewport()->setLayoutDirection(Qt::LeftToRight);
    viewport()->setCursor(Qt::ArrowCursor);
    // Without tracking, moves arrive only while a button is held, and the hand would not appear
    // over a marked word.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_font = font();
    setBackground(m_background);
}

void TExtColorMemo::clear()
{
    m_lines.clear();
    textReset();
}

void TExtColorMemo::appendLines(const QList<QByteArray>& lines)
{
    m_lines.append(lines);
    textReset();
}

void TExtColorMemo::appendLine(const QByteArray& line)
{
    m_lines.append(line);
    textReset();
}

void TExtColorMemo::setLines(const QList<QByteArray>& lines)
{
    m_lines = lines;
    textReset();
}

QByteArray TExtColorMemo::text() const
{
    return m_lines.join("\r\n");
}

void TExtColorMemo::textReset()
{
    // The 2 added per line stands for the CR LF that text() puts between lines, so positions index
    // text() directly. Lines of 3 and 2 bytes start at 0 and 5; pos ends at 9, and the last caret
    // position is 9 - 2 = 7. With no lines pos stays 0 and the caret goes to 0.
    m_starts.resize(m_lines.size());
    int pos = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        m_starts[i] = pos;
        pos += static_cast<int>(m_lines[i].size()) + 2;
    }
    m_inkDirty = true;
    // Drops level 2 to 1, as the font and so the line height are unchanged; level 0 stays 0.
    m_measured = std::min(m_measured, 1); // new codes may want measuring
    m_caret = std::clamp(m_caret, 0, std::max(0, pos - 2));
    // A text change collapses the selection, whose old anchor could lie beyond the new text.
    m_anchor = m_caret;
    updateScrollRange();
    viewport()->update();
    emit textChanged();
}

void TExtColorMemo::setTextFont(const QFont& font)
{
    m_font = font;
    // Level 0 makes both the line height and the widths be fetched again; updateScrollRange
    // already needs the new height.
    m_measured = 0;
    updateScrollRange();
    viewport()->update();
}

void TExtColorMemo::setTextColour(const QColor& c)
{
    m_textColour = c;
    viewport()->update();
}

void TExtColorMemo::setBackground(const QColor& c)
{
    m_background = c;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    viewport()->update();
    emit backgroundChanged(c);
}

void TExtColorMemo::setHotSpot(const HotSpot& spot)
{
    m_hotSpot = spot;
    m_inkDirty = true;
    // Takes the hand away at once, since no mouse move may follow. A newly active spot shows it at
    // the next move.
    if (!spot.active && m_handShown) {
        m_handShown = false;
        viewport()->setCursor(Qt::ArrowCursor);
    }
    viewport()->update();
}

const MemoMetrics& TExtColorMemo::lineMetrics() const
{
    // m_measured is 0 for nothing valid, 1 for line height and ascent, 2 for the widths as well.
    // Passing no codes keeps a memo from loading glyphs just to work out its scroll range.
    if (m_measured < 1) {
        m_metrics = metricsFor(m_font, {});
        m_measured = 1;
    }
    return m_metrics;
}

const std::array<qreal, 256>& TExtColorMemo::advances() const
{
    // Level 2 covers the line metrics too, as both come in one copy. The copy also means that
    // clearing the shared tables leaves this memo's values in place.
    if (m_measured < 2) {
        m_metrics = metricsFor(m_font, codesOf(m_lines));
        m_measured = 2;
    }
    return m_metrics.advance;
}

void TExtColorMemo::ensureInk() const
{
    if (m_inkDirty)
        recolour();
}

void TExtColorMemo::recolour() const
{
    m_inkDirty = false;
    // An empty inner list means the whole line is in the text colour; mark fills it in only for
    // lines that hold a coloured character.
    m_ink.assign(m_lines.size(), {});
    if (!m_hotSpot.active || m_hotSpot.beginChar == 0)
        return;
    const char begin = m_hotSpot.beginChar;
    const char end = m_hotSpot.endChar;
    // Walk the whole text: a begin letter, then the next end letter after it,
    // wherever it is; a begin letter with no end after it stops the colouring.
    int line = 0;
    int col = 0;
    const int lineCount = static_cast<int>(m_lines.size());
    auto mark = [&](int l, int c, Ink ink) {
        std::vector<Ink>& v = m_ink[l];
        if (v.empty())
            v.assign(m_lines[l].size(), Ink::Text);
        v[c] = ink;
    };
    // Each round colours one pair and goes on just behind its end letter. With { and } as letters,
    // "a{bc}d" gets markers at columns 1 and 4, hot ink at 2 and 3, and the search resumes at 5. A
    // further begin letter inside the pair is coloured hot like the rest.
    while (line < lineCount) {
        // Find the next begin letter.
        int bl = line;
        int bc = -1;
        for (; bl < lineCount; ++bl) {
            bc = static_cast<int>(m_lines[bl].indexOf(begin, bl == line ? col : 0));
            if (bc >= 0)
                break;
        }
        if (bc < 0)
            return;
        // The next end letter after it.
        int el = bl;
        int ec = -1;
        for (; el < lineCount; ++el) {
            ec = static_cast<int>(m_lines[el].indexOf(end, el == bl ? bc + 1 : 0));
            if (ec >= 0)
                break;
        }
        if (ec < 0)
            return;
        mark(bl, bc, Ink::Marker);
        // A pair may span lines: the first is coloured from behind the begin letter, those between
        // in full, the last up to the end letter.
        for (int l = bl; l <= el; ++l) {
            const int from = l == bl ? bc + 1 : 0;
            const int to = l == el ? ec : static_cast<int>(m_lines[l].size());
            for (int c = from; c < to; ++c)
                mark(l, c, Ink::Hot);
        }
        mark(el, ec, Ink::Marker);
        line = el;
        col = ec + 1;
    }
}

int TExtColorMemo::lineHeight() const
{
    return lineMetrics().lineHeight;
}

int TExtColorMemo::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TExtColorMemo::updateScrollRange()
{
    // Counts whole lines only. A height of 202 with lines of 20 gives (202 - 2) / 20 = 10, so 25
    // lines scroll from 0 to 15. The bar's value is thus the index of the top line.
    const int visible = std::max(1, (viewport()->height() - kTopMargin) / lineHeight());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, lineCount() - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(1);
}

void TExtColorMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

qreal TExtColorMemo::lineWidth(int line) const
{
    const auto& advance = advances();
    qreal w = 0;
    for (char c : m_lines[line])
        w += advance[static_cast<unsigned char>(c)];
    return w;
}

qreal TExtColorMemo::lineLeft(int line) const
{
    return viewport()->width() - kRightMargin - lineWidth(line);
}

int TExtColorMemo::lineAtY(int y) const
{
    // May give an index past the last line; callers check or clamp it.
    return firstVisibleLine() + (y - kTopMargin) / lineHeight();
}

int TExtColorMemo::columnAtX(int line, qreal x) const
{
    const QByteArray& text = m_lines[line];
    qreal left = lineLeft(line);
    if (x < left)
        return 0;
    const auto& advance = advances();
    // Gives the character whose cell holds x, not the nearest gap. With a left edge of 100 and
    // widths of 10, x = 115 gives column 1; x beyond the last character gives the line's length.
    for (int i = 0; i < text.size(); ++i) {
        left += advance[static_cast<unsigned char>(text[i])];
        if (x < left)
            return i;
    }
    return static_cast<int>(text.size());
}

int TExtColorMemo::lineStart(int line) const
{
    if (line < 0 || line >= lineCount())
        return -1;
    return m_starts[line];
}

int TExtColorMemo::lineFromChar(int position) const
{
    if (m_starts.empty())
        return 0;
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max(0, static_cast<int>(it - m_starts.begin()) - 1);
}

int TExtColorMemo::charFromPos(const QPoint& p) const
{
    // Above the first line the top visible line is used. Below the last line, or with no lines,
    // the result is -1.
    if (p.y() < kTopMargin)
        return lineCount() ? m_starts[firstVisibleLine()] + columnAtX(firstVisibleLine(), p.x()) : -1;
    const int line = lineAtY(p.y());
    if (line < 0 || line >= lineCount())
        return -1;
    return m_starts[line] + columnAtX(line, p.x());
}

QRect TExtColorMemo::characterRect(int position) const
{
    if (lineCount() == 0)
        return QRect(viewport()->width() - kRightMargin, kTopMargin, 0, lineHeight());
    const int line = lineFromChar(position);
    const QByteArray& text = m_lines[line];
    // A position in the line break is clamped to the line's end, which gives a rectangle of width
    // 0 behind the last character. The caret and the end of a selection use that.
    const int col = std::clamp(position - m_starts[line], 0, static_cast<int>(text.size()));
    qreal x = lineLeft(line);
    const auto& advance = advances();
    for (int i = 0; i < col; ++i)
        x += advance[static_cast<unsigned char>(text[i])];
    const qreal w = col < text.size() ? advance[static_cast<unsigned char>(text[col])] : 0;
    const int y = kTopMargin + (line - firstVisibleLine()) * lineHeight();
    return QRectF(x, y, w, lineHeight()).toAlignedRect();
}

void TExtColorMemo::setCaretPosition(int position)
{
    const int last = lineCount() ? m_starts.back() + static_cast<int>(m_lines.back().size()) : 0;
    m_caret = std::clamp(position, 0, last);
    // Moving the caret this way drops the selection; callers that extend one put the anchor back
    // afterwards.
    m_anchor = m_caret;
    scrollToCaret();
    viewport()->update();
}

void TExtColorMemo::setSelection(int anchor, int caret)
{
    // The first call serves to clamp the anchor, which is read back from m_caret. The second sets
    // the anchor to the caret, so it is restored last; the view ends up at the caret.
    setCaretPosition(anchor);
    const int from = m_caret;
    setCaretPosition(caret);
    m_anchor = from;
}

QByteArray TExtColorMemo::selectedText() const
{
    return text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void TExtColorMemo::scrollToCaret()
{
    const int line = lineFromChar(m_caret);
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + bar->pageStep())
        bar->setValue(line - bar->pageStep() + 1);
}

void TExtColorMemo::scrollLines(int lines)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
}

void TExtColorMemo::scrollPages(int pages)
{
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pages * verticalScrollBar()->pageStep());
}

// Tells whether the position lies in a marked word, looking only within its line: an end letter
// must follow at or after it with no begin letter before that. In "a{bc}d" with { and } as
// letters, column 3 finds } one byte on, takes "b" from behind the { and returns "bc". Column 0
// fails because { comes first, column 5 because no } follows. Without a begin letter to the left,
// the word starts at the line's start.
bool TExtColorMemo::wordAt(int position, QByteArray* word) const
{
    if (!m_hotSpot.active || m_hotSpot.beginChar == 0 || position < 0 || lineCount() == 0)
        return false;
    const int line = lineFromChar(position);
    const QByteArray& text = m_lines[line];
    const int i = position - m_starts[line];
    if (i < 0 || i >= text.size())
        return false;
    const QByteArrayView rest = QByteArrayView(text).sliced(i);
    const qsizetype e = rest.indexOf(m_hotSpot.endChar);
    const qsizetype b = rest.indexOf(m_hotSpot.beginChar);
    if (e < 0 || (b >= 0 && b < e))
        return false;
    // Callers that only choose the cursor pass null.
    if (word) {
        const qsizetype k = i > 0 ? text.lastIndexOf(m_hotSpot.beginChar, i - 1) : -1;
        const QByteArray before = k >= 0 ? text.mid(k + 1, i - k - 1) : text.left(i);
        *word = before + rest.first(e).toByteArray();
    }
    return true;
}

QColor TExtColorMemo::colourAt(int position) const
{
    ensureInk();
    if (lineCount() == 0)
        return m_textColour;
    const int line = lineFromChar(position);
    const int col = position - m_starts[line];
    const std::vector<Ink>& ink = m_ink[line];
    // The size check also covers lines whose ink list was left empty.
    if (col < 0 || col >= static_cast<int>(ink.size()) || ink[col] == Ink::Text)
        return m_textColour;
    return ink[col] == Ink::Hot ? m_hotSpot.colour : m_hotSpot.markerColour;
}

void TExtColorMemo::updateCursorFor(const QPoint& p)
{
    const bool hand = wordAt(charFromPos(p), nullptr);
    // The cursor is set only on a change, as this runs on each mouse move.
    if (hand != m_handShown) {
        m_handShown = hand;
        viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void TExtColorMemo::mouseMoveEvent(QMouseEvent* event)
{
    updateCursorFor(event->position().toPoint());
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        const int pos = charFromPos(event->position().toPoint());
        // Only the caret moves, so the selection grows from the anchor set at the press. A point
        // below the text gives -1 and leaves the caret where it was.
        if (pos >= 0 && pos != m_caret) {
            m_caret = pos;
            viewport()->update();
        }
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TExtColorMemo::mousePressEvent(QMouseEvent* event)
{
    const int pos = charFromPos(event->position().toPoint());
    // A right press opens the menu on the selection, which it must not lose.
    const bool keep = event->button() == Qt::RightButton && hasSelection();
    if (pos >= 0 && !keep) {
        m_caret = pos;
        // With Shift the old anchor stays, and the click extends the selection.
        if (!(event->modifiers() & Qt::ShiftModifier))
            m_anchor = pos;
        viewport()->update();
    }
    m_dragging = event->button() == Qt::LeftButton;
    setFocus(Qt::MouseFocusReason);
    updateCursorFor(event->position().toPoint());
}

void TExtColorMemo::mouseReleaseEvent(QMouseEvent* event)
{
    // Must come before the test below, which reads m_handShown for the point of release.
    updateCursorFor(event->position().toPoint());
    m_dragging = false;
    // The end of a drag over a marked word is no click on it.
    QByteArray word;
    if (m_handShown && !hasSelection() && wordAt(charFromPos(event->position().toPoint()), &word))
        emit hotSpotClick(word);
}

void TExtColorMemo::keyPressEvent(QKeyEvent* event)
{
    const int line = lineFromChar(m_caret);
    // With no lines m_starts is empty and must not be indexed.
    const int col = m_caret - (lineCount() ? m_starts[line] : 0);
    auto toLine = [&](int l) {
        if (lineCount() == 0)
            return;
        l = std::clamp(l, 0, lineCount() - 1);
        // Keeps the column where the target line is long enough: from column 8 to a line of 5
        // bytes the caret lands at column 5.
        setCaretPosition(m_starts[l] + std::min(col, static_cast<int>(m_lines[l].size())));
    };
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Saved because setCaretPosition moves the anchor along; with Shift held it is put back after
    // the switch.
    const int anchor = m_anchor;
    switch (event->key()) {
    case Qt::Key_Up:
        toLine(line - 1);
        break;
    case Qt::Key_Down:
        toLine(line + 1);
        break;
    case Qt::Key_PageUp:
        toLine(line - verticalScrollBar()->pageStep());
        break;
    case Qt::Key_PageDown:
        toLine(line + verticalScrollBar()->pageStep());
        break;
    case Qt::Key_Left:
        // At column 0 the step is 2, over the CR LF: from a line starting at 5 the caret goes to
        // 3, the end of the line before. Right does the same at a line's end, and the clamp in
        // setCaretPosition holds both within the text.
        setCaretPosition(m_caret - (col > 0 ? 1 : 2));
        break;
    case Qt::Key_Right:
        setCaretPosition(m_caret + (lineCount() && col < m_lines[line].size() ? 1 : 2));
        break;
    case Qt::Key_Home:
        setCaretPosition(ctrl ? 0 : m_caret - col);
        break;
    case Qt::Key_End:
        if (ctrl)
            setCaretPosition(INT_MAX);
        else if (lineCount())
            setCaretPosition(m_starts[line] + static_cast<int>(m_lines[line].size()));
        break;
    default:
        // Other keys go to the base class and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        m_anchor = anchor;
        viewport()->update();
    }
    event->accept();
}

void TExtColorMemo::focusInEvent(QFocusEvent* event)
{
    m_hasFocus = true;
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void TExtColorMemo::focusOutEvent(QFocusEvent* event)
{
    m_hasFocus = false;
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void TExtColorMemo::paintEvent(QPaintEvent* event)
{
    // Must run before m_ink is read below, as a text change leaves the old list in place.
    ensureInk();
    QPainter p(viewport());
    p.setLayoutDirection(Qt::LeftToRight);
    p.setFont(m_font);
    const QRect dirty = event->rect();
    // Only lines touching the exposed area are painted. With no lines last is -1 and the loops do
    // nothing.
    const int first = std::max(0, lineAtY(dirty.top()));
    const int last = std::min(lineCount() - 1, lineAtY(dirty.bottom()));
    // Comes before the text, so that the shade lies behind the letters.
    paintSelection(p, first, last);
    for (int l = first; l <= last; ++l) {
        const QByteArray& text = m_lines[l];
        const qreal baseline = kTopMargin + (l - firstVisibleLine()) * lineHeight() + lineMetrics().ascent;
        qreal x = lineLeft(l);
        const std::vector<Ink>& ink = m_ink[l];
        int runStart = 0;
        // Draws neighbouring characters of one colour in a single call; a line without ink is one
        // run. x advances by the table's widths rather than by what was drawn, which keeps each
        // run where characterRect and columnAtX place it.
        while (runStart < text.size()) {
            const Ink kind = ink.empty() ? Ink::Text : ink[runStart];
            int runEnd = runStart + 1;
            if (ink.empty())
                runEnd = static_cast<int>(text.size());
            else
                while (runEnd < text.size() && ink[runEnd] == kind)
                    ++runEnd;
            qreal w = 0;
            for (int i = runStart; i < runEnd; ++i)
                w += advances()[static_cast<unsigned char>(text[i])];
            // Runs outside the exposed width are not drawn, but x still moves past them.
            if (x + w >= dirty.left() && x <= dirty.right() + 1) {
                p.setPen(kind == Ink::Text ? m_textColour : kind == Ink::Hot ? m_hotSpot.colour : m_hotSpot.markerColour);
                p.drawText(QPointF(x, baseline), display::toScreen(text.mid(runStart, runEnd - runStart), m_font));
            }
            x += w;
            runStart = runEnd;
        }
    }
    if (m_hasFocus) {
        const QRect r = characterRect(m_caret);
        p.fillRect(QRect(r.left(), r.top() + 1, 2, lineHeight() - 2), m_textColour);
    }
}

void TExtColorMemo::paintSelection(QPainter& p, int firstLine, int lastLine) const
{
    if (!hasSelection())
        return;
    const QColor shade = palette().color(QPalette::Active, QPalette::Highlight).lighter(160);
    for (int l = firstLine; l <= lastLine; ++l) {
        const int lineEnd = m_starts[l] + static_cast<int>(m_lines[l].size());
        // Cuts the selection to this line's own bytes. For a selection from 2 to 7 over lines
        // starting at 0 and 5 with 3 and 2 bytes, the parts are 2 to 3 and 5 to 7. Line breaks and
        // empty lines get no shade.
        const int from = std::max(selectionStart(), m_starts[l]);
        const int to = std::min(selectionEnd(), lineEnd);
        if (from >= to)
            continue;
        const QRect a = characterRect(from);
        const QRect b = characterRect(to);
        // The shade ends one pixel before the character at to, as QRect counts its bottom right
        // corner as inside.
        p.fillRect(QRect(QPoint(a.left(), a.top()), QPoint(b.left() - 1, a.bottom())), shade);
    }
}

} // namespace widgets
