#include "disc_fixture.h"

#include "display/layout_tables.h"
#include "table-writer/table_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace disctest {

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// ctest runs every test in a process of its own, so the disc is kept in the
// build tree and made again only when the test program (and with it the
// generator) changed; a lock file lets parallel tests wait for the first.
QString sharedRoot()
{
    const QString base = QStringLiteral(TALVERAN_FIXTURE_DIR);
    QDir().mkpath(base);
    QLockFile lock(base + QStringLiteral("/lock"));
    // Short polls: QLockFile::lock() backs off to seconds between tries.
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        if (waited.elapsed() > 100000)
            throw std::runtime_error("cannot lock the shared sample disc");
        QThread::msleep(20);
    }
    // The disc carries the fonts: a rebuilt font makes a new disc too.
    QCryptographicHash inputs(QCryptographicHash::Sha256);
    QFile self(QCoreApplication::applicationFilePath());
    self.open(QIODevice::ReadOnly);
    inputs.addData(self.readAll());
    const QDir fonts(fontsDir());
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name)) {
        QFile font(fonts.filePath(name));
        font.open(QIODevice::ReadOnly);
        inputs.addData(name.toUtf8());
        inputs.addData(font.readAll());
    }
    const QByteArray stamp = inputs.result().toHex();
    // The Paradox form of the disc lives beside the SQLite one.
    const bool paradox = tablewriter::defaultFormat() == tablewriter::Format::Paradox;
    const QString root = base + (paradox ? QStringLiteral("/disc-paradox") : QStringLiteral("/disc"));
    QFile stampFile(root + QStringLiteral(".stamp"));
    if (stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp && QFileInfo::exists(root))
        return root;
    stampFile.close();
    QFile::remove(stampFile.fileName());
    QDir(root).removeRecursively();
    disc::Options options;
    options.outDir = root;
    options.fontsDir = fontsDir();
    disc::generateDisc(options);
    if (!stampFile.open(QIODevice::WriteOnly) || stampFile.write(stamp) != stamp.size())
        throw std::runtime_error("cannot write the shared sample disc's stamp");
    return root;
}

} // namespace

const QString& discRoot()
{
    static const QString root = sharedRoot();
    return root;
}
QString programDir() { return discRoot() + QStringLiteral("/PROGRAM/"); }
QString dataDir() { return discRoot() + QStringLiteral("/OTHERDATA/"); }
QString fontsDir() { return QStringLiteral(TALVERAN_FONTS_DIR); }

QString scratchPath(const QString& name) { return scratch().path() + QLatin1Char('/') + name; }

std::unique_ptr<core::TableHandle> openTable(const QString& dir, const QString& name,
                                              const core::RecordLayout& layout)
{
    auto t = std::make_unique<core::TableHandle>(layout);
    QString d = dir.startsWith(QLatin1Char('/')) ? dir : dataDir() + dir;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    t->setDirectory(d);
    t->setTableName(name);
    t->open();
    return t;
}

std::vector<Record> readAll(core::TableHandle& table)
{
    std::vector<Record> out;
    if (!table.first())
        return out;
    do {
        Record r;
        for (const core::FieldDef& f : table.layout().fields)
            if (f.kind != core::FieldKind::CompressedGraphic)
                r[QByteArray(f.name)] = table.asText(f.name);
        out.push_back(std::move(r));
    } while (table.next());
    return out;
}

std::vector<Record> readAll(const QString& dir, const QString& name, const core::RecordLayout& layout)
{
    auto t = openTable(dir, name, layout);
    return readAll(*t);
}

QByteArray withoutMarks(const QByteArray& text)
{
    QByteArray out;
    for (char c : text)
        if (display::layout::kCodes[std::uint8_t(c)].role != display::layout::Role::Mark)
            out += c;
    return out;
}

} // namespace disctest
