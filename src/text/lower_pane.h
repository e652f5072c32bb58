#pragma once
// What the lower pane of the main text window relies on beside its widgets:
// the recitation of verses and the topics list's header.
#include <QByteArray>
#include <QString>

namespace text {

// The recitation named by a verses row's ADRES: DataRoot + "AYAT\" + name +
// ".WAV" (composed). Empty when the name is no plain file name (a separator,
// "..", a drive, a NUL, nothing but dots, or too long for any file), so a
// name from a table never leaves "AYAT\".
QString recitationFile(const QString& dataRoot, const QByteArray& name);

// Plays that recitation asynchronously; a refused or missing name stops any
// recitation and plays nothing, without a message.
void playRecitation(const QString& dataRoot, const QByteArray& name);

// The topics list's title header: a fixed prefix, the number of topics in
// decimal and a fixed suffix (display-font bytes).
QByteArray topicsHeader(int count);

} // namespace text
