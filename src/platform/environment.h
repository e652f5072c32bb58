#pragma once
// Process-wide settings that must be in place before the QApplication is
// created. Every program's main calls prepareEnvironment() first.

namespace platform {

// Selects the media backend unless QT_MEDIA_BACKEND is already set: GStreamer,
// on Windows the system's own; never FFmpeg, which crashes where there is no
// audio device. Follows the desktop's scale factor unrounded.
void prepareEnvironment();

} // namespace platform
