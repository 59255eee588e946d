// The field the companion tests play on: the level's avatar, its interface and shakes, the
// enemies' and the companions' templates, and a layer table where only the companions' areas
// hear the enemies, so that no fireball and no contact with the mage changes a life a test
// counts.
#pragma once

#include <string>

#include "enemies/simple_enemie.h"
#include "support/test_scene.h"

namespace ember::test {

class CompanionField {
public:
    CompanionField();

    TestScene t;

    Object& player() { return *t.Find("Player"); }
    // A copy of a level template at `at`; its set-up runs at the next frame.
    Object& Spawn(const std::string& name, Vec2 at);
    template <class T>
    T& SpawnCompanion(const std::string& name, Vec2 at) {
        return *Spawn(name, at).Find<T>();
    }
    // A zombie that stands still with `life`.
    SimpleEnemie& Enemy(Vec2 at, float life = 1000);
    // The scene's objects whose sprite shows `image`, or whose sound plays `clip`.
    int CountImage(const std::string& image);
    int CountSound(const std::string& clip);
    // Development-log lines that report a problem.
    int Errors();
};

}  // namespace ember::test
