#pragma once
// The desktop picture the intro sweeps over.
#include <QImage>
#include <QString>

namespace intro {

// The whole primary screen; a null image where the window system refuses.
QImage grabDesktop();

// Writes an uncompressed, bottom-up 32-bit BMP (the format a desktop capture
// of a true-colour screen takes). False when it cannot be written.
bool saveBmp32(const QImage& image, const QString& nativePath);

} // namespace intro
