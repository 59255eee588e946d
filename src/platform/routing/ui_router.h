// Routes fingers and the mouse to the interface: the topmost touchable element under a press
// gets it, and the element that got a press gets that finger's drags and its release. A
// cancelled finger (the system took it away: focus lost, the app sent to the background) lets
// go of what it held without counting as a tap.
#pragma once

#include <map>
#include <vector>

#include "platform/public/input/pointer_router.h"
#include "platform/public/objects/handle.h"

namespace ember {

class Object;

// Every engine's pointer router.
class UiRouter : public PointerRouter {
public:
    void Queue(const PointerInput& p) override { queued_.push_back(p); }
    // Delivers the queued events to the scene's interface (the first step of a frame).
    void Dispatch(Scene& scene, Input& input) override;
    // The topmost active interface object under `p` that catches touches, or null.
    static Object* HitTest(Scene& scene, Vec2 p);
    // Forgets every held finger (a new scene).
    void Reset() override { held_.clear(); }

private:
    void Deliver(Scene& scene, const PointerInput& p);
    std::vector<PointerInput> queued_;
    std::map<int, ObjectRef> held_;  // finger → the object whose button or area it pressed
};

}  // namespace ember
