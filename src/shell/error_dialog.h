#pragma once
// The one dialog through which every window reports a failure or a notice.
#include "shell/window_base.h"

#include <QByteArray>
#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class TMYERRORS : public QDialog, public WindowBase {
    Q_OBJECT
public:
    explicit TMYERRORS(QWidget* parent = nullptr);

    // The message, display-font text; a carriage return starts a new line.
    void setMessage(const QByteArray& message);
    QByteArray message() const { return m_message; }

    // Shows the message and waits until the user closes the dialog.
    // A modeless display that is still open gives way to this one.
    void report(const QByteArray& message);
    // Shows the message and returns at once; while the dialog is open a
    // further report only replaces its text.
    void reportModeless(const QByteArray& message);

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void Button1Click();

private:
    void centreOnScreen();
    QByteArray m_message;
};

// The dialog reports go through; the program sets it once it is made.
TMYERRORS* errorDialog();
void setErrorDialog(TMYERRORS* dialog);

// Reports through the program's error dialog, waiting (the usual way) or
// not; nothing happens before the dialog exists.
void reportError(const QByteArray& message);
void reportErrorModeless(const QByteArray& message);

} // namespace shell
