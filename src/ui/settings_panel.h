// The settings panel, opened from the title screen and the pause panel: each button steps one
// of the player's preferences on (a volume 100 → 75 → 50 → 25 → 0 % and round again; the others
// between their two values, the text size 100 → 125 → 150 % and round again) and stores it at once; the labels show what is stored. The mute
// button's master volume stays apart, over both volumes. It sits on the panel's own object, which
// is shown in place of the interface it was opened over (the title's canvas, the pause panel's
// card) and hands it back when it closes.
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class SettingsPanel : public Component {
    EMBER_COMPONENT(SettingsPanel)
    Ref<Label> music;
    Ref<Label> effects;
    Ref<Label> shake;
    Ref<Label> damageNumbers;
    Ref<Label> frameRate;
    Ref<Label> resolution;
    Ref<Label> textSize;
    Ref<Label> vibration;

    // Hides the interface object at `over` (a path in the scene) and shows the panel.
    void Open(const std::string& over);
    // Hides the panel and shows again what it was opened over.
    void Close();

    void NextMusicVolume();
    void NextEffectsVolume();
    void SwitchShake();
    void SwitchDamageNumbers();
    void SwitchFrameRate();
    void SwitchResolution();
    void NextTextSize();
    void SwitchVibration();

    void Update() override;

private:
    ObjectRef over_;
};

}  // namespace ember
