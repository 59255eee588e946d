/*
 * Turns queued pointer events into presses, drags, releases and clicks on interface objects.
 * Dispatch hands each event to Deliver inside a scene step. A press goes through HitTest and
 * Handler to find its target, and held_ then ties the finger to that target until it lifts or is
 * cancelled. The heldBy of the button or area must name the same finger, or its later events are
 * ignored.
 */
#include "platform/routing/ui_router.h"

#include "platform/public/input/input.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/touch_area.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

namespace {

const PointerRouter::Registrar registrar([]() -> std::unique_ptr<PointerRouter> { return std::make_unique<UiRouter>(); });

// A raycast image counts here but not in Handler: it covers what lies beneath it, and a press on
// it goes to a button or area further up its own tree, or to nobody.
bool CatchesTouches(const Object& o) {
    if (o.Find<Button>() || o.Find<TouchArea>()) return true;
    const UiImage* image = o.Find<UiImage>();
    return image && image->raycast;
}

// The object itself or its nearest ancestor that carries a button or a touch area.
Object* Handler(Object* o) {
    for (; o; o = o->ParentObject())
        if (o->Find<Button>() || o->Find<TouchArea>()) return o;
    return nullptr;
}

// Each hit replaces the one before, so of two overlapping siblings the later wins. A parent that
// misses `p` does not keep its children from being tested.
void HitWalk(Object& o, Vec2 p, Object*& top) {
    if (!o.ActiveInHierarchy()) return;
    const UiRect* rect = UiRect::Of(o);
    if (rect && CatchesTouches(o) && rect->Rect().Contains(p)) top = &o;
    for (Object* c : o.Children()) HitWalk(*c, p, top);
}

}  // namespace

Object* UiRouter::HitTest(Scene& scene, Vec2 p) {
    Object* top = nullptr;  // drawn last, so on top
    for (Object* root : scene.Roots())
        if (root->Find<Canvas>()) HitWalk(*root, p, top);
    return top;
}

void UiRouter::Dispatch(Scene& scene, Input& input) {
    std::vector<PointerInput> events;
    // Swapped out first, so an event queued during a delivery waits for the next Dispatch.
    events.swap(queued_);
    for (const PointerInput& p : events) {
        input.SetPointerPosition(p.event.position);
        scene.RunStep(nullptr, "touch", [&] { Deliver(scene, p); });
    }
}

void UiRouter::Deliver(Scene& scene, const PointerInput& p) {
    const int finger = p.event.pointerId;
    if (p.phase == PointerPhase::Down) {
        Object* target = Handler(HitTest(scene, p.event.position));
        if (!target) return;
        if (TouchArea* area = target->Find<TouchArea>()) {
            if (area->heldBy >= 0) return;  // another finger already steers
            area->heldBy = finger;
            held_[finger] = target->Handle();
            area->onPress.Invoke(*area, CallArg(p.event));
        } else if (Button* b = target->Find<Button>(); b && b->interactable) {
            b->pressed = true;
            b->heldBy = finger;
            held_[finger] = target->Handle();
        }
        return;
    }
    auto it = held_.find(finger);
    if (it == held_.end()) return;
    Object* target = it->second.Get();
    // Forgotten before the checks below, so a finger whose target was removed or hidden leaves no
    // entry behind.
    if (p.phase != PointerPhase::Move) held_.erase(it);
    if (!target || !target->ActiveInHierarchy()) return;
    if (TouchArea* area = target->Find<TouchArea>()) {
        if (area->heldBy != finger) return;
        if (p.phase == PointerPhase::Move) {
            area->onDrag.Invoke(*area, CallArg(p.event));
        } else {
            // Lifted or cancelled alike: the joystick must let go, or the mage runs on alone.
            area->heldBy = -1;
            area->onRelease.Invoke(*area, CallArg(p.event));
        }
    } else if (Button* b = target->Find<Button>()) {
        // Hidden since the press (a card of an offer closed meanwhile): that press is over.
        if (b->heldBy != finger) return;
        const UiRect* rect = UiRect::Of(*target);
        const bool over = rect && rect->Rect().Contains(p.event.position);
        if (p.phase == PointerPhase::Move) {
            b->pressed = over;
        } else {
            b->pressed = false;
            b->heldBy = -1;
            // Sliding off the button and back before lifting still clicks.
            if (p.phase == PointerPhase::Up && over && b->interactable) b->Click();
        }
    }
}

}  // namespace ember
