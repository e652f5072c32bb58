#pragma once
// Fixed messages and phrases shared by several windows, as display-font text.
#include <QByteArray>

namespace shell::messages {

// "<tag> ! " + the table-cannot-be-opened phrase ("ACTIVE", "TREE", ...).
QByteArray tableOpenFailed(const char* tag);
// The phrase alone.
QByteArray tableOpenFailedPhrase();
// "<tag> ! " + the phrase of a table whose rows cannot be read (a damaged file).
QByteArray tableReadFailed(const char* tag);

QByteArray errorDialogTitle();
QByteArray closeButtonCaption();
QByteArray keyboardCommandFailed();

} // namespace shell::messages
