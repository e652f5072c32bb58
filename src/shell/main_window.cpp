#include "shell/main_window.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "shell/locations.h"
#include "shell/program_state.h"
#include "shell/unit_map.h"

#include <QMdiArea>

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(shell::kApplicationTitle));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(192, 220, 192));
    setCentralWidget(m_mdi);
    resize(1024, 720);
}

void TForm1::FormCreate()
{
    shell::ProgramState& s = shell::state();
    const shell::Locations loc = shell::computeLocations(
        platform::toComposedPath(platform::executablePath()),
        platform::readRegistryTextOrEmpty(QStringLiteral("VELMCDROM")),
        platform::readRegistryTextOrEmpty(QStringLiteral("MASIREDATA")));
    s.DriveRoot = loc.driveRoot;
    s.DataRoot = loc.dataRoot;
    s.ProgramDir = loc.programDir;
    s.CurrentUnit = 1;
    shell::unitMap();
}
