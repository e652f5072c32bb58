/*
 * Works out where the program's data should be and, when that folder is missing, explains it in
 * one modal dialog. explainMissingData drives it: lookForData gathers the locations and their
 * source into a DataSearch, dataRootExists tests the folder, and only a failed test builds the
 * dialog. The text functions read nothing but that DataSearch and the path resolver, so the
 * message describes the same search that was tested. The texts state the failure as a fact, so
 * they fit only a search whose data root was not found.
 */
#include "shell/no_data_dialog.h"

#include "core/program_state.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

DataSearch lookForData()
{
    DataSearch search;
#ifdef Q_OS_WIN
    search.registryFile = QStringLiteral("HKEY_CURRENT_USER\\VELMKTR");
#else
    search.registryFile = platform::registryFilePath();
#endif
    // A disc given on the command line wins and ends the search here. The two registry values then
    // stay empty, which is why noDataDetails tests fromDiscOption before it prints them.
    if (const core::Locations* chosen = core::chosenLocations()) {
        search.locations = *chosen;
        search.fromDiscOption = true;
        return search;
    }
    search.velmCdrom = platform::readRegistryTextOrEmpty(QStringLiteral("VELMCDROM"));
    search.masireData = platform::readRegistryTextOrEmpty(QStringLiteral("MASIREDATA"));
    // Both values are handed over even when empty, together with the program's own path, so the
    // choice between the three is left to computeLocations.
    search.locations = core::computeLocations(platform::toComposedPath(platform::programFilePath()),
                                              search.velmCdrom, search.masireData);
    return search;
}

bool dataRootExists(const core::Locations& locations)
{
    // An empty root counts as missing without being resolved. A plain file at that path also
    // fails, since isDir holds only for folders.
    return !locations.dataRoot.isEmpty() && QFileInfo(platform::resolvePath(locations.dataRoot)).isDir();
}

namespace {
enum Language { Persian, English };

// The message's phrases, each in Persian and in English: what was not found,
// where the locations came from (the disc option or the registry), how to
// name a disc.
QString phrase(int index, Language language)
{
    // The rows are picked by index and the columns by Language, so the order of both must match
    // the callers and the enum. The table is built once, on the first call.
    static const QString phrases[4][2] = {
        {QStringLiteral("داده‌های دانشنامه پیدا نشد: پوشهٔ داده‌ها که در زیر آمده است وجود ندارد. "),
         QStringLiteral("The program's data was not found: the data folder below does not exist. ")},
        {QStringLiteral("دیسکی که با ‎--disc‎ نام برده شد پوشهٔ OTHERDATA ندارد. "),
         QStringLiteral("The disc named with --disc holds no OTHERDATA folder. ")},
        {QStringLiteral("برنامه جای داده‌ها را از پروندهٔ رجیستری زیر خواند. "),
         QStringLiteral("The program read where its data is from the registry file below. ")},
        {QStringLiteral("برای نشان دادن دیسک یا نسخه‌ای از آن، در پروندهٔ رجیستری در بخش [VELMKTR] "
                        "مقدار VELMCDROM را ریشهٔ دیسک (با / در پایان) بگذارید، یا MASIREDATA را "
                        "پوشهٔ OTHERDATA آن؛ یا برنامه را با ‎reader --disc DIR‎ آغاز کنید. "
                        "پس از این پیام، هر پنجره جدولی را که نیافت خود گزارش می‌دهد."),
         QStringLiteral("To point it at a disc or a copy of one, set VELMCDROM in the [VELMKTR] group of "
                        "the registry file to the disc's root (ending in /), or MASIREDATA to its OTHERDATA "
                        "folder; or start the program with reader --disc DIR. After this message each window "
                        "reports the tables it could not find.")},
    };
    return phrases[index][language];
}

QString noDataText(const DataSearch& search, Language language)
{
    // Rows 0 and 3 appear in each message, with one row about the source between them. With --disc
    // the text is rows 0, 1, 3; otherwise it is rows 0, 2, 3.
    return phrase(0, language) + phrase(search.fromDiscOption ? 1 : 2, language) + phrase(3, language);
}
} // namespace

QString noDataPersian(const DataSearch& search)
{
    return noDataText(search, Persian);
}

QString noDataEnglish(const DataSearch& search)
{
    return noDataText(search, English);
}

namespace {
QString shown(const QString& value)
{
    // The quotes make stray blanks at either end of a value visible, and keep a real value apart
    // from the unquoted "(not set)".
    return value.isEmpty() ? QStringLiteral("(not set)") : QLatin1Char('"') + value + QLatin1Char('"');
}
} // namespace

QString noDataDetails(const DataSearch& search)
{
    QStringList lines;
    lines << QStringLiteral("Registry file: %1").arg(search.registryFile);
    if (search.fromDiscOption) {
        lines << QStringLiteral("Disc (--disc): %1 (the registry was not read)").arg(search.locations.driveRoot);
    } else {
        lines << QStringLiteral("  VELMCDROM  = %1").arg(shown(search.velmCdrom));
        lines << QStringLiteral("  MASIREDATA = %1").arg(shown(search.masireData));
    }
    lines << QStringLiteral("Data root: %1").arg(search.locations.dataRoot);
    // This is the resolved path, the same one dataRootExists tested, and it may differ from the
    // composed form on the line above. "(not found)" is written without another test, so callers
    // check the folder first.
    lines << QStringLiteral("  looked for as %1 (not found)").arg(platform::resolvePath(search.locations.dataRoot));
    lines << QString();
    lines << QStringLiteral("For example, in %1:").arg(search.registryFile);
    lines << QStringLiteral("  [VELMKTR]");
    lines << QStringLiteral("  VELMCDROM=\"/media/cdrom/\"");
    lines << QStringLiteral("or: reader --disc /media/cdrom");
    return lines.join(QLatin1Char('\n'));
}

// The labels and the button box are children of the dialog, which deletes them, so the public
// pointers are valid only as long as the dialog lives.
NoDataDialog::NoDataDialog(const DataSearch& search, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NoDataDialog"));
    setWindowTitle(QString::fromLatin1(core::kApplicationTitle));
    auto* layout = new QVBoxLayout(this);

    persianText = new QLabel(noDataPersian(search), this);
    persianText->setObjectName(QStringLiteral("persianText"));
    persianText->setLayoutDirection(Qt::RightToLeft);
    persianText->setAlignment(Qt::AlignRight | Qt::AlignTop);
    englishText = new QLabel(noDataEnglish(search), this);
    englishText->setObjectName(QStringLiteral("englishText"));
    englishText->setLayoutDirection(Qt::LeftToRight);
    for (QLabel* label : {persianText, englishText}) {
        // Plain text keeps Qt from guessing at rich text, so characters such as < are shown as
        // written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }

    // Paths are read and copied as they are: left to right, fixed pitch, selectable.
    detailsText = new QLabel(noDataDetails(search), this);
    detailsText->setObjectName(QStringLiteral("detailsText"));
    detailsText->setLayoutDirection(Qt::LeftToRight);
    detailsText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    detailsText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detailsText->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK / تأیید"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    layout->addWidget(persianText);
    layout->addWidget(englishText);
    layout->addWidget(detailsText);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}

// The search is made afresh on each call and its result is not kept. exec() blocks until the
// dialog is closed, so the caller goes on only after the user has answered, and it needs a running
// QApplication.
void explainMissingData()
{
    const DataSearch search = lookForData();
    if (dataRootExists(search.locations))
        return;
    NoDataDialog dialog(search);
    dialog.exec();
}

} // namespace shell
