#include "progression/button_script.h"

#include "platform/object.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"

namespace ember {

EMBER_REFLECT(ButtonScript) {
    type.Field("pl", &ButtonScript::pl)
        .Field("s", &ButtonScript::s)
        .Field("pm", &ButtonScript::pm)
        .Field("timesMaxHealth", &ButtonScript::timesMaxHealth)
        .Field("timesDamage", &ButtonScript::timesDamage)
        .Field("timesReload", &ButtonScript::timesReload)
        .Field("timesSpeed", &ButtonScript::timesSpeed)
        .Field("timesBear", &ButtonScript::timesBear)
        .Field("timesRats", &ButtonScript::timesRats)
        .Field("timesDeer", &ButtonScript::timesDeer)
        .Field("timesCat", &ButtonScript::timesCat)
        .Field("timesWolf", &ButtonScript::timesWolf)
        .Field("player", &ButtonScript::player)
        .Field("Bear", &ButtonScript::Bear)
        .Field("Rats", &ButtonScript::Rats)
        .Field("Deer", &ButtonScript::Deer)
        .Field("Cat", &ButtonScript::Cat)
        .Field("Wolf", &ButtonScript::Wolf)
        .Field("iBear", &ButtonScript::iBear)
        .Field("iRats", &ButtonScript::iRats)
        .Field("iDeer", &ButtonScript::iDeer)
        .Field("iCat", &ButtonScript::iCat)
        .Field("iWolf", &ButtonScript::iWolf)
        .Method("maxHealth", &ButtonScript::maxHealth)
        .Method("damage", &ButtonScript::damage)
        .Method("reload", &ButtonScript::reload)
        .Method("speed", &ButtonScript::speed)
        .Method("bear", &ButtonScript::bear)
        .Method("rats", &ButtonScript::rats)
        .Method("deer", &ButtonScript::deer)
        .Method("cat", &ButtonScript::cat)
        .Method("wolf", &ButtonScript::wolf);
}

namespace {

constexpr int ButtonScript::*kCounters[] = {
    &ButtonScript::timesMaxHealth, &ButtonScript::timesDamage, &ButtonScript::timesReload,
    &ButtonScript::timesSpeed,     &ButtonScript::timesBear,   &ButtonScript::timesRats,
    &ButtonScript::timesDeer,      &ButtonScript::timesCat,    &ButtonScript::timesWolf};

}  // namespace

int ButtonScript::Picks(UpgradeKind kind) const { return this->*kCounters[static_cast<std::size_t>(kind)]; }

void ButtonScript::Apply(UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::maxHealth:
            return maxHealth();
        case UpgradeKind::damage:
            return damage();
        case UpgradeKind::reload:
            return reload();
        case UpgradeKind::speed:
            return speed();
        case UpgradeKind::bear:
            return bear();
        case UpgradeKind::rats:
            return rats();
        case UpgradeKind::deer:
            return deer();
        case UpgradeKind::cat:
            return cat();
        case UpgradeKind::wolf:
            return wolf();
    }
}

// A wounded mage keeps the same gap to full health: life rises by what the maximum rises.
void ButtonScript::maxHealth() {
    const float a = MaxHealthStep(++timesMaxHealth);
    pl->maxlife += a;
    pl->life += a;
    pl->updateMaxHealth();
    SetGameSpeed(1);
}

void ButtonScript::damage() {
    s->damage += DamageStep(++timesDamage);
    SetGameSpeed(1);
}

void ButtonScript::reload() {
    ++timesReload;
    s->FireRate += kFireRateStep;
    SetGameSpeed(1);
}

void ButtonScript::speed() {
    ++timesSpeed;
    pm->playerSpeed += kSpeedStep;
    SetGameSpeed(1);
}

void ButtonScript::Summon(const TemplateRef& companion, ObjectRef& copy) {
    copy = Instantiate(companion, player->Position());
}

void ButtonScript::bear() {
    if (timesBear == 0) Summon(Bear, iBear);
    ++timesBear;
    SetGameSpeed(1);
}

void ButtonScript::rats() {
    if (timesRats == 0) Summon(Rats, iRats);
    ++timesRats;
    SetGameSpeed(1);
}

void ButtonScript::deer() {
    if (timesDeer == 0) Summon(Deer, iDeer);
    ++timesDeer;
    SetGameSpeed(1);
}

void ButtonScript::cat() {
    if (timesCat == 0) Summon(Cat, iCat);
    ++timesCat;
    SetGameSpeed(1);
}

void ButtonScript::wolf() {
    if (timesWolf == 0) Summon(Wolf, iWolf);
    ++timesWolf;
    SetGameSpeed(1);
}

}  // namespace ember
