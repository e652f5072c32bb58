#pragma once
// The intro's one window: full screen, borderless, black, driven by two
// timers and the mouse.
#include "intro/intro_scene.h"
#include "intro/screen64.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>

namespace intro {

// The paint box: forwards its mouse events to the form's handlers.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void mouseMoved(int x, int y);
    void mousePressed();
    void doubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TIntroForm : public QWidget {
    Q_OBJECT
public:
    using DesktopGrab = std::function<QImage()>;
    // appDir: the folder of the intro's files (composed or native); empty for
    // the intro's own folder. size: the window's size; empty for the screen's.
    // grab: how the desktop is captured; empty for the primary screen.
    explicit TIntroForm(const QString& appDir = {}, QSize size = {}, DesktopGrab grab = {},
                        QWidget* parent = nullptr);
    ~TIntroForm() override;

    TPaintBox* PaintBox1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    IntroScene* scene() { return m_scene.get(); }
    TScreen64* surface() { return m_surface.get(); }
    bool userDone() const { return m_userDone; }
    bool ended() const { return m_ended; }

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormKeyDown(int key);
    void Timer1Timer();
    void Timer2Timer();
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseDown();
    void PaintBox1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString appFile(const QString& name) const;
    // False when the logo is not loaded (missing, cut short, corrupt); that
    // is no failure, but its sound is then held back.
    bool loadLogo(const QString& name);
    void startSecondSound();
    void ending();

    QString m_appDir; // composed, ending in "\"
    QSize m_size;
    DesktopGrab m_grab;
    std::mt19937 m_rng;
    std::unique_ptr<TScreen64> m_surface;
    std::unique_ptr<IntroScene> m_scene;
    bool m_secondSoundStarted = false;
    bool m_userDone = false;
    bool m_ended = false;
};

} // namespace intro
