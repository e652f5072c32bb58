#include "widgets/persian_edit.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QFontMetricsF>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace widgets {

namespace {

constexpr qreal kDefaultPointSize = 10;

bool isLeadCode(QChar c)
{
    return c == u'(' || c == u'/' || c == u' ';
}

// The Latin letters that are also the mark codes.
bool isMarkLetter(QChar c)
{
    return c >= u'a' && c <= u'r';
}

// A character that stands for a display-font code by itself, where encoding it as text
// would only give the substitute code.
bool isDirectCode(QChar c)
{
    if (c.isSurrogate() || c.isSpace() || c.unicode() < 0x80)
        return false;
    const QStringView one(&c, 1);
    const char substitute = display::substituteCode();
    return display::fromScreen(one) != QByteArray(1, substitute) &&
           display::encode(one) == QByteArray(1, substitute);
}

// What may stand inside a pasted run of screen text: ASCII blanks, digits and signs, the
// marks, and the no-break space, which is a letter code in an 8-bit font's screen text
// (alone it is a blank).
bool joinsDirectRun(QChar c)
{
    return (c.unicode() >= 0x20 && c.unicode() < 0x80 && !c.isLetter()) || isMarkLetter(c) || c.unicode() == 0xA0;
}

// Where a pasted run of screen text starts at `i`: a direct code, or the marks before one.
bool startsDirectRun(QStringView typed, qsizetype i)
{
    while (i < typed.size() && isMarkLetter(typed[i]))
        ++i;
    return i < typed.size() && isDirectCode(typed[i]);
}

// display::encode, with the Latin letters a to r kept as themselves in reading order like
// every other Latin letter (the encoder gives them the substitute code). Each is encoded
// as a Latin letter that is kept; encodings with one of two such letters chosen by the
// bits of each one's number tell which output code stands for which.
QByteArray encodeKeepingLatin(QStringView text)
{
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isMarkLetter(text[i]))
            at.push_back(i);
    if (at.empty())
        return display::encode(text);
    QString probe = text.toString();
    const auto encodeWith = [&](auto pick) {
        for (size_t j = 0; j < at.size(); ++j)
            probe[at[j]] = pick(j) ? u'z' : u'y';
        return display::encode(probe);
    };
    QByteArray out = encodeWith([](size_t) { return false; });
    const QByteArray allZ = encodeWith([](size_t) { return true; });
    std::vector<QByteArray> bits;
    for (int b = 0; (size_t(1) << b) < at.size(); ++b)
        bits.push_back(encodeWith([b](size_t j) { return (j >> b) & 1; }));
    for (qsizetype p = 0; p < out.size() && out.size() == allZ.size(); ++p) {
        if (out[p] == allZ[p])
            continue;
        size_t j = 0;
        for (size_t b = 0; b < bits.size(); ++b)
            j |= size_t(p < bits[b].size() && bits[b][p] == 'z') << b;
        out[p] = j < at.size() ? char(text[at[j]].unicode()) : display::substituteCode();
    }
    return out;
}

} // namespace

QByteArray typedCodes(QStringView typed)
{
    qsizetype lead = 0;
    while (lead < typed.size() && isLeadCode(typed[lead]))
        ++lead;
    return typed.left(lead).toLatin1() + encodeKeepingLatin(typed.mid(lead));
}

QString typedText(const QByteArray& codes)
{
    qsizetype lead = 0;
    while (lead < codes.size() && isLeadCode(QChar(codes[lead])))
        ++lead;
    const QString read = QString::fromLatin1(codes.left(lead)) + display::decode(codes.mid(lead));
    // ASCII codes are typed as themselves: a to r too, which decode reads as marks.
    const bool ascii = std::all_of(codes.begin(), codes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii && typedCodes(read) != codes && typedCodes(QString::fromLatin1(codes)) == codes)
        return QString::fromLatin1(codes);
    return read;
}

QString readTypedText(QStringView typed, int* cursor)
{
    QString out;
    out.reserve(typed.size());
    const qsizetype at = cursor ? *cursor : -1;
    qsizetype moved = -1;
    qsizetype i = 0;
    while (i < typed.size()) {
        if (i == at)
            moved = out.size();
        if (!startsDirectRun(typed, i)) {
            const QChar c = typed[i++];
            out.append(c.isSpace() ? QChar(u' ') : c);
            continue;
        }
        // A run is shown text in visual order (pasted from a pane): it reads back as a whole.
        qsizetype last = i;
        for (qsizetype j = i + 1; j < typed.size() && (isDirectCode(typed[j]) || joinsDirectRun(typed[j])); ++j)
            if (isDirectCode(typed[j]) || typed[j] == QChar(0xA0))
                last = j;
        out += display::decode(display::fromScreen(typed.mid(i, last + 1 - i)));
        if (at > i && at <= last)
            moved = out.size();
        i = last + 1;
    }
    if (cursor)
        *cursor = int(at >= typed.size() ? out.size() : std::max<qsizetype>(moved, 0));
    return out;
}

PersianEdit::PersianEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDisplayFamily(theme::menuFont(), kDefaultPointSize);
    connect(this, &QLineEdit::textChanged, this, &PersianEdit::textWasChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QLineEdit::selectionChanged, this, qOverload<>(&QWidget::update));
}

QByteArray PersianEdit::codes() const
{
    return m_codes;
}

void PersianEdit::setCodes(const QByteArray& codes)
{
    m_settingCodes = true;
    setText(typedText(codes));
    m_settingCodes = false;
    const bool changed = codes != m_codes;
    m_codes = codes;
    update();
    if (changed)
        emit codesChanged();
}

void PersianEdit::setDisplayFamily(const QString& family, qreal pointSize)
{
    m_family = family;
    m_pointSize = pointSize;
    // Laying out the edit's text loads the font at its size; an edit whose
    // window was never shown takes it when it is first shown (polishing comes
    // earlier: a splitter polishes what it holds as it is built).
    m_fontPending = !isVisible();
    if (!m_fontPending)
        applyDisplayFont();
}

void PersianEdit::applyDisplayFont()
{
    // The edit's own font gives its height; the text is drawn here, in the same font.
    setFont(display::displayFont(m_family, m_pointSize));
    updateGeometry();
    update();
}

bool PersianEdit::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_fontPending) {
        m_fontPending = false;
        applyDisplayFont();
    }
    return QLineEdit::event(e);
}

void PersianEdit::textWasChanged()
{
    if (m_reading || m_settingCodes)
        return;
    int cursor = cursorPosition();
    const QString read = readTypedText(text(), &cursor);
    if (read != text()) {
        // Rare (pasted screen text, codes typed as Latin letters): undo starts again here.
        m_reading = true;
        setText(read);
        setCursorPosition(cursor);
        m_reading = false;
    }
    const QByteArray c = typedCodes(text());
    update();
    if (c != m_codes) {
        m_codes = c;
        emit codesChanged();
    }
}

QString PersianEdit::shownText() const
{
    QString shown = text();
    return m_preedit.isEmpty() ? shown : shown.insert(cursorPosition(), m_preedit);
}

QByteArray PersianEdit::shownCodes() const
{
    // Codes set from code that typing cannot give are shown as they are.
    if (m_preedit.isEmpty() && typedCodes(text()) != m_codes)
        return m_codes;
    return encodeKeepingLatin(shownText());
}

QRectF PersianEdit::textArea() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    return QRectF(r).adjusted(2, 0, -2, 0);
}

qreal PersianEdit::textWidth(const QByteArray& codes) const
{
    return QFontMetricsF(font()).horizontalAdvance(display::toScreen(codes, m_family));
}

qreal PersianEdit::caretX(int position) const
{
    const QByteArray shown = shownCodes();
    const bool rightToLeft = std::any_of(shown.begin(), shown.end(), [](char c) { return uchar(c) >= 0x80; });
    // Before the caret in reading order: right of it in right-to-left text.
    // Text being composed stands before the cursor.
    if (position >= cursorPosition())
        position += int(m_preedit.size());
    const qsizetype before = encodeKeepingLatin(QStringView(shownText()).left(position)).size();
    const qsizetype left = std::clamp<qsizetype>(rightToLeft ? shown.size() - before : before, 0, shown.size());
    const QRectF area = textArea();
    return area.right() - textWidth(shown) + m_scroll + textWidth(shown.left(left));
}

int PersianEdit::positionAt(qreal x) const
{
    int best = 0;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (int pos = 0; pos <= text().size(); ++pos) {
        const qreal d = std::abs(caretX(pos) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = pos;
        }
    }
    return best;
}

// Keeps the caret in view when the text is wider than the edit.
qreal PersianEdit::scrollFor(qreal fullWidth) const
{
    const QRectF area = textArea();
    if (fullWidth <= area.width())
        return 0;
    const qreal x = caretX(cursorPosition());
    qreal scroll = m_scroll;
    if (x < area.left())
        scroll += area.left() - x;
    else if (x > area.right())
        scroll -= x - area.right();
    return std::clamp(scroll, 0.0, fullWidth - area.width());
}

void PersianEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);

    const QRectF area = textArea();
    const QByteArray shown = shownCodes();
    const qreal width = textWidth(shown);
    m_scroll = scrollFor(width);
    p.setClipRect(area);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (hasSelectedText()) {
        const qreal a = caretX(selectionStart()), b = caretX(selectionEnd());
        p.fillRect(QRectF(std::min(a, b), area.top(), std::abs(b - a), area.height()),
                   palette().brush(group, QPalette::Highlight));
    }
    display::setupDisplayPainter(p, m_family, m_pointSize);
    p.setPen(palette().color(group, QPalette::Text));
    const QRectF line(area.right() - width + m_scroll, area.top(), width + 1, area.height());
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, display::toScreen(shown, m_family));
    if (hasFocus() && isEnabled() && !isReadOnly())
        p.fillRect(QRectF(caretX(cursorPosition()), area.top() + 2, 1, area.height() - 4),
                   palette().color(group, QPalette::Text));
}

void PersianEdit::mousePressEvent(QMouseEvent* event)
{
    const int pos = positionAt(event->position().x());
    if (event->button() == Qt::MiddleButton) {
        // The release pastes the desktop's selection here.
        setCursorPosition(pos);
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        const int anchor = !hasSelectedText()                    ? cursorPosition()
                           : cursorPosition() == selectionStart() ? selectionEnd()
                                                                  : selectionStart();
        setSelection(anchor, pos - anchor);
        m_dragAnchor = anchor;
    } else {
        setCursorPosition(pos);
        m_dragAnchor = pos;
    }
    event->accept();
}

void PersianEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    setSelection(m_dragAnchor, positionAt(event->position().x()) - m_dragAnchor);
    event->accept();
}

void PersianEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void PersianEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(positionAt(event->position().x()));
    event->acceptProposedAction();
}

void PersianEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(positionAt(event->position().x()));
    insert(event->mimeData()->text());
    event->acceptProposedAction();
}

void PersianEdit::inputMethodEvent(QInputMethodEvent* event)
{
    m_preedit = event->preeditString();
    QLineEdit::inputMethodEvent(event);
    update();
}

QVariant PersianEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input method windows open beside the caret as drawn here.
    if (query == Qt::ImCursorRectangle) {
        const QRectF area = textArea();
        return QRectF(caretX(cursorPosition()), area.top(), 1, area.height()).toAlignedRect();
    }
    return QLineEdit::inputMethodQuery(query);
}

} // namespace widgets
