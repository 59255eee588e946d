/*
 * Builds the text of an upgrade card from live game values. CardText works out which pick the card
 * stands for and either writes the line itself or hands over to the companion's own function.
 * Those read their numbers from the template before the first pick and from the summoned copy
 * after it, then add the step to show the value before and after. Nothing is changed here, so a
 * text holds only for the moment it is made and must be built again after a pick.
 */
#include "progression/card_text.h"

#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/cat_damager.h"
#include "companions/deer.h"
#include "companions/rat_parent.h"
#include "companions/wolf.h"
#include "platform/public/objects/object.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"
#include "progression/button_script.h"

namespace ember {

namespace {

// Uses the pop-ups' number format, so a card and a damage pop-up write the same value alike.
std::string N(float value) { return PopUpNumber(value); }

std::string Change(float from, float to) { return N(from) + " → " + N(to); }

// A cadence that a pick shortens: at 0 s or less the companion strikes without pause.
std::string Every(float from, float to) {
    // With a step of -2, 8 reads "every 8 s → 6 s", while 2 reads "every 2 s → nonstop".
    return "every " + N(from) + " s → " + (to <= 0 ? std::string("nonstop") : N(to) + " s");
}

// Before its first pick a companion is its template; after it, the copy that pick made.
template <class C>
const C& Companion(const TemplateRef& summoned, const ObjectRef& copy, int picks) {
    // The counter decides, since the copy's reference is not filled until the first pick. The
    // result refers to the component itself, so the numbers include the steps of earlier picks.
    return picks == 0 ? *summoned.Root().Find<C>() : *copy->GetComponent<C>();
}

std::string BearText(const ButtonScript& bs) {
    const Bear& b = Companion<Bear>(bs.Bear, bs.iBear, bs.timesBear);
    if (bs.timesBear == 0) return "A bear joins you\nslams for " + N(b.damage) + "\nevery " + N(b.startTime) + " s";
    // The copy already carries the earlier steps, so one more step is added here, whatever the
    // count.
    return "Bear: slams for " + Change(b.damage, b.damage + ButtonScript::kBearDamage) + "\n" +
           Every(b.startTime, b.startTime + ButtonScript::kBearStartTime) + "\nshockwave lasts longer";
}

std::string RatsText(const ButtonScript& bs) {
    const RatParent& r = Companion<RatParent>(bs.Rats, bs.iRats, bs.timesRats);
    if (bs.timesRats == 0)
        return "A rat pack joins you\n" + std::to_string(RatParent::kFirstPack) + " rats\nbite for " + N(r.damage);
    // Must come before the lookup below: at 4 picks the index would be 3, past the end of the
    // three names.
    if (bs.timesRats > 3) return "Rats: the pack\nis full";
    const char* kNewRat[] = {"a sixth rat", "a seventh rat", "an eighth rat"};
    // Picks 1 to 3 give index 0 to 2; the card for the second pick, with one made, names the sixth
    // rat.
    return std::string("Rats: ") + kNewRat[bs.timesRats - 1] + "\nbite for " +
           Change(r.damage, r.damage + RatParent::kDamageStep) + "\nRats roam wider";
}

std::string DeerText(const ButtonScript& bs) {
    const Deer& d = Companion<Deer>(bs.Deer, bs.iDeer, bs.timesDeer);
    if (bs.timesDeer == 0) return "A deer joins you\ncharges and butts\nfor " + N(d.damage);
    return "Deer: butts for " + Change(d.damage, d.damage + ButtonScript::kDeerDamage) +
           "\nruns faster\nand roams wider";
}

// Each swipe is followed by a second hit of the hit box's own strength, which picks leave alone.
std::string CatText(const ButtonScript& bs) {
    const Cat& c = Companion<Cat>(bs.Cat, bs.iCat, bs.timesCat);
    // Read through the cat's hit box object and shown as a single number, with no change beside
    // it.
    const std::string then = " then " + N(c.attackColD->GetComponent<CatDamager>()->secondDamage);
    if (bs.timesCat == 0)
        return "A cat joins you\nstrikes for " + N(c.damage) + then + "\nevery " + N(c.Maxtimer) + " s";
    return "Cat: strikes for\n" + Change(c.damage, c.damage + ButtonScript::kCatDamage) + then +
           "\nfaster, roams wider";
}

std::string WolfText(const ButtonScript& bs) {
    const Wolf& w = Companion<Wolf>(bs.Wolf, bs.iWolf, bs.timesWolf);
    if (bs.timesWolf == 0)
        return "A wolf joins you\nits moon: " + N(w.damage) + " damage\nevery " + N(w.maxTime) + " s";
    // The wait's step is negative, so the second number is the smaller one, or "nonstop" once it
    // reaches zero.
    return "Moon: " + Change(w.damage, w.damage + ButtonScript::kWolfDamage) + " damage\n" +
           Every(w.maxTime, w.maxTime + ButtonScript::kWolfMaxTime) + "\nthe wolf runs faster";
}

}  // namespace

std::string CardText(const ButtonScript& bs, UpgradeKind kind) {
    // Picks counts what has been applied; adding 1 gives the number the operation will reach by
    // raising its counter. After three health picks this is 4, so the card shows the step of 2.
    const int pick = bs.Picks(kind) + 1;
    switch (kind) {
        case UpgradeKind::maxHealth: {
            const float a = ButtonScript::MaxHealthStep(pick);
            // One step serves both numbers because the pick raises maximum and life by the same
            // amount.
            return "Max health " + Change(bs.pl->maxlife, bs.pl->maxlife + a) + "\nand heals " + N(a);
        }
        case UpgradeKind::damage:
            return "Fireballs hit for " + Change(bs.s->damage, bs.s->damage + ButtonScript::DamageStep(pick));
        case UpgradeKind::reload:
            return "Fire faster\n" + Change(bs.s->FireRate, bs.s->FireRate + ButtonScript::kFireRateStep) +
                   " a second";
        case UpgradeKind::speed:
            return "Run faster\nspeed " + Change(bs.pm->playerSpeed, bs.pm->playerSpeed + ButtonScript::kSpeedStep);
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
    // Reached only by a value that has no case above.
    return "";
}

}  // namespace ember
