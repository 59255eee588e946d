// A scene for TestScene made of some of the level's own parts (data/scenes/level/…), on the
// level's layers with only the rules a test needs between them.
#pragma once

#include <string>

namespace ember::test {

// `rules`: the layer table's rules, as the level writes them ("reports": [...], "blocks": [...]);
// `parts`: the files to include, as "level/avatar.json", "level/arrows.json".
inline std::string LevelParts(const std::string& rules, const std::string& parts) {
    return R"({"layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "Companion", "EnemyHit",
                                   "PlayerHit", "Pickup", "Scenery"], )" +
           rules + R"(}, "include": [)" + parts + "]}";
}

}  // namespace ember::test
