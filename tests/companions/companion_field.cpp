/*
 * Loads a level scene from JSON, then spawns companions and enemies from its templates and tallies
 * what they leave behind. The counters read the scene as it stands after the last frame run, so a
 * test advances frames before counting.
 */
#include "companion_field.h"

#include "platform/public/components/audio_source.h"
#include "platform/public/components/sprite.h"

namespace ember::test {

namespace {

const char* kField =
    R"({"layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "Companion", "EnemyHit",
                             "PlayerHit"],
                   "reports": [["Companion", "Enemy"], ["EnemyHit", "Enemy"]]},
  "include": ["level/avatar.json", "level/weapon.json", "level/progression.json", "level/interface.json", "shared/settings.json",
              "level/upgrades.json", "level/enemies.json", "level/companions.json"],
  "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
      "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}]})";

}  // namespace

// One frame runs here, so the level's own objects have had a frame before a test spawns anything.
CompanionField::CompanionField() : t(kField) { t.Frames(1); }

Object& CompanionField::Spawn(const std::string& name, Vec2 at) {
    return *t.scene().Instantiate(t.scene().FindTemplate(name), at);
}

SimpleEnemie& CompanionField::Enemy(Vec2 at, float life) {
    SimpleEnemie& e = *Spawn("Zombie", at).Find<SimpleEnemie>();
    e.speed = 0;
    e.life = life;
    return e;
}

int CompanionField::CountImage(const std::string& image) {
    int n = 0;
    t.scene().ForEachObject([&](Object& o) { n += o.Find<Sprite>() && o.Find<Sprite>()->image == image; });
    return n;
}

// Sounds are entries in the effect store, not scene objects; a look may carry no sound, hence the
// null test before its clip is read.
int CompanionField::CountSound(const std::string& clip) {
    int n = 0;
    const EffectStore& effects = t.scene().Effects();
    for (const EffectStore::Sound& s : effects.Sounds())
        n += effects.LookOf(s.look).sound && effects.LookOf(s.look).sound->clip == clip;
    return n;
}

// Reading the log empties it, so a second call counts only newer lines. The word must open the
// line: rfind from position 0 matches there alone.
int CompanionField::Errors() {
    int n = 0;
    for (const std::string& line : t.Log()) n += line.rfind("error", 0) == 0;
    return n;
}

}  // namespace ember::test
