#pragma once
// What the parts of the generator share while one disc is written.
#include "book.h"
#include "disc.h"
#include "encoded.h"
#include "prng.h"

#include "core/record_layouts.h"
#include "core/unit_map.h"
#include "table-writer/table_writer.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <vector>

namespace disc {

inline constexpr std::uint64_t kSeed = 0x7A1BE4A5EEDull;

struct Context {
    QString root; // the disc's folder while it is written (native path)
    QString finalRoot; // where it will stand when done
    int scale = 1;
    QString fontsDir;
    Encoder enc;
    Book book;
    Summary summary;

    QString programDir() const { return root + QStringLiteral("/PROGRAM"); }
    QString dataDir() const { return root + QStringLiteral("/OTHERDATA"); }

    // A stream of chance for one part of the disc, independent of the others.
    static Prng rng(std::uint64_t part) { return Prng(kSeed ^ (part * 0x9E3779B97F4A7C15ull)); }

    void writeFile(const QString& path, const QByteArray& bytes);
    void count(const QString& what, qint64 n);
};

// One table being written: checks every text against its field's width (a
// value that would not fit the real field is a fault of the generator).
class Table {
public:
    Table(Context& ctx, const QString& path, const core::RecordLayout& layout,
          std::vector<const char*> indexes = {});
    void add(const QVariantList& values);
    void setCompression(bool on) { m_writer.setCompression(on); }
    qint64 rows() const { return m_writer.rowCount(); }
    void finish();

private:
    Context& m_ctx;
    QString m_path;
    const core::RecordLayout& m_layout;
    tablewriter::TableWriter m_writer;
};

// The parts of the disc, each in its own file.
void writeBookAndExplanations(Context& ctx);
void writeConcordance(Context& ctx);
void writeTopics(Context& ctx);
void writeWorks(Context& ctx);
void writeReferenceWorks(Context& ctx); // articles, named lists, documents, credits
void writeProgramFolder(Context& ctx);  // title lists, background pictures, fonts, intro files
void writePictures(Context& ctx);       // calligraphy picture sets

} // namespace disc
