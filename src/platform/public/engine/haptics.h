// What the game's vibrations play on: a phone's vibration and the rumble of the controllers
// plugged in. Like sound, it is output only: the game asks and never hears back, so a run plays
// the same with it, without it, or with the setting off.
#pragma once

namespace ember {

enum class Vibration {
    Short,  // the mage is hurt
    Long,   // a level-up, a boss coming on
};

// How each vibration feels, the same on a phone and on a controller's rumble motors.
struct Buzz {
    int milliseconds;
    float strength;  // 0..1 of the motors' full strength (a phone's vibration has one strength)
};

constexpr Buzz BuzzOf(Vibration v) { return v == Vibration::Short ? Buzz{60, 0.6f} : Buzz{260, 1.0f}; }

class Haptics {
public:
    virtual ~Haptics() = default;
    // Whether anything here can vibrate now (a controller with rumble may come and go).
    virtual bool CanVibrate() const = 0;
    virtual void Vibrate(Vibration v) = 0;
};

}  // namespace ember
