// The file side of the loaders: paths go through the platform's resolution,
// bytes are read on demand so that a header cannot make us read a whole huge file.
#include "intro/raster.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace intro {

namespace {

class FileSource : public ByteSource {
public:
    explicit FileSource(QFile& file) : m_file(file), m_size(std::uint64_t(std::max<qint64>(file.size(), 0))) {}
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, void* dst, std::size_t count) override
    {
        if (!m_file.seek(qint64(offset)))
            return false;
        return m_file.read(static_cast<char*>(dst), qint64(count)) == qint64(count);
    }

private:
    QFile& m_file;
    std::uint64_t m_size;
};

} // namespace

bool TBitmap64::LoadBMP(const QString& fileName)
{
    QFile file(platform::resolvePath(fileName));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    FileSource source(file);
    return LoadBMP(source);
}

bool TBitmap64::LoadTGA(const QString& fileName)
{
    QFile file(platform::resolvePath(fileName));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        throw RasterFileError("cannot open " + fileName.toStdString());
    FileSource source(file);
    return LoadTGA(source);
}

} // namespace intro
