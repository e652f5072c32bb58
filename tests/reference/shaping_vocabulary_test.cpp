// Contextual shaping of the base letters of real word lists gives, word for word, the
// codes the encoder writes for the same words: every letter's form, at the start, inside
// and at the end of a word.
#include "reference/contextual_shaping.h"

#include "display/display_text.h"
#include "prng.h"
#include "vocabulary.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <functional>

namespace {

using reference::contextualShaping;
using testsupport::show;

// Words of the sample disc's languages, drawn from its own generators.
QStringList vocabulary(const std::function<QString(disc::Prng&)>& piece, std::uint64_t seed, int draws)
{
    disc::Prng rng(seed);
    QSet<QString> seen;
    QStringList words;
    for (int i = 0; i < draws; ++i)
        for (const QString& w : piece(rng).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!seen.contains(w)) {
                seen.insert(w);
                words << w;
            }
    return words;
}

// What the layout cannot tell apart once the text is base letters: a zero-width
// non-joiner leaves no code, so a letter before it (heh in "نامه‌ای", the plural "ها"
// after "‌") looks joined to the next one and takes a joined form.
bool cannotTell(const QString& word)
{
    return word.contains(QChar(0x200C));
}

struct Tally {
    int words = 0, differ = 0, untold = 0;
};

Tally compare(const QStringList& words, const char* what)
{
    Tally t;
    for (const QString& w : words) {
        const QByteArray encoded = display::encode(w);
        if (cannotTell(w)) {
            ++t.untold;
            continue;
        }
        ++t.words;
        const QByteArray shaped = contextualShaping(display::baseLetters(encoded));
        if (shaped != encoded) {
            if (++t.differ <= 12)
                ADD_FAILURE() << what << " \"" << w.toStdString() << "\": shaped " << show(shaped) << ", encoded "
                          << show(encoded);
        }
    }
    return t;
}

TEST(ShapingVocabulary, PersonNamesShapeAsTheEncoderWritesThem)
{
    // The keys of the people's list: a first name of two parts and a surname.
    const Tally t = compare(vocabulary(disc::vocab::persianPerson, 411, 3000), "name");
    EXPECT_GT(t.words, 150);
    EXPECT_EQ(t.differ, 0);
}

TEST(ShapingVocabulary, PersianWordsShapeAsTheEncoderWritesThem)
{
    QStringList words = vocabulary(disc::vocab::persianLine, 7, 3000);
    words += vocabulary([](disc::Prng& r) { return disc::vocab::persianPhrase(r, 3); }, 8, 2000);
    const Tally t = compare(words, "Persian");
    EXPECT_GT(t.words, 150);
    EXPECT_EQ(t.differ, 0);
}

TEST(ShapingVocabulary, ArabicWordsWithAndWithoutMarksShapeAsTheEncoderWritesThem)
{
    const auto line = [](disc::Prng& r) { return disc::vocab::arabicLine(r, 4, 12).join(QLatin1Char(' ')); };
    const auto bare = [&line](disc::Prng& r) { return disc::vocab::stripDiacritics(line(r)); };
    QStringList words = vocabulary(line, 21, 2000);
    words += vocabulary(bare, 22, 2000);
    words += vocabulary(disc::vocab::arabicName, 23, 1000);
    words += vocabulary([](disc::Prng& r) { return disc::vocab::stripDiacritics(disc::vocab::arabicName(r)); }, 24, 500);
    const Tally t = compare(words, "Arabic");
    EXPECT_GT(t.words, 300);
    EXPECT_EQ(t.differ, 0);
}

// Words of our own for the letters and forms the word lists may miss: every two-sided
// letter at the end of a word, the four-form letters alone, at the end and inside.
TEST(ShapingVocabulary, EveryTwoSidedLetterTakesItsEndForm)
{
    const QStringList words = QString::fromUtf8(
                                  "ب پ ت ث ج چ ح خ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن ه ی ي ك ئ "
                                  "اب اپ ات اث اج اچ اح اخ اس اش اص اض اط اظ اع اغ اف اق اک اگ ال ام ان اه ای اي اك ائ "
                                  "بب بپ بت بث بج بچ بح بخ بس بش بص بض بط بظ بع بغ بف بق بک بگ بل بم بن به بی بي بك بئ "
                                  "عبع غبغ هبه یبی يبي بعب بغب بهب بیب بيب كتاب شیء سماء جزء رأس بئر "
                                  "لا بلا لأ بلأ لإ بلإ لآ بلآ لْأَمَل")
                                  .split(QLatin1Char(' '));
    const Tally t = compare(words, "letter");
    EXPECT_EQ(t.words, words.size());
    EXPECT_EQ(t.differ, 0);
}

} // namespace
