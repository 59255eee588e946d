/*
 * Drives a boss's area attacks and life gauge, and turns its death into the next step of the
 * waves. Start looks up the wave director and the phase's gauge once and keeps them in fields that
 * Update and die rely on, so it has to run before either. PhaseGauge picks the constants that let
 * one class serve three bosses; a boss with no phase flag still attacks but touches neither gauge
 * nor waves.
 */
#include "waves/big_z.h"

#include "enemies/player_damager.h"
#include "enemies/simple_enemie.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "waves/enemie_generator.h"

namespace ember {

namespace {
const SceneTag kWaves("eg");
const SceneTag kZGaugeTag("bigzs");
const SceneTag kOGaugeTag("bigos");
const SceneTag kDGaugeTag("bigds");
}  // namespace

EMBER_REFLECT(BigZ) {
    type.Field("timer", &BigZ::timer)
        .Field("maxTimer", &BigZ::maxTimer)
        .Field("sw", &BigZ::sw)
        .Field("swdestroy", &BigZ::swdestroy)
        .Field("dmg", &BigZ::dmg)
        .Field("zslider", &BigZ::zslider)
        .Field("oslider", &BigZ::oslider)
        .Field("dslider", &BigZ::dslider)
        .Field("zSlider", &BigZ::zSlider)
        .Field("oSlider", &BigZ::oSlider)
        .Field("dSlider", &BigZ::dSlider)
        .Field("eg", &BigZ::eg)
        .Field("z", &BigZ::z)
        .Field("o", &BigZ::o)
        .Field("d", &BigZ::d)
        .Method("die", &BigZ::die)
        .UsesTag(kWaves)
        .UsesTag(kZGaugeTag)
        .UsesTag(kOGaugeTag)
        .UsesTag(kDGaugeTag);
}

namespace {

// The member pointers name fields, not objects, so one constant serves whichever boss applies it
// with this->*. The last number goes to changeTate: 2 opens the orcs' phase, 3 the demons', 4 lets
// the level end.
const BigZ::Gauge kZGauge{kZGaugeTag, &BigZ::zslider, &BigZ::zSlider, 2};
const BigZ::Gauge kOGauge{kOGaugeTag, &BigZ::oslider, &BigZ::oSlider, 3};
const BigZ::Gauge kDGauge{kDGaugeTag, &BigZ::dslider, &BigZ::dSlider, 4};

}  // namespace

const BigZ::Gauge* BigZ::PhaseGauge() const {
    if (z) return &kZGauge;
    if (o) return &kOGauge;
    if (d) return &kDGauge;
    return nullptr;
}

// A tag lookup finds only active objects: the gauge's own object stays on, its first child is
// what shows.
void BigZ::Start() {
    eg = FindWithTag(kWaves)->GetComponent<EnemieGenerator>();
    timer = maxTimer;
    const Gauge* gauge = PhaseGauge();
    if (!gauge) return;
    this->*gauge->object = FindWithTag(gauge->tag);
    this->*gauge->slider = (this->*gauge->object)->GetComponent<Slider>();
    (this->*gauge->object)->Child(0)->SetActive(true);
    GetEngine().Vibrate(Vibration::Long);  // the boss has come on: the player feels it
}

void BigZ::Update() {
    timer -= FrameTime();
    if (const Gauge* gauge = PhaseGauge())
        (this->*gauge->slider)->SetValue(GetObject().GetComponent<SimpleEnemie>()->life);
    if (timer <= 0) AreaAttack();
}

// The strike rides with the boss as its child and goes when the boss does.
void BigZ::AreaAttack() {
    // Set afresh, not added to, so a frame's overshoot is dropped: with maxTimer 5 and timer at
    // -0.02, the next strike is due in 5 seconds, not 4.98.
    timer = maxTimer;
    const ObjectRef strike = Instantiate(sw, GetObject().Position() + Vec2(0, -0.6f));
    strike->SetParent(&GetObject());
    strike->GetComponent<PlayerDamager>()->damage = dmg;
    Remove(*strike, swdestroy);
}

void BigZ::die() {
    const Gauge* gauge = PhaseGauge();
    if (!gauge) return;
    (this->*gauge->object)->Child(0)->SetActive(false);
    eg->changeTate(gauge->nextState);
}

}  // namespace ember
