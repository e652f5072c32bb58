// libFuzzer target: the dictionary's concordance addresses. An input is an
// address, a sentence, a word and a body text cut at NUL bytes. The grid's
// rewrite of an address, the jump's unit and page, anchor and caret and the
// cell colours must hold to what they promise for any bytes.
#include "commentary/dictionary_rules.h"
#include "fuzz_support.h"

namespace {

bool allDigits(const QByteArray& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void checkJump(const QByteArray& address)
{
    const auto target = commentary::jumpTarget(address);
    if (!target)
        return;
    const qsizetype u = address.indexOf('u');
    FUZZ_CHECK(u >= 0 && address.indexOf('p') >= 0);
    const QByteArray unit = address.mid(u + 1).trimmed();
    FUZZ_CHECK(allDigits(unit) && target->unit == unit.toInt() && target->unit >= 0 && target->page >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = fuzz::partsOf(data, size, 4);
    const QByteArray& address = parts[0];
    const QByteArray& sentence = parts[1];
    const QByteArray& word = parts[2];
    const QByteArray& body = parts[3];

    const commentary::AddressCaptions captions{"#", [](char kind) { return QByteArray("kind-") + kind; }};
    const QByteArray shown = commentary::displayAddress(address, captions);
    if (!address.contains('p') || !address.contains('u'))
        FUZZ_CHECK(shown == address);
    else
        FUZZ_CHECK(shown.contains(" : #") && shown.size() <= 2 * address.size() + 16); // page and item, each a piece of it
    checkJump(address);

    const std::vector<QColor> colours = commentary::cellColours(address, Qt::red, Qt::green);
    FUZZ_CHECK(qsizetype(colours.size()) == address.size());
    for (qsizetype i = 0; i < address.size(); ++i)
        if (address[i] >= 'a' && address[i] <= 'r')
            FUZZ_CHECK(colours[size_t(i)] == QColor(Qt::blue));

    const QByteArray anchor = commentary::jumpAnchor(sentence, word);
    FUZZ_CHECK(!anchor.contains(' ') && anchor.size() <= sentence.size());
    FUZZ_CHECK(anchor.isEmpty() || sentence.contains(anchor));
    if (const auto caret = commentary::jumpCaret(body, anchor, word)) {
        FUZZ_CHECK(*caret >= 0 && *caret + word.size() <= body.size());
        FUZZ_CHECK(body.mid(*caret, word.size()) == word);
    }
    return 0;
}
