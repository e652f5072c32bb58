#include "commentary/translation_window.h"

#include "display/display_text.h"
#include "shell/document_window.h"
#include "shell/shortcuts.h"

#include <QApplication>
#include <QKeyEvent>

TSHARH_TARJOMEH::TSHARH_TARJOMEH(int number, QWidget* parent)
    : QWidget(parent)
    , m_number(number)
    , m_settings(QStringLiteral("VELMKTR"), number == 1 ? QStringLiteral("ST_1") : QStringLiteral("ST_2"))
{
    m_settings.setSizeLimits(QSize(600, 100), QSize(1045, QWIDGETSIZE_MAX));
    setObjectName(number == 1 ? QStringLiteral("SHARH_TARJOMEH1") : QStringLiteral("SHARH_TARJOMEH2"));
    const QByteArray title = display::caption(number == 1 ? "ترجمه و شرح ۱" : "ترجمه و شرح ۲");
    setWindowTitle(display::decode(title));
    setProperty(shell::kDisplayCaption, title);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(p);
    qApp->installEventFilter(this);
}

void TSHARH_TARJOMEH::restoreSettings()
{
    m_settings.restore(this);
}

void TSHARH_TARJOMEH::saveSettings()
{
    m_settings.save(this);
}

bool TSHARH_TARJOMEH::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees every key before its controls and repeats the shared table.
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (w && (w == this || isAncestorOf(w)) && shell::isFirstKeyDelivery(w)) {
            if (shell::runSharedShortcut(*key))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
