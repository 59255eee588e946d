/*
 * Forwards a component's calls to what does the work: the scene, reached through its object, or
 * the current engine with its clock, random numbers, settings and log. The scene calls need the
 * component to be attached to an object first.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace ember {

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::StartRoutine(Routine routine) { GetScene().StartRoutine(*this, std::move(routine)); }

void Component::StartRoutine(std::string_view name) {
    const MethodInfo* m = type_->FindMethod(name);
    if (!m || m->kind != MethodKind::Routine) {
        // A name that belongs to a method of another kind comes this way too, not just one that is
        // missing.
        GetScene().CallByName(*this, name, {});  // reports the unknown name
        return;
    }
    m->invoke(*this, {});
}

void Component::Invoke(std::string_view method, float delay) { GetScene().Invoke(*this, method, delay); }

ObjectRef Component::FindWithTag(std::string_view tag) const { return GetScene().FindWithTag(tag); }

ObjectRef Component::Instantiate(const TemplateRef& t, Vec2 position, float rotation) const {
    return GetScene().Instantiate(t, position, rotation);
}

void Component::Remove(const Object& o, float delay) const { GetScene().Remove(o, delay); }

// Looked up afresh at each call and not tested, so an engine must be current before the helpers
// below are used.
static Engine& E() { return *Engine::Current(); }

float Component::FrameTime() const { return E().Clock().FrameTime(); }
double Component::GameTime() const { return E().Clock().Time(); }
float Component::InterfaceFrameTime() const { return E().Clock().InterfaceFrameTime(); }
double Component::InterfaceTime() const { return E().Clock().InterfaceTime(); }
float Component::GameSpeed() const { return E().Clock().Speed(); }
void Component::SetGameSpeed(float speed) const { E().Clock().SetSpeed(speed); }
// The argument types choose the overload: (0, 3) comes here, (0.0f, 3.0f) goes to the next, and a
// mix of int and float does not compile.
int Component::RandomRange(int lo, int hiExclusive) const { return E().Rng().Range(lo, hiExclusive); }
float Component::RandomRange(float lo, float hiInclusive) const { return E().Rng().Range(lo, hiInclusive); }
float Component::GetStoredFloat(std::string_view key) const { return E().Settings().GetFloat(key); }
void Component::SetStoredFloat(std::string_view key, float value) const { E().Settings().SetFloat(key, value); }
void Component::RaiseStoredFloat(std::string_view key, float value) const { E().Settings().RaiseFloat(key, value); }
void Component::Log(std::string_view line) const { E().Log().WriteDev(line); }

}  // namespace ember
