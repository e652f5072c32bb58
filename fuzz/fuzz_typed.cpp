// libFuzzer target: what a typed search text means to the topic index and
// to the dictionary, and the topic addresses and trees read from the memos.
// An input is a typed text, a topic text and two memos cut at NUL bytes.
#include "commentary/dictionary_rules.h"
#include "commentary/topic_rules.h"
#include "core/filter.h"
#include "fuzz_support.h"

namespace {

// Derives the search forms from one typed text and checks that their sizes stay bounded and that
// counting matches against a topic text gives a plausible number.
void topicTyped(const QByteArray& typed, const QByteArray& text)
{
    namespace t = commentary::topics;
    // The same bytes run through both modes, because the derivation takes the mode as an input and
    // the bounds below must hold for either.
    for (bool mainSearch : {true, false}) {
        // The suffix test and the size test together mean that s lost at most two bytes, all from
        // the front: from six typed bytes, s keeps four to six.
        const t::TypedText d = t::deriveTypedText(typed, mainSearch);
        // Only leading marks go: S is what the user typed without them.
        FUZZ_CHECK(typed.endsWith(d.s) && d.s.size() + 2 >= typed.size());
        // Unlike s, a may be longer than the input, but by three bytes at most.
        FUZZ_CHECK(d.a.size() <= typed.size() + 3);
        // The count runs from 0 to 6, and a text ending in s must score at least 1. An empty s
        // ends every text, so it must score too.
        const int n = t::matchCount(text, d);
        FUZZ_CHECK(n >= 0 && n <= 6);
        if (text.endsWith(d.s))
            FUZZ_CHECK(n >= 1);
    }
}

// Plans a dictionary search from the typed text, then checks the walk's stop test and the round
// trip of the prefix filter.
void dictionaryTyped(const QByteArray& typed, const QByteArray& text)
{
    const commentary::FindPlan plan = commentary::planFind(typed);
    FUZZ_CHECK(plan.words.SearchWord.size() <= typed.size());
    (void)commentary::walkStopsAt(plan, text);
    // Contains is left out here; in the other forms an entry that begins with the search word must
    // stop the walk, whatever bytes follow it.
    if (plan.form != commentary::FindForm::Contains)
        FUZZ_CHECK(commentary::walkStopsAt(plan, plan.words.SearchWord + text));
    // The prefix filter parses back to the very words, whatever bytes they hold.
    const commentary::SearchWords words = commentary::PrepareSearchWords(typed);
    const core::Filter f = core::parseFilter(commentary::prefixFilter(words));
    // One alternative stands for the main word, and a second exists only when SearchWordAlt is not
    // empty.
    FUZZ_CHECK(f.anyOf.size() == (words.SearchWordAlt.isEmpty() ? 1u : 2u));
    FUZZ_CHECK(f.anyOf[0].size() == 1 && f.anyOf[0][0].prefix && f.anyOf[0][0].text == words.SearchWord);
    if (f.anyOf.size() == 2)
        FUZZ_CHECK(f.anyOf[1][0].prefix && f.anyOf[1][0].text == words.SearchWordAlt);
}

// Parses every address line on its own, then builds the tree, the heading counts and the history
// from the same lines.
void topicAddresses(const QByteArray& title, const QByteArray& addresses, const QByteArray& texts)
{
    namespace t = commentary::topics;
    // Splitting an empty part still gives one empty line, so the parsers are run on an empty line
    // as well.
    const QList<QByteArray> addressLines = addresses.split('\n');
    const QList<QByteArray> textLines = texts.split('\n');
    for (const QByteArray& line : addressLines) {
        const t::AddressLine a = t::parseAddressLine(line);
        if (a.kind == t::NodeKind::Heading)
            FUZZ_CHECK(a.level >= 1 && a.level <= 4);
        if (const auto unit = t::passageUnit(line))
            FUZZ_CHECK(line.contains('{'));
        FUZZ_CHECK(t::mainTopicNumber(line).size() <= line.size());
        FUZZ_CHECK(t::crossReferenceName(line).size() <= line.size());
        const t::HistoryTarget h = t::historyTarget(line);
        FUZZ_CHECK(h.topicAddress.size() + h.text.size() <= line.size());
    }
    const std::vector<t::TreeNode> tree = t::buildTree(title, addressLines, textLines);
    FUZZ_CHECK(!tree.empty() && tree[0].line == -1);
    // Entry 0 is the root with line -1, so the loop starts at 1. A parent must come before its
    // child: node 3 may name -1, 0, 1 or 2.
    for (size_t i = 1; i < tree.size(); ++i) {
        FUZZ_CHECK(tree[i].parent >= -1 && tree[i].parent < int(i));
        FUZZ_CHECK(tree[i].line >= 0 && tree[i].line < addressLines.size());
    }
    const auto counts = t::headingCounts(addressLines);
    int sum = 0;
    for (int c : counts)
        sum += c;
    FUZZ_CHECK(sum >= 0 && sum <= addressLines.size());

    // One caption is added per text line, so the shown items can exceed neither kHistorySize nor
    // the number of lines.
    t::History history = t::emptyHistory();
    for (const QByteArray& line : textLines)
        t::addToHistory(history, t::historyCaption(title, line));
    int shown = 0;
    for (const t::HistoryItem& item : history)
        shown += item.shown ? 1 : 0;
    FUZZ_CHECK(shown <= std::min<int>(t::kHistorySize, int(textLines.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 8192)
        return 0;
    // The calls below index parts 0 to 3. Part 1 serves twice, as the text searched and as the
    // tree's title.
    const QList<QByteArray> parts = fuzz::partsOf(data, size, 4);
    topicTyped(parts[0], parts[1]);
    dictionaryTyped(parts[0], parts[1]);
    topicAddresses(parts[1], parts[2], parts[3]);
    return 0;
}
