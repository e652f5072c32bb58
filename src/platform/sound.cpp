#include "platform/sound.h"

#include "platform/file_access.h"
#include "platform/paths.h"
#include "platform/sound_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QPointer>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

QByteArray pcmMonoWav(const std::vector<qint16>& samples, int rate)
{
    auto le32 = [](QByteArray& out, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto le16 = [](QByteArray& out, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out += "RIFF";
    le32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    le32(out, 16);
    le16(out, 1); // PCM
    le16(out, 1); // mono
    le32(out, quint32(rate));
    le32(out, quint32(rate) * 2u); // bytes per second; unsigned, so no rate overflows it
    le16(out, 2);
    le16(out, 16);
    out += "data";
    le32(out, dataBytes);
    for (qint16 s : samples)
        le16(out, quint16(s));
    return out;
}

namespace {


// A 30 ms tone burst that starts within a millisecond and dies away quickly:
// heard as a soft tick, well below full scale.
QByteArray clickWav()
{
    const int rate = 22050;
    const int count = rate * 30 / 1000;
    const double pi = 3.14159265358979323846;
    std::vector<qint16> samples(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.001);
        const double envelope = attack * std::exp(-t / 0.004);
        const double v = 0.3 * envelope * std::sin(2 * pi * 1500.0 * t);
        samples[size_t(i)] = qint16(std::lround(v * 32767.0));
    }
    return pcmMonoWav(samples, rate);
}

QString moduleFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("talveran-sound.dll");
#else
    return QStringLiteral("libtalveran-sound.so");
#endif
}

// Where the module may be: beside the program, then where the installation or
// the build put it. Never a folder that depends on the working directory.
QStringList moduleCandidates()
{
    QStringList dirs{QCoreApplication::applicationDirPath()};
#ifdef TALVERAN_INSTALLED_SOUND_MODULE_DIR
    // An installed program's module, found from the program wherever the package was unpacked.
    dirs << QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral(TALVERAN_INSTALLED_SOUND_MODULE_DIR)));
#endif
#ifdef TALVERAN_SOUND_MODULE_DIR
    dirs << QStringLiteral(TALVERAN_SOUND_MODULE_DIR);
#endif
    QStringList files;
    for (const QString& dir : dirs)
        if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
            files << QDir(dir).absoluteFilePath(moduleFileName());
    files.removeDuplicates();
    return files;
}

// The loaded module's player, owned by the application object so that it goes
// before the application does. The module itself stays loaded.
class Player : public QObject {
public:
    explicit Player(QObject* parent) : QObject(parent) {}

    bool hasBackend() const { return m_backend != nullptr; }

    void play(const QString& file)
    {
        m_currentFile = file;
        if (SoundBackend* b = backend())
            b->play(file);
    }

    void stop()
    {
        if (m_backend)
            m_backend->stop();
        m_currentFile.clear();
    }

    QString currentFile() const { return m_currentFile; }

    QString builtinFile(const QString& name)
    {
        if (const auto it = m_builtinFiles.constFind(name); it != m_builtinFiles.cend())
            return *it;
        const QByteArray wav = builtinSoundWav(name);
        if (!m_dir)
            m_dir = std::make_unique<QTemporaryDir>();
        if (wav.isEmpty() || !m_dir->isValid())
            return {};
        const QString path = m_dir->filePath(name + QStringLiteral(".wav"));
        QFile f(path);
        if (!openFile(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(wav) != wav.size())
            return {};
        f.close();
        m_builtinFiles.insert(name, path);
        return path;
    }

private:
    // Loaded at the first sound played, not at the first call: stopping a
    // sound that never played is common at start-up and needs no module.
    SoundBackend* backend()
    {
        if (m_backend || m_triedLoading)
            return m_backend.get();
        m_triedLoading = true;
        for (const QString& file : moduleCandidates()) {
            if (!QFileInfo(file).isFile())
                continue;
            QLibrary library(file);
            const auto create = reinterpret_cast<TalveranSoundFactory>(library.resolve(TALVERAN_SOUND_FACTORY));
            if (create) {
                m_backend.reset(create());
                break;
            }
            qWarning("sound: cannot load %s: %s", qPrintable(file), qPrintable(library.errorString()));
        }
        return m_backend.get();
    }

    std::unique_ptr<SoundBackend> m_backend;
    bool m_triedLoading = false;
    QString m_currentFile;
    QHash<QString, QString> m_builtinFiles;
    std::unique_ptr<QTemporaryDir> m_dir; // made with the first built-in sound
};

Player* player()
{
    static QPointer<Player> instance;
    if (!instance) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        instance = new Player(app);
    }
    return instance;
}

} // namespace

QByteArray builtinSoundWav(const QString& name)
{
    if (name == QLatin1String("click")) {
        static const QByteArray click = clickWav();
        return click;
    }
    return {};
}

void playSoundFile(const QString& path)
{
    Player* p = player();
    if (!p)
        return;
    const QString file = resolvePath(path);
    const QFileInfo info(file);
    // The sound backend opens the file itself; the rule is asked first all the same.
    if (file.isEmpty() || !info.isFile() || !info.isReadable() ||
        !mayOpen(info.absoluteFilePath(), QIODevice::ReadOnly)) {
        p->stop();
        return;
    }
    p->play(info.absoluteFilePath());
}

void playBuiltinSound(const QString& name)
{
    Player* p = player();
    if (!p)
        return;
    const QString file = p->builtinFile(name);
    if (file.isEmpty()) {
        p->stop();
        return;
    }
    p->play(file);
}

QString currentSoundFile()
{
    Player* p = player();
    return p ? p->currentFile() : QString();
}

bool soundModuleLoaded()
{
    Player* p = player();
    return p && p->hasBackend();
}

void stopSound()
{
    if (Player* p = player())
        p->stop();
}

} // namespace platform
