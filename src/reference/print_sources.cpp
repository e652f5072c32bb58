/*
 * Works out from a source's content whether there is something to print, which lines are written
 * and what the heading says. Translation sources look through all their readers, while the others
 * use just the first. The functions keep no state between calls, and headingLine does not check
 * whether the source has a heading: that answer comes from sourceHasHeading.
 */
#include "reference/print_sources.h"

#include "display/display_text.h"
#include "reference/contextual_shaping.h"

namespace reference {

namespace {
bool isTranslation(PrintSource s)
{
    return s == PrintSource::Translation1 || s == PrintSource::Translation2;
}

// With no readers this gives a default one (visible, empty, no lines), so callers need no size
// check. Otherwise the reference points into `content` and lasts only as long as it does.
const SourceReader& first(const SourceContent& content)
{
    static const SourceReader none;
    return content.readers.empty() ? none : content.readers.front();
}

// The printed words are held in base letters, as the shaping expects them.
QByteArray shapedWord(const char* persian)
{
    return contextualShaping(display::baseLetters(display::caption(persian)));
}
} // namespace

bool sourceBuildable(PrintSource source, const SourceContent& content)
{
    if (source == PrintSource::MainText)
        return true;
    // The topics list is judged by its visibility and its lines; the `empty` flag is not
    // consulted.
    if (source == PrintSource::TopicsList)
        return first(content).visible && !first(content).lines.isEmpty();
    if (isTranslation(source)) {
        for (const SourceReader& r : content.readers)
            if (!r.empty)
                return true;
        return false;
    }
    return !first(content).empty;
}

bool sourceHasHeading(PrintSource source, const SourceContent& content)
{
    if (source == PrintSource::Article)
        return false;
    // The heading goes only when a second reader exists and is visible; the size test must come
    // first to guard the index.
    if (isTranslation(source))
        return content.readers.size() < 2 || !content.readers[1].visible;
    return true;
}

std::vector<QList<QByteArray>> sourceRuns(PrintSource source, const SourceContent& content)
{
    std::vector<QList<QByteArray>> runs;
    if (isTranslation(source)) {
        // One run per visible reader, in reader order, so there may be none; other sources give
        // exactly one run, even if it has no lines.
        for (const SourceReader& r : content.readers)
            if (r.visible)
                runs.push_back(r.lines);
        return runs;
    }
    QList<QByteArray> lines = first(content).lines;
    if (source == PrintSource::TopicsList)
        for (QByteArray& line : lines)
            line = topicListLine(line);
    runs.push_back(lines);
    return runs;
}

QByteArray topicListLine(const QByteArray& subItems)
{
    QByteArray text = subItems;
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    return contextualShaping(text);
}

QByteArray kindSuffix(int selector)
{
    static const char* const kWords[] = {"خطبه", "نامه", "حکمت", "غریب"};
    if (selector < 0 || selector > 3)
        return {};
    return " : " + display::caption(kWords[selector]) + " ";
}

QByteArray passageAddress(const PassageSelectors& selectors)
{
    QByteArray address;
    // Each checked selector overwrites the address: with 0 and 2 checked, only number 2 and its
    // suffix remain.
    for (int k = 0; k < 4; ++k)
        if (selectors.checked[size_t(k)])
            address = QByteArray::number(selectors.value[size_t(k)]) + kindSuffix(k);
    return address;
}

QByteArray categoryWord(const MarkingDown& down)
{
    // The words must stay in MarkingButton order, since the button's index picks the word.
    static const char* const kWords[kMarkingButtonCount] = {"بدل", "لغات", "آیات", "احادیث", "منابع", "اعلام",
                                                             "امثال"};
    const char* word = nullptr;
    for (int k = 0; k < kMarkingButtonCount; ++k)
        if (down[size_t(k)])
            word = kWords[k];
    return word ? shapedWord(word) : QByteArray();
}

QByteArray topicsListTitle()
{
    return shapedWord("موضوعات");
}

QByteArray headingLine(PrintSource source, const PassageSelectors& selectors, const MarkingDown& down)
{
    const QByteArray address = passageAddress(selectors);
    if (source == PrintSource::Explanation)
        return address + " - " + categoryWord(down);
    if (source == PrintSource::TopicsList)
        return address + " " + topicsListTitle();
    return address;
}

} // namespace reference
