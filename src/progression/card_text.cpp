#include "progression/card_text.h"

#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"
#include "progression/button_script.h"

namespace ember {

namespace {

std::string Change(const char* what, float from, float to, const char* unit = "") {
    return std::string(what) + " " + PopUpNumber(from) + " → " + PopUpNumber(to) + unit;
}

}  // namespace

std::string CardText(const ButtonScript& bs, UpgradeKind kind) {
    const int pick = bs.Picks(kind) + 1;
    switch (kind) {
        case UpgradeKind::maxHealth: {
            const float a = ButtonScript::MaxHealthStep(pick);
            return Change("Max health", bs.pl->maxlife, bs.pl->maxlife + a) + "\nHeals " + PopUpNumber(a);
        }
        case UpgradeKind::damage:
            return Change("Damage", bs.s->damage, bs.s->damage + ButtonScript::DamageStep(pick));
        case UpgradeKind::reload:
            return Change("Fire rate", bs.s->FireRate, bs.s->FireRate + ButtonScript::kFireRateStep,
                          " per s");
        case UpgradeKind::speed:
            return Change("Speed", bs.pm->playerSpeed, bs.pm->playerSpeed + ButtonScript::kSpeedStep);
        default:
            return "";
    }
}

}  // namespace ember
