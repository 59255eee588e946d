#include "app/autopilot/autopilot.h"

#include "platform/public/objects/scene.h"

namespace ember {

namespace {

// Pixels the thumb drags the knob from where it went down: within the joystick's rim on any
// phone, far beyond the few the joystick needs to read a way.
constexpr float kDrag = 60;

Vec2 Centre(const ScreenRect& r) { return r.min + r.size * 0.5f; }

}  // namespace

Autopilot::Autopilot(const Atlas& atlas, const Profile& profile, std::uint32_t seed)
    : eyes_(atlas), profile_(profile), random_(seed), script_(profile, seed) {}

void Autopilot::Touch(DeviceEventKind kind, Vec2 at, std::vector<DeviceEvent>& out) {
    DeviceEvent e;
    e.kind = kind;
    e.pointerId = kFinger;
    e.position = at;
    out.push_back(e);
}

void Autopilot::LetGo(std::vector<DeviceEvent>& out) {
    if (finger_ == Finger::Steering) Touch(DeviceEventKind::PointerUp, touchAt_ + steering_ * kDrag, out);
    if (finger_ == Finger::Tapping) Touch(DeviceEventKind::PointerUp, touchAt_, out);
    finger_ = Finger::Up;
}

void Autopilot::Act(Scene& scene, float seconds, std::vector<DeviceEvent>& out) {
    eyes_.Look(scene, view_);
    std::vector<SeenButton> cards;
    for (const SeenButton& b : view_.buttons)
        if (CardKind(b.text)) cards.push_back(b);
    if (finger_ == Finger::Tapping) {  // a tap is a press one frame and the lift the next
        Touch(DeviceEventKind::PointerUp, touchAt_, out);
        finger_ = Finger::Up;
        return;
    }
    if (!cards.empty()) return PickCard(cards, seconds, out);
    cardsUpFor_ = 0;
    SteerMage(seconds, out);
}

void Autopilot::PickCard(const std::vector<SeenButton>& cards, float seconds, std::vector<DeviceEvent>& out) {
    LetGo(out);
    cardsUpFor_ += seconds;
    if (cardsUpFor_ < (profile_.thumb == Thumb::Autopilot ? kPickAfter : kScriptedPickAfter)) return;
    std::vector<std::string> words;
    for (const SeenButton& c : cards) words.push_back(c.text);
    const int pick = ChooseCard(profile_, words, random_);
    touchAt_ = Centre(cards[std::size_t(pick)].rect);
    Touch(DeviceEventKind::PointerDown, touchAt_, out);
    finger_ = Finger::Tapping;
}

// The thumb goes down low on the screen, where the joystick takes it, and drags the way to go;
// it moves again only when the way changes. Once the mage is gone it lets go.
void Autopilot::SteerMage(float seconds, std::vector<DeviceEvent>& out) {
    if (profile_.thumb == Thumb::Still) return;
    if (!view_.mageShown) return LetGo(out);
    sinceThought_ += seconds;
    thinkIn_ -= seconds;
    Vec2 way = steering_;
    if (profile_.thumb != Thumb::Autopilot) {
        way = script_.Way(finger_ == Finger::Up ? 0 : seconds);
    } else if (thinkIn_ <= 0 || finger_ == Finger::Up) {
        way = Steer(view_, memory_, sinceThought_);
        sinceThought_ = 0;
        thinkIn_ = kThinkEvery;
    }
    if (finger_ == Finger::Up) {
        touchAt_ = {view_.screen.x * 0.5f, view_.screen.y * 0.2f};
        Touch(DeviceEventKind::PointerDown, touchAt_, out);
        finger_ = Finger::Steering;
        steering_ = {};
    }
    if (way == steering_) return;
    steering_ = way;
    Touch(DeviceEventKind::PointerMove, touchAt_ + steering_ * kDrag, out);
}

}  // namespace ember
