/*
 * Takes damage and healing for the player and passes each change on to the health bar, the pop-ups
 * and the run report. A hit runs through HitBy, which lowers life, tells the report, gives the
 * feedback and ends in Die once life is at or below zero. Healing runs the other way round: the
 * caller changes life first and then calls in to have it shown.
 */
#include "player/player_life.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "player/damage_txt.h"
#include "report/run_report.h"
#include "shared/roles.h"

namespace ember {

EMBER_REFLECT(PlayerLife) {
    type.Field("maxlife", &PlayerLife::maxlife)
        .Field("life", &PlayerLife::life)
        .Field("hbScript", &PlayerLife::hbScript)
        .Field("dmgTxt", &PlayerLife::dmgTxt)
        .Field("healTxt", &PlayerLife::healTxt)
        .Field("apart", &PlayerLife::apart)
        .Field("ss", &PlayerLife::ss)
        .Field("n", &PlayerLife::n)
        .Field("fireblla1", &PlayerLife::fireblla1)
        .Field("fireblla2", &PlayerLife::fireblla2)
        .Field("cnt", &PlayerLife::cnt)
        .Field("anim", &PlayerLife::anim)
        .Field("dpanel", &PlayerLife::dpanel)
        .Field("es", &PlayerLife::es)
        .Field("report", &PlayerLife::report)
        .Method("Hit", &PlayerLife::Hit)
        .Method("heal", &PlayerLife::heal)
        .Method("updateMaxHealth", &PlayerLife::updateMaxHealth);
}

void PlayerLife::Start() { life = maxlife; }

void PlayerLife::Update() {
    // Callers may raise life past the maximum; the surplus lasts only until this runs, so 11 of 10
    // becomes 10.
    if (life > maxlife) life = maxlife;
}

void PlayerLife::PopUp(const TemplateRef& popUp, float number) {
    ShowPopUp(*this, popUp, GetObject().Position() + Vec2(0, 0.3f), number, apart.Get());
}

void PlayerLife::Hit(float dmg) { HitBy(dmg, {}); }

void PlayerLife::HitBy(float dmg, std::string_view cause) {
    if (cnt->Acabar) return;  // the run is over: an arrow after the level's end must not kill
    // Kept because the report is given life on both sides of the hit, and the next line overwrites
    // it.
    const float before = life;
    life -= dmg;
    if (RunReport* r = report.Get()) r->MageHit(cause, before, life);
    PopUp(dmgTxt, dmg);
    hbScript->SetHealth(life);
    RequestShake(ss);
    GetEngine().Vibrate(Vibration::Short);
    // The upper bound is exclusive, so this gives 1 or 2.
    n = RandomRange(1, 3);
    PlayEffect(n == 1 ? fireblla1 : fireblla2, {0, 0}, {2});
    if (life <= 0) Die();
}

void PlayerLife::Die() {
    if (RunReport* r = report.Get()) r->RunEnded(RunEnd::Death);
    anim->SetBool("exit", true);
    dpanel->SetActive(true);
    cnt->stop();
    es->SetActive(false);
    GetObject().SetActive(false);
}

void PlayerLife::heal(float heal) {
    PopUp(healTxt, heal);
    hbScript->SetHealth(life);
}

void PlayerLife::updateMaxHealth() {
    // Both values are sent because a max-health pick raises both before calling this.
    hbScript->SetMaxHealth(maxlife);
    hbScript->SetHealth(life);
}

}  // namespace ember
