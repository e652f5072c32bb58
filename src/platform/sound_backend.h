#pragma once
// What sound needs of Qt Multimedia, behind an interface: the media libraries
// live in a module of their own ("talveran-sound"), loaded at the first sound,
// because linking them into every program cost each start milliseconds before
// anything was drawn.
#include <QString>

class QObject;

namespace platform {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // An absolute path of a readable file; ends the sound playing before.
    virtual void play(const QString& file) = 0;
    virtual void stop() = 0;
};

} // namespace platform

// The module's one entry point, resolved by name.
using TalveranSoundFactory = platform::SoundBackend* (*)();
#define TALVERAN_SOUND_FACTORY "talveranCreateSoundBackend"
