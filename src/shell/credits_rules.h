#pragma once
// The credits window's rules that need no window: the texts it scrolls, how
// its keys move the scrolling, and the two hidden sequences.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace shell::credits {

enum class Text { First, Second, Third, Hidden };

struct TextLook {
    const char* file;     // under DataRoot; none for the hidden list
    QString family;       // empty: the font stays as it is
    int pointSize;
    bool bold;
    int intervalMs;
    int stepsPerLine;     // steps per pass = lines * stepsPerLine
};
TextLook look(Text text);
int stepsPerPass(Text text, int lineCount);

// The hidden list of lines (display-font text, two lines empty, one a date).
QList<QByteArray> hiddenLines();
// The message shown once the key sequence is armed.
QByteArray creditsMessage();

// Where the scrolling stands: the step shown, the steps of a pass, whether
// it runs, and the step kept while it does not.
struct Scroll {
    int step = 0;
    int steps = 0;
    bool running = false;
    int saved = 0;

    void startAt(int from); // runs from that step, kept in range
    void pause() { running = false; }
};

// Key codes of the keys the window knows by code.
inline constexpr int kHome = 36, kEnd = 35, kUp = 38, kDown = 40;
// A key press on the scrolling: Home from the top, End ten steps before the
// last, Up and Down one step from the saved one and paused, any other key
// pauses or resumes.
void pressKey(Scroll& scroll, int keyCode);

// One step of a running pass; a pass that ends starts again from the top.
void advance(Scroll& scroll);

// A sequence of marks, each set only when the one before it is (the first
// always can be).
template <int N>
class Marks {
public:
    bool set(int mark) // 1-based; whether it is now set
    {
        if (mark < 1 || mark > N)
            return false;
        if (mark == 1 || m_marks[mark - 2])
            m_marks[mark - 1] = true;
        return m_marks[mark - 1];
    }
    bool isSet(int mark) const { return mark >= 1 && mark <= N && m_marks[mark - 1]; }
    bool complete() const { return m_marks[N - 1]; }
    void clear() { m_marks.fill(false); }

private:
    std::array<bool, N> m_marks{};
};

// Side strip, third-text button, first-text button, second-text button,
// scrolling text, side strip again.
class ClickSequence {
public:
    enum Place { SideStrip, ThirdButton, FirstButton, SecondButton, ScrollingText };
    void click(Place place);
    bool complete() const { return m_marks.complete(); }
    bool isSet(int mark) const { return m_marks.isSet(mark); }
    void clear() { m_marks.clear(); }

private:
    Marks<6> m_marks;
};

// F12, F11, F10 (virtual-key codes 123, 122, 121), in that order.
class KeySequence {
public:
    void press(int keyCode);
    bool armed() const { return m_marks.complete(); }

private:
    Marks<3> m_marks;
};

// The star field's brightness after a scrolling step.
inline int brighter(int brightness)
{
    return brightness < 120 ? brightness + 1 : 120;
}

} // namespace shell::credits
