// The level's wood as the mage runs through it: what stops the mage at its foot does not stop
// it dead, and the wood has no edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player/joystick_movement.h"
#include "support/level_parts.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// The level's mage, its interface and its wood.
const std::string kWood = LevelParts(R"("blocks": [["Scenery", "Player"]])",
                                     R"("level/avatar.json", "level/weapon.json", "level/interface.json",
                                        "shared/settings.json", "level/music.json", "level/forest.json")");

// Held on an axis into the foot of a tree or a log, the mage goes round it and runs on: in 3 s
// it is well beyond the stand that lies across its way, not stopped at its foot.
TEST(LevelWood, TheMageHeldOnAnAxisGoesRoundWhatStopsIt) {
    struct Case {
        const char* name;
        const char* stand;
        Vec2 at;   // the stand's root: a tree's foot, a log's middle
        Vec2 way;  // the joystick's
    };
    const Case cases[] = {
        {"right into an oak's foot, dead on", "TreeStand", {3, 0.18f}, {1, 0}},
        {"up into a log's side, near its middle", "TrunkStand", {0.3f, 3}, {0, 1}},
        {"left into a log's end", "TrunkStand", {-3, 0.1f}, {-1, 0}},
    };
    for (const Case& c : cases) {
        TestScene t(kWood);
        t.Frames(1);
        // Only the stand in its way: the scatter and the opening clearing go.
        for (const char* wood : {"Forest", "Clearing"})
            for (Object* piece : t.Find(wood)->Children()) t.scene().Remove(*piece);
        t.Frames(1);
        t.scene().Instantiate(t.scene().FindTemplate(c.stand), c.at);
        Object& mage = *t.Find("Player");
        JoystickMovement& joystick = *t.Find("Canvas/Joystick")->Find<JoystickMovement>();
        for (int i = 0; i < 150; ++i) {
            joystick.joystickVec = c.way;
            t.Frames(1);
        }
        const float along = mage.Position().x * c.way.x + mage.Position().y * c.way.y;
        EXPECT_GT(along, 6) << c.name << ": the mage is at " << mage.Position().x << ", " << mage.Position().y;
    }
}

// The pieces of the scatter round a point: those within a screen and a half of it, and the
// furthest of all on either axis.
struct Round {
    int near = 0;
    float furthest = 0;
};
Round PiecesRound(TestScene& t, Vec2 at) {
    Round r;
    for (const Object* piece : t.Find("Forest")->Children()) {
        const Vec2 d = piece->Position() - at;
        if (std::fabs(d.x) < 10 && std::fabs(d.y) < 18) ++r.near;
        r.furthest = std::max(r.furthest, std::max(std::fabs(d.x), std::fabs(d.y)));
    }
    return r;
}

// Wherever the mage goes, by running or carried off at once, the wood round it is about as
// thick as the scatter makes it (its pieces spread over the 160 × 160 square, within chance),
// and no piece is
// further than half the side (80) on either axis, give or take the way since the last look.
TEST(LevelWood, HasNoEdgeWhereverTheMageGoes) {
    TestScene t(kWood);
    t.engine().Rng().Seed(4);
    t.Frames(1);
    Object& mage = *t.Find("Player");
    const float thick = float(t.Find("Forest")->ChildCount()) * 20 * 36 / (160 * 160);
    const int atStart = PiecesRound(t, mage.Position()).near;
    EXPECT_GT(atStart, thick / 2);
    std::vector<Vec2> path;
    for (int i = 1; i <= 150; ++i) path.push_back({3.3f * float(i), -1.1f * float(i)});  // a long run
    path.push_back({500, 0});
    path.push_back({-500, 420});  // carried off and back across
    for (Vec2 at : path) {
        mage.SetPosition(at);
        t.Frames(1);
        const Round r = PiecesRound(t, at);
        EXPECT_GT(r.near, thick / 3) << "at " << at.x << ", " << at.y;
        EXPECT_LT(r.near, thick * 3) << "at " << at.x << ", " << at.y;
        EXPECT_LE(r.furthest, 80 + 4 + 3.5f) << "at " << at.x << ", " << at.y;
    }
}

// The wood a run meets depends only on the seed and the way it runs: replays rely on it.
TEST(LevelWood, TheSameSeedAndRunMeetTheSameWood) {
    const auto woodAfterARun = [](std::uint32_t seed) {
        TestScene t(kWood);
        t.engine().Rng().Seed(seed);
        t.Frames(1);
        for (int i = 1; i <= 60; ++i) {
            t.Find("Player")->SetPosition({-4.0f * float(i), 2.5f * float(i)});
            t.Frames(1);
        }
        std::vector<Vec2> places;
        for (const Object* piece : t.Find("Forest")->Children()) places.push_back(piece->Position());
        return places;
    };
    EXPECT_EQ(woodAfterARun(11), woodAfterARun(11));
    EXPECT_NE(woodAfterARun(11), woodAfterARun(12));
}

}  // namespace
}  // namespace ember::test
