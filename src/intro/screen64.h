#pragma once
// The intro's drawing surface: a 16-bit (5-6-5) bitmap whose rows are the scan
// lines of a QImage, shown on a paint box widget.
#include "intro/raster.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>

class QWidget;

namespace intro {

class TScreen64 : public QObject, public TBitmap64 {
    Q_OBJECT
public:
    // Takes the paint box's size. With hookPaint every paint of the box draws
    // the surface; otherwise only Present() does.
    TScreen64(QWidget* paintBox, bool hookPaint);
    ~TScreen64() override;

    void Fill(const QColor& colour);
    // Draws the surface onto the paint box at (0, 0), now.
    void Present();

    // A copy of what Present() shows.
    QImage snapshot() const { return m_image.copy(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_paintBox;
    QImage m_image;
    bool m_hookPaint;
    bool m_presenting = false;
};

} // namespace intro
