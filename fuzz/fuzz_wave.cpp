// libFuzzer target: the wave files the program plays. The input is a WAV
// file: one the sound module's check lets through must be read by the decoder
// it plays through to an end within its bytes. Its first line is a recitation
// name from a table, which must name one file inside "AYAT\" or nothing. Its
// bytes as samples go through the program's own WAV writer, whose file the
// check lets through and the decoder reads back sample for sample.
#include "fuzz_support.h"
#include "platform/sound.h"
#include "platform/wave_check.h"
#include "text/lower_pane.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QWaveDecoder>
#include <cstring>

namespace {

QByteArray decodeAll(const QByteArray& file, QAudioFormat* format)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QWaveDecoder decoder(&buffer);
    if (!decoder.open(QIODevice::ReadOnly))
        return {};
    QCoreApplication::processEvents();
    *format = decoder.audioFormat();
    QByteArray out;
    char chunk[4096];
    for (qint64 n; (n = decoder.read(chunk, sizeof chunk)) > 0;)
        out.append(chunk, qsizetype(n));
    FUZZ_CHECK(out.size() <= file.size());
    return out;
}

void checkRecitation(const QByteArray& name)
{
    const QString root = QStringLiteral("D:\\DISC\\");
    const QString file = text::recitationFile(root, name);
    if (file.isEmpty())
        return;
    const QString prefix = root + QStringLiteral("AYAT\\");
    FUZZ_CHECK(file.startsWith(prefix) && file.endsWith(QStringLiteral(".WAV")));
    const QString inside = file.mid(prefix.size()).chopped(4);
    FUZZ_CHECK(!inside.contains(QLatin1Char('\\')) && !inside.contains(QLatin1Char('/'))
               && !inside.contains(QLatin1Char(':')) && !inside.contains(QLatin1String("..")));
}

void checkWriter(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return;
    std::int32_t rate = 0;
    std::memcpy(&rate, data, 4);
    std::vector<qint16> samples((size - 4) / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), data + 4, samples.size() * 2);
    const QByteArray wav = platform::pcmMonoWav(samples, rate);
    FUZZ_CHECK(wav.size() == 44 + qsizetype(samples.size()) * 2);
    if (rate < 1 || rate > 384000)
        return;
    FUZZ_CHECK(platform::isPlayableWave(wav));
    QAudioFormat format;
    const QByteArray pcm = decodeAll(wav, &format);
    FUZZ_CHECK(format.sampleRate() == rate && format.channelCount() == 1
               && format.sampleFormat() == QAudioFormat::Int16);
    FUZZ_CHECK(pcm == wav.mid(44));
}

} // namespace

FUZZ_APPLICATION(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    if (platform::isPlayableWave(input)) {
        QAudioFormat format;
        (void)decodeAll(input, &format);
    }
    checkRecitation(input.left(input.indexOf('\n')));
    checkWriter(data, size);
    return 0;
}
