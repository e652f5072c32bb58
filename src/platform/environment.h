#pragma once
// Process-wide settings that must be in place before the QApplication is
// created. Every program's main calls prepareEnvironment() first.

namespace platform {

// Selects the GStreamer media backend unless QT_MEDIA_BACKEND is already set:
// the FFmpeg backend crashes where there is no audio device.
void prepareEnvironment();

} // namespace platform
