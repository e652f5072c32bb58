#pragma once
// The credits window's moving parts, drawn by the program: a field of stars
// flying out of a centre, a small fire, lines of text scrolling upwards, and
// caption buttons that light up under the mouse.
#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <random>
#include <vector>

namespace shell {

class StarField : public QWidget {
    Q_OBJECT
public:
    explicit StarField(QWidget* parent = nullptr);

    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }
    // 0 (dark) to 120 (full light).
    void setBrightness(int brightness);
    int brightness() const { return m_brightness; }
    void setCentre(QPoint centre) { m_centre = centre; }
    QPoint centre() const { return m_centre; }
    // A random point inside the field.
    QPoint randomPoint();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Star {
        double x, y;   // from the centre
        double dx, dy; // per tick, growing as it flies out
        QColor colour;
    };
    Star newStar(bool anywhere);
    void tick();

    QTimer m_timer;
    std::mt19937 m_rng{20001};
    std::vector<Star> m_stars;
    QPoint m_centre{100, 80};
    int m_brightness = 0;
};

class Fire : public QWidget {
    Q_OBJECT
public:
    explicit Fire(QWidget* parent = nullptr);
    void setBurning(bool on);
    bool burning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void tick();
    QTimer m_timer;
    std::mt19937 m_rng{451};
    std::vector<int> m_heat; // width * height, 0..255
};

// Lines drawn right-aligned in white over a square gradient; step n shows
// the text moved n lines up from where its first line enters at the bottom.
class ScrollingText : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingText(QWidget* parent = nullptr);
    void setLines(const QList<QByteArray>& lines);
    QList<QByteArray> lines() const { return m_lines; }
    void setTextFont(const QFont& font);
    QFont textFont() const { return m_font; }
    void setStep(int step);
    int step() const { return m_step; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QList<QByteArray> m_lines;
    QFont m_font;
    int m_step = 0;
};

// A flat button showing a display-font caption, in another colour under the mouse.
class CaptionButton : public QAbstractButton {
    Q_OBJECT
public:
    CaptionButton(const QByteArray& caption, const QColor& colour, const QColor& hot, QWidget* parent = nullptr);
    bool isHot() const { return m_hot; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QByteArray m_caption;
    QColor m_colour;
    QColor m_hotColour;
    bool m_hot = false;
};

} // namespace shell
