/*
 * Covers the rules behind the credits text without a window: how a text looks and how long its
 * pass is, how keys and time move the scroll state, which key and click orders count, and how the
 * brightness rises. The scroll state has plain fields for the step, the pass length, the running
 * flag and the saved step, so the key cases set them directly, press one key and compare the
 * outcome.
 */
#include "shell/credits_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace shell::credits;

TEST(CreditsRules, TextsTheirFilesIntervalsAndPasses)
{
    const struct {
        Text text;
        const char* file;
        int interval;
        int stepsFor10Lines;
    } cases[] = {
        {Text::First, "DATA3.DAT", 1000, 10},
        {Text::Second, "DATA4.DAT", 1000, 20},
        {Text::Third, "DATA34.DAT", 1000, 10},
        {Text::Hidden, nullptr, 50, 100},
    };
    for (const auto& c : cases) {
        const TextLook l = look(c.text);
        // The hidden list has no file; EXPECT_STREQ accepts two null pointers as equal.
        EXPECT_STREQ(l.file, c.file) << int(c.text);
        EXPECT_EQ(l.intervalMs, c.interval) << int(c.text);
        // Ten lines reveal the steps per line: one for the first and third texts, two for the
        // second and ten for the hidden list, where ten steps of 50 ms make half a second per
        // line.
        EXPECT_EQ(stepsPerPass(c.text, 10), c.stepsFor10Lines) << int(c.text);
    }
    EXPECT_EQ(look(Text::First).family, "sarv_nur_mnu2 EXTRA BOLD");
    EXPECT_TRUE(look(Text::First).bold);
    EXPECT_EQ(look(Text::Third).family, "sarv_nur_mnu1");
    EXPECT_FALSE(look(Text::Third).bold);
    EXPECT_TRUE(look(Text::Hidden).family.isEmpty()) << "the hidden list keeps the font";
}

TEST(CreditsRules, TheHiddenListHasElevenLinesTwoOfThemEmpty)
{
    const QList<QByteArray> lines = hiddenLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.isEmpty(); }), 2);
}

TEST(CreditsRules, KeysOnTheScrolling)
{
    // Where the current and saved steps differ, the row shows which one counts: running at 7 with
    // 0 saved, Up gives 8, but paused at 7 with 4 saved it gives 5. A pass of 30 steps ends at 29,
    // so End lands on 19.
    const struct {
        const char* what;
        int step;
        bool running;
        int saved;
        int key;
        int stepAfter;
        bool runningAfter;
        int savedAfter;
    } cases[] = {
        {"Home restarts from the top", 7, true, 3, kHome, 0, true, 7},
        {"End jumps ten before the last", 2, true, 0, kEnd, 29 - 10, true, 2},
        {"Up moves on one from the saved step and pauses", 7, true, 0, kUp, 8, false, 8},
        {"Up while paused moves from the saved step", 7, false, 4, kUp, 5, false, 5},
        {"Down moves back one and pauses", 7, true, 0, kDown, 6, false, 6},
        {"Down stops at the top", 0, false, 0, kDown, 0, false, 0},
        {"Space pauses", 7, true, 0, 0x20, 7, false, 7},
        {"Space again resumes from the same line", 7, false, 7, 0x20, 7, true, 7},
        {"Any other key resumes from the saved step", 9, false, 4, 'A', 4, true, 4},
    };
    for (const auto& c : cases) {
        Scroll s;
        s.steps = 30;
        s.step = c.step;
        s.running = c.running;
        s.saved = c.saved;
        pressKey(s, c.key);
        EXPECT_EQ(s.step, c.stepAfter) << c.what;
        EXPECT_EQ(s.running, c.runningAfter) << c.what;
        EXPECT_EQ(s.saved, c.savedAfter) << c.what;
    }
}

TEST(CreditsRules, APassStartsAgainAtItsEnd)
{
    Scroll s;
    s.steps = 3;
    s.startAt(0);
    advance(s);
    advance(s);
    EXPECT_EQ(s.step, 2);
    // Steps run from 0 to 2 here, so the third advance wraps round rather than reaching 3.
    advance(s);
    EXPECT_EQ(s.step, 0);
    s.pause();
    advance(s);
    EXPECT_EQ(s.step, 0) << "a paused text stays";
    s.startAt(50);
    EXPECT_EQ(s.step, 2) << "a start beyond the pass is kept inside it";
}

TEST(CreditsRules, KeySequenceArmsOnlyInItsOrder)
{
    const struct {
        std::vector<int> keys;
        bool armed;
    } cases[] = {
        {{123, 122, 121}, true},           // F12 F11 F10
        {{121, 122, 123}, false},          // F10 F11 F12
        {{123, 121, 122}, false},          // F10 before F11
        {{122, 121, 123}, false},
        {{123, 65, 122, 121}, true},       // other keys in between do not undo a mark
        {{121, 122, 123, 122, 121}, true}, // the wrong order, then the right one
        {{123, 122}, false},
    };
    for (const auto& c : cases) {
        // Marks last from one press to the next, so each row needs a fresh sequence.
        KeySequence seq;
        for (int k : c.keys)
            seq.press(k);
        EXPECT_EQ(seq.armed(), c.armed) << c.keys.size() << " keys";
    }
}

TEST(CreditsRules, ClickSequenceNeedsEveryMarkInTurn)
{
    using P = ClickSequence;
    // The side strip stands at both ends, so the same place counts as mark 1 or as mark 6
    // depending on the marks already set.
    const std::vector<P::Place> full = {P::SideStrip,    P::ThirdButton,   P::FirstButton,
                                        P::SecondButton, P::ScrollingText, P::SideStrip};
    {
        ClickSequence seq;
        for (P::Place p : full)
            seq.click(p);
        EXPECT_TRUE(seq.complete());
        seq.clear();
        EXPECT_FALSE(seq.isSet(1));
    }
    // Leaving out any one click but the last leaves it incomplete.
    for (std::size_t skip = 0; skip + 1 < full.size(); ++skip) {
        ClickSequence seq;
        for (std::size_t i = 0; i < full.size(); ++i)
            if (i != skip)
                seq.click(full[i]);
        EXPECT_FALSE(seq.complete()) << "without click " << skip + 1;
    }
    // With marks 2 to 5 missing, the second strip click must not count as the sixth.
    ClickSequence early;
    early.click(P::SideStrip);
    early.click(P::SideStrip);
    EXPECT_FALSE(early.complete()) << "two strip clicks alone";
    EXPECT_FALSE(early.isSet(6));
}

TEST(CreditsRules, BrightnessRisesToOneHundredTwenty)
{
    EXPECT_EQ(brighter(0), 1);
    EXPECT_EQ(brighter(119), 120);
    EXPECT_EQ(brighter(120), 120);
}

} // namespace
