#pragma once
// Generated pictures and sounds of the disc. Pictures are drawn without any
// font, so they come out the same whatever fonts the machine has.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace disc::media {

// 16-bit mono PCM WAV of a sequence of tones (Hz; 0 is a rest), each
// noteSeconds long with a short fade in and out.
QByteArray wavTones(const std::vector<int>& frequencies, double noteSeconds, int sampleRate = 11025);

// Uncompressed true-colour TGA (image type 2), 24 bits per pixel, rows stored
// bottom-up as the usual lower-left origin wants them, each pixel red, green,
// blue as the program's own files have them.
QByteArray tgaTrueColour(const QImage& image);

// A 32 by 32 cursor file whose every pixel is transparent.
QByteArray transparentCursor();

// The image as a BMP file (24 bits per pixel).
QByteArray bmpFile(const QImage& image);

// Background pictures of the main window (index picks colours and shapes).
QImage backgroundPicture(int index, int width, int height);
// A calligraphy-like picture: brush strokes, dots and a frame on paper.
QImage calligraphyPicture(std::uint64_t seed, int width, int height, bool secondSet);
// The picture shown for a unit that has none.
QImage missingPicture();

// The intro's pictures: the glowing lens, the particle and the logo.
QImage lensPicture();
QImage particlePicture();
QImage logoPicture();

} // namespace disc::media
