#include "commentary/translation_window.h"

#include "display/display_text.h"
#include "shell/document_window.h"
#include "shell/shortcuts.h"

#include <QKeyEvent>

namespace commentary {

TSHARH_TARJOMEH::TSHARH_TARJOMEH(int number, QWidget* parent)
    : QWidget(parent)
    , WindowBase(this, QStringLiteral("VELMKTR"), number == 1 ? QStringLiteral("ST_1") : QStringLiteral("ST_2"))
    , m_number(number)
{
    settings().setSizeLimits(QSize(600, 100), QSize(1045, QWIDGETSIZE_MAX));
    setObjectName(number == 1 ? QStringLiteral("SHARH_TARJOMEH1") : QStringLiteral("SHARH_TARJOMEH2"));
    const QByteArray title = display::caption(number == 1 ? "ترجمه و شرح ۱" : "ترجمه و شرح ۲");
    setWindowTitle(display::decode(title));
    setProperty(shell::kDisplayCaption, title);
    applyPanelLook();
    // Something inside must take the focus, or the keys go to the frame.
    setFocusPolicy(Qt::StrongFocus);
}

bool TSHARH_TARJOMEH::previewKey(QKeyEvent& key, QWidget*)
{
    return shell::runSharedShortcut(key);
}

} // namespace commentary
