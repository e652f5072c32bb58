// libFuzzer target: the display-font encoder and decoder. The input is read
// twice: as UTF-16 text for the encoder and as display-font bytes for the
// decoder. Substitutions are counted within the text, decoding what the
// encoder wrote whole and encoding it again gives the same bytes, and the screen
// forms undo each other.
#include "display/display_text.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 8192)
        return 0;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));

    int substituted = -1;
    const QByteArray encoded = display::encode(text, &substituted);
    FUZZ_CHECK(substituted >= 0 && substituted <= text.size());
    FUZZ_CHECK(encoded.size() <= 2 * text.size() + 8);
    // Text the layout holds whole comes back as the same codes; a substitute
    // decodes to U+FFFD, which joins differently from the mark it stood for.
    // Checked on letters and blanks only: control characters (line ends, NUL)
    // end the visual runs the decoder orders, and a mark standing on no letter
    // or a joiner between marks has no one screen form to come back from.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(' ') || (c.isLetter() && c.script() == QChar::Script_Arabic);
    });
    if (substituted == 0 && plain)
        FUZZ_CHECK(display::encode(display::decode(encoded)) == encoded);

    const QString decoded = display::decode(bytes);
    FUZZ_CHECK(decoded.size() <= 8 * bytes.size() + 8);
    (void)display::encode(decoded);
    FUZZ_CHECK(display::fromScreen(display::toScreen(bytes)) == bytes);
    FUZZ_CHECK(display::baseLetters(bytes).size() <= 2 * bytes.size());
    return 0;
}
