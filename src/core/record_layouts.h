#pragma once
// The record layouts of every table the program reads: one catalogue shared
// by the windows, the sample disc generator and the tests.
#include <QByteArray>
#include <QString>
#include <vector>

namespace core {

enum class FieldKind {
    Number,            // 8-byte floating value (REAL); read as integer (rounded) or text
    Short,             // 16-bit signed integer (INTEGER)
    Text,              // fixed-width alpha, display-font bytes (BLOB)
    Memo,              // text blob (BLOB)
    CompressedMemo,    // text blob, stored compressed or plain (BLOB)
    CompressedGraphic, // picture blob, stored compressed or plain (BLOB)
};

struct FieldDef {
    const char* name;
    FieldKind kind;
    int size; // text width or the memo's in-record bytes; 0 where it has none
};

struct RecordLayout {
    const char* name; // "book table", "explanation", ...
    std::vector<FieldDef> fields;
    const FieldDef* field(const char* name) const; // case-insensitive; nullptr when absent
};

namespace layouts {
const RecordLayout& bookTable();    // VELMDATA.DB below ProgramDir
const RecordLayout& workText();     // every table of the ALLDATA directory
const RecordLayout& explanation();  // LOGHAT-F/-A, BADAL, AYAAT, HADITH, ALAM-F/-A, AMSAL\AMSAL
const RecordLayout& sources();      // MASADER.DB
const RecordLayout& unitTopics();   // SUBJECTINU.DB
const RecordLayout& topicTree();    // TREE.DB
const RecordLayout& topicTexts();   // TXTSUBA.DB, TXTSUBF.DB
const RecordLayout& allTopics();    // ALLSUBJECTS.DB
const RecordLayout& dictionary();   // MOJAM\VELMDATA.DB
const RecordLayout& articles();     // every table of the ABOUT directories
const RecordLayout& bookList();     // the four tables of the BOOKLIST directory
const RecordLayout& namedList();    // MASALHA\AMSAL, SHAKHS-F, AYAT-LIST, HAD-LIST
const RecordLayout& documents();    // ASANID.DB
const RecordLayout& pictures();     // AKS_K.DB, AKS_U.DB

// Every layout above, for tools that walk the whole catalogue.
const std::vector<const RecordLayout*>& all();
} // namespace layouts

// SQL column type of a field kind in the table files.
const char* sqlType(FieldKind kind);

} // namespace core
