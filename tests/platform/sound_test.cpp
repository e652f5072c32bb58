#include "platform/sound.h"

#include "platform/environment.h"

#include "platform/paths.h"
#include "platform/wave_check.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<qint16> samples;
};

// Reads the canonical 44-byte-header PCM WAV the generator writes; fails the
// test on anything else.
Pcm parseWav(const QByteArray& wav)
{
    Pcm pcm;
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    EXPECT_GE(wav.size(), 44);
    if (wav.size() < 44)
        return pcm;
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(u32(4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1) << "PCM";
    pcm.channels = u16(22);
    pcm.rate = int(u32(24));
    pcm.bits = u16(34);
    EXPECT_EQ(u32(28), quint32(pcm.rate * pcm.channels * pcm.bits / 8)) << "byte rate";
    EXPECT_EQ(u16(32), pcm.channels * pcm.bits / 8) << "block align";
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(u32(40), quint32(wav.size() - 44));
    for (int at = 44; at + 1 < wav.size(); at += 2)
        pcm.samples.push_back(qFromLittleEndian<qint16>(wav.constData() + at));
    return pcm;
}

TEST(BuiltinSound, ClickIsAShortSoftMonoPcmWav)
{
    const Pcm click = parseWav(platform::builtinSoundWav(QStringLiteral("click")));
    EXPECT_EQ(click.channels, 1);
    EXPECT_EQ(click.bits, 16);
    ASSERT_GT(click.rate, 0);
    const double ms = 1000.0 * double(click.samples.size()) / click.rate;
    EXPECT_GE(ms, 5.0);
    EXPECT_LE(ms, 100.0);
    int peak = 0;
    for (qint16 s : click.samples)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 20) << "audible";
    EXPECT_LT(peak, 32767 / 2) << "soft";
    // No crack at either end: it starts and dies away near silence.
    ASSERT_FALSE(click.samples.empty());
    EXPECT_LT(std::abs(int(click.samples.front())), 32767 / 100);
    EXPECT_LT(std::abs(int(click.samples.back())), 32767 / 100);
    EXPECT_TRUE(platform::builtinSoundWav(QStringLiteral("no such sound")).isEmpty());
}

// The header of any rate, up to one whose byte rate no longer fits an int
// (computed in int, that was an overflow), and the samples as given.
TEST(PcmMonoWav, HeaderOfAnyRateAndTheSamplesAsGiven)
{
    const std::vector<qint16> samples{1, -2, 32767, -32768};
    for (const int rate : {8000, 44100, (1 << 30) + 1, 2147483647}) {
        const QByteArray wav = platform::pcmMonoWav(samples, rate);
        ASSERT_EQ(wav.size(), 44 + 8) << rate;
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), quint32(rate)) << rate;
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 28), quint32(rate) * 2u) << rate;
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * int(i)), samples[i]) << rate;
    }
    EXPECT_EQ(parseWav(platform::pcmMonoWav(samples, 22050)).samples, samples);
}

// A WAV file of a given layout: fmt fields, then extra chunks, then data.
QByteArray waveFile(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray& before,
                    quint32 dataLength, int dataBytes)
{
    auto le32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    const quint16 block = quint16(channels * bits / 8);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + le16(format) + le16(channels) + le32(rate)
                      + le32(rate * block) + le16(block) + le16(bits) + before + "data" + le32(dataLength)
                      + QByteArray(dataBytes, '\x11');
    return "RIFF" + le32(quint32(body.size())) + body;
}

// What the sound module lets through to Qt's decoder. A 24-bit file is the
// case that matters: the decoder hands out the same bytes without end on it.
TEST(WaveCheck, OnlyLayoutsTheDecoderReadsSoundly)
{
    const QByteArray list = "LIST" + QByteArray("\x03\0\0\0abc\0", 8); // odd length, padded
    const struct {
        const char* what;
        QByteArray file;
        bool playable;
    } cases[] = {
        {"the click", platform::builtinSoundWav(QStringLiteral("click")), true},
        {"16-bit mono", waveFile(1, 1, 22050, 16, {}, 8, 8), true},
        {"8-bit stereo", waveFile(1, 2, 8000, 8, {}, 4, 4), true},
        {"a padded chunk before data", waveFile(1, 1, 11025, 16, list, 2, 2), true},
        {"data cut short", waveFile(1, 1, 8000, 16, {}, 4000, 6), true},
        {"24-bit", waveFile(1, 1, 9536, 24, {}, 16271577, 36), false},
        {"32-bit float", waveFile(3, 1, 44100, 32, {}, 8, 8), false},
        {"three channels", waveFile(1, 3, 8000, 16, {}, 6, 6), false},
        {"no rate", waveFile(1, 1, 0, 16, {}, 2, 2), false},
        {"a chunk past the end", waveFile(1, 1, 8000, 16, "junk" + QByteArray("\xff\xff\0\0", 4), 2, 2), false},
        {"not RIFF", QByteArray("RIFX") + waveFile(1, 1, 8000, 16, {}, 2, 2).mid(4), false},
        {"garbage", QByteArray("not a sound file at all"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isPlayableWave(c.file), c.playable) << c.what;
    // Data before its format: nothing to read it by.
    QByteArray dataFirst = waveFile(1, 1, 8000, 16, {}, 0, 0);
    const QByteArray fmt = dataFirst.mid(12, 24);
    dataFirst = dataFirst.left(12) + "data" + QByteArray(4, '\0') + fmt;
    EXPECT_FALSE(platform::isPlayableWave(dataFirst));
}

// Qt's own loader decides what a playable file is: the click must be one,
// and garbage must not be taken for one.
TEST(BuiltinSound, QtLoadsTheClickAndRejectsGarbage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* file;
        QByteArray bytes;
        QSoundEffect::Status expected;
    } cases[] = {
        {"click.wav", platform::builtinSoundWav(QStringLiteral("click")), QSoundEffect::Ready},
        {"garbage.wav", QByteArray("RIFF\x10\0\0\0not a wave at all", 24), QSoundEffect::Error},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.file));
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error;
        }, 10000)) << c.file;
        EXPECT_EQ(effect.status(), c.expected) << c.file;
    }
}

// Under the offscreen platform there may be no audio device: every call must
// come back, and the event loop must go on, with no error and no crash.
TEST(Sound, EveryRequestReturnsAndNeverFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString valid = dir.filePath(QStringLiteral("BESM.WAV"));
    const QString invalid = dir.filePath(QStringLiteral("0.WAV"));
    ASSERT_TRUE(testsupport::writeFile(valid, platform::builtinSoundWav(QStringLiteral("click"))));
    ASSERT_TRUE(testsupport::writeFile(invalid, QByteArray(200, '\x5a')));

    const QString click = QStringLiteral("click.wav");
    struct Request {
        const char* name;
        std::function<void()> call;
        QString expected; // currentSoundFile() after it; "click.wav": the built-in copy
    } requests[] = {
        {"valid file", [&] { platform::playSoundFile(valid); }, valid},
        {"missing file ends it", [&] { platform::playSoundFile(dir.filePath(QStringLiteral("NONE.WAV"))); }, {}},
        {"valid file again", [&] { platform::playSoundFile(valid); }, valid},
        {"empty path", [] { platform::playSoundFile(QString()); }, {}},
        {"directory", [&] { platform::playSoundFile(dir.path()); }, {}},
        {"invalid file", [&] { platform::playSoundFile(invalid); }, invalid},
        {"composed, other case", [&] {
             platform::playSoundFile(platform::toComposedPath(dir.path()) + QStringLiteral("\\besm.wav"));
         }, valid},
        {"same file twice", [&] { platform::playSoundFile(valid); }, valid},
        {"builtin click", [] { platform::playBuiltinSound(QStringLiteral("click")); }, click},
        {"builtin click again", [] { platform::playBuiltinSound(QStringLiteral("click")); }, click},
        {"unknown builtin", [] { platform::playBuiltinSound(QStringLiteral("nothing")); }, {}},
        {"builtin, then stop", [] {
             platform::playBuiltinSound(QStringLiteral("click"));
             platform::stopSound();
         }, {}},
        {"stop when silent", [] { platform::stopSound(); }, {}},
    };
    for (const Request& r : requests) {
        r.call();
        const QString now = platform::currentSoundFile();
        if (r.expected == click)
            EXPECT_TRUE(now.endsWith(QLatin1Char('/') + click) && QFileInfo(now).isFile()) << r.name << " " << now.toStdString();
        else
            EXPECT_EQ(now, r.expected) << r.name;
        // Let asynchronous loading and any device errors run their course.
        QTest::qWait(50);
    }
    // The built-in copy holds the generated sound.
    platform::playBuiltinSound(QStringLiteral("click"));
    EXPECT_EQ(testsupport::readFile(platform::currentSoundFile()),
              platform::builtinSoundWav(QStringLiteral("click")));
    platform::stopSound();
    // The media libraries come from the sound module beside the programs:
    // without it every sound above was silence.
    EXPECT_TRUE(platform::soundModuleLoaded());
}

TEST(Environment, PicksASafeMediaBackendOnlyWhenNoneIsChosen)
{
#ifdef Q_OS_WIN
    const QByteArray chosen = "windows";
#else
    const QByteArray chosen = "gstreamer";
#endif
    const QByteArray saved = qgetenv("QT_MEDIA_BACKEND");
    struct Case {
        std::optional<QByteArray> before; // nullopt: not set
        QByteArray after;
    } cases[] = {
        {std::nullopt, chosen},
        {QByteArray(), chosen},
        {QByteArray("custom"), QByteArray("custom")},
    };
    for (const Case& c : cases) {
        if (c.before)
            qputenv("QT_MEDIA_BACKEND", *c.before);
        else
            qunsetenv("QT_MEDIA_BACKEND");
        platform::prepareEnvironment();
        EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), c.after) << (c.before ? c.before->constData() : "unset");
    }
    qputenv("QT_MEDIA_BACKEND", saved);
}

} // namespace
