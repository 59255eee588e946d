#include "platform/physics/physics_scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/loading/scene_sections.h"
#include "platform/public/components/body.h"
#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

PhysicsScene::PhysicsScene() : names_{"Default"} {}

int PhysicsScene::LayerOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

template <class T>
void PhysicsScene::Add(std::vector<T*>& list, T& item) {
    item.physicsPlace_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&item);
}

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

namespace {

// Calls `f` for each item of `list` whose object is active.
template <class T, class F>
void ForEachActive(const std::vector<T*>& list, F f) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        if (list[i]->GetObject().ActiveInHierarchy()) f(*list[i]);
}

}  // namespace

void PhysicsScene::Step(Scene& scene, float dt) {
    ForEachActive(bodies_, [](Body& b) { b.PushPosition(); });
    ForEachActive(colliders_, [](Collider& c) { c.FollowObject(); });
    world_.Step(dt, events_);
    ForEachActive(bodies_, [](Body& b) { b.PullPosition(); });
    Dispatch(scene);
}

namespace {

bool Hears(const ObjectPart& p, bool enter) {
    return enter ? p.type->hasTriggerEnter : p.type->hasTriggerStay;
}

}  // namespace

// The reports' fetching ahead, while the `i`-th is delivered. What a report reads lies all
// over memory, and the reports before it (a fireball's hits) push it out of the cache, so it is
// fetched in stages: the report itself 64 on; the two colliders and their switches 48 on; their
// objects, up to their components, 32 on; the area's components that hear it 20 on, and for an
// entry the other's components too (what enters an area is what its code acts on: a hit, a
// pick-up); last, 10 on, the slots that references to an entering one's components resolve
// through. Measured with the build switch (scene_frame, 20,000 enemies, 14 and 16 alternating
// rounds on one core of a busy machine): without it the piled frame is 0.9% to 2.4% slower.
void PhysicsScene::FetchReportsAhead(const Scene& scene, const FetchAhead& ahead, std::size_t i) const {
    constexpr std::size_t kReports = 64, kColliders = 48, kObjects = 32, kParts = 20, kSlots = 10;
    // What the code that acts on an entry reads of the one that entered (a hit: its life, its
    // kind, its rewards): the first 144 bytes of each of its components.
    constexpr std::size_t kEnteringBytes = 144;
    if (ahead.Reaches(i, kReports)) {
        FetchLine(&events_[i + kReports]);
        FetchLine(&reported_[i + kReports]);
    }
    if (ahead.Reaches(i, kColliders)) {
        const Reported& r = reported_[i + kColliders];
        if (r.area) FetchLine(r.area);
        if (r.other) FetchLine(r.other);
        world_.Fetch(events_[i + kColliders].area);
        world_.Fetch(events_[i + kColliders].other);
    }
    if (ahead.Reaches(i, kObjects)) {
        const Reported& r = reported_[i + kObjects];
        for (const Collider* c : {r.area, r.other})
            if (c) FetchBytes(&c->GetObject(), Object::PartsBytes());
    }
    if (ahead.Reaches(i, kParts)) {
        const Reported& r = reported_[i + kParts];
        const bool enter = events_[i + kParts].kind == physics::ContactKind::Enter;
        if (r.area)
            for (const ObjectPart& p : r.area->GetObject().Components())
                if (Hears(p, enter)) FetchBytes(p.component, kCacheLine + 1);  // its first two lines
        if (r.other && enter)
            for (const ObjectPart& p : r.other->GetObject().Components()) FetchBytes(p.component, kEnteringBytes);
    }
    if (ahead.Reaches(i, kSlots) && events_[i + kSlots].kind == physics::ContactKind::Enter)
        if (const Collider* other = reported_[i + kSlots].other)
            for (const ObjectPart& p : other->GetObject().Components()) scene.FetchComponent(p.component->Id());
}

// A report is delivered only while both colliders are still there and switched on: an earlier
// report of the same step may have switched either off. The colliders of every report are found
// first (no collider goes away during the reports).
void PhysicsScene::Dispatch(Scene& scene) {
    const std::size_t n = events_.size();
    reported_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        reported_[i] = {reinterpret_cast<Collider*>(world_.UserData(events_[i].area)),
                        reinterpret_cast<Collider*>(world_.UserData(events_[i].other))};
    const FetchAhead ahead(n);
    for (std::size_t i = 0; i < n; ++i) {
        FetchReportsAhead(scene, ahead, i);
        const physics::ContactEvent& e = events_[i];
        if (!world_.IsEnabled(e.area) || !world_.IsEnabled(e.other)) continue;
        Collider* area = reported_[i].area;
        Collider* other = reported_[i].other;
        if (!area || !other) continue;
        Object& o = area->GetObject();
        const bool enter = e.kind == physics::ContactKind::Enter;
        // Nothing after the last component that hears this kind of report is called.
        std::size_t last = o.Components().size();
        while (last > 0 && !Hears(o.Components()[last - 1], enter)) --last;
        for (std::size_t k = 0; k < last; ++k) {
            const ObjectPart& p = o.Components()[k];
            Component* c = p.component;
            if (!c->Started() || !o.ActiveInHierarchy() || !world_.IsEnabled(e.other)) break;
            if (!Hears(p, enter)) continue;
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

static const SceneSectionRegistrar layersSection({"layers", ReadLayers});

}  // namespace ember
