// The contact damagers: a bear's shockwave or a wolf's moon hurts enemies, a boss's strike
// hurts the player, each once per entry and never the other side.
#include <gtest/gtest.h>

#include "enemies/simple_enemie.h"
#include "player/player_life.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// The level's avatar and enemies; both damagers sit on a layer that hears the avatar and the
// enemies alike, so only their tag test keeps each to its own side.
const char* kField =
    R"({"layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "PlayerHit", "Both",
                             "Companion", "EnemyHit"],
                            "reports": [["Both", "Enemy"], ["Both", "Player"]]},
  "include": ["level/avatar.json", "level/weapon.json", "level/progression.json", "level/interface.json", "shared/settings.json",
              "level/upgrades.json", "level/enemies.json", "level/companions.json"],
  "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
      "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}],
  "templates": {
    "Shockwave": {"components": {"EnemieDamager": {"damage": 5},
                                 "CircleCollider": {"layer": "Both", "trigger": true, "radius": 3}}},
    "Strike": {"components": {"PlayerDamager": {"damage": 2},
                              "CircleCollider": {"layer": "Both", "trigger": true, "radius": 3}}}}})";

struct DamagerCase {
    const char* name;
    const char* area;
    float enemyLoss;   // of the zombie's 20
    float playerLoss;  // of the avatar's full life
    friend void PrintTo(const DamagerCase& c, std::ostream* os) { *os << c.name; }
};

class Damagers : public ::testing::TestWithParam<DamagerCase> {
protected:
    Damagers() : t(kField) { t.Frames(1); }
    TestScene t;
};

// The area is made over a zombie and the avatar, 5 units apart; it hurts its side once, not
// again while they stay, and once more when it comes back after leaving them. Reaching for the
// life of the other side, which has none of that kind, would be reported in the log.
TEST_P(Damagers, HurtTheirOwnSideOncePerEntry) {
    const DamagerCase& c = GetParam();
    const ObjectRef zombie = t.scene().Instantiate(t.scene().FindTemplate("Zombie"), {5, 0});
    SimpleEnemie& enemy = *zombie->Find<SimpleEnemie>();
    enemy.speed = 0;
    enemy.life = 20;
    PlayerLife& player = *t.Find("Player")->Find<PlayerLife>();
    const float full = player.life;
    const ObjectRef area = t.scene().Instantiate(t.scene().FindTemplate(c.area), {2.5f, 0});
    t.Frames(50);
    EXPECT_EQ(enemy.life, 20 - c.enemyLoss);
    EXPECT_EQ(player.life, full - c.playerLoss);

    area->SetPosition({100, 100});
    t.Frames(2);
    area->SetPosition({2.5f, 0});
    t.Frames(2);
    EXPECT_EQ(enemy.life, 20 - 2 * c.enemyLoss);
    EXPECT_EQ(player.life, full - 2 * c.playerLoss);
    for (const std::string& line : t.Log())
        EXPECT_NE(line.rfind("error", 0), 0u) << "the other side is left alone: " << line;
}

INSTANTIATE_TEST_SUITE_P(Table, Damagers,
                         ::testing::Values(DamagerCase{"enemie_damager", "Shockwave", 5, 0},
                                           DamagerCase{"player_damager", "Strike", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
