#pragma once
// Panels the windows share: the tiled frame strips along window edges, the
// stepped gradient strips, a digital clock, a floating panel that can be
// dragged by any free spot, and buttons with a picture face.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace widgets {

// A thin strip filled with the small tiled frame bitmap.
class FrameStrip : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    static QPixmap tile();

protected:
    void paintEvent(QPaintEvent*) override;
};

// A gradient in a fixed number of colour steps, left to right.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    GradientPanel(const QColor& from, const QColor& to, int steps, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_from;
    QColor m_to;
    int m_steps;
};

// Hours and minutes and seconds on a black face, no leading zero on the hour.
class DigitalClock : public QWidget {
    Q_OBJECT
public:
    explicit DigitalClock(QWidget* parent = nullptr);
    // The text shown for a time, "9:05:03" style.
    static QString format(const QTime& t);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer m_timer;
};

// A panel that follows the mouse when dragged by a spot no child covers.
class FloatPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QPoint m_grab;
    bool m_dragging = false;
};

// A button drawn from two faces, the second while the mouse is over it.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QPixmap& face, const QPixmap& hotFace, QWidget* parent = nullptr);
    bool isHot() const { return m_hot; }

signals:
    void entered();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QPixmap m_face;
    QPixmap m_hotFace;
    bool m_hot = false;
};

} // namespace widgets
