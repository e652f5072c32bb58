#pragma once
// Panels the windows share: the tiled frame strips along window edges, the
// gradient strips, a digital clock, a floating panel that can be dragged by
// any free spot, and buttons with a picture face.
#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPainter;

namespace widgets {

// A thin strip filled with a small tiled bitmap, the window edges' by default.
class FrameStrip : public QWidget {
    Q_OBJECT
public:
    explicit FrameStrip(QWidget* parent = nullptr);
    FrameStrip(const QPixmap& tile, QWidget* parent = nullptr);

    // The window edges' tile, 6 by 6.
    static QPixmap tile();
    // The dialogs' tile, a two-tone green weave 4 by 4.
    static QPixmap dialogTile();
    // Tiles the edges of `area`, each strip as wide as its margin, in the
    // order top, left, right, bottom; each strip's tiling starts at its own
    // top left corner.
    static void paintEdges(QPainter& p, const QRect& area, const QMargins& widths, const QPixmap& tile);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_tile;
};

// A gradient from left to right, in a fixed number of flat colour steps or
// smooth.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    // `steps` flat colours, the first `from` and the last `to`.
    GradientPanel(const QColor& from, const QColor& to, int steps, QWidget* parent = nullptr);
    // Smooth, `from` at the left edge and `to` at the right.
    GradientPanel(const QColor& from, const QColor& to, QWidget* parent = nullptr);

    // 0 when smooth.
    int steps() const { return m_steps; }

signals:
    // After every change of size, for owners that lay out the children.
    void resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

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
    // Draws the face for a time into a rectangle of the clock's size: lit
    // segments, no font, so the clock costs no font at start-up.
    static void drawFace(QPainter& p, const QRect& r, const QTime& t);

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
    // Paints the face, or the hot face under the mouse, in the button's
    // own coordinates; each is drawn when first needed (most hot faces
    // never), at the screen's pixel ratio.
    using FaceDrawer = std::function<void(QPainter& p, bool hot)>;
    PictureButton(const QSize& size, FaceDrawer draw, QWidget* parent = nullptr);
    bool isHot() const { return m_hot; }
    const QPixmap& face(bool hot);

signals:
    void entered();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    FaceDrawer m_draw;
    QPixmap m_faces[2]; // normal, hot
    bool m_hot = false;
};

} // namespace widgets
