#include "platform/registry.h"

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
// QSettings writes no empty section, so the key is made by hand: the file is
// created, or the section header appended, when no [VELMKTR] line exists.
void ensureKey(const QString& file)
{
    QFile f(file);
    QByteArray text;
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw RegistryError("registry file cannot be read");
        text = f.readAll();
        f.close();
        for (const QByteArray& line : text.split('\n')) {
            if (line.trimmed() == "[VELMKTR]")
                return;
        }
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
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
    const QString name = kKey + QLatin1Char('/') + valueName;
#endif
    if (settings.status() != QSettings::NoError)
        throw RegistryError("registry key cannot be read");
    if (!settings.contains(name))
        return {};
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
