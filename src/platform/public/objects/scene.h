// The scene: the face of the pieces a running level is made of (the object table with its
// objects and components, the tag index, the lists of components to step, the scheduler of
// routines, delayed calls and later removals, the template copier, the physics), and the steps
// of a frame in their fixed order (the engine calls them).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/components/effects.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/handle.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/object_table.h"
#include "platform/public/objects/tag_index.h"
#include "platform/public/objects/template_copier.h"
#include "platform/public/time/scheduler.h"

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
    // A template's copy passes its source's name, and shares it until renamed.
    Object& CreateObject(SharedText name, Object* parent = nullptr);
    Component& AddComponent(Object& o, const TypeInfo& type);
    template <class T>
    T& AddComponent(Object& o) {
        return static_cast<T&>(AddComponent(o, *RegisteredType<T>()));
    }
    // A stored template: an object tree that is never stepped, only copied.
    Object& CreateTemplate(std::string name);
    TemplateRef FindTemplate(std::string_view name) const { return templates_.Find(name); }
    const std::map<std::string, SlotId, std::less<>>& Templates() const { return templates_.All(); }

    // Tags the scene data declares ("tags": [...]); the loader refuses a tag it uses or that the
    // code of its components looks for when the scene does not declare it. A scene built by code
    // declares none and checks none.
    void DeclareTag(SceneTag tag);
    bool Declares(SceneTag tag) const;

    // --- Queries -------------------------------------------------------------------------------
    Object* Get(SlotId id) const { return table_.Get(id); }
    Component* GetComponent(SlotId id) const { return table_.GetComponent(id); }
    // Starts fetching what GetComponent reads of the slot (see ObjectTable::FetchComponent).
    void FetchComponent(SlotId id) const { table_.FetchComponent(id); }
    // The earliest made active object that bears the tag, or empty.
    ObjectRef FindWithTag(SceneTag tag) const;
    // Every active bearer of the tag, earliest made first.
    std::vector<Object*> FindAllWithTag(SceneTag tag) const { return tags_.All(tag); }
    // "Canvas/HealthBar" from the scene root; null when any name is missing.
    Object* FindByPath(std::string_view path) const;
    const ObjectList& Roots() const { return roots_; }
    // The top-level objects that draw something (Object::DrawnCount), in the order of Roots().
    using DrawnList = OrderedList<Object, &DrawnPlace>;
    const DrawnList& DrawnRoots() const { return drawnRoots_; }
    std::size_t ObjectCount() const { return objectCount_; }  // live objects, templates not counted
    // Calls `f` for every live scene object (not templates), parents before children.
    void ForEachObject(const std::function<void(Object&)>& f) const;

    // --- Changes the game asks for ---------------------------------------------------------------
    ObjectRef Instantiate(const TemplateRef& t, Vec2 position, float rotation = 0);
    // Short-lived effects (numbers, bursts, sounds), kept as records (effects.h).
    EffectStore& Effects() { return effects_; }
    const EffectStore& Effects() const { return effects_; }
    void Remove(const Object& o, float delay = 0);
    void StartRoutine(Component& owner, Routine routine) { scheduler_.StartRoutine(owner, std::move(routine)); }
    void Invoke(Component& owner, std::string_view method, float delay) { scheduler_.Invoke(owner, method, delay); }
    // Calls a reflected method by name now; an unknown name or a wrong argument is reported
    // once and nothing is called.
    bool CallByName(Component& c, std::string_view method, const CallArg& arg);
    // Reports a broken reference once per component field (see handle.h).
    void ReportBroken(const BrokenReference& b, Component* running, const char* step);

    // The scene that handles resolve in: the one that runs or loads now (see HandleScope), else
    // the one the engine made active last.
    static Scene* LookupScene();
    void MakeResident();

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
    void TagChanged(Object& o) { tags_.Refresh(o); }

private:
    friend class Object;
    friend class TemplateCopier;
    using StepList = OrderedList<Component, &UpdatePlace>;
    using FixedStepList = OrderedList<Component, &FixedUpdatePlace>;

    void Destroy(Object& o);
    void Track(Component& c);
    // `o` and its parents hold `delta` more components that draw; a top-level object joins or
    // leaves the drawn roots as its count leaves or reaches zero.
    void AddDrawn(Object& o, std::int64_t delta);
    template <class List, class Step>
    void Walk(const List& list, const char* name, Step step);
    bool IsRunnable(const Component* c) const;

    // Destroyed from the bottom up: routines before the objects they belong to, objects before
    // the physics world their bodies and colliders live in.
    Engine* engine_;
    std::string name_;
    std::string sourcePath_;
    std::unique_ptr<PhysicsScene> physics_;
    ObjectTable table_;
    ObjectList roots_;
    DrawnList drawnRoots_;
    std::size_t objectCount_ = 0;
    std::uint64_t nextCreation_ = 0;
    TagIndex tags_;
    std::vector<bool> declaredTags_;  // by tag number
    TemplateCopier templates_;
    StepList updates_;        // components with an Update, in the order made
    FixedStepList fixedUpdates_;  // with a FixedUpdate
    // A component waiting for its set-up, and its handle: the handle is checked only after a
    // component that never started was removed.
    struct PendingStart {
        Component* component;
        SlotId id;
    };
    std::vector<PendingStart> pendingStart_;  // components that have not run their set-up yet
    std::vector<PendingStart> starting_;      // working list of RunStarts
    bool unstartedRemoved_ = false;           // since the pending list was last taken
    Scheduler scheduler_;
    EffectStore effects_;
    std::vector<SlotId> removeAtEnd_;
    std::vector<SlotId> removing_;  // working list of RunRemovals
    std::vector<Object*> copiedObjects_;  // working lists of a copy
    std::vector<Component*> copiedComponents_;
    std::set<std::string> reported_;
};

// While it lives, handles resolve in `scene`: the engine opens one around each frame and each
// load, so that a step of one scene never reads another's objects.
class HandleScope {
public:
    explicit HandleScope(Scene& scene);
    ~HandleScope();
    HandleScope(const HandleScope&) = delete;
    HandleScope& operator=(const HandleScope&) = delete;

private:
    Scene* previous_;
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
