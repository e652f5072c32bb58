// The intro's window-free rules: bearings, the particle step, the particle
// cloud, the demo's length and the ending's choice.
#include "intro/intro_logic.h"
#include "intro/raster.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace intro;

namespace {

// Checks the intro's rules by value: tables of inputs and wanted results go through Bearing,
// ParticleStep, demoStepCount and runEnding, while makeParticles gets a counting function in place
// of chance. Bitmaps, random numbers and the process starter are all passed in as arguments, so
// the tests need no screen and start no real program. Angles are in degrees with y growing
// downwards: 0 points down, 90 right, 180 up and 270 left, and particle headings use the same
// scale.
struct BearingCase {
    int x1, y1, x2, y2, want;
};

TEST(IntroLogic, BearingOnEveryBranch)
{
    // Here t is atan(dx / dy) in degrees. The fraction is dropped after 180 or 360 is added, not
    // before: for (-1, 2), -26.57 + 360 = 333.43 gives 333, while cutting first would give -26 +
    // 360 = 334.
    const BearingCase cases[] = {
        {5, 5, 5, 5, 0},      // same point
        {5, 5, 1, 5, 270},    // same row, to the left
        {5, 5, 9, 5, 90},     // same row, to the right
        {0, 0, 0, 10, 0},     // straight down: t = 0
        {0, 0, 10, 10, 45},   // down and right: t = 45
        {0, 0, 0, -10, 180},  // up: t = 0, + 180
        {0, 0, 10, -10, 135}, // up and right: t = -45, + 180
        {0, 0, -10, -10, 225},// up and left: t = 45, + 180
        {0, 0, -10, 10, 315}, // down and left: t = -45, + 360
        {0, 0, 1, 2, 26},     // atan(0.5) = 26.57, truncated
        {0, 0, -1, 2, 333},   // -26.57 + 360 = 333.43
        {0, 0, 1, -2, 153},   // -26.57 + 180 = 153.43
        {0, 0, -1, -2, 206},  // 26.57 + 180 = 206.57
    };
    for (const BearingCase& c : cases)
        EXPECT_EQ(Bearing(c.x1, c.y1, c.x2, c.y2), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

// The point (rx, ry) is what the particle flees; after holds the whole expected state, so a case
// also shows which fields must stay as they were.
struct StepCase {
    const char* name;
    Particle before;
    int rx, ry;
    bool mayMove;
    Particle after;
};

TEST(IntroLogic, ParticleStepFleesOnlyWhenCloserThanFifty)
{
    // A particle at (30, 40) is exactly 50 from the origin and stays. The new heading is not
    // brought back below 360: 270 + 180 is kept as 450, which has the same sine and cosine as 90.
    const StepCase cases[] = {
        {"exactly 50 to the right stays", {50, 0, 2, 90}, 0, 0, true, {50, 0, 2, 90}},
        {"exactly 50 on a diagonal stays", {30, 40, 3, 7}, 0, 0, true, {30, 40, 3, 7}},
        // sin 90 * 2 = 2, cos 90 * 2 = 1e-16 -> 0; bearing from (51,0) to (0,0) is 270, + 180
        {"49 away moves and turns away", {49, 0, 2, 90}, 0, 0, true, {51, 0, 2, 450}},
        // heading 0 moves down by 3; bearing from (0,13) up to (0,0) is 180, + 180
        {"below the repeller moves down", {0, 10, 3, 0}, 0, 0, true, {0, 13, 3, 360}},
        // sin 45 * 3 = cos 45 * 3 = 2.12 -> 2; bearing from (12,12) to (10,10) is 225, + 180
        {"diagonal steps truncate", {10, 10, 3, 45}, 10, 10, true, {12, 12, 3, 405}},
        {"no move while moving is off", {1, 1, 2, 90}, 0, 0, false, {1, 1, 2, 90}},
    };
    for (const StepCase& c : cases) {
        // Each starting place lies outside this 1 x 1 surface, so these cases judge movement
        // alone.
        TBitmap64 surface(1, 1, 16);
        const TBitmap64 sprite(1, 1, 16);
        Particle p = c.before;
        ParticleStep(surface, sprite, p, c.rx, c.ry, Tint{1, 1, 1}, c.mayMove);
        EXPECT_EQ(p.x, c.after.x) << c.name;
        EXPECT_EQ(p.y, c.after.y) << c.name;
        EXPECT_EQ(p.speed, c.after.speed) << c.name;
        EXPECT_EQ(p.heading, c.after.heading) << c.name;
    }
}

TEST(IntroLogic, ParticleStepDrawsTheTintedSpriteWhereTheParticleWas)
{
    TBitmap64 surface(4, 4, 16);
    TBitmap64 sprite(1, 1, 16);
    sprite.SetPixel(0, 0, 0xFFFF);
    Particle p{2, 1, 2, 90};
    // The tint is applied in 128ths, cut to whole numbers: 0.4 * 128 = 51.2 becomes 51.
    ParticleStep(surface, sprite, p, 0, 1, Tint{0.5f, 0.4f, 0.3f});
    // r 64*31>>7 = 15, g 51*63>>7 = 25, b 38*31>>7 = 9, at the place before the step
    EXPECT_EQ(surface.PixelAt(2, 1), 15 << 11 | 25 << 5 | 9);
    // The particle is 2 from the point (0, 1), so it moves by its speed to x = 4, just past the
    // surface's last column.
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(surface.PixelAt(3, 1), 0);
}

TEST(IntroLogic, ParticlesTakeTheirPlaceSpeedAndHeadingInTurn)
{
    QStringList calls;
    int counter = 0;
    // Returning the running count modulo n makes each value tell which call produced it.
    const RandomBelow random = [&](int n) {
        calls << QString::number(n);
        return (counter++) % n;
    };
    const std::vector<Particle> ps = makeParticles(100, 50, random);
    ASSERT_EQ(int(ps.size()), 151);
    // Per particle: x below the width, y below the height, speed 2 + below 2.
    EXPECT_EQ(calls.mid(0, 6), (QStringList{"100", "50", "2", "100", "50", "2"}));
    EXPECT_EQ(ps[0].x, 0);
    EXPECT_EQ(ps[0].y, 1);
    EXPECT_EQ(ps[0].speed, 2 + 2 % 2);
    EXPECT_EQ(ps[1].x, 3);
    EXPECT_EQ(ps[1].y, 4);
    EXPECT_EQ(ps[1].speed, 2 + 5 % 2);
    // Headings are the index plus one and use up no random number.
    EXPECT_EQ(ps[0].heading, 1);
    EXPECT_EQ(ps[150].heading, 151);
}

TEST(IntroLogic, DemoStepsNeedAClientWiderThanTwentyNine)
{
    // The count is width / 5 - 5 in whole numbers, never below 0: 34 gives 6 - 5 = 1.
    const struct { int width, steps; } cases[] = {{0, 0}, {25, 0}, {29, 0}, {30, 1}, {34, 1}, {35, 2}, {1920, 379}};
    for (const auto& c : cases)
        EXPECT_EQ(demoStepCount(c.width), c.steps) << c.width;
}

// Records every request; starts only the programs it is told exist.
class FakeStarter : public platform::ProcessStarter {
public:
    QStringList startable;
    QStringList tried;
    QStringList opened;
    bool startProgram(const QString& program, const QStringList& args) override
    {
        EXPECT_TRUE(args.isEmpty()) << "setup programs get no command line";
        tried << program;
        // A false answer is what sends runEnding on to the next program.
        return startable.contains(program);
    }
    bool openFolder(const QString& folder) override
    {
        opened << folder;
        return true;
    }
};

TEST(IntroLogic, EndingChoice)
{
    // The first name is "M" put before the program's own name, passed below as "intro".
    const QStringList chain{"Mintro", "SETUP.EXE", "1.EXE", "2.EXE", "3.EXE"};
    struct Case {
        const char* name;
        QString value;
        QStringList startable;
        EndingResult::Kind kind;
        QString target;
        QStringList tried;
        QStringList opened;
    };
    const Case cases[] = {
        {"registry value opens the folder", "E:\\", {"SETUP.EXE"}, EndingResult::OpenedFolder, "E:\\", {}, {"E:\\"}},
        {"blanks are a value too", "  ", {}, EndingResult::OpenedFolder, "  ", {}, {"  "}},
        {"own setup copy first", "", chain, EndingResult::StartedProgram, "Mintro", {"Mintro"}, {}},
        {"first that starts", "", {"2.EXE", "SETUP.EXE"}, EndingResult::StartedProgram, "SETUP.EXE",
         {"Mintro", "SETUP.EXE"}, {}},
        {"last of the chain", "", {"3.EXE"}, EndingResult::StartedProgram, "3.EXE", chain, {}},
        {"no setup program at all", "", {}, EndingResult::StartedNothing, "", chain, {}},
    };
    for (const Case& c : cases) {
        FakeStarter starter;
        starter.startable = c.startable;
        const EndingResult r = runEnding(starter, c.value, "intro");
        EXPECT_EQ(r.kind, c.kind) << c.name;
        // The target follows the chain's order, not that of startable: SETUP.EXE wins although
        // 2.EXE is listed first.
        EXPECT_EQ(r.target, c.target) << c.name;
        EXPECT_EQ(starter.tried, c.tried) << c.name;
        EXPECT_EQ(starter.opened, c.opened) << c.name;
    }
}

} // namespace
