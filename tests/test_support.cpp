#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString fixtureDir()
{
    return QStringLiteral(TALVERAN_SOURCE_DIR "/tests/data");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace testsupport
