#include "display/font_sources.h"

#include "display/display_text.h"
#include "display/font_cmap.h"
#include "display/layout_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>

#include <array>

namespace display {

namespace {

using ScreenTable = std::array<char16_t, 256>;

constexpr char16_t kPrivateUseBase = 0xF000;
// Symbol fonts place the printable codes from U+F020 on.
constexpr char16_t kFirstSymbol = 0xF020;
// The Windows-1252 character of 0xAD, which the text shaper never draws.
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr unsigned char kSoftHyphenCode = 0xAD;

// Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

ScreenTable privateUseTable()
{
    ScreenTable t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = c < 0x80 ? char16_t(c) : char16_t(kPrivateUseBase + c);
    return t;
}

const ScreenTable& standardTable()
{
    static const ScreenTable t = privateUseTable();
    return t;
}

// What loading decided. Written only while fonts load, at start-up before anything
// draws; toScreen reads it without a lock.
struct Sources {
    QMutex mutex;
    QHash<QString, FamilyFont> families;
    QHash<QString, ScreenTable> tables;  // only families whose form differs from the standard
    QHash<QString, int> folders;         // folder -> fonts registered from it
    QHash<QString, QList<int>> standInIds;  // family -> application font ids of its stand-ins
    QHash<QString, QString> damaged;     // family -> its last file that did not load
    QHash<QString, QString> lastFolder;  // family -> the last folder looked in for it
    QSet<QString> reported;              // families already named in a report
};

Sources& sources()
{
    static Sources s;
    return s;
}

const ScreenTable& tableFor(const QString& family)
{
    const Sources& s = sources();
    if (s.tables.isEmpty())
        return standardTable();
    const auto it = s.tables.constFind(family);
    return it == s.tables.constEnd() ? standardTable() : it.value();
}

// The form of a real font, and its table, from the code points it covers.
FamilyFont probe(const QRawFont& raw, ScreenTable& table)
{
    int privateUse = 0;
    int latin = 0;
    for (int c = 0x80; c < 256; ++c) {
        privateUse += raw.supportsCharacter(QChar(char16_t(kPrivateUseBase + c))) ? 1 : 0;
        latin += raw.supportsCharacter(QChar(windows1252(uchar(c)))) ? 1 : 0;
    }
    FamilyFont f;
    f.form = latin > privateUse ? ScreenForm::Windows1252 : ScreenForm::PrivateUse;
    table = privateUseTable();
    for (int c = 0x20; c < 0x80; ++c) {
        const char16_t symbol = char16_t(kPrivateUseBase + c);
        if (!raw.supportsCharacter(QChar(char16_t(c))) && raw.supportsCharacter(QChar(symbol)))
            table[size_t(c)] = symbol;
    }
    if (f.form == ScreenForm::Windows1252)
        for (int c = 0x80; c < 256; ++c)
            table[size_t(c)] = windows1252(uchar(c));
    // Loading gives such a font the soft hyphen's glyph at a private-use code too.
    const char16_t symbol = char16_t(kPrivateUseBase + kSoftHyphenCode);
    if (table[kSoftHyphenCode] == kSoftHyphen && raw.supportsCharacter(QChar(symbol)))
        table[kSoftHyphenCode] = symbol;
    return f;
}

struct FolderFonts {
    QHash<QString, QStringList> standIns;  // family -> files
    QHash<QString, QStringList> real;
    QStringList others;                    // fonts of no display family
    QHash<QString, QString> damaged;       // family -> a file of it that is no whole font
};

// The file name a family's font has in the fonts folder: blanks become underscores.
QString fileNameOf(const QString& family)
{
    return QString(family).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".ttf");
}

// The display family a damaged file was meant for, from its name, since its own
// name table may be what is lost; empty for a file of no display family.
QString familyOfFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString& family : displayFamilies())
        if (name.compare(fileNameOf(family), Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

FolderFonts sortFolder(const QString& dir)
{
    FolderFonts out;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = QDir(dir).absoluteFilePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (const QString meant = familyOfFileName(path); !meant.isEmpty())
                out.damaged.insert(meant, path);
            continue;
        }
        // Read straight from the tables: a QRawFont per file would cost more than the rest.
        const QByteArray data = file.readAll();
        // A truncated or foreign file is never registered: Qt could take its
        // family and then draw boxes where the other families have glyphs.
        if (!isWholeFont(data)) {
            if (const QString meant = familyOfFileName(path); !meant.isEmpty())
                out.damaged.insert(meant, path);
            continue;
        }
        const QString family = fontFamilyName(data);
        if (!displayFamilies().contains(family))
            out.others << path;
        else if (isStandInFont(fontTable(data, "OS/2"))) {
            // Whole tables can still hold a lost character map: such a stand-in would
            // draw none of its codes. Read from the map, since a font engine per
            // family at start-up would cost more than all the rest of this.
            if (mapsAnyOf(data, kPrivateUseBase + 0x80, kPrivateUseBase + 0xFF))
                out.standIns[family] << path;
            else
                out.damaged.insert(family, path);
        } else
            out.real[family] << path;
    }
    return out;
}

// A real font of the family that Qt already knows: from the system, or registered from
// another program folder before.
bool realFontKnown(const Sources& s, const QStringList& known, const QString& family)
{
    const auto it = s.families.constFind(family);
    if (it != s.families.constEnd())
        return it->origin == FontOrigin::ProgramFolder || it->origin == FontOrigin::System;
    if (!known.contains(family, Qt::CaseInsensitive))
        return false;
    return !isStandInFont(QRawFont::fromFont(displayFont(family, 12)).fontTable("OS/2"));
}

QList<int> registerFiles(const QStringList& files)
{
    QList<int> ids;
    for (const QString& path : files) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            ids << id;
    }
    return ids;
}

// An ordinary 8-bit font draws 0xAD at the soft hyphen, which the shaper drops: it is
// registered from a copy whose character map also has that glyph at U+F0AD.
int registerRealFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    const QRawFont raw(data, 12);
    const char16_t symbol = char16_t(kPrivateUseBase + kSoftHyphenCode);
    if (raw.isValid() && raw.supportsCharacter(QChar(kSoftHyphen)) && !raw.supportsCharacter(QChar(symbol))) {
        const QByteArray copy = withAliases(data, {{symbol, kSoftHyphen}});
        if (!copy.isEmpty())
            return QFontDatabase::addApplicationFontFromData(copy);
    }
    return QFontDatabase::addApplicationFont(path);
}

// A real font came after the stand-in of its family was registered from another folder.
void dropStandIns(Sources& s, const QString& family)
{
    for (int id : s.standInIds.take(family))
        QFontDatabase::removeApplicationFont(id);
}

void recordRealFont(Sources& s, const QString& family, FontOrigin origin)
{
    ScreenTable table{};
    FamilyFont f = probe(QRawFont::fromFont(displayFont(family, 12)), table);
    f.origin = origin;
    s.families.insert(family, f);
    if (table != standardTable())
        s.tables.insert(family, table);
    else
        s.tables.remove(family);
}

// The families a family without a font is drawn in: those that have a font holding the
// codes where the stand-ins do, the family's own kind (menu or text) first.
QStringList fallbacksFor(const Sources& s, const QString& family)
{
    const auto kind = [](const QString& f) { return f.startsWith(QLatin1String("sarv_nur_mnu")); };
    QStringList same;
    QStringList other;
    for (const QString& f : displayFamilies()) {
        const auto it = s.families.constFind(f);
        if (f == family || it == s.families.constEnd() || it->form != ScreenForm::PrivateUse)
            continue;
        (kind(f) == kind(family) ? same : other) << f;
    }
    return same + other;
}

// After a folder: what each family lacks is remembered for the report, and a family
// with no font is drawn in the others instead of boxes.
void coverGaps(Sources& s, const QString& dir, const FolderFonts& found)
{
    for (const QString& family : displayFamilies()) {
        if (found.damaged.contains(family))
            s.damaged.insert(family, found.damaged.value(family));
        s.lastFolder.insert(family, dir);
        QFont::removeSubstitutions(family);
        if (!s.families.contains(family))
            QFont::insertSubstitutions(family, fallbacksFor(s, family));
    }
}

QString gapReport(const Sources& s, const QString& family)
{
    const QString damaged = s.damaged.value(family);
    const QString what = damaged.isEmpty()
                             ? QStringLiteral("%1 is missing")
                                   .arg(QDir::toNativeSeparators(
                                       QDir(s.lastFolder.value(family)).filePath(fileNameOf(family))))
                             : QStringLiteral("%1 is damaged").arg(QDir::toNativeSeparators(damaged));
    const QStringList instead = fallbacksFor(s, family);
    const QString drawn = instead.isEmpty() ? QStringLiteral("no display font is left to draw its text")
                                            : QStringLiteral("its text is drawn in %1").arg(instead.first());
    return QStringLiteral("display font \"%1\": %2; %3").arg(family, what, drawn);
}

} // namespace

QStringList takeFontReports()
{
    Sources& s = sources();
    QMutexLocker lock(&s.mutex);
    QStringList reports;
    for (const QString& family : displayFamilies()) {
        if (s.families.contains(family) || s.reported.contains(family) || !s.lastFolder.contains(family))
            continue;
        s.reported.insert(family);
        reports << gapReport(s, family);
    }
    return reports;
}

char16_t windows1252(unsigned char code)
{
    if (code >= 0x80 && code < 0xA0)
        return kWindows1252High[size_t(code - 0x80)];
    return char16_t(code);
}

bool isStandInFont(const QByteArray& os2Table)
{
    // achVendID: four bytes at offset 58 of every OS/2 table version.
    return os2Table.size() >= 62 && os2Table.mid(58, 4) == "TLVN";
}

FamilyFont familyFont(const QString& family)
{
    Sources& s = sources();
    QMutexLocker lock(&s.mutex);
    return s.families.value(family);
}

const QString& captionFamily()
{
    static const QString family = QStringLiteral("sarv_nur_mnu1");
    return family;
}

QString toScreen(const QByteArray& text)
{
    return toScreen(text, captionFamily());
}

QString toScreen(const QByteArray& text, const QFont& font)
{
    return toScreen(text, font.family());
}

QString toScreen(const QByteArray& text, const QString& family)
{
    const ScreenTable& table = tableFor(family);
    QString s(text.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = QChar(table[std::uint8_t(text[i])]);
    return s;
}

QString captionInFamily(const QString& captionScreen, const QString& family)
{
    if (&tableFor(family) == &tableFor(captionFamily()) || !displayFamilies().contains(family))
        return captionScreen;
    return toScreen(fromScreen(captionScreen), family);
}

QByteArray fromScreen(QStringView screen)
{
    static const QHash<char16_t, char> latinSpecials = [] {
        QHash<char16_t, char> h;
        for (int c = 0x80; c < 0xA0; ++c)
            h.insert(kWindows1252High[size_t(c - 0x80)], char(c));
        return h;
    }();
    QByteArray b(screen.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < screen.size(); ++i) {
        const char16_t ch = screen[i].unicode();
        if (ch < 0x100)
            b[i] = char(ch);
        else if (ch >= kFirstSymbol && ch <= 0xF0FF)
            b[i] = char(ch - kPrivateUseBase);
        else
            b[i] = latinSpecials.value(ch, char(layout::kSubstitute));
    }
    return b;
}

int loadDisplayFonts(const QString& programDirectory)
{
    Sources& s = sources();
    QMutexLocker lock(&s.mutex);
    const QString dir = QDir(programDirectory).absoluteFilePath(QStringLiteral("fonts"));
    const auto done = s.folders.constFind(dir);
    if (done != s.folders.constEnd())
        return done.value();
    const FolderFonts found = sortFolder(dir);
    const QStringList known = QFontDatabase::families();
    qsizetype count = registerFiles(found.others).size();
    for (const QString& family : displayFamilies()) {
        if (found.real.contains(family)) {
            dropStandIns(s, family);
            qsizetype n = 0;
            for (const QString& path : found.real.value(family)) {
                const bool loaded = registerRealFile(path) >= 0;
                n += loaded ? 1 : 0;
                if (!loaded)
                    s.damaged.insert(family, path);
            }
            count += n;
            if (n > 0) {
                recordRealFont(s, family, FontOrigin::ProgramFolder);
                continue;
            }
        }
        if (realFontKnown(s, known, family)) {
            if (!s.families.contains(family))
                recordRealFont(s, family, FontOrigin::System);
            continue;
        }
        const QStringList standIns = found.standIns.value(family);
        const QList<int> ids = registerFiles(standIns);
        if (ids.isEmpty() && !standIns.isEmpty())
            s.damaged.insert(family, standIns.first());
        count += ids.size();
        s.standInIds[family] << ids;
        if (!ids.isEmpty() && !s.families.contains(family))
            s.families.insert(family, FamilyFont{FontOrigin::StandIn, ScreenForm::PrivateUse});
    }
    coverGaps(s, dir, found);
    s.folders.insert(dir, int(count));
    return int(count);
}

} // namespace display
