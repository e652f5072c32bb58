#pragma once
// The intro's rules that need no window: bearings, particles, the automatic
// demo's length and the choice made on the way out.
#include <QString>

#include <functional>
#include <vector>

namespace platform {
class ProcessStarter;
}

namespace intro {

class TBitmap64;

// Whole degrees from 0 up to 360: 0 points down the screen (+y), 90 right,
// 180 up, 270 left.
int Bearing(int x1, int y1, int x2, int y2);

struct Particle {
    int x = 0;
    int y = 0;
    int speed = 2;   // pixels per step
    int heading = 0; // whole degrees, as Bearing
};

struct Tint {
    float red, green, blue;
};

inline constexpr int kParticleCount = 151;
// A particle closer than this to the repeller flees.
inline constexpr int kFleeDistance = 50;

// Draws the sprite at the particle with AddTinted; then, when moving is
// allowed and the particle is closer than kFleeDistance to the repeller,
// moves it one step along its heading and turns it away from the repeller.
void ParticleStep(TBitmap64& surface, const TBitmap64& sprite, Particle& particle, int repellerX, int repellerY,
                  Tint tint, bool mayMove = true);

// Random whole number from 0 up to (not including) n.
using RandomBelow = std::function<int(int n)>;

// The 151 particles: k-th at a random place, speed 2 or 3, heading k degrees.
std::vector<Particle> makeParticles(int width, int height, const RandomBelow& random);

// Steps of the automatic demo for a client width; 0 when w / 5 <= 5.
int demoStepCount(int clientWidth);

// What the ending did.
struct EndingResult {
    enum Kind { OpenedFolder, StartedProgram, StartedNothing } kind = StartedNothing;
    QString target; // the folder or the program
};

// With a registry value, opens it in the file browser; otherwise starts the
// first of "M" + own file name, SETUP.EXE, 1.EXE, 2.EXE, 3.EXE that starts.
EndingResult runEnding(platform::ProcessStarter& starter, const QString& registryValue, const QString& ownFileName);

} // namespace intro
