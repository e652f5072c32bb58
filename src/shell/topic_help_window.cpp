/*
 * Draws a fixed help picture and shows it in a topmost dialog. showHelp places and raises the
 * window; painting asks picture(), which keeps one pixmap and redraws it when the device pixel
 * ratio changes. Escape reaches previewKey before the focused widget and closes the dialog.
 */
#include "shell/topic_help_window.h"

#include "display/display_text.h"
#include "shell/document_window.h"
#include "widgets/persian_edit.h"
#include "widgets/theme.h"
#include "widgets/window_parts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace shell {

namespace {
constexpr int kWidth = 410;
constexpr int kHeight = 189;
const QColor kLime(0, 255, 0);

// One way of typing: what is typed before the word, and what it finds.
struct HelpLine {
    const char* typed;
    const char* meaning;
};
const HelpLine kLines[] = {
    {"کلمه", "موضوعاتی که با این کلمه آغاز می‌شوند"},
    {" کلمه", "موضوعاتی که با این کلمهٔ کامل آغاز می‌شوند"},
    {"(کلمه", "موضوعاتی که کلمه در میان آنهاست"},
    {"/کلمه", "موضوعاتی که کلمه در هر جای آنهاست"},
};
} // namespace

Tmozoohelp::Tmozoohelp(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this)
{
    setObjectName(QStringLiteral("mozoohelp"));
    widgets::setDisplayTitle(this, "راهنمای جستجوی موضوعات", kDisplayCaption);
    setFixedSize(kWidth, kHeight);
}

const QPixmap& Tmozoohelp::picture() const
{
    // A window moved to a screen of another scale gets a picture drawn for that scale instead of a
    // stretched one.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != devicePixelRatioF())
        m_picture = drawPicture(devicePixelRatioF());
    return m_picture;
}

QPixmap Tmozoohelp::drawPicture(qreal ratio)
{
    // At ratio 1.5 this makes 615 by 284 device pixels, while the drawing below keeps to 410 by
    // 189 because the ratio is set before the painter opens.
    QPixmap pm((QSizeF(kWidth, kHeight) * ratio).toSize());
    pm.setDevicePixelRatio(ratio);
    pm.fill(QColor(10, 60, 25));
    QPainter p(&pm);
    p.fillRect(QRect(0, 0, kWidth, 30), widgets::theme::band(kWidth));
    display::setupDisplayPainter(p, widgets::theme::menuFont(), 11, true);
    p.setPen(kLime);
    p.drawText(QRect(0, 0, kWidth - 12, 30), Qt::AlignRight | Qt::AlignVCenter,
               display::toScreen(display::caption("چگونه موضوعی را بیابیم")));
    // Rows of 32 pixels start at 40, 76, 112 and 148, so the last ends at 180 within the height of
    // 189; a fifth row would need a taller window.
    int y = 40;
    for (const HelpLine& line : kLines) {
        const QRect row(8, y, kWidth - 16, 32);
        p.setPen(QColor(114, 233, 162));
        p.drawRect(row.adjusted(0, 0, -1, -1));
        display::setupDisplayPainter(p, widgets::theme::menuFont(), 10, true);
        p.setPen(Qt::yellow);
        // The sample spans x 291 to 394 and its meaning 14 to 283, so the two texts stay apart.
        const QRect typedBox(row.right() - 110, row.top(), 104, row.height());
        // The typed form as the search edit shows it.
        widgets::PersianEdit edit;
        edit.setCodes(widgets::typedCodes(QString::fromUtf8(line.typed)));
        const QByteArray typed = edit.shownCodes();
        p.drawText(typedBox, Qt::AlignRight | Qt::AlignVCenter, display::toScreen(typed));
        display::setupDisplayPainter(p, widgets::theme::menuFont(), 9);
        p.setPen(Qt::white);
        p.drawText(QRect(row.left() + 6, row.top(), row.width() - 124, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                   display::toScreen(display::caption(line.meaning)));
        y += 36;
    }
    return pm;
}

void Tmozoohelp::showHelp()
{
    // Without a primary screen the window keeps its position and is still shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(0, 0), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
    raise();
}

bool Tmozoohelp::previewKey(QKeyEvent& key, QWidget*)
{
    // Escape with a modifier is left to the focused widget.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

void Tmozoohelp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture());
}

} // namespace shell
