/*
 * Steps stored preferences on a button press and shows them as text. The press methods write to
 * the engine's Preferences alone, and Update reads the values back on each call, so no press
 * method has to touch a label. Open and Close swap the panel with the object it covers, which
 * `over_` holds between the two calls.
 */
#include "ui/settings_panel.h"

#include <cmath>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(SettingsPanel) {
    type.Field("music", &SettingsPanel::music)
        .Field("effects", &SettingsPanel::effects)
        .Field("shake", &SettingsPanel::shake)
        .Field("damageNumbers", &SettingsPanel::damageNumbers)
        .Field("frameRate", &SettingsPanel::frameRate)
        .Field("resolution", &SettingsPanel::resolution)
        .Field("textSize", &SettingsPanel::textSize)
        .Field("vibration", &SettingsPanel::vibration)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("NextMusicVolume", &SettingsPanel::NextMusicVolume)
        .Method("NextEffectsVolume", &SettingsPanel::NextEffectsVolume)
        .Method("SwitchShake", &SettingsPanel::SwitchShake)
        .Method("SwitchDamageNumbers", &SettingsPanel::SwitchDamageNumbers)
        .Method("SwitchFrameRate", &SettingsPanel::SwitchFrameRate)
        .Method("SwitchResolution", &SettingsPanel::SwitchResolution)
        .Method("NextTextSize", &SettingsPanel::NextTextSize)
        .Method("SwitchVibration", &SettingsPanel::SwitchVibration);
}

namespace {

constexpr float kVolumeStep = 0.25f;

// One step down, from silent back to full; a volume between the steps goes to the step below.
void StepDown(Preferences& prefs, Preference p) {
    const float now = prefs.Get(p);
    // Counts in steps of 0.25 and rounds up after taking one off: 0.75 is 3 steps and gives 2, or
    // 0.5, while 0.6 is 2.4 steps and also gives 0.5. The small 1e-4 absorbs float error; without
    // it a value a hair above 0.75 would round up to 0.75 again and the button would seem stuck.
    const float below = std::ceil(now / kVolumeStep - 1 - 1e-4f) * kVolumeStep;
    // Only a volume already at 0 wraps to full; 0.25 or less goes to 0 first.
    prefs.Set(p, now <= 0 ? 1 : below);
}

void Switch(Preferences& prefs, Preference p) { prefs.Set(p, prefs.IsOn(p) ? 0 : 1); }

std::string Percent(float volume) { return std::to_string(int(std::lround(volume * 100))) + "%"; }

std::string OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

void SettingsPanel::Open(const std::string& over) {
    Object* covered = GetScene().FindByPath(over);
    // Leaves before anything is changed, so a wrong path hides nothing and the panel stays as it
    // was.
    if (!covered) return GetEngine().Log().Write("error: the settings panel cannot open over \"" + over + "\": no such object");
    // Kept for Close, which has no path of its own to find the object by.
    over_ = covered->Handle();
    covered->SetActive(false);
    GetObject().SetActive(true);
}

void SettingsPanel::Close() {
    GetObject().SetActive(false);
    if (Object* covered = over_.Get()) covered->SetActive(true);
    // Forgotten once shown, so a second Close does not bring the same object up again.
    over_ = {};
}

void SettingsPanel::NextMusicVolume() { StepDown(GetEngine().Prefs(), Preference::MusicVolume); }
void SettingsPanel::NextEffectsVolume() { StepDown(GetEngine().Prefs(), Preference::EffectsVolume); }
void SettingsPanel::SwitchShake() { Switch(GetEngine().Prefs(), Preference::ScreenShake); }
void SettingsPanel::SwitchDamageNumbers() { Switch(GetEngine().Prefs(), Preference::DamageNumbers); }
void SettingsPanel::SwitchResolution() { Switch(GetEngine().Prefs(), Preference::FullResolution); }
void SettingsPanel::SwitchVibration() { Switch(GetEngine().Prefs(), Preference::Vibration); }

void SettingsPanel::NextTextSize() {
    Preferences& prefs = GetEngine().Prefs();
    const float now = prefs.Get(Preference::TextSize);
    // Steps of 0.25 are exact in a float, so 1, 1.25 and 1.5 need no tolerance here; 1.5 or more
    // wraps to 1.
    prefs.Set(Preference::TextSize, now >= 1.5f ? 1 : now + 0.25f);
}

void SettingsPanel::SwitchFrameRate() {
    Preferences& prefs = GetEngine().Prefs();
    // Any cap other than 60 goes to 60, so an unexpected stored value is back in the cycle after
    // one press.
    prefs.Set(Preference::FrameRateCap, prefs.Get(Preference::FrameRateCap) == 60 ? 30 : 60);
}

void SettingsPanel::Update() {
    const Preferences& prefs = GetEngine().Prefs();
    music->text = Percent(prefs.Get(Preference::MusicVolume));
    effects->text = Percent(prefs.Get(Preference::EffectsVolume));
    shake->text = OnOff(prefs.IsOn(Preference::ScreenShake));
    damageNumbers->text = OnOff(prefs.IsOn(Preference::DamageNumbers));
    frameRate->text = prefs.Get(Preference::FrameRateCap) == 60 ? "60 a second" : "30: saves battery";
    resolution->text = prefs.IsOn(Preference::FullResolution) ? "Full" : "Up to 2×";
    textSize->text = Percent(prefs.Get(Preference::TextSize));
    vibration->text = OnOff(prefs.IsOn(Preference::Vibration));
}

}  // namespace ember
