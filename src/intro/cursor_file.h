#pragma once
// Cursors from .CUR files. Qt reads the icon format but knows nothing of a
// cursor's hot spot, so the directory is read here and the image handed on.
#include <QByteArray>
#include <QCursor>
#include <optional>

namespace intro {

// The first image of a .CUR file's bytes with its hot spot; nothing when the
// bytes are not a readable cursor.
std::optional<QCursor> cursorFromCurData(const QByteArray& bytes);

// Same for a file (native or composed path).
std::optional<QCursor> loadCursorFile(const QString& fileName);

} // namespace intro
