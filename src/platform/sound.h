#pragma once
// Asynchronous, not looped sound. Silence, never an error, where there is no
// audio device or no file: callers never wait for a sound to end.
#include <QString>

namespace platform {

// Plays a WAV file (a native or composed path). A missing or unreadable file is silence.
void playSoundFile(const QString& path);

// Plays a sound built into the program by name ("click"). Unknown names are silence.
void playBuiltinSound(const QString& name);

// Stops whatever is playing.
void stopSound();

} // namespace platform
