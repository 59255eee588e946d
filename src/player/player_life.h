// The player's life: every hit shows a pop-up, moves the health bar, shakes the screen and plays
// one of two hurt sounds; at zero life the avatar is switched off, the death panel is shown and
// the survival clock stops.
#pragma once

#include <string_view>

#include "platform/public/components/animator.h"
#include "platform/public/components/popup_spacing.h"
#include "platform/public/objects/component.h"
#include "player/contador.h"
#include "player/healthbarscript.h"

namespace ember {

class RunReport;

class PlayerLife : public Component {
    EMBER_COMPONENT(PlayerLife)
    float maxlife = 0;          // raised by the max-health upgrade
    float life = 0;             // set to maxlife at set-up; never above it for longer than a frame
    Ref<healthbarscript> hbScript;
    TemplateRef dmgTxt;         // damage pop-up, a number effect
    TemplateRef healTxt;        // heal pop-up, a number effect
    Ref<PopupSpacing> apart;    // where the numbers born lately stand; none: each at its spot
    ObjectRef ss;               // one shake per hit
    int n = 0;                  // the last hurt-sound pick, 1 or 2
    TemplateRef fireblla1;      // first hurt sound
    TemplateRef fireblla2;      // second hurt sound
    Ref<Contador> cnt;
    Ref<Animator> anim;         // gets "exit" at death
    ObjectRef dpanel;           // the death panel
    ObjectRef es;               // switched off at death (scene data decides which)
    Ref<RunReport> report;      // told of every hit and of the death; none: no report

    void Start() override;
    void Update() override;
    void Hit(float dmg);
    // A hit that the run report counts to `cause` (an enemy kind, "boss strike", "arrow"): every
    // hit the game deals comes this way; Hit is one with no cause.
    void HitBy(float dmg, std::string_view cause);
    void heal(float heal);      // shows the heal; the caller has raised `life` already
    void updateMaxHealth();

private:
    void PopUp(const TemplateRef& popUp, float number);
    void Die();
};

}  // namespace ember
