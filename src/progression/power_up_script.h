// The keeper of the mage's experience and level. Dying enemies hand it their experience
// (getXp); the experience bar shows what was gathered since the last level-up against the next
// level's threshold, and a label shows the level. When the experience reaches the threshold the
// level rises by one: the upgrade offer halts the game with three cards, two particle effects
// play, the screen shakes, the experience starts again from zero (what lay above the threshold
// is lost) and the label shows the new level. Level 1 to level 41; once another `lvl41xp` has
// been gathered at level 41 the label reads "Max Level". Once the run is over (the survival clock
// has stopped: the mage's death or the level's end) kills made behind the panels count for
// nothing and no offer opens. On the object tagged "PowerUp".
#pragma once

#include "platform/public/components/particle_effect.h"
#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "ui/shake.h"

namespace ember {

class Contador;
class PlayerLife;
class PlayerMovement;
class RunReport;
class UpgradeSelecotr;

class PowerUpScript : public Component {
    EMBER_COMPONENT(PowerUpScript)
    Ref<PlayerLife> plife;      // kept in the scene data; nothing here reads it
    Ref<PlayerMovement> pmove;  // the same
    Ref<UpgradeSelecotr> US;
    Ref<Slider> slider;  // the experience bar: the next threshold, the experience since the last level-up
    Ref<Label> lvlTexto;
    Ref<ParticleEffect> ps;  // both played at each level-up, ps first
    Ref<ParticleEffect> ps1;
    Ref<Shake> ss;        // one shake at each level-up
    Ref<RunReport> report;  // told of each level-up; none: no report
    Ref<Contador> cnt;      // the survival clock: stopped, the run is over
    float currentxp = 0;  // since the last level-up; never capped
    int currentlvl = 1;
    // The experience that rises from level N − 1 to level N, each counted from zero after the
    // previous level-up (not a running total); lvl41xp also brings "Max Level" at level 41.
    float lvl2Xp = 0, lvl3xp = 0, lvl4xp = 0, lvl5xp = 0, lvl6xp = 0, lvl7xp = 0, lvl8xp = 0, lvl9xp = 0;
    float lvl10xp = 0, lvl11xp = 0, lvl12xp = 0, lvl13xp = 0, lvl14xp = 0, lvl15xp = 0, lvl16xp = 0,
          lvl17xp = 0;
    float lvl18xp = 0, lvl19xp = 0, lvl20xp = 0, lvl21xp = 0, lvl22xp = 0, lvl23xp = 0, lvl24xp = 0,
          lvl25xp = 0;
    float lvl26xp = 0, lvl27xp = 0, lvl28xp = 0, lvl29xp = 0, lvl30xp = 0, lvl31xp = 0, lvl32xp = 0,
          lvl33xp = 0;
    float lvl34xp = 0, lvl35xp = 0, lvl36xp = 0, lvl37xp = 0, lvl38xp = 0, lvl39xp = 0, lvl40xp = 0,
          lvl41xp = 0;

    // Adds a kill's experience and shows it on the bar; the level check follows at the next
    // frame step.
    void getXp(float xp);
    void levelUp();

    void Start() override;
    void Update() override;

    // The threshold named after `level`, 2 to 41.
    float Threshold(int level) const;

private:
    bool RunIsOver() const;
};

}  // namespace ember
