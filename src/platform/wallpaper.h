#pragma once
// The desktop wallpaper for the current session, best effort.
#include <QString>

namespace platform {

// Sets a picture file as the desktop wallpaper. On Windows for the current
// logon only (not written to the user's profile); elsewhere through the
// desktop environment's own command (GNOME and its relatives, KDE Plasma,
// Xfce, MATE, Cinnamon, LXQt) where there is one. False when it could not be
// set; waits a few seconds at most.
bool setDesktopWallpaper(const QString& file);

} // namespace platform
