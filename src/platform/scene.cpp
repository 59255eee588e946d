/*
 * Keeps a scene's objects and components in reusable slots and runs their life: starts, updates,
 * routines, delayed calls and removals. A handle is a slot index with a generation, and looking it
 * up gives null once the slot is freed or refilled. New components wait in pendingStart_ until
 * RunStarts has started them; before that the update passes skip them. Remove only queues an
 * object, and RunRemovals later destroys it and closes the gaps this leaves in updaters_.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"
#include "platform/physics_scene.h"
#include "platform/reflect.h"
#include "platform/widgets/ui_rect.h"

namespace ember {

namespace {

// Generations come from one counter for the whole program, so that a handle kept from an
// earlier scene can never match a slot of the current one.
std::uint32_t g_nextGeneration = 1;

// The scene that handles look up; the engine's active scene, or a scene being loaded.
Scene* g_lookupScene = nullptr;

// Game time carries rounding from adding up frame times; a wait due within this much is due.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Object* LookUpObject(SlotId id) { return g_lookupScene ? g_lookupScene->Get(id) : nullptr; }
Component* LookUpComponent(SlotId id) { return g_lookupScene ? g_lookupScene->GetComponent(id) : nullptr; }

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), physics_(std::make_unique<PhysicsScene>()) {
    // Only the first scene takes the lookup by itself. One built while another holds it needs
    // MakeLookupScene before handles can find its objects.
    if (!g_lookupScene) g_lookupScene = this;
}

Scene::~Scene() {
    // StartRoutine took these handles out of their Routine, so the scene has to destroy the
    // coroutine frames, and does it while the objects they may use still exist. The objects do not
    // pass through Destroy here, so its OnRemove step is not run.
    for (auto& r : routines_) r.handle.destroy();
    // Objects go before the physics world their bodies and colliders live in.
    objects_.clear();
    if (g_lookupScene == this) g_lookupScene = nullptr;
}

void Scene::MakeLookupScene() { g_lookupScene = this; }
Scene* Scene::LookupScene() { return g_lookupScene; }

// --- Building ------------------------------------------------------------------------------------

SlotId Scene::NewObjectSlot() {
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    // A refilled slot gets a new number, which makes old handles fail: if {5, 12} is destroyed and
    // slot 5 is refilled as {5, 40}, Get({5, 12}) compares 40 with 12 and gives null.
    objects_[index].generation = g_nextGeneration++;
    return {index, objects_[index].generation};
}

// The slot holds a plain pointer; the component itself is owned by its object's components_ list.
// Destroy therefore has to empty the slot before the component is freed.
SlotId Scene::NewComponentSlot(Component* c) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
    }
    components_[index] = {c, g_nextGeneration++};
    return {index, components_[index].generation};
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    const SlotId id = NewObjectSlot();
    auto& slot = objects_[id.index];
    slot.object = std::make_unique<Object>(*this, id, std::move(name));
    Object& o = *slot.object;
    o.creationOrder_ = nextOrder_++;
    if (parent) {
        o.template_ = parent->template_;
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    // Objects inside a template are inactive whatever their parent says, which also keeps them out
    // of the tag searches.
    o.activeInHierarchy_ = !o.template_ && (!parent || parent->activeInHierarchy_);
    return o;
}

// The root of a template is found by name through templates_ and is not put in roots_, so walks
// and path searches that begin at the roots pass it by.
Object& Scene::CreateTemplate(std::string name) {
    const SlotId id = NewObjectSlot();
    auto& slot = objects_[id.index];
    slot.object = std::make_unique<Object>(*this, id, name);
    Object& o = *slot.object;
    o.creationOrder_ = nextOrder_++;
    o.template_ = true;
    o.activeInHierarchy_ = false;
    templates_[std::move(name)] = id;
    return o;
}

TemplateRef Scene::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? TemplateRef() : TemplateRef(it->second);
}

Component& Scene::AddComponent(Object& o, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    c->object_ = &o;
    c->type_ = &type;
    c->id_ = NewComponentSlot(c.get());
    Component& ref = *c;
    if (auto* rect = dynamic_cast<UiRect*>(c.get())) o.rect_ = rect;
    o.components_.push_back(std::move(c));
    Track(ref);
    return ref;
}

// The component remembers its position in updaters_ so that Destroy can blank the entry without a
// search. Components of templates are left out and so never start or update; Instantiate tracks
// their copies instead.
void Scene::Track(Component& c) {
    if (c.object_->template_) return;
    c.updateIndex_ = updaters_.size();
    updaters_.push_back(&c);
    pendingStart_.push_back(c.id_);
}

// --- Queries -------------------------------------------------------------------------------------

Object* Scene::Get(SlotId id) const {
    if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
    const auto& slot = objects_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* Scene::GetComponent(SlotId id) const {
    if (id.generation == 0 || id.index >= components_.size()) return nullptr;
    const auto& slot = components_[id.index];
    return slot.generation == id.generation ? slot.component : nullptr;
}

// Depth first, a parent before its children and siblings in order: they are pushed in reverse so
// that the first is popped first. Inactive objects are visited too. The roots are copied up front,
// so a root added by `f` is not visited, while children that `f` adds to the object it was given
// are.
void Scene::ForEachObject(const std::function<void(Object&)>& f) const {
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        f(*o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

// Slots are reused, so their order says nothing about age; creationOrder_ picks the oldest active
// object with the tag.
ObjectRef Scene::FindWithTag(std::string_view tag) const {
    const Object* best = nullptr;
    for (const auto& slot : objects_) {
        const Object* o = slot.object.get();
        if (!o || !o->activeInHierarchy_ || o->tag_ != tag) continue;
        if (!best || o->creationOrder_ < best->creationOrder_) best = o;
    }
    return best ? best->Handle() : ObjectRef();
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& slot : objects_) {
        Object* o = slot.object.get();
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    }
    std::sort(out.begin(), out.end(),
              [](const Object* a, const Object* b) { return a->creationOrder_ < b->creationOrder_; });
    return out;
}

// Takes one name per level: "Hud/Bar" finds Hud among the roots, then Bar among its children. The
// first sibling with a name wins, inactive objects count, and an empty path gives null.
Object* Scene::FindByPath(std::string_view path) const {
    const std::vector<Object*>* level = &roots_;
    Object* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        for (Object* o : *level)
            if (o->name_ == name) {
                found = o;
                break;
            }
        if (!found) return nullptr;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& slot : objects_)
        if (slot.object && !slot.object->template_) ++n;
    return n;
}

// --- Template copies -----------------------------------------------------------------------------

Object& Scene::CloneTree(const Object& source, Object* parent, RemapTable& table,
                         std::vector<Component*>& made) {
    Object& copy = CreateObject(source.name_, parent);
    copy.tag_ = source.tag_;
    copy.activeSelf_ = source.activeSelf_;
    copy.local_ = source.local_;
    copy.localRotation_ = source.localRotation_;
    // Old id to new id, for objects here and for components below. Fields are remapped only after
    // the whole tree is cloned, since one may refer to a part that is copied later.
    table.ids[RemapTable::Key(source.id_)] = copy.id_;
    for (const auto& c : source.components_) {
        std::unique_ptr<Component> clone = c->type_->clone(*c);
        clone->object_ = &copy;
        clone->type_ = c->type_;
        clone->id_ = NewComponentSlot(clone.get());
        table.ids[RemapTable::Key(c->id_)] = clone->id_;
        if (auto* rect = dynamic_cast<UiRect*>(clone.get())) copy.rect_ = rect;
        made.push_back(clone.get());
        copy.components_.push_back(std::move(clone));
    }
    for (const Object* child : source.children_) CloneTree(*child, &copy, table, made);
    return copy;
}

ObjectRef Scene::Instantiate(const TemplateRef& t, Vec2 position, float rotation) {
    const Object& source = t.Root();
    RemapTable table;
    std::vector<Component*> made;
    Object& copy = CloneTree(source, nullptr, table, made);
    // References inside the template now point into the copy; references outside stay.
    for (Component* c : made)
        for (const FieldInfo& f : c->type_->fields) f.codec->remap(f.address(*c), table);
    // The copy's root is switched on even if the template's root was off; its children keep their
    // own setting.
    copy.activeSelf_ = true;
    copy.SetLocalRotation(rotation);
    copy.SetLocalPosition(position);
    copy.RefreshActive(true, false);
    // Queued last, so that RunStarts meets components whose references are remapped and whose
    // object is in place.
    for (Component* c : made) Track(*c);
    return copy.Handle();
}

// --- Removal -------------------------------------------------------------------------------------

void Scene::Remove(const Object& o, float delay) {
    // Even without a delay the object lives until the next RunRemovals, so the step that asked for
    // it can finish with the object still there.
    if (delay <= 0) {
        removeAtEnd_.push_back(o.id_);
    } else {
        timedRemovals_.push({engine_->Clock().Time() + delay, nextOrder_++, o.id_});
    }
}

void Scene::Destroy(Object& o) {
    while (!o.children_.empty()) Destroy(*o.children_.back());
    for (auto& c : o.components_) {
        // OnRemove runs while this component's own handle still resolves. The object's children,
        // and the components earlier in this list, can no longer be looked up by then.
        RunStep(c.get(), "removal", [&] { c->OnRemove(); });
        // Blanked rather than erased, because erasing would shift the entries behind it and make
        // their updateIndex_ wrong.
        if (c->updateIndex_ != Component::kNotTracked) updaters_[c->updateIndex_] = nullptr;
        components_[c->id_.index] = {nullptr, 0};
        freeComponents_.push_back(c->id_.index);
    }
    std::vector<Object*>& siblings = o.parent_ ? o.parent_->children_ : roots_;
    if (!o.template_ || o.parent_) siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    if (o.template_ && !o.parent_) templates_.erase(o.name_);
    const std::uint32_t index = o.id_.index;
    // Zeroed before the reset, so a lookup made while the object is being destructed already gives
    // null.
    objects_[index].generation = 0;
    objects_[index].object.reset();
    freeObjects_.push_back(index);
}

void Scene::RunRemovals() {
    const double now = engine_->Clock().Time();
    while (!timedRemovals_.empty() && timedRemovals_.top().due <= now + kTimeSlack) {
        removeAtEnd_.push_back(timedRemovals_.top().object);
        timedRemovals_.pop();
    }
    std::vector<SlotId> due;
    // Swapped out so that a removal asked for in OnRemove waits for the next call. An id listed
    // twice, or a child whose parent went first, no longer resolves and is skipped.
    due.swap(removeAtEnd_);
    for (SlotId id : due)
        if (Object* o = Get(id)) Destroy(*o);
    if (!due.empty()) {
        std::erase(updaters_, nullptr);
        // Erasing moves later entries down, so the indices are written again: with entries 0 to 3
        // and entry 1 gone, the component at 3 is now at 2.
        for (std::size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
    }
}

// --- Activity ------------------------------------------------------------------------------------

void Scene::ObjectActivityChanged(Object& o, bool nowActive) {
    // Switching off ends the routines for good; switching on again does not bring them back.
    // Delayed calls are kept and still run. A component that has not started goes back in the
    // queue here, because RunStarts drops those it finds inactive.
    for (auto& c : o.components_) {
        if (!nowActive) {
            if (c->started_) RunStep(c.get(), "OnDisable", [&] { c->OnDisable(); });
            EndRoutinesOf(*c);
        } else if (c->started_) {
            RunStep(c.get(), "OnEnable", [&] { c->OnEnable(); });
        } else {
            pendingStart_.push_back(c->id_);
        }
    }
}

void Scene::EndRoutinesOf(const Component& c) {
    // Only marked: the caller may be running inside one of these routines, and a coroutine must
    // not be destroyed while it runs. RunRoutinesAndCalls frees them later.
    for (auto& r : routines_)
        if (r.owner == c.id_) r.ended = true;
}

// --- Steps ---------------------------------------------------------------------------------------

bool Scene::IsRunnable(const Component* c) const {
    return c && c->started_ && c->object_->activeInHierarchy_;
}

void Scene::RunStarts() {
    // Starts can make copies whose own starts follow in this same pass.
    while (!pendingStart_.empty()) {
        std::vector<SlotId> batch;
        batch.swap(pendingStart_);
        for (SlotId id : batch) {
            Component* c = GetComponent(id);
            if (!c || c->started_ || !c->object_->activeInHierarchy_) continue;
            // Set before the two calls, so a component queued twice is started once.
            c->started_ = true;
            RunStep(c, "OnEnable", [&] { c->OnEnable(); });
            RunStep(c, "Start", [&] { c->Start(); });
        }
    }
}

void Scene::RunFixedUpdates() {
    // Here and in RunUpdates the count is fixed and entries are read by index, because a step may
    // add components: updaters_ can then reallocate, and the newcomers wait for a later pass.
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (IsRunnable(c)) RunStep(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void Scene::RunUpdates() {
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (IsRunnable(c)) RunStep(c, "Update", [&] { c->Update(); });
    }
}

void Scene::RunPhysics() { physics_->Step(*this, GameClock::kPhysicsStep); }

// --- Routines and delayed calls ------------------------------------------------------------------

void Scene::StartRoutine(Component& owner, Routine routine) {
    // The first step has already run, inside the call that made `routine`.
    if (routine.Failed()) {
        // Rethrown inside a step of the owner, just as RunRoutinesAndCalls does with an error from
        // a later resume.
        RunStep(&owner, "routine", [&] { routine.RethrowError(); });
        return;
    }
    if (routine.Done()) return;
    routines_.push_back({owner.id_, routine.Release(), false});
}

void Scene::RunRoutinesAndCalls() {
    const GameClock& clock = engine_->Clock();
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (routines_[i].ended) continue;
        // Copied out because the resumed routine may start another, which can make routines_
        // reallocate.
        Routine::Handle h = routines_[i].handle;  // not const: the browser library's resume() is not
        const RoutineWait& w = h.promise().wait;
        // A wait never ends in the frame it began in, even one of zero length. With `until` at
        // 2.0, a clock at 1.9999995 is already due, since the slack brings it to 2.0000005.
        if (clock.Frame() <= w.sinceFrame || clock.Now(w.scale) + kTimeSlack < w.until) continue;
        Component* owner = GetComponent(routines_[i].owner);
        // An owner that is removed, switched off or not started ends the routine instead of
        // postponing it.
        if (!IsRunnable(owner)) {
            routines_[i].ended = true;
            continue;
        }
        h.resume();
        if (h.promise().error) {
            std::exception_ptr error = std::exchange(h.promise().error, nullptr);
            RunStep(owner, "routine", [&] { std::rethrow_exception(error); });
        }
        if (h.done()) routines_[i].ended = true;
    }
    // std::erase_if asks once per element, so a finished coroutine is destroyed exactly once.
    std::erase_if(routines_, [](RunningRoutine& r) {
        if (r.ended) r.handle.destroy();
        return r.ended;
    });
    RunDelayedCalls();
}

void Scene::Invoke(Component& owner, std::string_view method, float delay) {
    // The frame is stored as well, so that a call with no delay still waits for the next frame.
    delayedCalls_.push_back({owner.id_, std::string(method), engine_->Clock().Time() + delay,
                             engine_->Clock().Frame(), nextOrder_++});
}

void Scene::RunDelayedCalls() {
    const GameClock& clock = engine_->Clock();
    std::vector<DelayedCall> due;
    // Due calls are moved out before the first one runs, so a method that uses Invoke again can
    // add to delayedCalls_ without disturbing this pass.
    std::erase_if(delayedCalls_, [&](DelayedCall& d) {
        if (clock.Frame() <= d.sinceFrame || clock.Time() + kTimeSlack < d.due) return false;
        due.push_back(std::move(d));
        return true;
    });
    // A long frame can make several calls due at once. They run by due time, 1.2 before 1.4, and
    // equal times in the order they were asked for.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const DelayedCall& d : due) {
        Component* c = GetComponent(d.owner);
        if (!c) continue;  // removed meanwhile; switched off is fine
        CallByName(*c, d.method, {});
    }
}

bool Scene::CallByName(Component& c, std::string_view method, const CallArg& arg) {
    const MethodInfo* m = c.type_->FindMethod(method);
    if (!m || !arg.Fits(m->arg)) {
        const std::string key = c.type_->name + "." + std::string(method);
        // Reported once per type and method: later failures just return false, even on another
        // object or with another argument.
        if (reported_.insert("call:" + key).second)
            engine_->Log().Write("error: " + key + " (on '" + c.object_->Path() + "') cannot be called " +
                                 (m ? std::string("with ") + ArgTypeName(arg.Type())
                                    : std::string("by name: no such method")));
        return false;
    }
    RunStep(&c, m->name.c_str(), [&] { m->invoke(c, arg); });
    return true;
}

// --- Broken references ---------------------------------------------------------------------------

void Scene::ReportBroken(const BrokenReference& b, Component* running, const char* step) {
    std::string who = running ? running->type_->name : "the engine";
    std::string field = "a reference it looked up";
    if (running)
        if (const FieldInfo* f = running->type_->FieldAt(*running, b.handle)) field = "its field '" + f->name + "'";
    // The object is not part of the key, so two objects whose components share a type, field and
    // step give one line, naming the first.
    const std::string key = who + "|" + field + "|" + step;
    if (!reported_.insert(key).second) return;
    std::string where = running ? " on '" + running->object_->Path() + "'" : "";
    engine_->Log().Write("error: broken reference: " + who + where + ": " + field + " (" + b.kind +
                         ") is empty; its " + step + " step stopped there (reported once)");
}

}  // namespace ember
