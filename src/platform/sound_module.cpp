// The sound module: plays WAV files through Qt Multimedia's sound effects.
#include "platform/sound_backend.h"
#include "platform/wave_check.h"

#include <QFileInfo>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Read through a mapping: the check walks the chunks, which may lie anywhere.
bool playable(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0)
        return false;
    const uchar* bytes = f.map(0, f.size());
    return bytes
           && platform::isPlayableWave(
               QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(f.size())));
}

class Player : public platform::SoundBackend {
public:
    ~Player() override { qDeleteAll(m_effects); }

    void play(const QString& file) override
    {
        const QFileInfo info(file);
        const QString key = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size())
                            + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch());
        QSoundEffect* effect = m_effects.value(key);
        if (!effect) {
            // A file the decoder cannot read soundly is silence, as one it rejects is.
            if (!playable(info.absoluteFilePath())) {
                stop();
                return;
            }
            trimCache();
            effect = new QSoundEffect;
            effect->setLoopCount(1);
            effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
            m_effects.insert(key, effect);
        }
        if (m_current && m_current != effect)
            m_current->stop();
        m_current = effect;
        // Loading is asynchronous; a sound not yet loaded starts once it is,
        // and one that cannot be decoded or has no device stays silent.
        effect->play();
    }

    void stop() override
    {
        if (m_current)
            m_current->stop();
        m_current = nullptr;
    }

private:
    // Callers play a handful of files again and again (the click, the intro's
    // two sounds); anything beyond that is dropped rather than kept forever.
    void trimCache()
    {
        if (m_effects.size() < 16)
            return;
        for (auto it = m_effects.begin(); it != m_effects.end();) {
            if (it.value() != m_current) {
                it.value()->deleteLater();
                it = m_effects.erase(it);
            } else {
                ++it;
            }
        }
    }

    QHash<QString, QSoundEffect*> m_effects;
    QPointer<QSoundEffect> m_current;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::SoundBackend* talveranCreateSoundBackend()
{
    return new Player;
}
