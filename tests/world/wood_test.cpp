// The level's wood as the mage runs through it: what stops the mage at its foot does not stop
// it dead.
#include <gtest/gtest.h>

#include "player/joystick_movement.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// The level's mage, its interface and its wood.
const char* kWood = R"({
  "layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "Companion", "EnemyHit",
                       "PlayerHit", "Pickup", "Scenery"],
             "blocks": [["Scenery", "Player"]]},
  "include": ["level/avatar.json", "level/weapon.json", "level/interface.json", "shared/settings.json",
              "level/music.json", "level/forest.json"]})";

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

}  // namespace
}  // namespace ember::test
