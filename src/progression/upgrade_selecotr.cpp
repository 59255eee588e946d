/*
 * Draws the three cards of an upgrade offer, shows them and takes them away again. Upgrade halts
 * the game and lets GenerateN and CheckN take turns: N carries the drawn number between them, and
 * timesChecked is both the count of cards shown and the index of the slot to fill. Cards are found
 * through tables of member pointers by slot and kind, while ButtonScript supplies the pick counts.
 * Separately, Update applies upgrades requested through the integer fields.
 */
#include "progression/upgrade_selecotr.h"

#include <array>

#include "platform/public/objects/object.h"
#include "progression/upgrade_card.h"
#include "report/run_report.h"

namespace ember {

namespace {

using U = UpgradeSelecotr;
using Slot = std::array<ObjectRef U::*, kUpgradeKinds>;  // in kind order

// Indexed by the enum's value, so damage stands before reload, unlike in kDeclared. Swapping the
// two would switch on the wrong card for a drawn kind.
constexpr std::array<Slot, 3> kSlots = {{
    {&U::bMaxHealthu, &U::bDamageu, &U::bReloadu, &U::bSpeedu, &U::bBearu, &U::bRatsu, &U::bDeeru, &U::bCatu,
     &U::bWolfu},
    {&U::bMaxHealth, &U::bDamage, &U::bReload, &U::bSpeed, &U::bBear, &U::bRats, &U::bDeer, &U::bCat,
     &U::bWolf},
    {&U::bMaxHealthd, &U::bDamaged, &U::bReloadd, &U::bSpeedd, &U::bBeard, &U::bRatsd, &U::bDeerd, &U::bCatd,
     &U::bWolfd},
}};

// The order the cards are declared in, within each slot.
constexpr std::array<UpgradeKind, kUpgradeKinds> kDeclared = {
    UpgradeKind::maxHealth, UpgradeKind::reload, UpgradeKind::damage, UpgradeKind::speed, UpgradeKind::bear,
    UpgradeKind::rats,      UpgradeKind::deer,   UpgradeKind::cat,    UpgradeKind::wolf};

// Update casts the index straight to UpgradeKind, so this order has to match the enum.
constexpr std::array<int U::*, kUpgradeKinds> kRequests = {&U::maxHealthInt, &U::damageInt, &U::reloadInt,
                                                           &U::speedInt,     &U::bearInt,   &U::ratsInt,
                                                           &U::deerInt,      &U::catInt,    &U::wolfInt};

// Strictly greater, since the cap is the highest count still offered: speed has a cap of 2, so it
// is open at 2 picks and capped at 3.
bool Capped(const ButtonScript& bs, UpgradeKind kind) { return bs.Picks(kind) > OfferedWhileAtMost(kind); }

}  // namespace

EMBER_REFLECT(UpgradeSelecotr) {
    type.Field("BS", &U::BS)
        .Field("maxHealthInt", &U::maxHealthInt)
        .Field("damageInt", &U::damageInt)
        .Field("reloadInt", &U::reloadInt)
        .Field("speedInt", &U::speedInt)
        .Field("bearInt", &U::bearInt)
        .Field("ratsInt", &U::ratsInt)
        .Field("deerInt", &U::deerInt)
        .Field("catInt", &U::catInt)
        .Field("wolfInt", &U::wolfInt)
        .Field("maxHealth", &U::maxHealth)
        .Field("damage", &U::damage)
        .Field("reload", &U::reload)
        .Field("speed", &U::speed)
        .Field("bear", &U::bear)
        .Field("rats", &U::rats)
        .Field("deer", &U::deer)
        .Field("cat", &U::cat)
        .Field("wolf", &U::wolf)
        .Field("N", &U::N)
        .Field("timesChecked", &U::timesChecked);
    // These names follow kDeclared and not the enum. The loop below translates: name 1 of the
    // first slot is bReloadu, kDeclared[1] is reload, and its enum value 2 finds that member in
    // kSlots.
    const char* const slotNames[3][kUpgradeKinds] = {
        {"bMaxHealthu", "bReloadu", "bDamageu", "bSpeedu", "bBearu", "bRatsu", "bDeeru", "bCatu", "bWolfu"},
        {"bMaxHealth", "bReload", "bDamage", "bSpeed", "bBear", "bRats", "bDeer", "bCat", "bWolf"},
        {"bMaxHealthd", "bReloadd", "bDamaged", "bSpeedd", "bBeard", "bRatsd", "bDeerd", "bCatd", "bWolfd"}};
    for (std::size_t slot = 0; slot < kSlots.size(); ++slot)
        for (std::size_t i = 0; i < kDeclared.size(); ++i)
            type.Field(slotNames[slot][i], kSlots[slot][static_cast<std::size_t>(kDeclared[i])]);
    type.Field("Canva", &U::Canva)
        .Field("canvas", &U::canvas)
        .Field("report", &U::report)
        .Method("Upgrade", &U::Upgrade)
        .Method("delete", &U::Delete);
}

ObjectRef UpgradeSelecotr::Card(UpgradeKind kind, int slot) const {
    return this->*kSlots[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)];
}

bool UpgradeSelecotr::AnyKindLeft() const {
    for (int number = 1; number <= kUpgradeKinds; ++number)
        if (!Capped(*BS, KindOfNumber(number))) return true;
    return false;
}

// Each draw that meets a capped kind is simply drawn again among all nine: the caps leave at
// least one kind open at every offer of a run, and AnyKindLeft makes sure of it otherwise.
void UpgradeSelecotr::Upgrade() {
    // Tested before anything changes, because the draw loop below would never end with every kind
    // capped.
    if (!AnyKindLeft()) return;
    SetGameSpeed(0);
    Canva->SetActive(true);
    // A capped draw does not use up a slot: with speed capped, the draws 1, 4, 7, 7 give
    // maxHealth, deer, deer.
    while (timesChecked < 3) {
        GenerateN();
        CheckN();
    }
    // Left at 3, it would make the next offer skip the loop and open a panel without new cards.
    timesChecked = 0;
    if (RunReport* r = report.Get()) r->Offered(shown_);
}

// The upper bound is exclusive, hence the + 1 to include kind 9.
void UpgradeSelecotr::GenerateN() { N = RandomRange(1, kUpgradeKinds + 1); }

void UpgradeSelecotr::CheckN() {
    const UpgradeKind kind = KindOfNumber(N);
    if (Capped(*BS, kind)) return;
    Object& card = *Card(kind, timesChecked);
    card.SetActive(true);
    if (UpgradeCard* c = card.Find<UpgradeCard>()) c->Show(*BS);
    shown_[std::size_t(timesChecked)] = kind;
    ++timesChecked;
}

void UpgradeSelecotr::Delete() {
    for (const Slot& slot : kSlots)
        for (UpgradeKind kind : kDeclared) (this->*slot[static_cast<std::size_t>(kind)])->SetActive(false);
    Canva->SetActive(false);
}

void UpgradeSelecotr::Withdraw() {
    // PowerUpScript calls this in every frame after the run's end; without the test each call
    // would set the game speed to 1 again.
    if (!Canva->ActiveSelf()) return;
    Delete();
    SetGameSpeed(1);
}

void UpgradeSelecotr::CardPicked(UpgradeKind kind) {
    if (RunReport* r = report.Get()) r->Picked(kind);
}

void UpgradeSelecotr::Update() {
    for (std::size_t i = 0; i < kRequests.size(); ++i) {
        int& request = this->*kRequests[i];
        if (request != 1) continue;
        request = 0;
        // Requests do not pass through Capped, so they can raise a kind beyond the count at which
        // it is offered.
        BS->Apply(static_cast<UpgradeKind>(i));
    }
}

}  // namespace ember
