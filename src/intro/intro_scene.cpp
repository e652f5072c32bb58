/*
 * Composes the intro's frames on a surface it does not own. A tick pushes the lens across the
 * desktop picture until it has passed the window's width, then fades the logo in and reports that
 * the animation is over. Later frames, led by the pointer or the demo, are rebuilt from black. The
 * two frame methods only draw, so their caller must present the surface; a tick presents through
 * its callback.
 */
#include "intro/intro_scene.h"

#include "intro/screen64.h"

namespace intro {

// The surface is kept by reference and must outlive the scene. Blending needs equal depths on both
// sides, which is why the pictures here are created with 16 bits.
IntroScene::IntroScene(TScreen64& s, RandomBelow random)
    : surface(s), background(s.width(), s.height(), 16), m_random(std::move(random))
{
}

void IntroScene::makeParticles()
{
    particles = intro::makeParticles(surface.width(), surface.height(), m_random);
}

void IntroScene::drawSweep(int windowWidth)
{
    surface.Blit(0, 0, background);
    const int half = lens.width() / 2;
    // The copies lie half a lens apart and the leading one is brightest. With a lens 100 wide at
    // position 0 they stand at 300 with weight 0.6, at 250 with 0.5, down to 0 with no weight at
    // all. The second row mirrors this from the right.
    for (int n = 6; n >= 0; --n)
        surface.WeightedBlend(sweepPosition + n * half, sweepRow, lens, float(n * 0.1), 1.0f);
    for (int n = 0; n <= 6; ++n)
        surface.WeightedBlend(windowWidth - sweepPosition - n * half, sweepRow + 300, lens, float(n * 0.1), 1.0f);
}

void IntroScene::drawParticles(int repellerX, int repellerY, bool mouseTint, bool mayMove)
{
    // Red and blue are drawn anew for every particle, so the cloud twinkles.
    const int redSpan = mouseTint ? 3 : 4;
    const int blueSpan = mouseTint ? 9 : 4;
    for (Particle& p : particles) {
        const float red = float(m_random(redSpan) * 0.1);
        const float blue = float(m_random(blueSpan) * 0.1);
        ParticleStep(surface, sprite, p, repellerX, repellerY, Tint{red, 0.4f, blue}, mayMove);
    }
}

bool IntroScene::tick(int windowWidth, int windowHeight, const std::function<void()>& present,
                      const std::function<void()>& reloadLogo)
{
    bool logoPhase = false;
    if (sweepPosition < windowWidth) {
        // Without a lens the sweep has nothing to show and would never advance.
        sweepPosition = lens.width() > 0 ? sweepPosition + lens.width() : windowWidth;
        drawSweep(windowWidth);
        logoShown = false;
    }
    // Not an else: the tick that finishes the sweep also runs the logo phase, on top of the last
    // sweep frame.
    if (sweepPosition >= windowWidth) {
        logoPhase = true;
        const int x = windowWidth / 2 - logo.width() / 2;
        const int y = windowHeight / 2 - logo.height() / 2;
        // The surface is not cleared between passes, so the weights add up to about 0.75. With no
        // blue the logo comes up yellowish.
        for (int i = 1; i <= 5; ++i) {
            const float w = float(i * 0.05);
            surface.AddTinted(x, y, logo, w, w, 0.0f);
            present();
        }
        logoShown = true;
        reloadLogo();
    }
    drawParticles(sweepPosition, sweepRow, false, sweepPosition > 0 && sweepRow > 0);
    present();
    return logoPhase;
}

void IntroScene::drawLogoOnBlack()
{
    // The lens and the particles add light to what is there, so without this clearing each frame
    // would brighten the one before.
    surface.Fill(Qt::black);
    surface.Blit(surface.width() / 2 - logo.width() / 2, surface.height() / 2 - logo.height() / 2, logo);
}

void IntroScene::drawMouseFrame(int x, int y)
{
    drawLogoOnBlack();
    surface.WeightedBlend(x - lens.width() / 2, y - lens.height() / 2, lens, 1.0f, 1.0f);
    drawParticles(x, y, true, true);
}

void IntroScene::drawDemoFrame(int step, int w, int h)
{
    drawLogoOnBlack();
    surface.WeightedBlend(w / 2 - lens.width() / 2 - 1, step + h / 2 - lens.height() / 2, lens, 1.0f, 1.0f);
    drawParticles(w / 2 - 1, step + h / 2, true, true);
}

} // namespace intro
