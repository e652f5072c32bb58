/*
 * Decides what the credits scroll and how keys and clicks act on it, as plain functions on small
 * state structs. The caller sets the steps of a pass from stepsPerPass, calls advance on each
 * timer tick and pressKey on each key, and then shows the resulting step.
 */
#include "shell/credits_rules.h"

#include "display/display_text.h"

#include <algorithm>

namespace shell::credits {

TextLook look(Text text)
{
    const QString heading = QStringLiteral("sarv_nur_mnu2 EXTRA BOLD");
    switch (text) {
    case Text::First:
        return {"DATA3.DAT", heading, 11, true, 1000, 1};
    case Text::Second:
        return {"DATA4.DAT", heading, 11, true, 1000, 2};
    case Text::Third:
        return {"DATA34.DAT", QStringLiteral("sarv_nur_mnu1"), 8, false, 1000, 1};
    case Text::Hidden:
        break;
    }
    // No file and no font: the eleven hidden lines take 110 steps of 50 ms, 5.5 seconds a pass.
    return {nullptr, QString(), 0, false, 50, 10};
}

int stepsPerPass(Text text, int lineCount)
{
    return std::max(0, lineCount) * look(text).stepsPerLine;
}

QList<QByteArray> hiddenLines()
{
    using display::caption;
    return {
        caption("ساخته شده با شکیبایی"),
        QByteArray(),
        caption("برنامه‌نویسی و طراحی"),
        caption("گروه نرم‌افزار"),
        caption("خوشنویسی و نگاره‌ها"),
        caption("گروه هنر"),
        QByteArray(),
        caption("آزمون و بازبینی"),
        caption("گروه بازبینی"),
        caption("سپاس از همراهی شما"),
        caption("۱۳۷۹/۰۶/۳۰"),
    };
}

QByteArray creditsMessage()
{
    return display::caption("این برنامه با همت گروهی از دوستداران کتاب ساخته شد") + "\r" +
           display::caption("با سپاس از همه همکاران");
}

void Scroll::startAt(int from)
{
    // With no steps the range collapses to 0.
    step = std::clamp(from, 0, std::max(0, steps - 1));
    running = true;
}

void pressKey(Scroll& scroll, int keyCode)
{
    // Up and Down count from the saved step, so a running text first saves its position: running
    // at 7, Down pauses at 6.
    if (scroll.running)
        scroll.saved = scroll.step;
    const int last = std::max(0, scroll.steps - 1);
    switch (keyCode) {
    case kHome:
        scroll.startAt(0);
        break;
    case kEnd:
        // This is negative for a text under eleven steps; startAt raises it to 0.
        scroll.startAt(last - 10);
        break;
    case kUp:
    case kDown:
        scroll.saved = std::clamp(scroll.saved + (keyCode == kUp ? 1 : -1), 0, last);
        scroll.step = scroll.saved;
        scroll.pause();
        break;
    default:
        if (scroll.running)
            scroll.pause();
        else
            scroll.startAt(scroll.saved);
    }
}

void advance(Scroll& scroll)
{
    if (!scroll.running)
        return;
    scroll.step = scroll.step + 1 < scroll.steps ? scroll.step + 1 : 0;
}

// A click out of order changes nothing and keeps the marks already set.
void ClickSequence::click(Place place)
{
    switch (place) {
    case SideStrip:
        // The second click on the strip ends the sequence; any other starts it.
        if (!m_marks.set(6))
            m_marks.set(1);
        break;
    case ThirdButton:
        m_marks.set(2);
        break;
    case FirstButton:
        m_marks.set(3);
        break;
    case SecondButton:
        m_marks.set(4);
        break;
    case ScrollingText:
        m_marks.set(5);
        break;
    }
}

void KeySequence::press(int keyCode)
{
    // Codes 123, 122 and 121 become marks 1, 2 and 3.
    if (keyCode >= 121 && keyCode <= 123)
        m_marks.set(124 - keyCode);
}

} // namespace shell::credits
