// A boss: beside its SimpleEnemie it shows its life in the gauge of its phase, strikes around
// itself every `maxTimer` seconds, and at its death hides the gauge and moves the waves on to
// the next phase. The phase flags are read in the order z, o, d: the first true one decides.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/slider.h"
#include "shared/roles.h"

namespace ember {

class EnemieGenerator;

class BigZ : public Component, public BossDeath {
    EMBER_COMPONENT(BigZ)
    float timer = 0;        // seconds until the next area attack; maxTimer at set-up
    float maxTimer = 0;     // seconds between area attacks; 0 or less: one every frame
    TemplateRef sw;         // the area attack, carrying a PlayerDamager
    float swdestroy = 0;    // seconds each area attack lasts
    float dmg = 0;          // written into each area attack's PlayerDamager
    Ref<Slider> zslider;    // the gauges, found at set-up by the tag of the boss's phase
    Ref<Slider> oslider;
    Ref<Slider> dslider;
    ObjectRef zSlider;      // the objects bearing them; their first child is the visible gauge
    ObjectRef oSlider;
    ObjectRef dSlider;
    Ref<EnemieGenerator> eg;
    bool z = false;         // closes the dead's phase
    bool o = false;         // closes the orcs' phase
    bool d = false;         // closes the demons' phase

    void Start() override;
    void Update() override;
    void die() override;

    // What the boss's phase decides: its gauge and the phase change at its death.
    struct Gauge {
        SceneTag tag;
        Ref<Slider> BigZ::*slider;
        ObjectRef BigZ::*object;
        int nextState;  // for EnemieGenerator.changeTate
    };

private:
    const Gauge* PhaseGauge() const;  // null: no phase flag is set
    void AreaAttack();
};

}  // namespace ember
