#include "shell/main_window.h"

#include "platform/paths.h"
#include "platform/registry.h"
#include "shell/locations.h"
#include "shell/program_state.h"
#include "shell/unit_map.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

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

namespace {
QMdiSubWindow* frameOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}
} // namespace

void TForm1::setDocumentWindows(QWidget* mainText, QWidget* translation1, QWidget* translation2)
{
    m_mainText = mainText;
    m_translation1 = translation1;
    m_translation2 = translation2;
}

// The windows these commands show are not part of the program yet.
void TForm1::khotbeha1Click() {}
void TForm1::nameha1Click() {}
void TForm1::kalamat1Click() {}
void TForm1::N4Click() {}
void TForm1::N5Click() {}
void TForm1::namayeshmojamClick() {}
void TForm1::sharh1Click() {}
void TForm1::tarjomeh1Click() {}
void TForm1::KHATIClick() {}

void TForm1::N24Click()
{
    if (QMdiSubWindow* sub = frameOf(m_mainText)) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
    }
    m_mdi->tileSubWindows();
}

void TForm1::N25Click()
{
    // Minimised sub-windows are laid along the bottom edge by the area itself.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->isMinimized())
            sub->showMinimized();
}

void TForm1::N26Click()
{
    m_mdi->activateNextSubWindow();
}

void TForm1::N27Click()
{
    if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) {
        sub->showMinimized();
        sub->showNormal();
    }
}

void TForm1::N28Click()
{
    for (QWidget* w : {m_translation2, m_translation1, m_mainText})
        if (QMdiSubWindow* sub = frameOf(w)) {
            sub->show();
            sub->showNormal();
        }
    m_mdi->tileSubWindows();
}

void TForm1::N29Click()
{
    for (QWidget* w : {m_mainText, m_translation1, m_translation2})
        if (QMdiSubWindow* sub = frameOf(w))
            sub->showMinimized();
    N25Click();
}

void TForm1::exit2Click()
{
    QApplication::quit();
}
