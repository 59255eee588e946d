/*
 * Words the text of a card from live values and changes nothing itself. CardText chooses by kind:
 * the plain raises are worded in its own switch, while each companion has a helper. A helper reads
 * the companion's current numbers, then words either a summons or the before and after of the next
 * pick. The results are summed here from the step constants and functions of ButtonScript and
 * RatParent, so a step changed there reaches the text by itself.
 */
#include "progression/card_text.h"

#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/deer.h"
#include "companions/rat_parent.h"
#include "companions/wolf.h"
#include "platform/object.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"
#include "progression/button_script.h"

namespace ember {

namespace {

std::string N(float value) { return PopUpNumber(value); }

// The unit follows the second number only and brings its own leading space: "Shockwave" from 1 to
// 2 with " s" reads "Shockwave 1 → 2 s".
std::string Change(const char* what, float from, float to, const char* unit = "") {
    return std::string(what) + " " + N(from) + " → " + N(to) + unit;
}

// A cadence that a pick shortens: at 0 s or less the companion attacks in every frame.
std::string Every(const char* what, float from, float to) {
    // The test is on the value after the pick, the one the player will get; a wait of zero or less
    // would otherwise be printed as a number of seconds.
    if (to <= 0) return std::string(what) + " in every frame";
    return std::string(what) + " every " + N(from) + " → " + N(to) + " s";
}

// Before its first pick a companion is its template; after it, the copy that pick made.
template <class C>
const C& Companion(const TemplateRef& summoned, const ObjectRef& copy, int picks) {
    // In a template the component is searched for from the root, while a copy holds it on the
    // referenced object itself. A count above 0 therefore requires that the copy has been made and
    // still exists.
    return picks == 0 ? *summoned.Root().Find<C>() : *copy->GetComponent<C>();
}

std::string BearText(const ButtonScript& bs) {
    const Bear& b = Companion<Bear>(bs.Bear, bs.iBear, bs.timesBear);
    if (bs.timesBear == 0)
        return "Summon a bear\nSlams for " + N(b.damage) + " every " + N(b.startTime) + " s";
    // Every step is added, also the one for the slam's wait, so a shorter wait comes from the sign
    // of the constant and not from a subtraction here.
    return Change("Bear: damage", b.damage, b.damage + ButtonScript::kBearDamage) + "\n" +
           Every("A slam", b.startTime, b.startTime + ButtonScript::kBearStartTime) + "\n" +
           Change("Shockwave", b.attackDuration, b.attackDuration + ButtonScript::kBearAttackDuration, " s");
}

std::string RatsText(const ButtonScript& bs) {
    const RatParent& r = Companion<RatParent>(bs.Rats, bs.iRats, bs.timesRats);
    if (bs.timesRats == 0)
        return "Summon a rat pack\n" + std::to_string(RatParent::kFirstPack) + " rats, bites for " +
               N(r.damage);
    // The words count on from a first pack of five, so they have to change together with
    // RatParent::kFirstPack.
    const char* kNewRat[] = {"a sixth rat", "a seventh rat", "an eighth rat"};
    // Must come before the array is read, which has entries for 1, 2 and 3 picks: one pick reads
    // index 0, "a sixth rat", and three picks read index 2, "an eighth rat".
    if (bs.timesRats > 3) return "Rat pack: eight rats, no more";
    return std::string("Rat pack: ") + kNewRat[bs.timesRats - 1] + "\n" +
           Change("Bites", r.damage, r.damage + RatParent::kDamageStep) + "\n" +
           Change("Roams", r.range, r.range + RatParent::kRangeStep);
}

std::string DeerText(const ButtonScript& bs) {
    const Deer& d = Companion<Deer>(bs.Deer, bs.iDeer, bs.timesDeer);
    if (bs.timesDeer == 0) return "Summon a deer\nCharges for " + N(d.damage);
    return Change("Deer: damage", d.damage, d.damage + ButtonScript::kDeerDamage) + "\n" +
           Change("Speed", d.speed, d.speed + ButtonScript::kDeerSpeed) + "\n" +
           Change("Roams", d.maxDistance, d.maxDistance + ButtonScript::kDeerMaxDistance);
}

std::string CatText(const ButtonScript& bs) {
    const Cat& c = Companion<Cat>(bs.Cat, bs.iCat, bs.timesCat);
    if (bs.timesCat == 0) return "Summon a cat\nStrikes for " + N(c.damage);
    return Change("Cat: damage", c.damage, c.damage + ButtonScript::kCatDamage) + "\n" +
           Change("Speed", c.speed, c.speed + ButtonScript::kCatSpeed) + "\n" +
           Change("Roams", c.maxDistance, c.maxDistance + ButtonScript::kCatMaxDistance);
}

std::string WolfText(const ButtonScript& bs) {
    const Wolf& w = Companion<Wolf>(bs.Wolf, bs.iWolf, bs.timesWolf);
    if (bs.timesWolf == 0)
        return "Summon a wolf\nA moon for " + N(w.damage) + " every " + N(w.maxTime) + " s";
    return Change("Wolf: damage", w.damage, w.damage + ButtonScript::kWolfDamage) + "\n" +
           Every("A moon", w.maxTime, w.maxTime + ButtonScript::kWolfMaxTime) + "\n" +
           Change("Speed", w.speed, w.speed + ButtonScript::kWolfSpeed);
}

}  // namespace

std::string CardText(const ButtonScript& bs, UpgradeKind kind) {
    // The number of the pick on offer, counted from 1: after two picks of this kind it is 3, and
    // the step functions are asked for the third raise.
    const int pick = bs.Picks(kind) + 1;
    switch (kind) {
        case UpgradeKind::maxHealth: {
            // One step serves both lines: with a maximum of 10 and a step of 2 the card reads "Max
            // health 10 → 12" and "Heals 2".
            const float a = ButtonScript::MaxHealthStep(pick);
            return Change("Max health", bs.pl->maxlife, bs.pl->maxlife + a) + "\nHeals " + N(a);
        }
        case UpgradeKind::damage:
            return Change("Damage", bs.s->damage, bs.s->damage + ButtonScript::DamageStep(pick));
        case UpgradeKind::reload:
            return Change("Fire rate", bs.s->FireRate, bs.s->FireRate + ButtonScript::kFireRateStep,
                          " per s");
        case UpgradeKind::speed:
            return Change("Speed", bs.pm->playerSpeed, bs.pm->playerSpeed + ButtonScript::kSpeedStep);
        case UpgradeKind::bear:
            return BearText(bs);
        case UpgradeKind::rats:
            return RatsText(bs);
        case UpgradeKind::deer:
            return DeerText(bs);
        case UpgradeKind::cat:
            return CatText(bs);
        case UpgradeKind::wolf:
            return WolfText(bs);
    }
    // Reached only by a value outside the nine kinds, since each of them returns above.
    return "";
}

}  // namespace ember
