#pragma once
// The topic help: one picture that explains how the topic index's search
// text is typed. The topic index asks for it with F1 in its search edit.
#include "shell/window_base.h"

#include <QPixmap>
#include <QWidget>

namespace shell {

class Tmozoohelp : public QWidget, public WindowBase {
    Q_OBJECT
public:
    explicit Tmozoohelp(QWidget* parent = nullptr);

    // Shown without waiting, centred on the screen, in front.
    void showHelp();
    // Drawn when first needed: the window is made at start-up, seen seldom.
    const QPixmap& picture() const;

    // The picture, drawn by the program: a caption band and one line per
    // way of typing a search text; ratio device pixels to each of its own.
    static QPixmap drawPicture(qreal ratio = 1.0);

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QPixmap m_picture;
};

} // namespace shell
