#pragma once
// What the fuzz targets share: the input as bytes or as parts, a check that
// stops the run with a message, and a private folder for anything a target
// makes on disk (configuration, the Windows directory, temporary files).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input cut at NUL bytes into exactly `count` parts: missing parts are
// empty, the last part keeps any further NULs.
inline QList<QByteArray> partsOf(const std::uint8_t* data, std::size_t size, int count)
{
    const QByteArray all = bytesOf(data, size);
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype nul = start <= all.size() ? all.indexOf('\0', start) : -1;
        if (nul < 0) {
            parts.append(all.mid(start));
            start = all.size() + 1;
        } else {
            parts.append(all.mid(start, nul - start));
            start = nul + 1;
        }
    }
    parts.append(start <= all.size() ? all.mid(start) : QByteArray());
    return parts;
}

// Points TMPDIR, XDG_CONFIG_HOME and HOME at a new folder of its own and
// selects the offscreen platform, before any Qt object exists. Returns the folder.
inline std::string usePrivateFolders()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/talveran-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("TMPDIR", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    setenv("HOME", pattern.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return pattern;
}

// Replaces a file's content with `content`.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size());
}

// The file's content now.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace fuzz

// A target whose code needs an application object: private folders first,
// then one application of the given class for the whole run.
#define FUZZ_APPLICATION(Application)                                   \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)        \
    {                                                                   \
        fuzz::usePrivateFolders();                                      \
        static Application app(*argc, *argv);                           \
        return 0;                                                       \
    }
