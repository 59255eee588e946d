/*
 * Applies upgrade picks to the mage and the companions. A kind comes in through Apply, which calls
 * the operation for it; that operation advances its own counter, changes the live component and
 * sets the game speed to 1. The counters do more than count: they choose the size of the health
 * and damage steps, and for a companion they tell a first pick, which makes the copy, from a later
 * one, which changes it. Picks reads the same counters by kind.
 */
#include "progression/button_script.h"

#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/deer.h"
#include "companions/rat_parent.h"
#include "companions/wolf.h"
#include "platform/public/objects/object.h"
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

// Picks indexes this table with the kind's numeric value, so the entries must stay in the order of
// UpgradeKind; a kind added or moved there needs the same change here.
constexpr int ButtonScript::*kCounters[] = {
    &ButtonScript::timesMaxHealth, &ButtonScript::timesDamage, &ButtonScript::timesReload,
    &ButtonScript::timesSpeed,     &ButtonScript::timesBear,   &ButtonScript::timesRats,
    &ButtonScript::timesDeer,      &ButtonScript::timesCat,    &ButtonScript::timesWolf};

}  // namespace

// Yields a pointer to a member, which is then read from this object. There is no range check, so
// the kind must have an entry in the table.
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
    // The counter is raised before the step is looked up, because steps are numbered from 1: picks
    // 1 to 3 add 1 each, the fourth and later ones 2.
    const float a = MaxHealthStep(++timesMaxHealth);
    pl->maxlife += a;
    // With 7 of 10 and a step of 1 this gives 8 of 11, still 3 short of full.
    pl->life += a;
    pl->updateMaxHealth();
    SetGameSpeed(1);
}

void ButtonScript::damage() {
    // Picks 1 to 4 add 0.5 each, the fifth and later ones 1, so five picks add 3 in all.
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
    // `copy` is a reference to the companion's own field, so the new object stays reachable for
    // the later picks.
    copy = Instantiate(companion, player->Position());
}

void ButtonScript::bear() {
    // Zero means no copy has been made yet, so the counter may rise only after this test; raised
    // earlier, the first pick would look for a bear that does not exist.
    if (timesBear == 0) {
        Summon(Bear, iBear);
    } else {
        // The namespace is spelled out because the template field Bear hides the class of that
        // name inside this class.
        ember::Bear& b = *iBear->GetComponent<ember::Bear>();
        b.damage += kBearDamage;
        b.attackDuration += kBearAttackDuration;
        // The step is -1, so adding it shortens the time by a second.
        b.startTime += kBearStartTime;
    }
    ++timesBear;
    SetGameSpeed(1);
}

// The second, third and fourth picks each add a rat; later ones add nothing.
void ButtonScript::rats() {
    if (timesRats == 0) {
        Summon(Rats, iRats);
    } else {
        RatParent& pack = *iRats->GetComponent<RatParent>();
        // The counter still holds the picks made before this one: 1 here means the second pick is
        // being applied. It rises only after the three tests, so one pick adds one rat at most.
        if (timesRats == 1) pack.newRat1();
        if (timesRats == 2) pack.newRat2();
        if (timesRats == 3) pack.newRat3();
    }
    ++timesRats;
    SetGameSpeed(1);
}

void ButtonScript::deer() {
    if (timesDeer == 0) {
        Summon(Deer, iDeer);
    } else {
        ember::Deer& d = *iDeer->GetComponent<ember::Deer>();
        // Added to the live copy, so steps pile up over the picks: two later picks give 0.9 more
        // speed.
        d.speed += kDeerSpeed;
        d.damage += kDeerDamage;
        d.maxDistance += kDeerMaxDistance;
    }
    ++timesDeer;
    SetGameSpeed(1);
}

void ButtonScript::cat() {
    if (timesCat == 0) {
        Summon(Cat, iCat);
    } else {
        ember::Cat& c = *iCat->GetComponent<ember::Cat>();
        c.speed += kCatSpeed;
        c.damage += kCatDamage;
        c.maxDistance += kCatMaxDistance;
    }
    ++timesCat;
    SetGameSpeed(1);
}

void ButtonScript::wolf() {
    if (timesWolf == 0) {
        Summon(Wolf, iWolf);
    } else {
        ember::Wolf& w = *iWolf->GetComponent<ember::Wolf>();
        w.speed += kWolfSpeed;
        // A negative step: 8 s becomes 6 s.
        w.maxTime += kWolfMaxTime;
        w.damage += kWolfDamage;
    }
    ++timesWolf;
    SetGameSpeed(1);
}

}  // namespace ember
