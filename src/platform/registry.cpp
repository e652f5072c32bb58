#include "platform/registry.h"

#include "platform/file_access.h"
#include "platform/ignored.h"
#include "platform/paths.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace platform {

namespace {

const QString kKey = QStringLiteral("VELMKTR");

#ifndef Q_OS_WIN
// The real registry ignores the case of key and value names.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name as it stands in the file: the exact spelling if present, else the
// first that differs only in case; empty when there is none.
QString storedName(const QStringList& names, const QString& wanted)
{
    if (names.contains(wanted))
        return wanted;
    for (const QString& n : names)
        if (sameName(n, wanted))
            return n;
    return {};
}

bool isKeyHeader(QByteArray line)
{
    line = line.trimmed();
    if (!line.startsWith('[') || !line.endsWith(']'))
        return false;
    return sameName(QString::fromUtf8(line.mid(1, line.size() - 2)).trimmed(), kKey);
}

// QSettings writes no empty section, so the key is made by hand: the file is
// created, or the section header appended, when no header of the key exists
// in any case.
void ensureKey(const QString& file)
{
    QFile f(file);
    QByteArray text;
    if (f.exists()) {
        if (!openForReading(f))
            throw RegistryError("registry file cannot be read");
        text = f.readAll();
        f.close();
        QByteArray body = text;
        if (body.startsWith("\xef\xbb\xbf"))
            body.remove(0, 3);
        for (const QByteArray& line : body.split('\n')) {
            if (isKeyHeader(line))
                return;
        }
    }
    if (!openFile(f, QIODevice::WriteOnly | QIODevice::Append))
        throw RegistryError("registry key cannot be created");
    QByteArray header;
    if (!text.isEmpty() && !text.endsWith('\n'))
        header += '\n';
    header += "[VELMKTR]\n";
    if (f.write(header) != header.size())
        throw RegistryError("registry key cannot be created");
}
#endif

} // namespace

QString registryFilePath()
{
    return configDirectory() + QStringLiteral("/VELMKTR.ini");
}

QString readRegistryText(const QString& valueName)
{
#ifdef Q_OS_WIN
    // Opening the native key for writing creates it when missing.
    QSettings settings(QStringLiteral("HKEY_CURRENT_USER\\") + kKey, QSettings::NativeFormat);
    const QString name = valueName;
#else
    const QString file = registryFilePath();
    ensureKey(file);
    QSettings settings(file, QSettings::IniFormat);
#endif
    if (settings.status() != QSettings::NoError)
        throw RegistryError("registry key cannot be read");
#ifndef Q_OS_WIN
    const QString group = storedName(settings.childGroups(), kKey);
    if (group.isEmpty())
        return {};
    settings.beginGroup(group);
    const QString name = storedName(settings.childKeys(), valueName);
    if (name.isEmpty())
        return {};
#else
    if (!settings.contains(name))
        return {};
#endif
    const QVariant value = settings.value(name);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
#ifndef Q_OS_WIN
    // An unquoted comma in the ini file, not a type of its own.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
#endif
    throw RegistryError("registry value is not text");
}

QString readRegistryTextOrEmpty(const QString& valueName)
{
    try {
        return readRegistryText(valueName);
    } catch (const RegistryError& e) {
        ignoreFailure("reading the registry", e);
        return {};
    }
}

} // namespace platform
