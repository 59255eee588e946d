// The base of every component, the game's and the platform's.
//
// Lifecycle: created (by the loader or a template copy) → Start() once, before the first step
// and after the code that made it has finished → Update() each frame and FixedUpdate() each
// physics step while its object is active, trigger reports as they come → removed with its
// object. Which steps a component has is visible from what it overrides, and only components
// that override Update or FixedUpdate are called for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/public/components/effects.h"
#include "platform/public/data/reflect.h"
#include "platform/public/engine/math.h"
#include "platform/public/memory/ordered_list.h"
#include "platform/public/memory/small_pool.h"
#include "platform/public/objects/handle.h"
#include "platform/public/objects/scene_tag.h"
#include "platform/public/time/routine.h"

namespace ember {

class Collider;
class Component;
class Engine;
class ObjectPlacement;
class Scene;

// Where a component stands in the scene's lists of components to step (see OrderedList).
std::uint32_t& UpdatePlace(Component& c);
std::uint32_t& FixedUpdatePlace(Component& c);

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    // Components come and go by the thousand in a crowd: they live in the small-object pool.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}

    // Platform hooks: the object became active or inactive in the scene, the component is about
    // to be removed, a field was written from outside (scene data, a scenario's `set`).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnRemove() {}
    virtual void OnValidate() {}
    // What is wrong with the values the scene data gave (after OnValidate), for the loader.
    virtual void Check(std::vector<std::string>& /*problems*/) const {}
    // A component that places its object (see ObjectPlacement) returns itself.
    virtual ObjectPlacement* Placement() { return nullptr; }

    Object& GetObject() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const TypeInfo& Type() const { return *type_; }
    SlotId Id() const { return id_; }
    bool Started() const { return started_; }

    // --- Services, in the game's own terms ---------------------------------------------------

    // Starts a routine; its first step has already run when this returns.
    void StartRoutine(Routine routine);
    // Starts one of this component's reflected routines by name.
    void StartRoutine(std::string_view name);
    // Calls one of this component's reflected methods after `delay` seconds of game time. It
    // runs even if the object is switched off meanwhile, but not once it is removed.
    void Invoke(std::string_view method, float delay);

    // The earliest made active object that bears `tag`, or empty. The type names the tags it
    // looks for in its reflection list (UsesTag).
    ObjectRef FindWithTag(SceneTag tag) const;
    // Copies a template into the scene; the copy starts after the calling code has finished.
    ObjectRef Instantiate(const TemplateRef& t, Vec2 position, float rotation = 0) const;
    // Removes an object at the end of this frame, or `delay` seconds of game time from now.
    void Remove(const Object& o, float delay = 0) const;
    // A short-lived effect of an effect template (a burst, a sound) at `at`, for its life
    // (effects.h); it starts with the copies made now.
    void PlayEffect(const TemplateRef& t, Vec2 at, EffectLife life) const;
    // A number of an effect template that shows a label, written as `text`, for `seconds`.
    void ShowNumber(const TemplateRef& t, Vec2 at, float seconds, float number, std::string text) const;

    float FrameTime() const;  // game seconds since the last frame (the step inside physics)
    double GameTime() const;  // game seconds since the program started
    // Real seconds since the last frame, at any game speed: the interface's own animation and
    // timing while the game is halted (game_clock.h).
    float InterfaceFrameTime() const;
    double InterfaceTime() const;  // real seconds of frames since the program started
    float GameSpeed() const;
    void SetGameSpeed(float speed) const;

    int RandomRange(int lo, int hiExclusive) const;
    float RandomRange(float lo, float hiInclusive) const;

    float GetStoredFloat(std::string_view key) const;
    void SetStoredFloat(std::string_view key, float value) const;
    // Stores `value` unless a greater one is stored (by this game or another sharing the settings).
    void RaiseStoredFloat(std::string_view key, float value) const;

    // A line of the development log; it reaches stderr only in a developer's run (dev_log.h).
    void Log(std::string_view line) const;

protected:
    // Copies (template copies) carry the field values but none of the scene's bookkeeping.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Scene;
    friend class Scheduler;
    friend class TemplateCopier;
    friend std::uint32_t& UpdatePlace(Component& c) { return c.updatePlace_; }
    friend std::uint32_t& FixedUpdatePlace(Component& c) { return c.fixedUpdatePlace_; }

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    SlotId id_;
    std::uint32_t updatePlace_ = kNoPlace;
    std::uint32_t fixedUpdatePlace_ = kNoPlace;
    // Counts the times its object was switched off: a routine started before the last time has
    // ended, even if the object is on again.
    std::uint32_t switchOffs_ = 0;
    bool started_ = false;
};

template <class T>
Ref<T> RefTo(const T& component) {
    return Ref<T>(component.Id());
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Routine(const char* name, ember::Routine (T::*m)()) {
    type_.methods.push_back({name, MethodKind::Routine, ArgType::None,
                             [m](Component& c, const CallArg&) { c.StartRoutine((Self(c).*m)()); }});
    return *this;
}

}  // namespace ember
