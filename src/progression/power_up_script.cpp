/*
 * Gathers experience through getXp and turns it into level-ups in Update, once per frame step. At
 * a threshold Update calls levelUp, which opens the offer, starts the effects and empties the bar;
 * Update then sets the bar's new maximum and the label. The thresholds are separate named fields,
 * and one table of member pointers serves both their registration and their lookup by level.
 */
#include "progression/power_up_script.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/public/engine/engine.h"
#include "player/contador.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "progression/upgrade_selecotr.h"
#include "report/run_report.h"

namespace ember {

namespace {

constexpr int kFirstLevel = 1;
// Level 1 has no threshold, so the table holds 41 − 1 = 40 entries. A larger value here without
// new rows would leave null entries at the table's end.
constexpr int kLastLevel = 41;

struct ThresholdField {
    const char* name;
    float PowerUpScript::*field;
};

// Levels 2 to 41 in order.
constexpr std::array<ThresholdField, kLastLevel - kFirstLevel> kThresholds = {
    {{"lvl2Xp", &PowerUpScript::lvl2Xp},   {"lvl3xp", &PowerUpScript::lvl3xp},
     {"lvl4xp", &PowerUpScript::lvl4xp},   {"lvl5xp", &PowerUpScript::lvl5xp},
     {"lvl6xp", &PowerUpScript::lvl6xp},   {"lvl7xp", &PowerUpScript::lvl7xp},
     {"lvl8xp", &PowerUpScript::lvl8xp},   {"lvl9xp", &PowerUpScript::lvl9xp},
     {"lvl10xp", &PowerUpScript::lvl10xp}, {"lvl11xp", &PowerUpScript::lvl11xp},
     {"lvl12xp", &PowerUpScript::lvl12xp}, {"lvl13xp", &PowerUpScript::lvl13xp},
     {"lvl14xp", &PowerUpScript::lvl14xp}, {"lvl15xp", &PowerUpScript::lvl15xp},
     {"lvl16xp", &PowerUpScript::lvl16xp}, {"lvl17xp", &PowerUpScript::lvl17xp},
     {"lvl18xp", &PowerUpScript::lvl18xp}, {"lvl19xp", &PowerUpScript::lvl19xp},
     {"lvl20xp", &PowerUpScript::lvl20xp}, {"lvl21xp", &PowerUpScript::lvl21xp},
     {"lvl22xp", &PowerUpScript::lvl22xp}, {"lvl23xp", &PowerUpScript::lvl23xp},
     {"lvl24xp", &PowerUpScript::lvl24xp}, {"lvl25xp", &PowerUpScript::lvl25xp},
     {"lvl26xp", &PowerUpScript::lvl26xp}, {"lvl27xp", &PowerUpScript::lvl27xp},
     {"lvl28xp", &PowerUpScript::lvl28xp}, {"lvl29xp", &PowerUpScript::lvl29xp},
     {"lvl30xp", &PowerUpScript::lvl30xp}, {"lvl31xp", &PowerUpScript::lvl31xp},
     {"lvl32xp", &PowerUpScript::lvl32xp}, {"lvl33xp", &PowerUpScript::lvl33xp},
     {"lvl34xp", &PowerUpScript::lvl34xp}, {"lvl35xp", &PowerUpScript::lvl35xp},
     {"lvl36xp", &PowerUpScript::lvl36xp}, {"lvl37xp", &PowerUpScript::lvl37xp},
     {"lvl38xp", &PowerUpScript::lvl38xp}, {"lvl39xp", &PowerUpScript::lvl39xp},
     {"lvl40xp", &PowerUpScript::lvl40xp}, {"lvl41xp", &PowerUpScript::lvl41xp}}};

}  // namespace

EMBER_REFLECT(PowerUpScript) {
    type.Field("plife", &PowerUpScript::plife)
        .Field("pmove", &PowerUpScript::pmove)
        .Field("US", &PowerUpScript::US)
        .Field("slider", &PowerUpScript::slider)
        .Field("lvlTexto", &PowerUpScript::lvlTexto)
        .Field("ps", &PowerUpScript::ps)
        .Field("ps1", &PowerUpScript::ps1)
        .Field("ss", &PowerUpScript::ss)
        .Field("report", &PowerUpScript::report)
        .Field("cnt", &PowerUpScript::cnt)
        .Field("currentxp", &PowerUpScript::currentxp)
        .Field("currentlvl", &PowerUpScript::currentlvl);
    for (const ThresholdField& t : kThresholds) type.Field(t.name, t.field);
    type.Method("getXp", &PowerUpScript::getXp).Method("levelUp", &PowerUpScript::levelUp);
}

// Entry 0 belongs to level 2, hence the − 2: level 5 reads entry 3, lvl5xp. Levels outside 2 to 41
// would index outside the table.
float PowerUpScript::Threshold(int level) const { return this->*kThresholds[std::size_t(level - 2)].field; }

void PowerUpScript::Start() {
    currentxp = 0;
    slider->SetMaxValue(lvl2Xp);
    slider->SetValue(0);
}

bool PowerUpScript::RunIsOver() const { return cnt->Acabar; }

void PowerUpScript::getXp(float xp) {
    if (RunIsOver()) return;
    // May pass the threshold until the next Update: at 95 of 100, a gain of 20 leaves 115, and the
    // level-up then sets it to 0.
    currentxp += xp;
    slider->SetValue(currentxp);
}

// Leaves the bar's maximum and the level label to Update, so a call from elsewhere changes
// neither.
void PowerUpScript::levelUp() {
    US->Upgrade();
    ps->Play();
    ps1->Play();
    ss->start = true;
    GetEngine().Vibrate(Vibration::Long);
    currentxp = 0;
    slider->SetValue(0);
    // Raised before the report is told, so that it hears the level reached and not the one left.
    currentlvl += 1;
    if (RunReport* r = report.Get()) r->LevelUp(currentlvl);
}

// Levels in ascending order: a level-up leaves the experience at 0, so the next level follows in
// the same frame only when its threshold is 0 or less. An offer that opened in the frame the run
// ended is taken away, so that nothing stands over the panel that ended it.
void PowerUpScript::Update() {
    // Withdraw returns at once when no offer is open, so it can be called in every frame after the
    // end.
    if (RunIsOver()) return US->Withdraw();
    for (int level = kFirstLevel; level < kLastLevel; ++level) {
        if (currentlvl != level) continue;
        if (!(currentxp >= Threshold(level + 1))) break;
        levelUp();
        // Level 2 just reached (level is 1) puts lvl3xp on the bar. At level 40 the minimum picks
        // 41 again, so the bar fills once more towards lvl41xp.
        slider->SetMaxValue(Threshold(std::min(level + 2, kLastLevel)));
        lvlTexto->text = "Level " + std::to_string(level + 1);
    }
    // The loop ends with level 40, so the last level is handled here, without a levelUp and
    // without emptying the bar.
    if (currentlvl == kLastLevel && currentxp >= lvl41xp) lvlTexto->text = "Max Level";
}

}  // namespace ember
