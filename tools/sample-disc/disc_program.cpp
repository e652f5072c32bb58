// The program folder's content: the four title lists, the background
// pictures, the stand-in fonts and the intro's own files.
#include "context.h"
#include "media.h"
#include "vocabulary.h"

#include "core/unit_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace disc {

namespace {

struct TitleList {
    const char* file;
    char kind;
    int titles;
};

// Heading line plus one line per item: 240, 80, 473 and 10 rows.
const TitleList kTitleLists[] = {
    {"F-K-F.DAT", 'K', 239},
    {"F-l-F.DAT", 'L', 79},
    {"F-S-F.DAT", 'S', 472},
    {"F-H-F.DAT", 'H', 9},
};

constexpr char kCellBreak = 7;

void writeTitleLists(Context& ctx)
{
    Prng rng = Context::rng(600);
    for (const TitleList& list : kTitleLists) {
        // The heading holds the kind's word, the caption the reading windows
        // show for the kind, so the selection window recognises the list.
        QByteArray text = ctx.enc.text(QString::fromUtf8(core::kindWord(list.kind))) + ' ' + ctx.enc.text(QStringLiteral("فهرست")) +
                          kCellBreak + ctx.enc.text(QStringLiteral("شماره")) + "\r\n";
        for (int n = 1; n <= list.titles; ++n) {
            // The first cell ends in "(" and the item number; nothing in it
            // may hold ")" or "-" of its own.
            QString title = vocab::persianPhrase(rng, rng.between(2, 4));
            if (rng.chance(40))
                title = QStringLiteral("درباره ") + title;
            text += ctx.enc.text(title) + " (" + QByteArray::number(n) + kCellBreak + QByteArray::number(rng.between(1, 9)) +
                    "\r\n";
        }
        ctx.writeFile(ctx.programDir() + QStringLiteral("/ANAVIN/") + QString::fromLatin1(list.file), text);
    }
    ctx.count(QStringLiteral("title lists (ANAVIN\\F-K-F.DAT, F-l-F.DAT, F-S-F.DAT, F-H-F.DAT)"), 4);
}

void writeBackgroundPictures(Context& ctx)
{
    const QString dir = ctx.programDir() + QStringLiteral("/PROPIC/");
    static const char* names[] = {"ARCADE.BMP", "DUSK.BMP", "GARDEN.BMP", "LAPIS.BMP", "SAFFRON.BMP"};
    int i = 0;
    for (const char* name : names) {
        ctx.writeFile(dir + QString::fromLatin1(name), media::bmpFile(media::backgroundPicture(i, 640, 480)));
        ++i;
    }
    // The folder is listed without a filter, so a file that is no picture
    // turns up among them.
    ctx.writeFile(dir + QStringLiteral("PICTURES.TXT"),
                  "Background pictures of the sample disc; this note is not a picture.\r\n");
    ctx.count(QStringLiteral("background pictures (PROPIC\\, plus one note that is no picture)"), i);
}

void copyFonts(Context& ctx)
{
    const QString to = ctx.programDir() + QStringLiteral("/fonts/");
    QDir().mkpath(to);
    const QDir from(ctx.fontsDir);
    int n = 0;
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        if (!QFile::copy(from.filePath(name), to + name))
            throw DiscError("cannot copy the font " + from.filePath(name).toStdString());
        ++n;
    }
    ctx.count(QStringLiteral("stand-in font files (fonts\\)"), n);
}

void writeIntroFiles(Context& ctx)
{
    const QString dir = ctx.programDir() + QLatin1Char('/');
    ctx.writeFile(dir + QStringLiteral("0.WAV"),
                  media::wavTones({262, 330, 392, 523, 0, 392, 523, 659, 784, 0, 523}, 0.22, 22050));
    ctx.writeFile(dir + QStringLiteral("BESM.WAV"), media::wavTones({587, 698, 880, 698, 587, 0, 440}, 0.3, 22050));
    ctx.writeFile(dir + QStringLiteral("NOCUR.CUR"), media::transparentCursor());
    ctx.writeFile(dir + QStringLiteral("lens2.tga"), media::tgaTrueColour(media::lensPicture()));
    ctx.writeFile(dir + QStringLiteral("i2.tga"), media::tgaTrueColour(media::particlePicture()));
    ctx.writeFile(dir + QStringLiteral("LOGO4.TGA"), media::tgaTrueColour(media::logoPicture()));
    ctx.count(QStringLiteral("intro files (0.WAV, BESM.WAV, NOCUR.CUR, lens2.tga, i2.tga, LOGO4.TGA)"), 6);
}

} // namespace

void writeProgramFolder(Context& ctx)
{
    writeTitleLists(ctx);
    writeBackgroundPictures(ctx);
    copyFonts(ctx);
    writeIntroFiles(ctx);
}

} // namespace disc
