/*
 * Shows failures and notices in one small fixed-size dialog that the rest of the program reaches
 * through two free functions. These look up the registered dialog and either wait in exec() or
 * show it without blocking. Both ways pass through setMessage, which keeps the raw bytes and puts
 * a converted copy on the label. A dialog must be registered with setErrorDialog first, or a
 * report is dropped without a sign.
 */
#include "shell/error_dialog.h"

#include "display/display_text.h"
#include "shell/messages.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace shell {

namespace {
// A QPointer turns null when the dialog is deleted, so a late report finds no dialog instead of a
// dangling pointer.
QPointer<TMYERRORS> g_dialog;
constexpr int kClientWidth = 242;
constexpr int kClientHeight = 105;

} // namespace

TMYERRORS::TMYERRORS(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , WindowBase(this)
{
    setObjectName(QStringLiteral("MYERRORS"));
    setFixedSize(kClientWidth, kClientHeight);
    // The window system draws the title: give it readable text.
    setWindowTitle(display::decode(messages::errorDialogTitle()));
    applyPanelLook();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(3, 8, 238, 93);
    widgets::setupDisplayWidget(Label1, QStringLiteral("sarv_nur_mnu2 EXTRA BOLD"), 8, true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(false);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, widgets::theme::alertMaroon());
    Label1->setPalette(lp);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(0, 80, 65, 17);
    widgets::setupDisplayWidget(Button1, widgets::theme::menuFont(), 8, true);
    Button1->setText(display::toScreen(messages::closeButtonCaption()));
    QPalette bp = Button1->palette();
    bp.setColor(QPalette::ButtonText, Qt::red);
    Button1->setPalette(bp);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TMYERRORS::Button1Click);
}

void TMYERRORS::setMessage(const QByteArray& message)
{
    m_message = message;
    QByteArray lines = message;
    // The pair goes first: replacing "\r" alone would turn "\r\n" into two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc", while m_message keeps the bytes as given.
    lines.replace("\r\n", "\n");
    lines.replace('\r', '\n');
    Label1->setText(display::toScreen(lines, Label1->font()));
}

void TMYERRORS::report(const QByteArray& message)
{
    if (isVisible())
        hide(); // a modeless display gives way; one dialog, the newer text
    setMessage(message);
    exec();
}

void TMYERRORS::reportModeless(const QByteArray& message)
{
    setMessage(message);
    if (!isVisible()) {
        // Modality takes effect only when a window is shown, so it is set before show() and left
        // alone on an open dialog.
        setModal(false);
        show();
    }
    raise();
}

void TMYERRORS::showEvent(QShowEvent* event)
{
    // The button sits centred under the label.
    Button1->move(Label1->width() / 2 - Button1->width() / 2, Button1->y());
    // Runs at each showing, so a dialog the user dragged away comes back to the middle.
    centreOnScreen();
    QDialog::showEvent(event);
}

void TMYERRORS::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TMYERRORS::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    widgets::FrameStrip::paintEdges(p, rect(), QMargins(3, 3, 3, 4), widgets::FrameStrip::dialogTile());
}

void TMYERRORS::Button1Click()
{
    // Hides the dialog and, when report() is waiting, ends its exec() loop; a modeless display is
    // just hidden.
    done(QDialog::Accepted);
}

TMYERRORS* errorDialog()
{
    return g_dialog;
}

void setErrorDialog(TMYERRORS* dialog)
{
    g_dialog = dialog;
}

void reportError(const QByteArray& message)
{
    if (TMYERRORS* dialog = errorDialog())
        dialog->report(message);
}

void reportErrorModeless(const QByteArray& message)
{
    if (TMYERRORS* dialog = errorDialog())
        dialog->reportModeless(message);
}

} // namespace shell
