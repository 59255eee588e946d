// The autopilot: plays the level as a decent player would, with a player's inputs only. Each
// frame it looks at the screen (Eyes) and moves a finger: on the joystick to steer (Steer), on
// a card to pick it once the cards have been up for the pick guard's moment and a player's
// reaction (CardChoice), lifting the steering thumb first. A scripted player's thumb
// (ScriptedThumb) steers instead of Steer, and taps the first card sooner. What it does comes out as the
// device's own events, which the host hands to the game as a device's are handed, so that
// whatever records a player's touches records the autopilot's the same way.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/autopilot/card_choice.h"
#include "app/autopilot/eyes.h"
#include "app/autopilot/scripted_thumb.h"
#include "app/autopilot/steering.h"
#include "platform/device/device.h"

namespace ember {

class Atlas;
class Scene;

class Autopilot {
public:
    // Real seconds the cards are up before the tap: the pick guard's 0.4 s and a reaction.
    static constexpr float kPickAfter = 0.65f;
    // A scripted player's thumb taps the first card this long after the offer came up.
    static constexpr float kScriptedPickAfter = 0.5f;
    // Real seconds between two looks at the crowd for a new way to steer: a player's reaction.
    static constexpr float kThinkEvery = 0.1f;

    Autopilot(const Atlas& atlas, const Profile& profile, std::uint32_t seed);

    // Looks at the frame about to be played, `seconds` of real time after the last look, and
    // appends the finger's moves to `out`.
    void Act(Scene& scene, float seconds, std::vector<DeviceEvent>& out);
    // Lifts the finger, wherever it is.
    void LetGo(std::vector<DeviceEvent>& out);
    const Profile& GetProfile() const { return profile_; }

private:
    enum class Finger : std::uint8_t { Up, Steering, Tapping };
    static constexpr int kFinger = 1;

    void PickCard(const std::vector<SeenButton>& cards, float seconds, std::vector<DeviceEvent>& out);
    void SteerMage(float seconds, std::vector<DeviceEvent>& out);
    void Touch(DeviceEventKind kind, Vec2 at, std::vector<DeviceEvent>& out);

    Eyes eyes_;
    ScreenView view_;
    SteerMemory memory_;
    Profile profile_;
    std::mt19937 random_;
    ScriptedThumb script_;
    Finger finger_ = Finger::Up;
    Vec2 touchAt_;            // where the finger went down
    Vec2 steering_;           // the way the thumb drags the joystick now
    float cardsUpFor_ = 0;    // real seconds the cards shown have been up
    float thinkIn_ = 0;
    float sinceThought_ = 0;
};

}  // namespace ember
