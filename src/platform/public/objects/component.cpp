/*
 * Carries a component's requests to the scene and engine its object belongs to, reaching them
 * through object_ and keeping no state of its own here. Reflected names and tags are looked up
 * through type_. Both pointers are still null while a component is being constructed, so these
 * calls have to wait until it has been given its object and type.
 */
#include "platform/public/objects/component.h"

#include <algorithm>
#include "platform/public/engine/assertion.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

Scene& Component::GetScene() const { return object_->GetScene(); }

Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

void Component::StartRoutine(Routine routine) { GetScene().StartRoutine(*this, std::move(routine)); }

// A name that the type lacks, or that belongs to another kind of method, goes to the scene's
// CallByName instead of being started here.
void Component::StartRoutine(std::string_view name) {
    const MethodInfo* m = type_->FindMethod(name);
    if (!m || m->kind != MethodKind::Routine) {
        GetScene().CallByName(*this, name, {});  // reports the unknown name
        return;
    }
    // The invoker that TypeBuilder::Routine stored calls the method and passes its result to the
    // other StartRoutine, so there is no routine left to start here.
    m->invoke(*this, {});
}

void Component::Invoke(std::string_view method, float delay) { GetScene().Invoke(*this, method, delay); }

ObjectRef Component::FindWithTag(SceneTag tag) const {
    // A tag the type does not name escapes the loader's check that the scene declares it.
    EMBER_ASSERT(std::find(type_->tags.begin(), type_->tags.end(), tag) != type_->tags.end(),
                 type_->name + " looks for a tag that its reflection list does not name (UsesTag)");
    return GetScene().FindWithTag(tag);
}

ObjectRef Component::Instantiate(const TemplateRef& t, Vec2 position, float rotation) const {
    return GetScene().Instantiate(t, position, rotation);
}

void Component::Remove(const Object& o, float delay) const { GetScene().Remove(o, delay); }

void Component::PlayEffect(const TemplateRef& t, Vec2 at, EffectLife life) const {
    GetScene().Effects().Play(t, at, life);
}

// The braces build the EffectLife from the seconds alone; the text comes by value so that it can
// be moved on.
void Component::ShowNumber(const TemplateRef& t, Vec2 at, float seconds, float number, std::string text) const {
    GetScene().Effects().Play(t, at, {seconds}, number, std::move(text));
}

float Component::FrameTime() const { return GetEngine().Clock().FrameTime(); }
double Component::GameTime() const { return GetEngine().Clock().Time(); }
float Component::InterfaceFrameTime() const { return GetEngine().Clock().InterfaceFrameTime(); }
double Component::InterfaceTime() const { return GetEngine().Clock().InterfaceTime(); }
float Component::GameSpeed() const { return GetEngine().Clock().Speed(); }
void Component::SetGameSpeed(float speed) const { GetEngine().Clock().SetSpeed(speed); }
// Two int arguments choose this overload and two floats the next one; one of each is ambiguous and
// does not compile.
int Component::RandomRange(int lo, int hiExclusive) const { return GetEngine().Rng().Range(lo, hiExclusive); }
float Component::RandomRange(float lo, float hiInclusive) const { return GetEngine().Rng().Range(lo, hiInclusive); }
float Component::GetStoredFloat(std::string_view key) const { return GetEngine().Settings().GetFloat(key); }
void Component::SetStoredFloat(std::string_view key, float value) const { GetEngine().Settings().SetFloat(key, value); }
void Component::RaiseStoredFloat(std::string_view key, float value) const {
    GetEngine().Settings().RaiseFloat(key, value);
}
void Component::Log(std::string_view line) const { GetEngine().Log().WriteDev(line); }

}  // namespace ember
