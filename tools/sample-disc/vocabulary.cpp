/*
 * Builds made-up Arabic, Persian and English text from fixed word lists, choosing with the
 * caller's Prng. The lists are static locals, filled on first use and only read afterwards, so the
 * generator is the one thing that moves: a new word in a list or an extra draw in a function can
 * change all text drawn after it from that stream. Arabic sentences and phrases come back as one
 * list entry per word, while Persian and English come back as plain strings. Everything is
 * readable Unicode in logical order, and stripDiacritics can take the vowel marks off afterwards.
 */
#include "vocabulary.h"

#include <vector>

namespace disc::vocab {

namespace {

using Words = std::vector<QString>;

// Reads the literals as UTF-8, so this source file must be compiled with UTF-8 string literals for
// the Arabic and Persian lists to come out right.
Words words(std::initializer_list<const char*> list)
{
    Words out;
    out.reserve(list.size());
    for (const char* w : list)
        out.push_back(QString::fromUtf8(w));
    return out;
}

// ---- Arabic -------------------------------------------------------------

const QString kNom = QStringLiteral("\u064F");
// The case vowels are appended straight to a stem: damma for a subject, fatha for an object, kasra
// after a preposition. A stem in the lists must therefore not end in a vowel mark of its own.
const QString kAcc = QStringLiteral("\u064E");
const QString kGen = QStringLiteral("\u0650");

// A noun with what nounWithCase needs to make an adjective agree with it.
struct Noun {
    QString stem; // definite, without its case vowel
    bool feminine;
};

// Built once by the lambda on the first call; later calls return the same list, so references
// picked from it stay valid.
const std::vector<Noun>& nouns()
{
    static const std::vector<Noun> list = [] {
        std::vector<Noun> out;
        for (const QString& s : words({
                 "الْكِتَاب", "النَّهْر", "الْجَبَل", "الشَّجَرَة", "الطَّرِيق", "الْقَمَر", "الْبَحْر",
                 "الْمَطَر", "النُّور", "اللَّيْل", "النَّهَار", "الْمَدِينَة", "الْبَيْت", "الْبَاب",
                 "الْقَلَم", "الْحَجَر", "الزَّهْرَة", "السَّحَاب", "الْقَلْب", "الصَّبْر", "الْعِلْم",
                 "الْحِكْمَة", "الْخَيْر", "الصِّدْق", "الْوَقْت", "الْقَوْم", "الرَّجُل", "السُّوق",
                 "الْحَدِيقَة", "الْمَاء", "الْخُبْز", "الطَّيْر", "الْفَرَس", "النَّجْم", "الْجِسْر",
                 "السَّفِينَة", "الْقَرْيَة", "الْحَقْل", "الزَّرْع", "الثَّمَر", "الظِّلّ", "الضَّوْء",
                 "الْغَيْم", "الرَّمْل", "الْجَدْوَل", "الْبُسْتَان", "الْمِصْبَاح", "الدَّرْب", "الْكَلِمَة",
                 "الصَّدِيق", "الْجَار", "الضَّيْف", "السَّفَر", "الزَّاد", "الْعَمَل", "الْأَمَل",
                 "الرَّأْي", "الْفِكْر", "الْقَوْل", "الصَّوْت", "الْوَعْد", "الْعَهْد", "الْبَرْد",
                 "الْفَجْر", "الْمَسَاء", "الصَّبَاح", "الْوَادِي", "الْغَابَة", "الْمَرْكَب", "الْقِنْدِيل",
             })) {
            // Dropping these here keeps every caller free of the special case. It also means that
            // such words in the list above are never drawn.
            if (s.endsWith(QChar(0x064A))) // a final ya takes no written case vowel here
                continue;
            // The gender is read from the spelling: a stem ending in ta marbuta (U+0629) is
            // feminine. A feminine noun without that ending would get masculine adjectives.
            out.push_back({s, s.endsWith(QChar(0x0629))});
        }
        return out;
    }();
    return list;
}

// Masculine, definite and without a final vowel, so that either a case vowel or the feminine
// ending can follow directly.
const Words& adjectives()
{
    static const Words list = words({
        "الْكَبِير", "الصَّغِير", "الْجَمِيل", "الْبَعِيد", "الْقَرِيب", "الطَّوِيل", "الْعَظِيم",
        "الْجَدِيد", "الْقَدِيم", "الْوَاسِع", "الْهَادِئ", "الْكَرِيم", "الصَّادِق", "الْحَسَن",
        "الْبَارِد", "الدَّافِئ", "الْوَاضِح", "الْخَفِيف", "الرَّحِيب", "الْمُنِير",
    });
    return list;
}

// Complete words with their final vowel, in the masculine singular; nothing is appended to them
// and they do not change with the subject's gender.
const Words& pastVerbs()
{
    static const Words list = words({
        "كَتَبَ", "ذَهَبَ", "جَلَسَ", "نَظَرَ", "سَمِعَ", "عَلِمَ", "رَجَعَ", "خَرَجَ", "دَخَلَ",
        "وَجَدَ", "حَمَلَ", "فَتَحَ", "قَرَأَ", "سَأَلَ", "بَلَغَ", "نَزَلَ", "صَعِدَ", "عَرَفَ",
        "حَفِظَ", "زَرَعَ", "سَكَنَ", "جَمَعَ", "طَلَبَ", "شَكَرَ", "صَبَرَ", "ذَكَرَ", "تَرَكَ",
        "أَقْبَلَ", "أَشْرَقَ", "ظَهَرَ", "عَبَرَ", "سَلَكَ",
    });
    return list;
}

// Complete as well, final vowel included, and used as they stand.
const Words& presentVerbs()
{
    static const Words list = words({
        "يَكْتُبُ", "يَذْهَبُ", "يَنْظُرُ", "يَسْمَعُ", "يَعْلَمُ", "يَرْجِعُ", "يَخْرُجُ", "يَدْخُلُ",
        "يَجِدُ", "يَحْمِلُ", "يَفْتَحُ", "يَقْرَأُ", "يَسْأَلُ", "يَبْلُغُ", "يَنْزِلُ", "يَعْرِفُ",
        "يَحْفَظُ", "يَزْرَعُ", "يَسْكُنُ", "يَجْمَعُ", "يَطْلُبُ", "يَشْكُرُ", "يَذْكُرُ", "يَتْرُكُ",
    });
    return list;
}

// The word that follows one of these is drawn with kGen.
const Words& prepositions()
{
    static const Words list = words({
        "فِي", "إِلَى", "عَلَى", "مِنَ", "عَنِ", "مَعَ", "بَيْنَ", "عِنْدَ", "تَحْتَ", "فَوْقَ", "نَحْوَ", "قُرْبَ",
    });
    return list;
}

const Words& pastParticles()
{
    static const Words list = words({"قَدْ", "لَقَدْ", "ثُمَّ", "فَلَمَّا", "حَتَّى", "إِذَا", "كَمَا", "بَلْ"});
    return list;
}

// Indefinite nouns that already carry their nominative ending, so they are appended without a case
// vowel.
const Words& predicates()
{
    static const Words list = words({
        "نُورٌ", "خَيْرٌ", "كَنْزٌ", "زَادٌ", "بَابٌ", "سِرَاجٌ", "دَلِيلٌ", "طَرِيقٌ", "حِصْنٌ",
        "نَبْعٌ", "ظِلٌّ", "غَيْثٌ", "مِفْتَاحٌ", "شِفَاءٌ", "رَاحَةٌ", "نِعْمَةٌ", "زِينَةٌ",
    });
    return list;
}

// Invented names, built for this disc; none is meant to be anyone.
const Words& nameStems()
{
    // Without a final vowel; arabicName adds the nominative one.
    static const Words list = words({
        "زِرْبَان", "بَلْقَار", "سَلْمُور", "دَارِين", "طَرْمَان", "جَلْبُون", "سَرْدَاف", "كَهْلُوم",
        "بَزْرَان", "دَرْفِيل", "هَمْدُوس", "نَجْرَاس", "وَلْقِيم", "فَرْتُون", "قَنْطُور", "مَرْوَاش",
        "شَلْبَان", "غَيْلُون", "تَلْمِيس", "خَرْدُون", "لَوْبَار", "عَطْرُوس", "يَسْرُون", "ثَمْرَان",
    });
    return list;
}

// Adds fatha and ta marbuta. The case vowel has to come after this, which is why nounWithCase
// appends its ending last.
QString feminineAdjective(const QString& stem) { return stem + QStringLiteral("\u064E\u0629"); }

// Noun and adjective take the same ending, and the adjective follows the noun's gender. With an
// adjective the result is two words in one string, which append splits again. The adjective is
// drawn only when asked for, so the flag also changes how many draws are used.
QString nounWithCase(Prng& rng, const QString& ending, bool withAdjective)
{
    const Noun& n = rng.pick(nouns());
    QString w = n.stem + ending;
    if (!withAdjective)
        return w;
    const QString& a = rng.pick(adjectives());
    return w + QLatin1Char(' ') + (n.feminine ? feminineAdjective(a) : a) + ending;
}

// Splits at blanks so that each list entry is exactly one word. arabicLine relies on this when it
// compares list sizes with word counts.
void append(QStringList& out, const QString& piece)
{
    out += piece.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The Arabic comma, U+060C, not the Latin one.
QString arabicComma() { return QStringLiteral("\u060C"); }

// Picks one of six sentence shapes with equal chance and returns 2 to 6 words without punctuation.
// Subjects take kNom, objects kAcc and nouns after a preposition kGen, so a new shape must choose
// its endings the same way.
QStringList arabicClause(Prng& rng)
{
    QStringList out;
    switch (rng.below(6)) {
    case 0: // verb, subject, place
        append(out, rng.pick(pastVerbs()));
        append(out, nounWithCase(rng, kNom, rng.chance(40)));
        append(out, rng.pick(prepositions()));
        append(out, nounWithCase(rng, kGen, rng.chance(40)));
        break;
    case 1: // verb, subject, object
        append(out, rng.pick(pastVerbs()));
        append(out, nounWithCase(rng, kNom, false));
        append(out, nounWithCase(rng, kAcc, rng.chance(50)));
        break;
    case 2: // particle, verb, subject, place
        // Five or six words: the place never gets an adjective here, which keeps this shape no
        // longer than the others.
        append(out, rng.pick(pastParticles()));
        append(out, rng.pick(pastVerbs()));
        append(out, nounWithCase(rng, kNom, rng.chance(30)));
        append(out, rng.pick(prepositions()));
        append(out, nounWithCase(rng, kGen, false));
        break;
    case 3: // nominal sentence
        // The shortest shape: two words, or three with an adjective.
        append(out, nounWithCase(rng, kNom, rng.chance(40)));
        append(out, rng.pick(predicates()));
        break;
    case 4: // emphasis, noun, present verb, place
        append(out, QStringLiteral("إِنَّ"));
        // The noun after this particle takes the accusative, although it is the subject.
        append(out, nounWithCase(rng, kAcc, false));
        append(out, rng.pick(presentVerbs()));
        append(out, rng.pick(prepositions()));
        append(out, nounWithCase(rng, kGen, rng.chance(30)));
        break;
    default: // subject first, present verb, object
        append(out, nounWithCase(rng, kNom, false));
        append(out, rng.pick(presentVerbs()));
        append(out, nounWithCase(rng, kAcc, rng.chance(40)));
        break;
    }
    return out;
}

// Strings clauses together until a target between the two limits is reached. Both limits are soft:
// the result may run two words over maxWords, and it may stay under minWords when the next clause
// would not fit.
QStringList arabicLine(Prng& rng, int minWords, int maxWords)
{
    const int target = rng.between(minWords, maxWords);
    // The first clause is taken whatever its length, so the result is never empty but may alone
    // exceed a very small maxWords.
    QStringList out = arabicClause(rng);
    while (out.size() < target) {
        QStringList more = arabicClause(rng);
        // With maxWords 9, a line of 6 words accepts a clause of 5 (11 in all) but stops at one of
        // 6. The refused clause has already used its draws.
        if (out.size() + more.size() > maxWords + 2)
            break;
        // The comma joins the last word instead of becoming an entry, so word counts stay right.
        // It is added only once the next clause is accepted, so no line ends in a comma.
        out.last() += arabicComma();
        out += more;
    }
    return out;
}

// Draws whole phrases until one fits, never cutting a word. The caller must pass a maxChars that
// some phrase can meet, or the loop does not end.
QStringList arabicPhrase(Prng& rng, int maxChars)
{
    for (;;) {
        QStringList out;
        switch (rng.below(3)) {
        case 0:
            append(out, nounWithCase(rng, kNom, false));
            append(out, rng.pick(predicates()));
            break;
        case 1:
            append(out, rng.pick(prepositions()));
            append(out, nounWithCase(rng, kGen, rng.chance(50)));
            break;
        default:
            append(out, rng.pick(pastVerbs()));
            append(out, nounWithCase(rng, kNom, false));
            break;
        }
        // The length counts vowel marks and blanks as well as letters, so a fully marked word
        // takes roughly twice the room of its letters.
        if (out.join(QLatin1Char(' ')).size() <= maxChars)
            return out;
    }
}

// A single noun in any of the three cases, always with its vowel, since the lists hold bare stems.
QString arabicNoun(Prng& rng)
{
    static const QString endings[] = {kNom, kAcc, kGen};
    return rng.pick(nouns()).stem + endings[rng.below(3)];
}

QString arabicName(Prng& rng) { return rng.pick(nameStems()) + kNom; }

// ---- Persian ------------------------------------------------------------

namespace {

// Persian words are written without vowel marks and take no case endings, so the functions below
// can join them with blanks alone.
const Words& pNouns()
{
    static const Words list = words({
        "کتاب", "رود", "کوه", "درخت", "راه", "ماه", "خورشید", "دریا", "باران", "باد", "نور", "شب",
        "روز", "زمین", "آسمان", "شهر", "خانه", "قلم", "سنگ", "گل", "دره", "ابر", "چشمه", "دل",
        "شکیبایی", "دانش", "خرد", "نیکی", "راستی", "زمان", "مردم", "مرد", "بازار", "باغ", "آب",
        "نان", "پرنده", "اسب", "ستاره", "پل", "کشتی", "روستا", "کشتزار", "میوه", "سایه", "پرتو",
        "جوی", "چراغ", "سخن", "دوست", "همسایه", "مهمان", "سفر", "توشه", "کار", "امید", "اندیشه",
        "گفتار", "آوا", "پیمان", "سرما", "گرما", "سپیده", "بامداد", "جنگل", "دشت", "کاروان", "نامه",
    });
    return list;
}

const Words& pAdjectives()
{
    static const Words list = words({
        "بزرگ", "کوچک", "زیبا", "دور", "نزدیک", "بلند", "روشن", "تازه", "کهن", "گسترده", "سپید",
        "سبز", "آرام", "نیک", "راست", "خوب", "سرد", "گرم", "آشکار", "سبک", "پاک", "ژرف",
    });
    return list;
}

// Some entries are two words with a blank between them, so one pick is not always one word.
const Words& pVerbs()
{
    static const Words list = words({
        "رفت", "نشست", "نگریست", "شنید", "دانست", "بازگشت", "بیرون آمد", "درآمد", "یافت", "برداشت",
        "گشود", "خواند", "پرسید", "رسید", "فرود آمد", "بالا رفت", "شناخت", "نگاه داشت", "کاشت",
        "ماند", "گرد آورد", "جست", "سپاس گفت", "یاد کرد", "رها کرد", "دید", "گذشت", "پیش آمد",
        "درخشید", "پدیدار شد",
    });
    return list;
}

const Words& pPrepositions()
{
    static const Words list = words({"در", "به", "از", "با", "بر", "تا", "برای", "نزد", "زیر", "روی", "میان", "کنار"});
    return list;
}

const Words& pConnectors()
{
    static const Words list = words({"سپس", "اما", "چون", "آنگاه", "زیرا", "پس"});
    return list;
}

// A person's name is glued from four short lists: 12 * 10 given names times 10 * 8 surnames makes
// 9600 combinations. The parts join without a blank, so each must read well against every part of
// its partner list.
const Words& pNameParts1()
{
    static const Words list = words({"دار", "مهر", "بهر", "آذر", "نیل", "سار", "کیا", "رام", "تیر", "بیژ", "فرن", "شاد"});
    return list;
}
const Words& pNameParts2()
{
    static const Words list = words({"وند", "دین", "بان", "یار", "مند", "گیس", "سون", "داد", "نوش", "زاد"});
    return list;
}
const Words& pSurname1()
{
    static const Words list = words({"کوه", "رود", "باغ", "سنگ", "ماه", "نیل", "شهر", "دشت", "ابر", "گل"});
    return list;
}
const Words& pSurname2()
{
    static const Words list = words({"نشین", "آبادی", "زاده", "پور", "کار", "وند", "دان", "گر"});
    return list;
}

// The adjective follows its noun, and it is drawn only when asked for.
QString nounPhrase(Prng& rng, bool adjective)
{
    QString s = rng.pick(pNouns());
    if (adjective)
        s += QLatin1Char(' ') + rng.pick(pAdjectives());
    return s;
}

// One of four shapes, without the full stop. The verb comes last in each, as Persian wants it.
QString persianClause(Prng& rng)
{
    switch (rng.below(4)) {
    case 0:
        return nounPhrase(rng, rng.chance(50)) + QLatin1Char(' ') + rng.pick(pPrepositions()) + QLatin1Char(' ') +
               nounPhrase(rng, rng.chance(40)) + QLatin1Char(' ') + rng.pick(pVerbs());
    case 1:
        // The particle after the second noun phrase marks it as the object; its literal brings its
        // own blanks on both sides.
        return nounPhrase(rng, false) + QLatin1Char(' ') + nounPhrase(rng, rng.chance(40)) + QStringLiteral(" را ") +
               rng.pick(pVerbs());
    case 2:
        // Here the second phrase always has an adjective and the clause ends in the fixed word for
        // "is" in place of a drawn verb.
        return nounPhrase(rng, rng.chance(30)) + QLatin1Char(' ') + nounPhrase(rng, true) + QStringLiteral(" است");
    default:
        return rng.pick(pConnectors()) + QLatin1Char(' ') + nounPhrase(rng, false) + QLatin1Char(' ') +
               rng.pick(pPrepositions()) + QLatin1Char(' ') + nounPhrase(rng, rng.chance(50)) + QLatin1Char(' ') +
               rng.pick(pVerbs());
    }
}

} // namespace

QString persianSentence(Prng& rng) { return persianClause(rng) + QLatin1Char('.'); }

// One sentence, or two in 45 of 100 cases, so lines differ clearly in length.
QString persianLine(Prng& rng)
{
    QString s = persianSentence(rng);
    if (rng.chance(45))
        s += QLatin1Char(' ') + persianSentence(rng);
    return s;
}

// Alternates nouns and adjectives, starting with a noun: a count of 3 gives noun, adjective, noun.
// A count of 0 gives an empty string.
QString persianPhrase(Prng& rng, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << ((i % 2 == 1) ? rng.pick(pAdjectives()) : rng.pick(pNouns()));
    return out.join(QLatin1Char(' '));
}

QString persianNoun(Prng& rng) { return rng.pick(pNouns()); }

QString persianPerson(Prng& rng)
{
    return rng.pick(pNameParts1()) + rng.pick(pNameParts2()) + QLatin1Char(' ') + rng.pick(pSurname1()) +
           rng.pick(pSurname2());
}

// ---- English --------------------------------------------------------------

namespace {

// Lower case and ASCII throughout. capitalised raises the first letter where a sentence or title
// needs it, and the disc's Latin-1 fields can hold every word.
const Words& eNouns()
{
    static const Words list = words({
        "book", "river", "mountain", "tree", "road", "moon", "sea", "rain", "wind", "light", "night",
        "day", "earth", "sky", "city", "house", "door", "pen", "stone", "flower", "valley", "cloud",
        "spring", "heart", "patience", "knowledge", "wisdom", "kindness", "truth", "time", "people",
        "traveller", "market", "garden", "water", "bread", "bird", "horse", "star", "bridge", "ship",
        "village", "field", "fruit", "shade", "lamp", "word", "friend", "neighbour", "guest", "journey",
        "provision", "work", "hope", "thought", "voice", "promise", "caravan", "letter",
    });
    return list;
}
const Words& eAdjectives()
{
    static const Words list = words({
        "great", "small", "fair", "distant", "near", "tall", "bright", "new", "old", "wide", "white",
        "green", "quiet", "good", "true", "cold", "warm", "clear", "gentle", "deep",
    });
    return list;
}
// All in the past tense, with no object needed, because englishSentence puts a preposition
// straight after them. "came out" is one entry.
const Words& eVerbs()
{
    static const Words list = words({
        "went", "sat", "looked", "listened", "knew", "returned", "came out", "entered", "found", "carried",
        "opened", "read", "asked", "arrived", "descended", "climbed", "recognised", "kept", "planted",
        "stayed", "gathered", "searched", "waited", "remembered", "left", "passed", "shone", "appeared",
    });
    return list;
}
const Words& ePrepositions()
{
    static const Words list = words({"in", "to", "from", "with", "on", "towards", "beside", "under", "over", "among", "near"});
    return list;
}
// Already capitalised, unlike the other English lists, since englishPerson uses the names as they
// are.
const Words& eFirst()
{
    static const Words list = words({"Alden", "Brisa", "Corvin", "Delmar", "Elsin", "Farrow", "Galen", "Hesper",
                                     "Ivo", "Jorah", "Kestrel", "Lorcan", "Mirel", "Nerys", "Orrin", "Perrin"});
    return list;
}
const Words& eLast()
{
    static const Words list = words({"Harrowgate", "Penwick", "Quillon", "Thistleby", "Ashcombe", "Vantry",
                                     "Wexley", "Ormsby", "Fenlock", "Brackwater", "Dunmere", "Eastholm"});
    return list;
}

// Works on its own copy. The test for an empty string is needed because there is no first
// character to change then.
QString capitalised(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

QString englishPerson(Prng& rng) { return rng.pick(eFirst()) + QLatin1Char(' ') + rng.pick(eLast()); }

// Each shape is put together in lower case, and the capital and the full stop are added once at
// the end, so a new shape needs neither.
QString englishSentence(Prng& rng)
{
    // A noun phrase with "the", and with an adjective before the noun when adj is true.
    const auto np = [&](bool adj) {
        return QStringLiteral("the ") + (adj ? rng.pick(eAdjectives()) + QLatin1Char(' ') : QString()) +
               rng.pick(eNouns());
    };
    QString s;
    switch (rng.below(4)) {
    case 0:
        s = np(rng.chance(50)) + QLatin1Char(' ') + rng.pick(eVerbs()) + QLatin1Char(' ') + rng.pick(ePrepositions()) +
            QLatin1Char(' ') + np(rng.chance(40));
        break;
    case 1:
        // The place always gets an adjective here, as in "Then the guest waited near the quiet
        // bridge."
        s = QStringLiteral("then ") + np(false) + QLatin1Char(' ') + rng.pick(eVerbs()) + QLatin1Char(' ') +
            rng.pick(ePrepositions()) + QLatin1Char(' ') + np(true);
        break;
    case 2:
        s = np(false) + QStringLiteral(" is a ") + rng.pick(eAdjectives()) + QLatin1Char(' ') + rng.pick(eNouns());
        break;
    default:
        // The only shape without a drawn verb: "Whoever keeps the lamp finds the small door."
        s = QStringLiteral("whoever keeps ") + np(false) + QStringLiteral(" finds ") + np(rng.chance(50));
        break;
    }
    return capitalised(s) + QLatin1Char('.');
}

// Gives titles such as "The Quiet Garden", always article, adjective and noun, without a full stop
// so that a caller can add a subtitle.
QString englishTitle(Prng& rng)
{
    return QStringLiteral("The ") + capitalised(rng.pick(eAdjectives())) + QLatin1Char(' ') +
           capitalised(rng.pick(eNouns()));
}

// ---- helpers ----------------------------------------------------------------

namespace {
// U+064B to U+0652 are the doubled endings, the short vowels, shadda and sukun; U+0670 is the
// small alef written above a letter. Letters that carry a hamza are single characters outside this
// range and stay whole.
bool isDiacritic(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x064B && u <= 0x0652) || u == 0x0670;
}
} // namespace

// Removes marks only: letters, blanks and the Arabic comma stay in order, so the word count does
// not change. A verb of three letters with three vowels shrinks from 6 characters to 3.
QString stripDiacritics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isDiacritic(c))
            out += c;
    return out;
}

} // namespace disc::vocab
