// libFuzzer target: the registry file read off Windows, on any bytes. A read
// gives text or throws RegistryError, and the file is never rewritten: at
// most the key's header is added after what was there.
#include "fuzz_support.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::usePrivateFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content = fuzz::bytesOf(data, size);
    const QString path = platform::registryFilePath();
    fuzz::writeFile(path, content);
    for (const char* name : {"VELMCDROM", "masiredata", "DataRoot", ""}) {
        try {
            const QString value = platform::readRegistryText(QString::fromLatin1(name));
            FUZZ_CHECK(value.size() <= 4 * content.size() + 4);
        } catch (const platform::RegistryError&) {
        }
        (void)platform::readRegistryTextOrEmpty(QString::fromLatin1(name));
    }
    const QByteArray after = fuzz::readFile(path);
    FUZZ_CHECK(after.startsWith(content) && after.size() <= content.size() + 12);
    return 0;
}
