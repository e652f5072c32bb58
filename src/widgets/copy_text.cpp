/*
 * Gathers readable text from a reading widget and puts it on the clipboard. Each offerCopy
 * overload wraps its widget in a content callback and gives it to a new BodyCopy, which hooks the
 * widget with an event filter and a menu action. Key press and menu item both end in copy(), which
 * runs the callbacks at that moment, so the text always reflects the current selection. The
 * callbacks hold raw widget pointers; this works because the BodyCopy is the widget's child and
 * goes with it.
 */
#include "widgets/copy_text.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/menus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace widgets {

namespace {
const char kCopyProperty[] = "talveranBodyCopy";

bool isScreenCode(QChar c)
{
    return c.unicode() >= 0xF080 && c.unicode() <= 0xF0FF;
}

// Only trees and tables are asked about hidden columns; in another kind of view every column of
// the model counts as shown.
bool columnShown(const QAbstractItemView* view, int column)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return !tree->isColumnHidden(column);
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return !table->isColumnHidden(column);
    return true;
}

// One row as the list shows it: its shown columns, right to left as they stand.
QString rowText(const QAbstractItemView* view, const QModelIndex& index)
{
    const QAbstractItemModel* model = view->model();
    QStringList cells;
    for (int c = 0; c < model->columnCount(index.parent()); ++c) {
        if (!columnShown(view, c))
            continue;
        const QString cell = unicodeFromScreen(model->index(index.row(), c, index.parent()).data().toString());
        // An empty cell is dropped together with its tab, so cells "a", "", "b" give "a", one tab,
        // "b".
        if (!cell.isEmpty())
            cells << cell;
    }
    return cells.join(QLatin1Char('\t'));
}

// Depth first, each row ahead of its children. Expansion is not checked, so the rows of collapsed
// branches are collected too.
void collectRows(const QAbstractItemView* view, const QModelIndex& parent, QStringList& rows)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        rows << rowText(view, index);
        collectRows(view, index, rows);
    }
}

// Rows from the top of the tree: sorting by it gives the order shown.
std::vector<int> rowPath(QModelIndex index)
{
    // Row numbers go in at the front while climbing to the root: the third child of the second top
    // row gives {1, 2}, which sorts after its parent {1} and before the next top row {2}.
    std::vector<int> path;
    for (; index.isValid(); index = index.parent())
        path.insert(path.begin(), index.row());
    return path;
}

// Ctrl+C and the platform's other copy keys (Ctrl+Insert), none of which a
// shortcut table takes: a text edit would copy its screen characters on them.
bool isCopyKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Copy);
}
} // namespace

QString unicodeFromCodes(const QByteArray& codes, QByteArrayView markers)
{
    QByteArray kept;
    kept.reserve(codes.size());
    // Markers are font codes, so they have to go while the text is still bytes, before decoding.
    for (char c : codes)
        if (!markers.contains(c))
            kept.append(c);
    QString text = display::decode(kept);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString unicodeFromScreen(const QString& screen)
{
    QString text = screen;
    // QTextCursor::selectedText() separates paragraphs with U+2029 instead of a newline; without
    // this the split below would not see the breaks.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // One screen character anywhere sends every line through the decoder; with none, the text
    // returns with only its separators changed.
    if (!std::any_of(text.begin(), text.end(), isScreenCode))
        return text;
    // Line by line: a line break is no screen character.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = display::decode(display::fromScreen(line));
    return lines.join(QLatin1Char('\n'));
}

QString clipboardText(const CopyContent& content, const QString& reference)
{
    if (!content.selection.isEmpty())
        return content.selection;
    // An empty unit yields empty text even when a reference exists, so a reference line is never
    // copied alone.
    if (reference.isEmpty() || content.whole.isEmpty())
        return content.whole;
    return content.whole + QLatin1Char('\n') + reference;
}

QString unitReference(int unit, int page, const QString& work)
{
    QStringList parts;
    if (!work.isEmpty())
        parts << work;
    const core::UnitMap& map = core::unitMap();
    if (const char* kind = core::kindWord(map.kind(unit)))
        parts << QString::fromUtf8(kind) + QLatin1Char(' ') + QString::number(map.itemNumber(unit));
    if (unit > 0)
        parts << QString::fromUtf8("بخش ") + QString::number(unit);
    if (page > 0)
        parts << QString::fromUtf8("صفحه ") + QString::number(page);
    // Unit 12 on page 3, with no work and no kind word, gives "بخش 12، صفحه 3".
    return parts.join(QString::fromUtf8("، "));
}

BodyCopy::BodyCopy(QWidget* body, Content content, Reference reference, QMenu* menu)
    : QObject(body)
    , m_body(body)
    , m_content(std::move(content))
    , m_reference(std::move(reference))
{
    // A menu passed in is expected to be shown by its owner: the context menu policy and the popup
    // connection are set up only for a menu made here.
    if (!menu) {
        menu = makeMenu(body, "copyMenu", {}, 9);
        body->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports the point in its viewport.
        auto* area = qobject_cast<QAbstractScrollArea*>(body);
        QWidget* origin = area ? area->viewport() : body;
        connect(body, &QWidget::customContextMenuRequested, menu,
                [menu, origin](const QPoint& at) { menu->popup(origin->mapToGlobal(at)); });
    }
    // value(0) is null for an empty menu, and insertAction() then appends.
    QAction* first = menu->actions().value(0);
    m_action = new QAction(display::toScreen(display::caption("رونوشت")), menu);
    m_action->setObjectName(QStringLiteral("copy"));
    menu->insertAction(first, m_action);
    connect(m_action, &QAction::triggered, this, &BodyCopy::copy);
    // Stored as a plain QObject pointer because bodyCopy() reads that exact type back. A second
    // BodyCopy on the same widget replaces this entry.
    body->setProperty(kCopyProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    body->installEventFilter(this);
}

QString BodyCopy::text() const
{
    // The reference callback may be empty, and calling an empty std::function throws, hence the
    // test. The content callback is called untested and must be set.
    return clipboardText(m_content(), m_reference ? m_reference() : QString());
}

void BodyCopy::copy()
{
    const QString t = text();
    // With nothing to copy, the clipboard keeps what it held.
    if (!t.isEmpty())
        QApplication::clipboard()->setText(t);
}

bool BodyCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_body)
        return false;
    // A text edit takes Ctrl+C as its own shortcut; the press must reach here.
    if (event->type() == QEvent::ShortcutOverride && isCopyKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the keys as an ordinary KeyPress, which the next
        // branch handles.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && isCopyKey(static_cast<QKeyEvent*>(event))) {
        copy();
        // Stops the event here, so the widget's own copy does not run afterwards and overwrite the
        // clipboard.
        return true;
    }
    return false;
}

BodyCopy* offerCopy(TExtColorMemo* memo, QByteArrayView markers, BodyCopy::Reference reference, QMenu* menu)
{
    // The callback outlives this call, while a QByteArrayView does not own its bytes, so it
    // captures a copy.
    const QByteArray kept = markers.toByteArray();
    const auto content = [memo, kept] {
        return CopyContent{unicodeFromCodes(memo->selectedText(), kept), unicodeFromCodes(memo->text(), kept)};
    };
    return new BodyCopy(memo, content, std::move(reference), menu);
}

namespace {
// The two edit classes share these calls by name but not through a common base, hence a template.
template <typename Edit>
BodyCopy* offerEditCopy(Edit* edit, BodyCopy::Reference reference, QMenu* menu)
{
    const auto content = [edit] {
        return CopyContent{unicodeFromScreen(edit->textCursor().selectedText()), unicodeFromScreen(edit->toPlainText())};
    };
    return new BodyCopy(edit, content, std::move(reference), menu);
}
} // namespace

BodyCopy* offerCopy(QPlainTextEdit* edit, BodyCopy::Reference reference, QMenu* menu)
{
    return offerEditCopy(edit, std::move(reference), menu);
}

BodyCopy* offerCopy(QTextEdit* edit, BodyCopy::Reference reference, QMenu* menu)
{
    return offerEditCopy(edit, std::move(reference), menu);
}

BodyCopy* offerCopy(QAbstractItemView* view, BodyCopy::Reference reference, QMenu* menu)
{
    const auto content = [view] {
        CopyContent c;
        if (!view->model())
            return c;
        QModelIndexList chosen;
        // The selection model lists cells, not rows: three selected cells of one row all map to
        // its column 0 index, which is kept once.
        if (view->selectionModel())
            for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
                if (!chosen.contains(i.siblingAtColumn(0)))
                    chosen << i.siblingAtColumn(0);
        // Selected indexes come in no guaranteed order, so they are put into top-to-bottom order
        // first.
        std::sort(chosen.begin(), chosen.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return rowPath(a) < rowPath(b); });
        QStringList selected;
        for (const QModelIndex& i : chosen)
            selected << rowText(view, i);
        c.selection = selected.join(QLatin1Char('\n'));
        QStringList all;
        collectRows(view, {}, all);
        c.whole = all.join(QLatin1Char('\n'));
        return c;
    };
    return new BodyCopy(view, content, std::move(reference), menu);
}

BodyCopy* bodyCopy(const QWidget* body)
{
    // A widget without the property yields a null QObject, which qobject_cast passes through as
    // null.
    return body ? qobject_cast<BodyCopy*>(body->property(kCopyProperty).value<QObject*>()) : nullptr;
}

} // namespace widgets
