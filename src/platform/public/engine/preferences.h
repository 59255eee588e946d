// The player's preferences, as the settings panel offers them: music and effects volume, screen
// shake, damage numbers, the frame-rate cap, the resolution, the text size and vibration. They are
// kept in the stored settings under their keys (below), beside the best time and the mute
// button's "volume", which stays the master mute over both volumes.
//
// A stored value the panel could never have written (a volume of 7, a frame cap of 45, NaN
// written by hand) is reported once at start-up and replaced by the default, in memory and in
// the store; the other values stay.
#pragma once

#include <string_view>

namespace ember {

class DevLog;
class StoredSettings;

enum class Preference {
    MusicVolume,     // "musicVolume": 0 to 1, default 1
    EffectsVolume,   // "effectsVolume": 0 to 1, default 1
    ScreenShake,     // "screenShake": 1 on, 0 off; default on, off when the system asks for less motion
    DamageNumbers,   // "damageNumbers": 1 on, 0 off; default on
    FrameRateCap,    // "frameRateCap": 60 or 30 (the battery saver) frames a second; default 60
    FullResolution,  // "fullResolution": 1 draws every device pixel, 0 caps at 2 per point; default 0
    TextSize,        // "textSize": 1, 1.25 or 1.5 times the interface's text and the damage numbers; default 1
    Vibration,       // "vibration": 1 on, 0 off; default on (where nothing vibrates, nothing does)
};

class Preferences {
public:
    static constexpr int kCount = 8;

    // Checks every stored preference and mends the damaged ones (see above).
    Preferences(StoredSettings& stored, DevLog& log);

    float Get(Preference p) const;
    bool IsOn(Preference p) const { return Get(p) != 0; }
    // Stores `value` when it is one the preference takes (a volume is kept within 0 to 1);
    // otherwise reports it and changes nothing.
    void Set(Preference p, float value);
    // The system asks for reduced motion (a browser's prefers-reduced-motion): screen shake is
    // off unless the player switched it on.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    // Counts every change, so that whoever applies the preferences (the mixer, the frame loop)
    // sees at a glance whether there is anything new.
    unsigned Changes() const { return changes_; }

    static std::string_view Key(Preference p);

private:
    float Default(Preference p) const;

    StoredSettings& stored_;
    DevLog& log_;
    bool reducedMotion_ = false;
    unsigned changes_ = 0;
};

}  // namespace ember
