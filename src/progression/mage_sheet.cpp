/*
 * Mirrors the panel's visibility onto the sheet in every frame step and, while it shows, rebuilds
 * both label texts from live values. The level comes from PowerUpScript; the rest is reached
 * through ButtonScript, which holds the pick counts and leads to the life, shooting and movement
 * components.
 */
#include "progression/mage_sheet.h"

#include "platform/public/objects/object.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"
#include "progression/button_script.h"
#include "progression/power_up_script.h"

namespace ember {

EMBER_REFLECT(MageSheet) {
    type.Field("panel", &MageSheet::panel)
        .Field("sheet", &MageSheet::sheet)
        .Field("mage", &MageSheet::mage)
        .Field("companions", &MageSheet::companions)
        .Field("pUp", &MageSheet::pUp)
        .Field("BS", &MageSheet::BS);
}

namespace {

std::string PickCount(const char* name, int picks) {
    // Two picks of Bear read "Bear ×2"; a count of zero gives "Bear –".
    return std::string(name) + (picks > 0 ? " ×" + std::to_string(picks) : " –");
}

}  // namespace

void MageSheet::Update() {
    const bool shown = panel->ActiveInHierarchy();
    sheet->SetActive(shown);
    // The switch above has to come before this return, or the sheet would stay up once the panel
    // closes.
    if (!shown) return;
    const ButtonScript& bs = *BS;
    mage->text = "Level " + std::to_string(pUp->currentlvl) + "\nMax health " + PopUpNumber(bs.pl->maxlife) +
                 "\nDamage " + PopUpNumber(bs.s->damage) + "\nFire rate " + PopUpNumber(bs.s->FireRate) +
                 " per s\nSpeed " + PopUpNumber(bs.pm->playerSpeed);
    companions->text = PickCount("Bear", bs.timesBear) + "\n" + PickCount("Rat pack", bs.timesRats) + "\n" +
                       PickCount("Deer", bs.timesDeer) + "\n" + PickCount("Cat", bs.timesCat) + "\n" +
                       PickCount("Wolf", bs.timesWolf);
}

}  // namespace ember
