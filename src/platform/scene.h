// The scene: it owns every object, component, stored template, running routine and delayed
// call, and runs the steps of a frame in their fixed order (the engine calls them).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace ember {

class Engine;
class PhysicsScene;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // The file it was read from, so that a restart reads the same one.
    const std::string& SourcePath() const { return sourcePath_; }
    void SetSourcePath(std::string p) { sourcePath_ = std::move(p); }
    Engine& GetEngine() const { return *engine_; }

    // --- Building -------------------------------------------------------------------------------
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Component& AddComponent(Object& o, const TypeInfo& type);
    template <class T>
    T& AddComponent(Object& o) {
        return static_cast<T&>(AddComponent(o, *RegisteredType<T>()));
    }
    // A stored template: an object tree that is never stepped, only copied.
    Object& CreateTemplate(std::string name);
    TemplateRef FindTemplate(std::string_view name) const;
    const std::map<std::string, SlotId, std::less<>>& Templates() const { return templates_; }

    // --- Queries -------------------------------------------------------------------------------
    Object* Get(SlotId id) const;
    Component* GetComponent(SlotId id) const;
    // One active object that bears the tag (the earliest made), or empty.
    ObjectRef FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // "Canvas/HealthBar" from the scene root; null when any name is missing.
    Object* FindByPath(std::string_view path) const;
    const std::vector<Object*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const;  // live objects in the scene, templates not counted
    // Calls `f` for every live scene object (not templates), parents before children.
    void ForEachObject(const std::function<void(Object&)>& f) const;

    // --- Changes the game asks for ---------------------------------------------------------------
    ObjectRef Instantiate(const TemplateRef& t, Vec2 position, float rotation = 0);
    void Remove(const Object& o, float delay = 0);
    void StartRoutine(Component& owner, Routine routine);
    void Invoke(Component& owner, std::string_view method, float delay);
    // Calls a reflected method by name now; an unknown name or a wrong argument is reported
    // once and nothing is called.
    bool CallByName(Component& c, std::string_view method, const CallArg& arg);
    // Reports a broken reference once per component field (see handle.h).
    void ReportBroken(const BrokenReference& b, Component* running, const char* step);

    // The scene that handles look up: the engine's active scene, or one being loaded.
    void MakeLookupScene();
    static Scene* LookupScene();

    // --- The steps of a frame, in order (Engine::Frame) ------------------------------------------
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunRoutinesAndCalls();
    void RunRemovals();

    // Runs `f` as a step of `c`: a broken reference ends the step and is reported once.
    template <class F>
    void RunStep(Component* c, const char* step, F&& f);

    PhysicsScene& Physics() { return *physics_; }
    void RunPhysics();

    // Object and component activity changed: the scene keeps its bookkeeping in line.
    void ObjectActivityChanged(Object& o, bool nowActive);

private:
    friend class Object;
    struct ObjectSlot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 0;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 0;
    };
    struct RunningRoutine {
        SlotId owner;
        Routine::Handle handle;
        bool ended = false;
    };
    struct DelayedCall {
        SlotId owner;
        std::string method;
        double due;
        long long sinceFrame;
        std::uint64_t order;
    };
    struct TimedRemoval {
        double due;
        std::uint64_t order;
        SlotId object;
        bool operator>(const TimedRemoval& o) const { return due != o.due ? due > o.due : order > o.order; }
    };

    SlotId NewObjectSlot();
    SlotId NewComponentSlot(Component* c);
    Object& CloneTree(const Object& source, Object* parent, RemapTable& table, std::vector<Component*>& made);
    void Destroy(Object& o);
    void Track(Component& c);
    void EndRoutinesOf(const Component& c);
    bool IsRunnable(const Component* c) const;
    void RunDelayedCalls();

    Engine* engine_;
    std::string name_;
    std::string sourcePath_;
    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    std::vector<Object*> roots_;
    std::map<std::string, SlotId, std::less<>> templates_;

    std::vector<Component*> updaters_;  // in creation order; null where removed
    std::vector<SlotId> pendingStart_;  // components that have not run their set-up yet
    std::vector<RunningRoutine> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextOrder_ = 0;
    std::vector<SlotId> removeAtEnd_;
    std::priority_queue<TimedRemoval, std::vector<TimedRemoval>, std::greater<>> timedRemovals_;
    std::set<std::string> reported_;
    std::unique_ptr<PhysicsScene> physics_;
};

template <class F>
void Scene::RunStep(Component* c, const char* step, F&& f) {
    try {
        f();
    } catch (const BrokenReference& b) {
        ReportBroken(b, c, step);
    }
}

}  // namespace ember
