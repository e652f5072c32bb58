#pragma once
// A first start without a disc: before the windows report their missing
// tables one by one, one dialog says, in Persian and English, where the
// program looked for its data and how to point it at a disc.
#include "core/locations.h"

#include <QDialog>
#include <QString>

class QLabel;

namespace shell {

// What the start looked at to find the data, and what it made of it.
struct DataSearch {
    core::Locations locations;
    bool fromDiscOption = false; // reader --disc named the disc; the registry was not read
    QString registryFile;        // where the key VELMKTR lives
    QString velmCdrom;           // the values as read (empty when unset, unread or unreadable)
    QString masireData;
};

// The locations as the main window works them out: the disc named on the
// command line, else the executable's place and the two registry values.
DataSearch lookForData();

// Whether the data root is an existing folder.
bool dataRootExists(const core::Locations& locations);

// The dialog's texts. The details (paths and values) are shown once, for both.
QString noDataPersian(const DataSearch& search);
QString noDataEnglish(const DataSearch& search);
QString noDataDetails(const DataSearch& search);

class NoDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit NoDataDialog(const DataSearch& search, QWidget* parent = nullptr);

    QLabel* persianText;
    QLabel* englishText;
    QLabel* detailsText;
};

// Shows the dialog, modal, when the data root does not exist.
void explainMissingData();

} // namespace shell
