/*
 * Walks a source folder, turns each Paradox table into an SQLite table file at the same relative
 * path and copies the other files unchanged. importDisc checks the folders, lists and sorts the
 * files and then takes them one by one; copyTable handles a table by reading its field list,
 * building a layout from it and writing row after row. Unusable folders throw before any file is
 * copied, while later read failures become lines in the report. The table writer's default format
 * is shared state, switched to SQLite for the run and put back at the end.
 */
#include "import_disc.h"

#include "core/paradox_table.h"
#include "core/record_layouts.h"
#include "table-writer/table_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <deque>
#include <vector>

namespace importdisc {

namespace {

bool isInside(const QString& path, const QString& folder)
{
    const QString a = QDir::cleanPath(path), b = QDir::cleanPath(folder);
    // The slash keeps "/a/disc2" from counting as inside "/a/disc".
    return a == b || a.startsWith(b + QLatin1Char('/'));
}

bool isParadoxFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && core::looksLikeParadoxTable(f.read(0x58));
}

// A layout holding every field of the table, its names kept alive beside it.
struct WholeLayout {
    // The layout's fields point into these names. Adding to the end of a deque does not move the
    // elements already in it, and the names must stay unchanged as long as the layout is in use.
    std::deque<QByteArray> names;
    core::RecordLayout layout{"whole table", {}};
};

void describe(const core::ParadoxTable& probe, WholeLayout& out)
{
    for (const core::ParadoxTable::FileField& f : probe.fileFields()) {
        out.names.push_back(f.name);
        const core::FieldKind kind = core::ParadoxTable::kindOf(f);
        const bool blob = kind == core::FieldKind::Memo || kind == core::FieldKind::CompressedMemo ||
                          kind == core::FieldKind::CompressedGraphic;
        // For the three memo and graphic kinds the layout's size is 10 less than the file's, so 30
        // becomes 20; other kinds keep theirs.
        out.layout.fields.push_back({out.names.back().constData(), kind, blob ? f.size - 10 : f.size});
    }
}

// Null becomes an invalid QVariant, the same value copyTable puts in for a field it cannot read.
QVariant toVariant(const core::StoredValue& v)
{
    switch (v.kind) {
    case core::StoredValue::Null: return {};
    case core::StoredValue::Integer: return QVariant(qlonglong(v.i));
    case core::StoredValue::Real: return QVariant(v.r);
    case core::StoredValue::Bytes: return QVariant(v.b);
    }
    return {};
}

// One Paradox table into one SQLite table file; its problems into the report.
void copyTable(const QString& source, const QString& target, const QString& shown, Report& report)
{
    WholeLayout whole;
    try {
        // The table is opened twice. The first time, with a layout of no fields, serves only to
        // learn the fields the file has; the second uses the full layout, so value(i) follows the
        // order of whole.layout.fields.
        const core::RecordLayout none{"no fields", {}};
        describe(core::ParadoxTable(source, none, shown.toStdString()), whole);
        core::ParadoxTable table(source, whole.layout, shown.toStdString());
        tablewriter::TableWriter out(target, whole.layout);
        const int n = int(whole.layout.fields.size());
        qint64 records = 0;
        for (bool more = table.first(); more; more = table.moveOne(true)) {
            ++records;
            QVariantList row;
            for (int i = 0; i < n; ++i) {
                // A TableError costs just this one field. Other exceptions leave the loop and end
                // the whole table in the outer catch.
                try {
                    row.append(toVariant(table.value(i)));
                } catch (const core::TableError& e) {
                    // The empty value keeps the later fields in their own columns.
                    row.append(QVariant());
                    // The message names the table, the field and the record.
                    report.problems << QString::fromStdString(e.what()) + QStringLiteral(" (left empty in the copy)");
                }
            }
            out.addRow(row);
        }
        out.finish();
        // Counted only after finish() has returned, so a table that fails halfway adds nothing to
        // the totals.
        ++report.tables;
        report.records += records;
    } catch (const std::exception& e) {
        report.problems << QString::fromStdString(e.what()) + QStringLiteral(" (the table is not copied)");
    }
}

} // namespace

Report importDisc(const QString& from, const QString& to, const Progress& progress)
{
    const QFileInfo src(from), dst(to);
    if (!src.isDir())
        throw ImportError("the disc folder " + from.toStdString() + " does not exist");
    // Checked both ways: a copy inside the disc would add files to the tree being read, and a disc
    // inside the target would have the copy written around it.
    if (isInside(dst.absoluteFilePath(), src.absoluteFilePath()) ||
        isInside(src.absoluteFilePath(), dst.absoluteFilePath()))
        throw ImportError("the copy must go to a folder outside the disc, and the disc may not lie inside it");
    if (dst.exists() && !QDir(to).isEmpty())
        throw ImportError("the folder " + to.toStdString() + " is not empty");
    if (!QDir().mkpath(to))
        throw ImportError("the folder " + to.toStdString() + " cannot be made");

    // The whole list first, for the progress bar.
    std::vector<QFileInfo> files;
    qint64 total = 0;
    QDirIterator it(src.absoluteFilePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.push_back(QFileInfo(it.next()));
        total += files.back().size();
    }
    // Sorting gives the same order of copying and of report lines on each run, whatever order the
    // file system lists.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.filePath() < b.filePath(); });

    // copyTable passes no format to its TableWriter, so the choice is made through the default,
    // and the old one is kept to be put back.
    const tablewriter::Format before = tablewriter::defaultFormat();
    tablewriter::setDefaultFormat(tablewriter::Format::Sqlite);
    Report report;
    qint64 done = 0;
    const QDir base(src.absoluteFilePath());
    for (const QFileInfo& f : files) {
        const QString rel = base.relativeFilePath(f.absoluteFilePath());
        const QString target = QDir(to).filePath(rel);
        // Called before the file is handled, so done covers the finished files only.
        if (progress)
            progress(done, total, rel);
        const QString suffix = f.suffix().toUpper();
        // QFile::copy does not make missing folders.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The suffix alone does not decide: a ".DB" file without a Paradox header is copied like
        // any other file.
        if (suffix == QLatin1String("DB") && isParadoxFile(f.absoluteFilePath())) {
            copyTable(f.absoluteFilePath(), target, QDir::toNativeSeparators(rel), report);
        } else if (suffix == QLatin1String("MB") && isParadoxFile(f.absolutePath() + "/" + f.completeBaseName() + ".DB")) {
            // The memos went into their table.
        } else if (QFile::copy(f.absoluteFilePath(), target)) {
            ++report.files;
        } else {
            report.problems << QStringLiteral("%1: the file could not be copied").arg(QDir::toNativeSeparators(rel));
        }
        // Memo files left out count as well, so that done ends at total.
        done += f.size();
    }
    tablewriter::setDefaultFormat(before);
    if (progress)
        progress(total, total, QString());
    return report;
}

} // namespace importdisc
