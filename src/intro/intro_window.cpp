/*
 * Runs the intro from start to exit. Construction builds the widgets, captures the desktop and
 * loads the pictures; showing the window starts the animation timer, which drives the scene until
 * its logo phase. From then on pointer movements draw frames, while the second timer begins an
 * automatic demo after ten seconds unless a movement stops it first. A press, a double click or
 * one of three keys leads to the same ending, which runs once. The flags for user activity and for
 * the ending are what stop a demo already under way.
 */
#include "intro/intro_window.h"

#include "intro/cursor_file.h"
#include "intro/desktop_capture.h"
#include "platform/ignored.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sound.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>

namespace intro {

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}

void TPaintBox::mousePressEvent(QMouseEvent*) { emit mousePressed(); }

void TPaintBox::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

TIntroForm::TIntroForm(const QString& appDir, QSize size, DesktopGrab grab, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_size(size),
      m_grab(grab ? std::move(grab) : DesktopGrab(grabDesktop)),
      m_rng(std::random_device{}())
{
    QString dir = appDir.isEmpty() ? platform::toComposedPath(platform::programDirectory()) : appDir;
    // File names are appended directly to this folder, so it must end in a separator.
    if (!dir.endsWith(u'\\') && !dir.endsWith(u'/'))
        dir += u'\\';
    m_appDir = dir;

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    PaintBox1 = new TPaintBox(this);
    // Without tracking, Qt reports movements only while a button is held down.
    PaintBox1->setMouseTracking(true);
    // Tells Qt that the box paints all its pixels itself, so Qt does not erase it first and cause
    // flicker.
    PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(PaintBox1, &TPaintBox::mouseMoved, this, &TIntroForm::PaintBox1MouseMove);
    connect(PaintBox1, &TPaintBox::mousePressed, this, &TIntroForm::PaintBox1MouseDown);
    connect(PaintBox1, &TPaintBox::doubleClicked, this, &TIntroForm::PaintBox1DblClick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TIntroForm::Timer1Timer);
    Timer2 = new QTimer(this);
    // The ten seconds are counted from here, so the loading below is part of them.
    Timer2->setInterval(10000);
    connect(Timer2, &QTimer::timeout, this, &TIntroForm::Timer2Timer);
    Timer2->start();

    FormCreate();
}

TIntroForm::~TIntroForm() { FormDestroy(); }

QString TIntroForm::appFile(const QString& name) const { return platform::resolvePath(m_appDir + name); }

// Every step ignores its own failures: a missing file leaves its element out.
void TIntroForm::FormCreate()
{
    // 1. The first sound is started at the end of start-up; the cursor now.
    if (auto cursor = loadCursorFile(appFile(QStringLiteral("NOCUR.CUR"))))
        PaintBox1->setCursor(*cursor);

    // 2. Full screen.
    QSize size = m_size;
    // Empty means that either side is below one. The fixed 640 x 480 serves when there is no
    // screen to ask.
    if (size.isEmpty()) {
        QScreen* screen = QGuiApplication::primaryScreen();
        size = screen ? screen->geometry().size() : QSize(640, 480);
    }
    setGeometry(0, 0, size.width(), size.height());
    PaintBox1->setGeometry(0, 0, size.width(), size.height());

    // 3. The desktop, before our window covers it.
    const QString backFile = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMBACK"));
    const QImage desktop = m_grab();
    // Only a capture written now is read back, never one left by an earlier run.
    const bool captured = !desktop.isNull() && saveBmp32(desktop, backFile);

    // 4. Surface and pictures; a missing lens skips the rest of this block.
    m_surface = std::make_unique<TScreen64>(PaintBox1, true);
    // The distribution includes both its ends, hence n - 1 to keep n itself out. The generator
    // belongs to the form and is declared before the scene, so it outlives this callback.
    m_scene = std::make_unique<IntroScene>(*m_surface, [this](int n) {
        return n > 0 ? int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)) : 0;
    });
    try {
        m_surface->Fill(Qt::black);
        m_scene->lens.LoadTGA(appFile(QStringLiteral("lens2.tga")));
        if (captured)
            m_scene->background.LoadBMP(backFile);
        // LoadBMP leaves a 32-bit file such as the capture with red and blue exchanged; this
        // second swap puts them back. On a background that is still black it changes nothing.
        m_scene->background.SwapRedBlue();
        // Averages the whole picture with a dark green, which dims it behind the lens. The corners
        // are inclusive, and the far ones are clipped to the last column and row.
        m_scene->background.HalfBlendRect(0, 0, width(), height(),
                                          std::uint16_t(m_scene->background.PackColor(10, 50, 10)));
        m_scene->sprite.LoadTGA(appFile(QStringLiteral("i2.tga")));
    } catch (const RasterFileError& e) {
        platform::ignoreFailure("intro: lens or sprite", e);
    }

    // 5. Particles.
    m_scene->makeParticles();

    // 6. The logo, and the first sound only with it.
    m_surface->Present();
    if (loadLogo(QStringLiteral("LOGO4.TGA")))
        platform::playSoundFile(appFile(QStringLiteral("0.WAV")));
}

void TIntroForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TIntroForm::FormShow()
{
    if (m_surface)
        m_surface->Present();
    Timer1->start();
}

void TIntroForm::FormDestroy()
{
    // The timers stop before the scene goes, and the scene goes before the surface it refers to.
    // The paint box is a child widget, which Qt deletes only after this.
    Timer1->stop();
    Timer2->stop();
    platform::stopSound();
    m_scene.reset();
    m_surface.reset();
}

bool TIntroForm::loadLogo(const QString& name)
{
    try {
        // A file that is there but refused is as good as missing.
        return m_scene->logo.LoadTGA(appFile(name));
    } catch (const RasterFileError& e) {
        platform::ignoreFailure("intro: logo", e);
        return false;
    }
}

void TIntroForm::Timer1Timer()
{
    if (!m_scene)
        return;
    // The callbacks capture the form and are used only during this call.
    const bool logoPhase = m_scene->tick(
        width(), height(), [this] { m_surface->Present(); },
        [this] { loadLogo(QStringLiteral("lOGO4.tga")); });
    if (logoPhase)
        Timer1->stop();
}

void TIntroForm::startSecondSound()
{
    // Pointer movements and demo steps both come here again and again; the flag keeps the sound
    // from restarting at each one.
    if (m_secondSoundStarted)
        return;
    m_secondSoundStarted = true;
    platform::playSoundFile(appFile(QStringLiteral("BESM.WAV")));
}

void TIntroForm::PaintBox1MouseMove(int x, int y)
{
    // Until the logo has been shown the sweep owns the surface, so movements are dropped.
    if (!m_scene || !m_scene->logoShown || m_ended)
        return;
    Timer2->stop();
    startSecondSound();
    m_scene->drawMouseFrame(x, y);
    m_surface->Present();
    // A demo loop that is waiting in processEvents sees this flag and gives up after this frame.
    m_userDone = true;
}

void TIntroForm::Timer2Timer()
{
    if (!m_scene)
        return;
    const int w = width(), h = height();
    // At a width of 1024 there are 199 steps, which take at least two seconds with the pause in
    // each.
    const int steps = demoStepCount(w);
    for (int a = 1; a <= steps; ++a) {
        // Pending input runs between the steps; a movement or the ending stops the demo.
        QCoreApplication::processEvents();
        // The handlers that have just run may have ended the intro or destroyed the scene, so this
        // must be checked before the scene is used again.
        if (m_userDone || m_ended || !m_scene)
            return;
        Timer2->stop();
        startSecondSound();
        m_scene->drawDemoFrame(a, w, h);
        m_surface->Present();
        QThread::msleep(10);
    }
    QCursor::setPos(mapToGlobal(QPoint(w / 2, h / 2)));
}

void TIntroForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void TIntroForm::FormKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Stops a running demo as well, because keys are handled inside its loop.
        m_userDone = true;
        ending();
    }
}

void TIntroForm::PaintBox1MouseDown() { ending(); }

// Qt sends a press before the double click, so the ending has normally run by now and this call
// returns at once.
void TIntroForm::PaintBox1DblClick() { ending(); }

void TIntroForm::ending()
{
    if (m_ended)
        return;
    // Set before anything else, so that a second press or key cannot start another program.
    m_ended = true;
    Timer1->stop();
    Timer2->stop();
    // The sound ends before the folder or the next program is opened.
    platform::stopSound();
    const QString value = platform::readRegistryTextOrEmpty(QStringLiteral("VELMCDROM"));
    runEnding(platform::processStarter(), value, QFileInfo(platform::executablePath()).fileName());
    close();
    QCoreApplication::quit();
}

} // namespace intro
