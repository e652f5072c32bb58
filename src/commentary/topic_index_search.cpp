// The topic index's searches, its tree, the passages and the history.
#include "commentary/topic_index_window.h"

#include "core/filter.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/ignored.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "widgets/button_images.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"
#include "widgets/tree_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidgetItem>

namespace commentary {

namespace {

// The value indexes m_addressLines. A negative one marks an item without an address line, which a
// double click passes over.
constexpr int kLineRole = Qt::UserRole + 1; // an item's address line

// The wait cursor for as long as the scope lasts, whatever leaves it.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each scope must pop exactly the one it pushed. A
    // copied object would pop twice, hence the deleted copy operations.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Walks every record of the whole table from the first. The gauge counts the
// records visited; it is handed the count once a frame, since each new value
// repaints it at once and a repaint per record would cost more than the scan.
template <typename Visit>
void scanTable(core::TableHandle& table, QProgressBar* gauge, Visit visit)
{
    constexpr qint64 kFrameMs = 16;
    // The filter comes off before recordCount is read, so the gauge's range covers the whole
    // table. It is not put back: after a scan the table stays unfiltered until a caller sets a
    // filter again.
    table.setFiltered(false);
    // A progress bar whose minimum and maximum are both 0 shows a busy animation, so an empty
    // table still gets a maximum of 1.
    gauge->setMaximum(std::max(1, table.recordCount()));
    int done = 0;
    QElapsedTimer frame;
    frame.start();
    table.disableControls();
    try {
        // first() already stands on a record, so the visit comes before next(); when first()
        // fails, nothing is visited.
        if (table.first()) {
            do {
                visit(table);
                ++done;
                if (frame.elapsed() >= kFrameMs) {
                    gauge->setValue(done);
                    frame.restart();
                }
            } while (table.next());
        }
    } catch (const std::exception& e) {
        // A failure ends the walk but not the search: what the visits gathered up to then stays
        // with the caller, and enableControls below still runs.
        platform::ignoreFailure("TMOZOOAT scan", e);
    }
    // The loop can end between two frames, so the final count is handed over once more.
    gauge->setValue(done);
    table.enableControls();
}

} // namespace

void TMOZOOAT::LMDShapeButton1Click()
{
    SearchTopics();
}

// Chooses the search from the mode and the typed text. A text searches the titles or all topics;
// an empty one lists the main topics, in all-topics mode after switching to main mode.
void TMOZOOAT::SearchTopics()
{
    const WaitCursor wait;
    Gauge1->setValue(0);
    const QByteArray typedText = searchText();
    const topics::TypedText typed = topics::deriveTypedText(typedText, true);
    const bool mainMode = SherlockRadio1->isChecked();
    // allmozoo is needed just for a typed text in all-topics mode; the other paths read
    // mozooattree alone.
    if (!mozooattree.isOpen() || (!mainMode && !typedText.isEmpty() && !allmozoo.isOpen())) {
        Gauge1->setValue(0);
        return;
    }
    if (mainMode && !typedText.isEmpty()) {
        // Remembered so that SherlockRadio1Click does not repeat this search when the user comes
        // back to the mode.
        m_lastMainSearch = typedText;
        searchMainTopics(typed);
    } else if (mainMode) {
        // listAllMainTopics makes one entry per record, so equal counts are taken to mean that the
        // full list is already in the box.
        if (PopupBox1->count() != mozooattree.recordCount())
            listAllMainTopics();
    } else if (!typedText.isEmpty()) {
        m_lastAllSearch = typedText;
        searchAllTopics(typed);
    } else if (PopupBox1->count() != mozooattree.recordCount()) {
        // The mode changes first because PopupBox1Change filters by title just when SherlockRadio1
        // is checked.
        setMainTopicMode();
        listAllMainTopics();
    }
    Gauge1->setValue(0);
}

// Every title once for each match rule it satisfies.
void TMOZOOAT::searchMainTopics(const topics::TypedText& typed)
{
    QList<QByteArray> titles;
    scanTable(mozooattree, Gauge1, [&](core::TableHandle& t) {
        const QByteArray title = t.asText("TEXT_MOZOO_ASLY");
        // A title for which matchCount gives 2 is listed twice in a row.
        for (int n = topics::matchCount(title, typed); n > 0; --n)
            titles << title;
    });
    // The box is filled after the scan has ended, since PopupBox1Change sets a filter on the same
    // table the scan walks.
    PopupBox1->setEntries(titles);
    if (!titles.isEmpty())
        PopupBox1->setText(titles.first());
}

void TMOZOOAT::listAllMainTopics()
{
    QList<QByteArray> titles;
    scanTable(mozooattree, Gauge1, [&](core::TableHandle& t) { titles << t.asText("TEXT_MOZOO_ASLY"); });
    PopupBox1->setEntries(titles);
    if (!titles.isEmpty())
        PopupBox1->setText(titles.first());
}

// Collects texts and addresses as two parallel lists: entry i of PopupBox2 belongs to
// m_allAddresses[i], which is how PopupBox2Change gets from a chosen entry to its topic. A record
// matching twice is added twice to both, so the indexes stay in step.
void TMOZOOAT::searchAllTopics(const topics::TypedText& typed)
{
    QList<QByteArray> texts;
    QList<QByteArray> addresses;
    scanTable(allmozoo, Gauge1, [&](core::TableHandle& t) {
        const QByteArray text = t.asText("MATN");
        const int n = topics::matchCount(text, typed);
        if (n == 0)
            return;
        const QByteArray address = t.asText("ADRES");
        for (int i = 0; i < n; ++i) {
            texts << text;
            addresses << address;
        }
    });
    // Replaced together with the entries; an old address list would send a chosen entry to a wrong
    // topic.
    m_allAddresses = addresses;
    PopupBox2->setEntries(texts);
    if (texts.isEmpty())
        return;
    // Set before the text, because PopupBox2Change falls back on TopicAddress when no valid entry
    // index is chosen.
    core::state().TopicAddress = addresses.first();
    PopupBox2->setText(texts.first());
}

void TMOZOOAT::setMainTopicMode()
{
    SherlockRadio1->setChecked(true);
    SherlockRadio2->setChecked(false);
    enableModeBoxes();
}

void TMOZOOAT::enableModeBoxes()
{
    PopupBox1->setEnabled(SherlockRadio1->isChecked());
    PopupBox2->setEnabled(SherlockRadio2->isChecked());
}

void TMOZOOAT::SherlockRadio1Click()
{
    Gauge1->setValue(0);
    enableModeBoxes();
    if (!allmozoo.isOpen())
        openTable(allmozoo);
    const bool mainMode = SherlockRadio1->isChecked();
    // The box of the mode being left is emptied. Both change handlers return at once on an empty
    // text, so the tree on show stays.
    if (mainMode)
        PopupBox2->setText({});
    else
        PopupBox1->setText({});
    // The text the last search of this mode used is not searched again.
    const QByteArray typedText = searchText();
    // For example, a word searched under main topics is searched again on the first switch to all
    // topics, but not on switching back, where it equals m_lastMainSearch.
    if (!typedText.trimmed().isEmpty() && typedText != (mainMode ? m_lastMainSearch : m_lastAllSearch))
        SearchTopics();
}

// A topic from the all-topics box: its main topic's tree, the history, and
// the entry selected in the tree.
void TMOZOOAT::PopupBox2Change()
{
    const QByteArray text = PopupBox2->text();
    if (text.isEmpty())
        return;
    core::ProgramState& state = core::state();
    const int chosen = PopupBox2->chosenIndex();
    // An index of -1 means the caller has put the address into TopicAddress itself, as
    // openCrossReference and OpenHistoryEntry do.
    if (chosen >= 0 && chosen < m_allAddresses.size())
        state.TopicAddress = m_allAddresses[chosen];
    state.TopicAddress = topics::mainTopicNumber(state.TopicAddress);
    // Only a whole number names a main topic; anything else shows nothing.
    bool isNumber = false;
    const qint64 number = state.TopicAddress.trimmed().toLongLong(&isNumber, 10);
    if (!isNumber || !mozooattree.isOpen())
        return;
    try {
        // The filter is written from the parsed number, not from the address text, so "007"
        // becomes 7 and nothing but a number can enter the expression.
        mozooattree.setFilter("[MOZOO_ASLY]=" + QByteArray::number(number));
        mozooattree.setFiltered(true);
        if (mozooattree.recordCount() == 0)
            return;
        // In all-topics mode PopupBox1Change leaves the number filter alone and builds the tree
        // from the record it found.
        PopupBox1->setText(mozooattree.asText("TEXT_MOZOO_ASLY"));
    } catch (const std::exception& e) {
        platform::ignoreFailure("TMOZOOAT topic", e);
        return;
    }
    // Reached after the topic was found, so a failed lookup leaves no history entry.
    topics::addToHistory(m_history, topics::historyCaption(state.TopicAddress, text));
    showHistory();
    if (!m_building && m_treeBuilt)
        SelectTreeItemByText(text);
}

// The list's click empties the text first, so that the entry already shown
// is opened again.
void TMOZOOAT::PopupBox2ListClick(int index)
{
    PopupBox2->setText({});
    // The index must be in place before the text, since PopupBox2Change reads it to find the
    // address.
    PopupBox2->setChosenIndex(index);
    PopupBox2->setText(PopupBox2->entry(index));
}

void TMOZOOAT::PopupBox1Change()
{
    const QByteArray title = PopupBox1->text();
    if (title.isEmpty() || !mozooattree.isOpen())
        return;
    // In all-topics mode PopupBox2Change has already filtered the table by topic number; a title
    // filter would replace that.
    if (SherlockRadio1->isChecked()) {
        try {
            mozooattree.setFilter("[TEXT_MOZOO_ASLY]=" + core::quoteFilterValue(title));
            mozooattree.setFiltered(true);
        } catch (const std::exception& e) {
            platform::ignoreFailure("TMOZOOAT title", e);
            return;
        }
    }
    BuildTopicTree();
}

// Rebuilds the tree from the current record of mozooattree, so the caller must have set the filter
// first. The line lists are kept as members because a double click later looks up an item's
// address in them.
void TMOZOOAT::BuildTopicTree()
{
    m_building = true;
    ElTree1->clear();
    // Cleared before reading, so that a failed read cannot leave the previous topic's lines behind
    // the new tree.
    m_addressLines.clear();
    m_textLines.clear();
    try {
        if (mozooattree.isOpen() && mozooattree.recordCount() > 0) {
            m_addressLines = mozooattree.memoLines("ADDRESS_HA");
            m_textLines = mozooattree.memoLines("TEXT_HA");
        }
    } catch (const std::exception& e) {
        platform::ignoreFailure("TMOZOOAT tree lines", e);
    }
    const std::vector<topics::TreeNode> nodes = topics::buildTree(PopupBox1->text(), m_addressLines, m_textLines);
    // Line numbers start at 0: ten lines give a maximum of 9. With one line or none it is held at
    // 1.
    Gauge2->setMaximum(std::max(1, int(m_addressLines.size()) - 1));
    ElTree1->suspendPainting();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    for (const topics::TreeNode& node : nodes) {
        // A node names its parent by position in the list, so parents must come before their
        // children: with parent 0 the item hangs under items[0], with a negative parent it stands
        // at the top level.
        QTreeWidgetItem* parent = node.parent < 0 ? nullptr : items[std::size_t(node.parent)];
        QTreeWidgetItem* item = ElTree1->appendItem(parent, node.text);
        item->setData(0, kLineRole, node.line);
        items.push_back(item);
        if (node.line >= 0)
            Gauge2->setValue(node.line);
    }
    // front() requires buildTree to return at least one node, even when there are no lines.
    widgets::TreeView::setItemPictures(items.front(), widgets::buttonImage(20), widgets::buttonImage(21));
    ElTree1->resumePainting();
    Gauge2->setValue(0);
    m_building = false;
    m_treeBuilt = true;
}

// Compares whole texts, byte for byte, and takes the first match in tree order. Without a match
// the first item stays selected.
void TMOZOOAT::SelectTreeItemByText(const QByteArray& text)
{
    QTreeWidgetItem* first = ElTree1->firstItem();
    if (!first)
        return;
    ElTree1->selectAndFocus(first);
    ElTree1->setFocus();
    QTreeWidgetItem* found = first;
    for (QTreeWidgetItem* item = first; item; item = ElTree1->nextItem(item))
        if (widgets::TreeView::itemText(item) == text) {
            found = item;
            break;
        }
    widgets::TreeView::expandAncestors(found);
    ElTree1->selectAndFocus(found);
}

int TMOZOOAT::treeLine(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kLineRole).toInt() : -1;
}

// The first item shows the heading counts; a passage leaf opens the passage,
// a cross-reference the topic it names.
void TMOZOOAT::ElTree1DblClick()
{
    QTreeWidgetItem* item = ElTree1->currentItem();
    if (!ElTree1->firstItem() || ElTree1->selectedItems().isEmpty() || !item)
        return;
    // Tested before the line number, since the first item answers with the counts whatever line it
    // carries.
    if (item == ElTree1->firstItem()) {
        shell::reportError(countsMessage(topics::headingCounts(m_addressLines)));
        return;
    }
    const int line = treeLine(item);
    if (line < 0 || line >= m_addressLines.size())
        return;
    const topics::AddressLine parsed = topics::parseAddressLine(m_addressLines[line]);
    if (parsed.kind == topics::NodeKind::Passage)
        openPassage(parsed.address);
    else if (parsed.kind == topics::NodeKind::CrossReference)
        openCrossReference(parsed.address, widgets::TreeView::itemText(item));
}

void TMOZOOAT::openPassage(const QByteArray& address)
{
    // Both tables must be open before anything changes; if one cannot be opened, the panes keep
    // the passage they show.
    for (core::TableHandle* t : {&MATNARABI, &MATNFARSI})
        if (!t->isOpen() && !openTable(*t))
            return;
    m_passageAddress = address;
    // Must be set before refreshMemo, which does nothing while the panes are unbound.
    m_panesBound = true;
    DBMemo1->show();
    DBMemo2->show();
    for (core::TableHandle* t : {&MATNARABI, &MATNFARSI}) {
        // Each table has its own try, so a failure in one language does not keep the other from
        // being filtered.
        try {
            t->setFilter("[ADRES]=" + core::quoteFilterValue(address));
            t->setFiltered(true);
        } catch (const std::exception& e) {
            platform::ignoreFailure("TMOZOOAT passage", e);
        }
    }
    refreshMemo(MATNARABI, DBMemo1);
    refreshMemo(MATNFARSI, DBMemo2);
}

void TMOZOOAT::openCrossReference(const QByteArray& address, const QByteArray& text)
{
    if (!allmozoo.isOpen() && !openTable(allmozoo))
        return;
    core::state().TopicAddress = address;
    // Clearing the index makes PopupBox2Change keep the address set above; a leftover index would
    // replace it with one from the last search's list.
    PopupBox2->setChosenIndex(-1);
    PopupBox2->setText(topics::crossReferenceName(text));
}

// A bound pane shows the passage record's text; no record, no text.
void TMOZOOAT::refreshMemo(core::TableHandle& table, QPlainTextEdit* memo)
{
    if (!m_panesBound)
        return;
    QByteArray text;
    try {
        if (table.isOpen() && table.recordCount() > 0)
            text = table.memo("MATN");
    } catch (const std::exception& e) {
        platform::ignoreFailure("TMOZOOAT passage text", e);
    }
    text.replace("\r\n", "\n");
    // Also runs with an empty text, which clears the previous passage from the pane.
    memo->setPlainText(display::toScreen(text, memo->font()));
}

void TMOZOOAT::LMDOfficeButton2Click()
{
    try {
        // Until a passage is opened the table stands on some record of its own.
        if (!m_panesBound || !MATNARABI.isOpen() || MATNARABI.recordCount() == 0)
            return;
        // An address that yields no unit leaves the main text where it is.
        if (const std::optional<int> unit = topics::passageUnit(MATNARABI.asText("ADRES")))
            emit moveMainText(*unit);
    } catch (const std::exception& e) {
        platform::ignoreFailure("TMOZOOAT go to text", e);
    }
}

void TMOZOOAT::N1Click()
{
    FindPanel->show();
    FindPanel->raise();
    Persia2->setFocus();
}

void TMOZOOAT::Button1Click()
{
    FindPanel->hide();
}

void TMOZOOAT::Button2Click()
{
    findNext();
}

void TMOZOOAT::Button3Click()
{
    ElTree1->selectAndFocus(ElTree1->firstItem());
}

// Find next: the items after the focused one, in tree order; at the end the
// first item, so the next search starts from the top.
void TMOZOOAT::findNext()
{
    QTreeWidgetItem* first = ElTree1->firstItem();
    if (!first)
        return;
    const WaitCursor wait;
    if (ElTree1->selectedItems().isEmpty())
        ElTree1->selectAndFocus(first);
    const QByteArray typedText = findText().trimmed();
    if (typedText.isEmpty())
        return;
    const topics::TypedText typed = topics::deriveTypedText(typedText, false);
    // The walk starts after the current item, so the first item itself is never tested. In a tree
    // of five, a search from the fifth tests items 2 to 5; one from the third tests 4 and 5, then
    // returns to the first.
    if (ElTree1->currentItem() == ElTree1->lastItem())
        ElTree1->selectAndFocus(first);
    for (QTreeWidgetItem* item = ElTree1->nextItem(ElTree1->currentItem()); item; item = ElTree1->nextItem(item)) {
        if (topics::matches(widgets::TreeView::itemText(item), typed)) {
            widgets::TreeView::expandAncestors(item);
            ElTree1->selectAndFocus(item);
            return;
        }
    }
    ElTree1->selectAndFocus(first);
}

void TMOZOOAT::OpenHistoryEntry(int item)
{
    // Entries are counted from 1, so entry 1 is m_history[0].
    if (item < 1 || item > topics::kHistorySize)
        return;
    const topics::HistoryTarget target = topics::historyTarget(m_history[std::size_t(item - 1)].caption);
    PopupBox2->setChosenIndex(-1);
    // Address and cleared index come before the text, whose change handler reads both.
    core::state().TopicAddress = target.topicAddress;
    PopupBox2->setText(target.text);
}

PassagePrint TMOZOOAT::passagePrint(const QPlainTextEdit* memo) const
{
    PassagePrint out;
    const QByteArray text = display::fromScreen(memo->toPlainText());
    // isVisibleTo asks whether the pane would show if this window did, so a hidden window does not
    // by itself make the passage unavailable.
    out.available = memo->isVisibleTo(this) && !text.isEmpty();
    // Splitting an empty array gives one empty line, so an empty text is turned into an empty list
    // here.
    out.lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
    out.heading = m_passageAddress;
    out.font = memo->font();
    return out;
}

PassagePrint TMOZOOAT::arabicPrint() const
{
    return passagePrint(DBMemo1);
}

PassagePrint TMOZOOAT::persianPrint() const
{
    return passagePrint(DBMemo2);
}

} // namespace commentary
