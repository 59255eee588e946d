/*
 * Runs the scene's side of a physics step and delivers what the world reports. Bodies and
 * colliders sit in two lists, and each item holds its own index there, so removal needs no search.
 * A step copies positions from active objects into the world, steps it, copies the results back
 * and then calls the trigger handlers on the areas' objects. The reader of the "layers" section
 * sets the names first, because the pairs are looked up by them.
 */
#include "platform/physics_scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/body.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_sections.h"

namespace ember {

// Layer 0 has a name before a scene file gives others, so LayerOf("Default") is 0.
PhysicsScene::PhysicsScene() : names_{"Default"} {}

int PhysicsScene::LayerOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

// The item must not be in the list yet: its one stored index is all that Forget has to find it by.
template <class T>
void PhysicsScene::Add(std::vector<T*>& list, T& item) {
    item.physicsPlace_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&item);
}

// Fills the gap with the last item, so the order changes: forgetting A from [A, B, C] leaves [C,
// B], with C's place set to 0. If the item is itself the last, these moves write it onto itself,
// so its place may be cleared only after them.
template <class T>
void PhysicsScene::Forget(std::vector<T*>& list, T& item) {
    if (item.physicsPlace_ == kNoPlace) return;
    T* last = list.back();
    list[item.physicsPlace_] = last;
    last->physicsPlace_ = item.physicsPlace_;
    list.pop_back();
    item.physicsPlace_ = kNoPlace;
}

void PhysicsScene::Add(Body& b) { Add(bodies_, b); }
void PhysicsScene::Add(Collider& c) { Add(colliders_, c); }
void PhysicsScene::Forget(Body& b) { Forget(bodies_, b); }
void PhysicsScene::Forget(Collider& c) { Forget(colliders_, c); }

// Positions come back from the world before Dispatch, so a handler sees the active objects where
// this step left them.
void PhysicsScene::Step(Scene& scene, float dt) {
    for (Body* b : bodies_)
        if (b->GetObject().ActiveInHierarchy()) b->PushPosition();
    for (Collider* c : colliders_)
        if (c->GetObject().ActiveInHierarchy()) c->FollowObject();
    world_.Step(dt, events_);
    for (Body* b : bodies_)
        if (b->GetObject().ActiveInHierarchy()) b->PullPosition();
    Dispatch(scene);
}

namespace {

// The low 32 bits become the first field, the high 32 the second: 0x0000000500000002 gives {2, 5}.
SlotId FromUserData(std::uint64_t v) { return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}; }

void Prefetch(const Collider* c) {
    if (!c) return;
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
}

}  // namespace

// A report is delivered only while both colliders are still there and switched on: an earlier
// report of the same step may have switched either off. The colliders of every report are found
// first (no collider goes away during the reports), so that the components and objects of the
// reports a little further on can be fetched while one is delivered.
void PhysicsScene::Dispatch(Scene& scene) {
    // The cast is unchecked, so a collider's user data in the world must be the handle of a
    // Collider component.
    const auto colliderOf = [&](physics::ColliderId id) {
        return static_cast<Collider*>(scene.GetComponent(FromUserData(world_.UserData(id))));
    };
    reported_.resize(events_.size());
    for (std::size_t i = 0; i < events_.size(); ++i) reported_[i] = {colliderOf(events_[i].area), colliderOf(events_[i].other)};
    // The two distances are staggered because GetObject() is called on the collider: while report
    // 0 is delivered, the colliders of report 16 and the objects of report 8 are fetched.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (i + kAhead < events_.size()) {
            Prefetch(reported_[i + kAhead].area);
            Prefetch(reported_[i + kAhead].other);
        }
        if (i + kAhead / 2 < events_.size())
            for (const Collider* c : {reported_[i + kAhead / 2].area, reported_[i + kAhead / 2].other})
                if (c) {
                    // What a report's handler reads of an object: its tag, place and handle.
                    __builtin_prefetch(&c->GetObject());
                    __builtin_prefetch(reinterpret_cast<const char*>(&c->GetObject()) + 55);
                }
        const physics::ContactEvent& e = events_[i];
        if (!world_.IsEnabled(e.area) || !world_.IsEnabled(e.other)) continue;
        Collider* area = reported_[i].area;
        Collider* other = reported_[i].other;
        if (!area || !other) continue;
        Object& o = area->GetObject();
        const bool enter = e.kind == physics::ContactKind::Enter;
        const auto hears = [&](const ObjectPart& p) { return enter ? p.type->hasTriggerEnter : p.type->hasTriggerStay; };
        // Nothing after the last component that hears this kind of report is called.
        std::size_t last = o.Components().size();
        while (last > 0 && !hears(o.Components()[last - 1])) --last;
        for (std::size_t k = 0; k < last; ++k) {
            const ObjectPart& p = o.Components()[k];
            Component* c = p.component;
            // Tested again before each component, since the handler before it may have switched
            // off the object or the other collider; the rest of this report is then dropped.
            if (!c->Started() || !o.ActiveInHierarchy() || !world_.IsEnabled(e.other)) break;
            if (!hears(p)) continue;
            if (enter) scene.RunStep(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
            else scene.RunStep(c, "OnTriggerStay", [&] { c->OnTriggerStay(*other); });
        }
    }
}

// The "layers" section of a scene file.
static void ReadLayers(const nlohmann::json& v, Scene& scene, ReadContext& ctx, const DataPlace& at) {
    if (!v.is_object()) return ctx.Error(at, "expected {\"names\": [...], \"reports\": [...], \"blocks\": [...]}");
    PhysicsScene& physics = scene.Physics();
    std::vector<std::string> names;
    if (v.contains("names") && v["names"].is_array())
        for (const auto& n : v["names"])
            if (n.is_string()) names.push_back(n.get<std::string>());
    // Returning before SetLayerNames leaves the former names and the layer table as they were.
    if (names.empty() || names.size() > physics::kLayerCount)
        return ctx.Error(ctx.Inner(at, "names"), "expected 1 to 32 layer names");
    physics.SetLayerNames(names);
    for (const char* key : {"reports", "blocks"}) {
        if (!v.contains(key)) continue;
        const DataPlace here = ctx.Inner(at, key);
        const nlohmann::json& pairs = v[key];
        if (!pairs.is_array()) {
            ctx.Error(here, "expected a list of [layer, layer] pairs");
            continue;
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& p = pairs[i];
            // With the names Default, Player, Enemy, the pair ["Enemy", "Player"] gives a = 2 and
            // b = 1. A malformed pair or an unknown name gives -1, which costs only that pair.
            const int a = p.is_array() && p.size() == 2 && p[0].is_string() ? physics.LayerOf(p[0].get<std::string>()) : -1;
            const int b = p.is_array() && p.size() == 2 && p[1].is_string() ? physics.LayerOf(p[1].get<std::string>()) : -1;
            if (a < 0 || b < 0) {
                ctx.Error(ctx.Inner(here, std::to_string(i)), "expected a pair of layer names from \"names\"");
                continue;
            }
            if (std::string(key) == "reports") physics.World().SetReports(a, b, true);
            else physics.World().SetBlocks(a, b, true);
        }
    }
    for (const auto& [key, value] : v.items())
        if (key != "names" && key != "reports" && key != "blocks")
            ctx.Error(ctx.Inner(at, key), "unknown key \"" + key + "\" (expected names, reports, blocks)");
}

// Constructing this static object registers ReadLayers for the "layers" key; no call to it is
// needed here.
static const SceneSectionRegistrar layersSection({"layers", ReadLayers});

}  // namespace ember
