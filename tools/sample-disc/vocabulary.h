#pragma once
// The disc's own languages: word lists and sentence patterns written for this
// project, in Unicode and logical order. Nothing here comes from a real book;
// the sentences are random walks through small invented grammars.
#include "prng.h"

#include <QString>
#include <QStringList>

namespace disc::vocab {

// Arabic with full diacritics. Each function returns the words of one piece
// in reading order.
QStringList arabicClause(Prng& rng);
QStringList arabicLine(Prng& rng, int minWords, int maxWords);
// A short phrase for a marked verse, tradition or proverb: two or three words
// whose text stays within maxChars characters.
QStringList arabicPhrase(Prng& rng, int maxChars);
// An Arabic word that the words and substitutions categories mark: a noun of
// the text in one of its case forms.
QString arabicNoun(Prng& rng);
// An invented person name as it stands in the text (with a case ending).
QString arabicName(Prng& rng);
// Arabic punctuation that ends a clause or a line.
QString arabicComma();

// Persian (no diacritics): one sentence with its full stop, a line of one
// or two sentences, and short noun phrases for titles and headings.
QString persianSentence(Prng& rng);
QString persianLine(Prng& rng);
QString persianPhrase(Prng& rng, int words); // words nouns and adjectives, no stop
QString persianNoun(Prng& rng);

// Invented people: a Persian name of two parts, an English one.
QString persianPerson(Prng& rng);
QString englishPerson(Prng& rng);

// English sentences for the works and articles in Latin script.
QString englishSentence(Prng& rng);
QString englishTitle(Prng& rng);

// The text without its Arabic diacritics (harakat, tanwin, shadda, sukun,
// superscript alef).
QString stripDiacritics(const QString& text);

} // namespace disc::vocab
