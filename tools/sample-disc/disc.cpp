/*
 * Checks the options, writes the disc part by part into a temporary folder and renames that folder
 * to its target. One Context passes through all parts and carries the paths, the encoder, the book
 * and the summary. The book step runs first and fills ctx.book before the other parts get the
 * Context. Errors inside the parts travel as exceptions to generateDisc, which removes the
 * temporary folder and rethrows them as DiscError. Table adds a width check in front of the table
 * writer.
 */
#include "context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace disc {

// Creates the parent folders itself, so callers may write in any order. A folder that could not be
// made shows up as a failed open, and a short write throws too.
void Context::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw DiscError("cannot write " + QDir::toNativeSeparators(path).toStdString() + ": " +
                        f.errorString().toStdString());
}

void Context::count(const QString& what, qint64 n)
{
    summary.lines << QStringLiteral("%1: %2").arg(what).arg(n);
}

// The layout is held by reference and must outlive the table. Indexes are created here, before a
// row can be added.
Table::Table(Context& ctx, const QString& path, const core::RecordLayout& layout, std::vector<const char*> indexes)
    : m_ctx(ctx), m_path(path), m_layout(layout), m_writer(path, layout)
{
    for (const char* field : indexes)
        m_writer.createIndex(field);
}

void Table::add(const QVariantList& values)
{
    for (std::size_t i = 0; i < m_layout.fields.size() && i < std::size_t(values.size()); ++i) {
        const core::FieldDef& f = m_layout.fields[i];
        if (f.kind != core::FieldKind::Text)
            continue;
        // Widths count bytes, not characters, so text must be measured in the form in which it is
        // stored.
        const qsizetype n = values[qsizetype(i)].toByteArray().size();
        if (n > f.size)
            throw DiscError(QStringLiteral("%1: field %2 of row %3 holds %4 bytes, more than its %5")
                                .arg(QFileInfo(m_path).fileName(), QString::fromLatin1(f.name))
                                .arg(m_writer.rowCount() + 1)
                                .arg(n)
                                .arg(f.size)
                                .toStdString());
    }
    // Reached only when all text fields fit, so a refused row never gets to the writer.
    m_writer.addRow(values);
}

void Table::finish() { m_writer.finish(); }

namespace {

bool isEmptyDir(const QString& path)
{
    // Hidden and system entries count as well: a folder holding just a dot file is not empty.
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

// The ini value as the registry file reads it back exactly: quoted, with
// backslashes and quotes escaped.
QByteArray iniQuoted(const QString& value)
{
    // For example, C:\Disc becomes "C:\\Disc", with the outer quotes part of the value.
    QByteArray out = "\"";
    for (QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += '\\';
        out += QString(c).toUtf8();
    }
    return out + "\"";
}

void writeRegistryFile(Context& ctx)
{
    // The file is written under root but names finalRoot, because the temporary path is gone after
    // the rename.
    QString data = ctx.finalRoot + QStringLiteral("/OTHERDATA/");
    ctx.writeFile(ctx.root + QStringLiteral("/VELMKTR.ini"),
                  "[VELMKTR]\nMASIREDATA=" + iniQuoted(data) + "\n");
}

// Tables come from temporary files that only their owner may read; a disc
// is for everyone to read.
void makeReadable(const QString& root)
{
    namespace fs = std::filesystem;
    using P = fs::perms;
    // The walk covers everything below root but not root itself. Folders need the execute bits to
    // be entered; plain files get none.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root.toStdString()))) {
        const P perms = entry.is_directory() ? (P::owner_all | P::group_read | P::group_exec | P::others_read |
                                                P::others_exec)
                                             : (P::owner_read | P::owner_write | P::group_read | P::others_read);
        fs::permissions(entry.path(), perms);
    }
}

void removeTree(const QString& path)
{
    // The error code keeps remove_all from throwing, so a failed cleanup cannot hide the error
    // being reported. A path that does not exist is no error.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path.toStdString()), ec);
}

} // namespace

Summary generateDisc(const Options& options)
{
    if (options.outDir.isEmpty())
        throw DiscError("no output folder given (--out DIR)");
    if (options.scale < 1 || options.scale > 1000)
        throw DiscError("--scale must be a whole number from 1 to 1000");

    const QFileInfo out(options.outDir);
    const QString target = out.absoluteFilePath();
    if (out.exists() && !out.isDir())
        throw DiscError(QDir::toNativeSeparators(target).toStdString() + " exists and is not a folder");
    if (out.exists() && !isEmptyDir(target))
        throw DiscError(QDir::toNativeSeparators(target).toStdString() +
                        " exists and is not empty; give a new or an empty folder");
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw DiscError("cannot create the folder " + QDir::toNativeSeparators(parent).toStdString());

    // Checked before the temporary folder is made, so missing fonts are reported at once and not
    // after the long writing steps.
    const QFileInfo fonts(options.fontsDir);
    if (!fonts.isDir() || QDir(options.fontsDir).entryList(QDir::Files).isEmpty())
        throw DiscError("no stand-in fonts in " + QDir::toNativeSeparators(fonts.absoluteFilePath()).toStdString() +
                        " (build the display_fonts target, or give --fonts DIR)");

    // A sibling, so the final rename stays on one file system.
    const QString temp = parent + QStringLiteral("/.") + QFileInfo(target).fileName() +
                         QStringLiteral(".partial-%1").arg(QCoreApplication::applicationPid());
    // Clears what an earlier run with the same process ID may have left; mkdir would fail on an
    // existing folder.
    removeTree(temp);
    if (!QDir().mkdir(temp))
        throw DiscError("cannot write into " + QDir::toNativeSeparators(parent).toStdString() +
                        " (is it writable?)");

    Context ctx;
    ctx.root = temp;
    ctx.finalRoot = target;
    ctx.scale = options.scale;
    ctx.fontsDir = fonts.absoluteFilePath();
    try {
        // Parts are plain function pointers, so a lambda passed here cannot capture and gets the
        // context as its argument. The progress call runs inside the try, so its exceptions clean
        // up too.
        const auto step = [&](const char* part, void (*write)(Context&)) {
            if (options.progress)
                options.progress(part);
            write(ctx);
        };
        step("book", [](Context& c) {
            // Part number 1 fixes the book's random stream; another number would give a different
            // book.
            Prng bookRng = Context::rng(1);
            c.book = buildBook(bookRng);
            writeBookAndExplanations(c);
        });
        step("concordance", writeConcordance);
        step("topics", writeTopics);
        step("works", writeWorks);
        step("reference works", writeReferenceWorks);
        step("pictures", writePictures);
        step("program folder", writeProgramFolder);
        writeRegistryFile(ctx);
        // Comes last, so that it reaches every file written above, including the ini file.
        makeReadable(temp);
    } catch (const std::exception& e) {
        // A DiscError also arrives here and keeps its message.
        removeTree(temp);
        throw DiscError(e.what());
    }
    // The count runs over the whole disc, so it is complete only after the last part; a single
    // replaced character rejects the disc.
    if (ctx.enc.substituted() > 0) {
        removeTree(temp);
        throw DiscError(QStringLiteral("the display-font encoder replaced %1 characters of the disc's text; "
                                       "the vocabulary holds characters the glyph layout lacks")
                            .arg(ctx.enc.substituted())
                            .toStdString());
    }

    std::error_code ec;
    // Some platforms do not rename onto an existing folder. remove takes only an empty one, so
    // files that arrived since the check are kept and the rename fails. Its own error is
    // overwritten by the rename's, which alone decides.
    if (out.exists())
        std::filesystem::remove(std::filesystem::path(target.toStdString()), ec); // empty, checked above
    std::filesystem::rename(std::filesystem::path(temp.toStdString()), std::filesystem::path(target.toStdString()), ec);
    if (ec) {
        removeTree(temp);
        throw DiscError("cannot move the finished disc to " + QDir::toNativeSeparators(target).toStdString() + ": " +
                        ec.message());
    }
    return ctx.summary;
}

} // namespace disc
