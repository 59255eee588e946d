/*
 * Carries a card's press through to its upgrade: each operation hands its kind to Pick, which
 * reports the choice, applies it and closes the offer. The operations are registered by name, so
 * that the scene data can bind a press to one of them. Start finds both partners by their tags and
 * has to run before the first press.
 */
#include "progression/upgr_button.h"

#include "platform/public/objects/object.h"

namespace ember {

namespace {
const SceneTag kButtonScript("BS");
const SceneTag kUpgradeSelecotr("US");
}  // namespace

EMBER_REFLECT(UpgrButton) {
    type.Field("BS", &UpgrButton::BS)
        .Field("Bs", &UpgrButton::Bs)
        .Field("Us", &UpgrButton::Us)
        .Field("US", &UpgrButton::US)
        .Method("maxHealth", &UpgrButton::maxHealth)
        .Method("damage", &UpgrButton::damage)
        .Method("reload", &UpgrButton::reload)
        .Method("speed", &UpgrButton::speed)
        .Method("bear", &UpgrButton::bear)
        .Method("rats", &UpgrButton::rats)
        .Method("deer", &UpgrButton::deer)
        .Method("cat", &UpgrButton::cat)
        .Method("wolf", &UpgrButton::wolf)
        .UsesTag(kButtonScript)
        .UsesTag(kUpgradeSelecotr);
}

void UpgrButton::Start() {
    Bs = FindWithTag(kButtonScript);
    BS = Bs->GetComponent<ButtonScript>();
    Us = FindWithTag(kUpgradeSelecotr);
    US = Us->GetComponent<UpgradeSelecotr>();
}

void UpgrButton::Pick(UpgradeKind kind) {
    // The report hears of the pick before the upgrade takes effect. Delete does not touch the game
    // speed, so closing the offer alone would not set the game going again.
    US->CardPicked(kind);
    BS->Apply(kind);
    US->Delete();
}

void UpgrButton::maxHealth() { Pick(UpgradeKind::maxHealth); }
void UpgrButton::damage() { Pick(UpgradeKind::damage); }
void UpgrButton::reload() { Pick(UpgradeKind::reload); }
void UpgrButton::speed() { Pick(UpgradeKind::speed); }
void UpgrButton::bear() { Pick(UpgradeKind::bear); }
void UpgrButton::rats() { Pick(UpgradeKind::rats); }
void UpgrButton::deer() { Pick(UpgradeKind::deer); }
void UpgrButton::cat() { Pick(UpgradeKind::cat); }
void UpgrButton::wolf() { Pick(UpgradeKind::wolf); }

}  // namespace ember
