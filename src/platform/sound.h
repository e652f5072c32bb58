#pragma once
// Asynchronous, not looped sound. Silence, never an error, where there is no
// audio device or no file: callers never wait for a sound to end. One sound
// plays at a time; a new request ends the one playing, even when the new one
// turns out silent. Needs a QCoreApplication; without one every call is silence.
#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

// Plays a WAV file (a native or composed path). A missing or unreadable file is silence.
void playSoundFile(const QString& path);

// Plays a sound built into the program by name ("click": the short soft
// click of the buttons). Unknown names are silence.
void playBuiltinSound(const QString& name);

// Whether the sound module was found and loaded (it is looked for when the
// first sound is played); without it every sound is silence.
bool soundModuleLoaded();

// Stops whatever is playing.
void stopSound();

// The file of the sound last asked for (a built-in one's temporary copy);
// empty after stopSound() or a request that turned out silent. Whether the
// device actually plays it is not known here.
QString currentSoundFile();

// The WAV file (RIFF, PCM, mono, 16-bit) of a built-in sound; empty for an
// unknown name. The sounds are synthesized, not stored.
QByteArray builtinSoundWav(const QString& name);

// A WAV file (RIFF, PCM, mono, 16-bit) holding these samples.
QByteArray pcmMonoWav(const std::vector<qint16>& samples, int rate);

} // namespace platform
