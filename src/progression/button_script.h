// What each upgrade card does, and how often each kind has been picked in this run: the four
// plain kinds raise the mage's maximum health (and life with it), the fireballs' damage, the fire
// rate or the walking speed; the five companion kinds summon their companion where the mage
// stands at the first pick and strengthen that same companion at every later one. Every pick
// ends by setting the game speed to 1, which ends the halt of the offer. One in the scene, on
// the object tagged "BS"; the offer tests its counters against the caps.
#pragma once

#include "platform/public/objects/component.h"
#include "shared/words.h"

namespace ember {

class PlayerLife;
class PlayerMovement;
class Shoot;

class ButtonScript : public Component {
    EMBER_COMPONENT(ButtonScript)
    Ref<PlayerLife> pl;
    Ref<Shoot> s;
    Ref<PlayerMovement> pm;
    // Pick counters, one per kind in kind order: how many times the kind has been applied.
    int timesMaxHealth = 0;
    int timesDamage = 0;
    int timesReload = 0;
    int timesSpeed = 0;
    int timesBear = 0;
    int timesRats = 0;
    int timesDeer = 0;
    int timesCat = 0;
    int timesWolf = 0;
    ObjectRef player;  // companions are copied where it stands
    TemplateRef Bear;
    TemplateRef Rats;  // the rat pack's owner
    TemplateRef Deer;
    TemplateRef Cat;
    TemplateRef Wolf;
    // The copy of each companion made at its first pick; later picks change it.
    ObjectRef iBear;
    ObjectRef iRats;
    ObjectRef iDeer;
    ObjectRef iCat;
    ObjectRef iWolf;

    void maxHealth();
    void damage();
    void reload();
    void speed();
    void bear();
    void rats();
    void deer();
    void cat();
    void wolf();

    // The operation of `kind`, and its counter.
    void Apply(UpgradeKind kind);
    int Picks(UpgradeKind kind) const;

    // What pick number `pick` (1 for the first) of each plain kind adds; the cards say the same.
    static float MaxHealthStep(int pick) { return pick < 4 ? 1.0f : 2.0f; }
    static float DamageStep(int pick) { return pick < 5 ? 0.5f : 1.0f; }
    static constexpr float kFireRateStep = 0.2f;  // shots per second
    static constexpr float kSpeedStep = 0.5f;     // world units per second
    // What each later pick of a companion adds to it (the rat pack grows by its own steps).
    static constexpr float kBearDamage = 1, kBearAttackDuration = 0.14f, kBearStartTime = -1;
    static constexpr float kDeerSpeed = 0.45f, kDeerDamage = 1, kDeerMaxDistance = 0.5f;
    static constexpr float kCatSpeed = 0.3f, kCatDamage = 0.7f, kCatMaxDistance = 0.3f;
    static constexpr float kWolfSpeed = 0.3f, kWolfMaxTime = -2, kWolfDamage = 2;

private:
    // The first pick of a companion: its template copied where the mage stands, kept in `copy`.
    void Summon(const TemplateRef& companion, ObjectRef& copy);
};

}  // namespace ember
