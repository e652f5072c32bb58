/*
 * Keeps a QImage and the inherited bitmap view on the same memory, so whatever the raster calls
 * draw is what gets painted. Fill writes that memory row by row, Present forces an immediate
 * repaint, and the event filter on the paint box draws the image when the paint event arrives.
 */
#include "intro/screen64.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace intro {

TScreen64::TScreen64(QWidget* paintBox, bool hookPaint)
    : TBitmap64(0, 0, 16),
      m_paintBox(paintBox),
      m_image(paintBox->size(), QImage::Format_RGB16),
      m_hookPaint(hookPaint)
{
    m_image.fill(Qt::black);
    // Rows are the image's scan lines, top-down and padded to 4 bytes.
    adoptExternal(m_image.width(), m_image.height(), m_image.bits(), m_image.bytesPerLine());
    paintBox->installEventFilter(this);
}

TScreen64::~TScreen64()
{
    if (m_paintBox)
        m_paintBox->removeEventFilter(this);
}

// Written through the rows, not QImage::fill, so the image never reallocates
// under the row addresses.
void TScreen64::Fill(const QColor& colour)
{
    if (height() == 0)
        return;
    const std::uint16_t v = std::uint16_t(PackColor(colour.red(), colour.green(), colour.blue()));
    std::uint8_t* first = RowAddress(0);
    for (int x = 0; x < width(); ++x)
        std::memcpy(first + 2 * x, &v, 2);
    // Copies the pixels of row 0 without the padding: a width of 3 copies 6 bytes of an 8-byte
    // scan line.
    for (int y = 1; y < height(); ++y)
        std::memcpy(RowAddress(y), first, std::size_t(width()) * 2);
}

void TScreen64::Present()
{
    if (!m_paintBox)
        return;
    // repaint() delivers the paint event before it returns, so the flag covers just that event.
    m_presenting = true;
    m_paintBox->repaint();
    m_presenting = false;
}

bool TScreen64::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paintBox && event->type() == QEvent::Paint && (m_hookPaint || m_presenting)) {
        QPainter painter(m_paintBox);
        painter.drawImage(0, 0, m_image);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace intro
