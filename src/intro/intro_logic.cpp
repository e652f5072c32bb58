/*
 * Works out how particles move, how long the demo runs and what is started on the way out.
 * Particles are scattered once; each step then draws one and may move it, and the bearing to the
 * repeller sets the heading for its next move. Randomness and process starting are passed in by
 * the caller.
 */
#include "intro/intro_logic.h"

#include "intro/raster.h"
#include "platform/process.h"

#include <cmath>
#include <numbers>

namespace intro {

int Bearing(int x1, int y1, int x2, int y2)
{
    if (y1 == y2) {
        if (x1 == x2)
            return 0;
        return x2 < x1 ? 270 : 90;
    }
    // atan gives only -90 to 90 degrees, so the cases below shift it into the right quarter. From
    // (0,0) to (10,-10) it gives -45, and adding 180 makes 135; to (-10,10) it gives -45 again,
    // and adding 360 makes 315.
    const double t = std::atan(double(x2 - x1) / double(y2 - y1)) * 180.0 / std::numbers::pi;
    double result = t;
    if (y2 < y1)
        result = t + 180.0;
    else if (x2 < x1)
        result = t + 360.0;
    return int(std::trunc(result));
}

void ParticleStep(TBitmap64& surface, const TBitmap64& sprite, Particle& p, int repellerX, int repellerY, Tint tint,
                  bool mayMove)
{
    surface.AddTinted(p.x, p.y, sprite, tint.red, tint.green, tint.blue);
    if (!mayMove)
        return;
    const long long dx = (long long)p.x - repellerX, dy = (long long)p.y - repellerY;
    // Squared, so exactly kFleeDistance is "not below" without rounding doubt.
    if (dx * dx + dy * dy >= (long long)kFleeDistance * kFleeDistance)
        return;
    const double rad = p.heading * std::numbers::pi / 180.0;
    p.x += int(std::trunc(std::sin(rad) * p.speed));
    p.y += int(std::trunc(std::cos(rad) * p.speed));
    // The move above used the old heading; this one serves the next step. It lies between 180 and
    // 539, which sin and cos take without wrapping.
    p.heading = Bearing(p.x, p.y, repellerX, repellerY) + 180;
}

std::vector<Particle> makeParticles(int width, int height, const RandomBelow& random)
{
    std::vector<Particle> particles(kParticleCount);
    for (int k = 1; k <= kParticleCount; ++k) {
        Particle& p = particles[k - 1];
        p.x = width > 0 ? random(width) : 0;
        p.y = height > 0 ? random(height) : 0;
        p.speed = 2 + random(2);
        p.heading = k;
    }
    return particles;
}

int demoStepCount(int clientWidth)
{
    // A width of 1024 gives 204 - 5 = 199 steps; 29 gives 5 and so none.
    return clientWidth / 5 > 5 ? clientWidth / 5 - 5 : 0;
}

EndingResult runEnding(platform::ProcessStarter& starter, const QString& registryValue, const QString& ownFileName)
{
    if (!registryValue.isEmpty()) {
        starter.openFolder(registryValue);
        return {EndingResult::OpenedFolder, registryValue};
    }
    const QStringList chain{QStringLiteral("M") + ownFileName, QStringLiteral("SETUP.EXE"), QStringLiteral("1.EXE"),
                            QStringLiteral("2.EXE"), QStringLiteral("3.EXE")};
    for (const QString& program : chain) {
        if (starter.startProgram(program))
            return {EndingResult::StartedProgram, program};
    }
    return {};
}

} // namespace intro
