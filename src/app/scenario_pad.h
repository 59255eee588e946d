// A scenario's controller and vibrations: `pad` drives one game controller through the device
// layer's translation (Gamepads), as a window or a page hands it to the game, and `vibrator`
// puts a phone that vibrates in the game's hands, counting what the game asks of it.
#pragma once

#include <string>
#include <vector>

#include "app/focus_pause.h"
#include "platform/device/gamepads.h"
#include "platform/public/engine/haptics.h"

namespace ember {

class Engine;

class ScenarioPad {
public:
    // "stick X Y", "down BUTTON", "up BUTTON" (A, B, Start, Up, Down, Left, Right) or "unplug";
    // the events it gives reach the game at once and the stick steers from now on. Returns
    // what was wrong with the arguments, or nothing.
    std::string Drive(const std::vector<std::string>& args, Engine& engine);
    // "on" or "off": whether anything can vibrate from now on.
    std::string Vibrator(const std::vector<std::string>& args, Engine& engine);
    // The vibrations asked for since the vibrator went on ("short", "long"); -1 for another name.
    int Vibrations(const std::string& kind) const;

private:
    class Recorder : public Haptics {
    public:
        bool CanVibrate() const override { return true; }
        void Vibrate(Vibration v) override { ++(v == Vibration::Short ? shorts : longs); }
        int shorts = 0;
        int longs = 0;
    };

    static constexpr int kPad = 0;
    Gamepads pads_;
    PadState state_;
    FocusPause focus_;
    Recorder recorder_;
};

}  // namespace ember
