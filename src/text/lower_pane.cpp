#include "text/lower_pane.h"

#include "display/display_text.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace text {

namespace {
// Room for ".WAV" within the longest name file systems hold.
constexpr qsizetype kLongestName = 255 - 4;
} // namespace

QString recitationFile(const QString& dataRoot, const QByteArray& name)
{
    const QByteArray trimmed = name.trimmed();
    if (trimmed.size() > kLongestName || !platform::isPlainFileName(QString::fromLatin1(trimmed)))
        return {};
    return dataRoot + QStringLiteral("AYAT\\") + QString::fromLatin1(trimmed) + QStringLiteral(".WAV");
}

void playRecitation(const QString& dataRoot, const QByteArray& name)
{
    const QString file = recitationFile(dataRoot, name);
    if (file.isEmpty())
        platform::stopSound();
    else
        platform::playSoundFile(file);
}

QByteArray topicsHeader(int count)
{
    // Encoded as one phrase: display-font text is in visual order, so pieces
    // joined as bytes would read in the wrong order.
    return display::encode(QString::fromUtf8("موضوعات این بخش : %1 مورد").arg(count));
}

} // namespace text
