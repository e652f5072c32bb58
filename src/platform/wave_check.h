#pragma once
// What the sound module hands to Qt Multimedia: only WAV files whose layout
// its decoder reads soundly. For other sample sizes (24-bit, for one) the
// decoder hands out the same bytes again and again without reaching the end,
// so a file of that kind would eat memory up to the length its header states.
#include <QByteArray>

namespace platform {

// Whether a WAV file's bytes are a RIFF "WAVE" with a "fmt " chunk of PCM,
// 1 or 2 channels, 8 or 16 bits, a rate from 1 to 384 000 and a matching
// block size, before its "data" chunk. Every chunk must begin inside the
// bytes; the data chunk may say it is longer than what is there (a file cut
// short plays what it holds).
bool isPlayableWave(const QByteArray& bytes);

} // namespace platform
