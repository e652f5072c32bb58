#pragma once
// What the intro draws, frame by frame, apart from the window that shows it:
// the sweep, the logo fade, the particles, the mouse and demo frames.
#include "intro/intro_logic.h"
#include "intro/raster.h"

#include <functional>
#include <vector>

namespace intro {

class TScreen64;

class IntroScene {
public:
    IntroScene(TScreen64& surface, RandomBelow random);

    TScreen64& surface;
    // Black and of the surface's size until the desktop capture replaces it.
    TBitmap64 background;
    // Missing pictures stay 0 x 0, which every effect skips.
    TBitmap64 lens{0, 0, 16};
    TBitmap64 sprite{0, 0, 16};
    TBitmap64 logo{0, 0, 16};

    int sweepPosition = -1000;
    int sweepRow = 120;
    bool logoShown = false;
    std::vector<Particle> particles;

    void makeParticles();

    // One animation tick for a window of the given size. Returns true when
    // the logo phase ran, after which the animation timer stays off.
    // `present` shows the surface; `reloadLogo` reads the logo file again.
    bool tick(int windowWidth, int windowHeight, const std::function<void()>& present,
              const std::function<void()>& reloadLogo);

    // Pieces of a tick, public for measuring.
    void drawSweep(int windowWidth);
    void drawParticles(int repellerX, int repellerY, bool mouseTint, bool mayMove);

    // The picture while the pointer drives the lens, and one demo step.
    void drawMouseFrame(int x, int y);
    void drawDemoFrame(int step, int clientWidth, int clientHeight);

private:
    void drawLogoOnBlack();
    RandomBelow m_random;
};

} // namespace intro
