/*
 * Builds a level's object tree, runs its components step by step and takes objects apart again. A
 * new component waits in pendingStart_ until RunStarts sets it up; from then on the update walks
 * reach it while its object is active. Removals are queued by id and carried out in RunRemovals.
 * Template objects share the table but stay out of the roots, the step lists and the object count.
 */
#include "platform/public/objects/scene.h"

#include <algorithm>

#include "platform/physics/physics_scene.h"
#include "platform/public/data/reflect.h"
#include "platform/public/engine/engine.h"

namespace ember {

namespace {

Scene* g_resident = nullptr;  // the scene the engine made active last
Scene* g_scoped = nullptr;    // the scene that runs or loads now

// With generations counted for the whole program a handle is live in one scene at most. One
// that misses in the scene it resolves in but is live in the other scene the engine holds (the
// one that runs while the next loads) was used in the wrong scene: a Debug build stops there, a
// Release build reads it as empty.
template <class Find>
auto LookUp(SlotId id, Find find) {
    const Scene* s = Scene::LookupScene();
    auto* found = s ? find(*s, id) : nullptr;
    EMBER_ASSERT(found || !g_scoped || !g_resident || g_scoped == g_resident || !find(*g_resident, id),
                 "a handle of the scene that runs used while another loads (or the reverse)");
    return found;
}

}  // namespace

Object* LookUpObject(SlotId id) {
    return LookUp(id, [](const Scene& s, SlotId i) { return s.Get(i); });
}

Component* LookUpComponent(SlotId id) {
    return LookUp(id, [](const Scene& s, SlotId i) { return s.GetComponent(i); });
}

Scene* Scene::LookupScene() { return g_scoped ? g_scoped : g_resident; }

void Scene::MakeResident() { g_resident = this; }

// Scopes nest: each keeps the scene before it and puts it back, so they must end in the reverse of
// the order they began.
HandleScope::HandleScope(Scene& scene) : previous_(g_scoped) { g_scoped = &scene; }

HandleScope::~HandleScope() { g_scoped = previous_; }

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine),
      name_(std::move(name)),
      physics_(std::make_unique<PhysicsScene>()),
      templates_(*this),
      scheduler_(*this),
      effects_(*this) {}

Scene::~Scene() {
    // The members go after this body, so handles looked up while the objects are destroyed no
    // longer resolve in this scene.
    if (g_resident == this) g_resident = nullptr;
    if (g_scoped == this) g_scoped = nullptr;
}

// --- Building ------------------------------------------------------------------------------------

Object& Scene::CreateObject(SharedText name, Object* parent) {
    Object& o = table_.NewObject(*this, std::move(name));
    o.creationOrder_ = nextCreation_++;
    if (parent) {
        o.template_ = parent->template_;
        o.parent_ = parent;
        parent->children_.PushBack(o);
        if (o.template_) templates_.TreeChanged();
    } else {
        roots_.PushBack(o);
    }
    o.activeInHierarchy_ = !o.template_ && (!parent || parent->activeInHierarchy_);
    if (!o.template_) ++objectCount_;
    return o;
}

Object& Scene::CreateTemplate(std::string name) {
    Object& o = table_.NewObject(*this, std::move(name));
    o.creationOrder_ = nextCreation_++;
    o.template_ = true;
    o.activeInHierarchy_ = false;
    templates_.Add(o);
    return o;
}

Component& Scene::AddComponent(Object& o, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    c->object_ = &o;
    c->type_ = &type;
    c->id_ = table_.NewComponentSlot(*c);
    Component& ref = *c;
    o.Attach(std::move(c));
    if (o.template_) templates_.TreeChanged();
    if (type.drawn) AddDrawn(o, 1);
    Track(ref);
    return ref;
}

void Scene::AddDrawn(Object& o, std::int64_t delta) {
    Object* top = &o;
    for (Object* p = &o; p; p = p->parent_) {
        // The sum is signed and 64 bits wide, so a negative delta works: 5 with -2 gives 3.
        p->drawn_ = static_cast<std::uint32_t>(p->drawn_ + delta);
        top = p;
    }
    if (top->template_) return;
    const bool in = top->drawnPlace_ != kNoPlace;
    if (top->drawn_ == 0 && in) drawnRoots_.Erase(*top);
    if (top->drawn_ == 0 || in) return;
    // An object in the last place of roots_ follows all the others and can simply be appended. An
    // earlier one that gains its first drawn component, say at place 3 with places 1 and 5 already
    // listed, goes between them.
    if (top->siblingPlace_ + 1 == roots_.StoredSize()) return drawnRoots_.PushBack(*top);
    const auto before = [](const Object& a, const Object& b) { return a.siblingPlace_ < b.siblingPlace_; };
    drawnRoots_.InsertSorted(*top, before);
}

void Scene::Track(Component& c) {
    if (c.object_->template_) return;
    if (c.type_->hasUpdate) updates_.PushBack(c);
    if (c.type_->hasFixedUpdate) fixedUpdates_.PushBack(c);
    pendingStart_.push_back({&c, c.id_});
}

void Scene::DeclareTag(SceneTag tag) {
    if (tag.Number() >= declaredTags_.size()) declaredTags_.resize(tag.Number() + 1);
    declaredTags_[tag.Number()] = true;
}

bool Scene::Declares(SceneTag tag) const { return tag.Number() < declaredTags_.size() && declaredTags_[tag.Number()]; }

// --- Queries -------------------------------------------------------------------------------------

ObjectRef Scene::FindWithTag(SceneTag tag) const {
    const Object* o = tags_.First(tag);
    return o ? o->Handle() : ObjectRef();
}

void Scene::ForEachObject(const std::function<void(Object&)>& f) const {
    std::vector<Object*> stack;
    const auto push = [&](const ObjectList& list) {
        const std::size_t from = stack.size();
        stack.insert(stack.end(), list.begin(), list.end());
        // Reversed so that the first is popped first: children A and B go on as B, A, and A's
        // whole subtree comes before B.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(from), stack.end());
    };
    push(roots_);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        f(*o);
        // The children are read after f has run, so those it adds to o are visited too; objects
        // waiting on the stack must stay alive.
        push(o->children_);
    }
}

// "Canvas/HealthBar" looks for Canvas among the roots, then for HealthBar among its children. The
// first of several with one name is taken and the search does not go back, so a HealthBar under a
// second Canvas is not found. An empty path gives null.
Object* Scene::FindByPath(std::string_view path) const {
    const ObjectList* level = &roots_;
    Object* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        for (Object* o : *level)
            if (o->Name() == name) {
                found = o;
                break;
            }
        if (!found) return nullptr;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

// --- Template copies -----------------------------------------------------------------------------

ObjectRef Scene::Instantiate(const TemplateRef& t, Vec2 position, float rotation) {
    Object& copy = templates_.Copy(t.Root(), copiedObjects_, copiedComponents_);
    copy.activeSelf_ = true;
    copy.SetLocalRotation(rotation);
    copy.SetLocalPosition(position);
    // No notice is sent: ObjectActivityChanged would queue the components for their start, and
    // Track does that below. Activity is settled before the tags are refreshed, because the index
    // lists active bearers.
    copy.RefreshActive(true, false);
    if (copy.drawn_ > 0) drawnRoots_.PushBack(copy);
    for (Object* o : copiedObjects_) tags_.Refresh(*o);
    for (Component* c : copiedComponents_) Track(*c);
    return copy.Handle();
}

// --- Removal -------------------------------------------------------------------------------------

void Scene::Remove(const Object& o, float delay) {
    if (delay <= 0) return removeAtEnd_.push_back(o.id_);
    // The sooner of two timed removals takes the object away: asking for a later one changes
    // nothing (a fireball through a crowd asks again at every impact), and is not kept.
    Object* live = table_.Get(o.id_);
    const double due = GetEngine().Clock().Time() + delay;
    // With a removal due at 5, a request for 7 ends here and one for 3 goes on. Written as a
    // negated less-than, the test also turns away a time that is not a number.
    if (!live || !(due < live->removalDue_)) return;
    live->removalDue_ = due;
    scheduler_.RemoveAt(o.id_, due);
}

// Takes the subtree apart from the bottom up, last child first. Each child erases itself from
// children_, which is what ends the loop, and has by then taken its drawn count off this object.
void Scene::Destroy(Object& o) {
    while (Object* child = o.children_.Last()) Destroy(*child);
    for (const ObjectPart& p : o.components_) {
        Component* c = p.component;
        // Its own handle still resolves during OnRemove, but those of the object's children and
        // earlier components no longer do.
        RunStep(c, "removal", [&] { c->OnRemove(); });
        // It may still have an entry in pendingStart_; the flag makes RunStarts check the handles
        // before it touches the pointers.
        if (!c->started_) unstartedRemoved_ = true;
        updates_.Erase(*c);
        fixedUpdates_.Erase(*c);
        table_.FreeComponentSlot(c->id_);
    }
    if (o.parent_) {
        if (o.drawn_ > 0) AddDrawn(*o.parent_, -std::int64_t(o.drawn_));
        o.parent_->children_.Erase(o);
    } else if (!o.template_) {
        drawnRoots_.Erase(o);
        roots_.Erase(o);
    }
    if (o.template_) {
        if (!o.parent_) templates_.Remove(o);
        templates_.TreeChanged();
    } else {
        --objectCount_;
    }
    tags_.Leave(o);
    table_.FreeObject(o);
}

void Scene::RunRemovals() {
    effects_.RemoveDue(GetEngine().Clock().Time());
    scheduler_.TakeDueRemovals(removeAtEnd_);
    // Swapped so that removals asked for by an OnRemove go to the other list and wait for the next
    // call, instead of growing the one being walked.
    removing_.swap(removeAtEnd_);
    // An id can be here twice, or its object can have gone with its parent; Get then gives null.
    for (const SlotId id : removing_)
        if (Object* o = Get(id)) Destroy(*o);
    removing_.clear();
}

// --- Activity ------------------------------------------------------------------------------------

void Scene::ObjectActivityChanged(Object& o, bool nowActive) {
    tags_.Refresh(o);
    for (const ObjectPart& p : o.components_) {
        Component* c = p.component;
        if (!nowActive) {
            if (c->started_) RunStep(c, "OnDisable", [&] { c->OnDisable(); });
            ++c->switchOffs_;  // its routines end
        } else if (c->started_) {
            RunStep(c, "OnEnable", [&] { c->OnEnable(); });
        } else {
            // RunStarts drops entries whose object is inactive, so they are queued again here.
            // Switching off and on before the start leaves two entries, and started_ makes the
            // second do nothing.
            pendingStart_.push_back({c, c->id_});
        }
    }
}

// --- Steps ---------------------------------------------------------------------------------------

bool Scene::IsRunnable(const Component* c) const {
    return c && c->started_ && c->object_->activeInHierarchy_;
}

void Scene::RunStarts() {
    // Starts can make copies whose own starts follow in this same pass.
    while (!pendingStart_.empty()) {
        std::vector<PendingStart>& batch = starting_;
        batch.swap(pendingStart_);
        // A component removed before it started left its place in the list: the handles tell.
        if (unstartedRemoved_) {
            for (PendingStart& p : batch)
                if (!GetComponent(p.id)) p.component = nullptr;
            unstartedRemoved_ = false;
        }
        for (const PendingStart& p : batch) {
            Component* c = p.component;
            // Checked for each component in turn, since an earlier Start in the batch may have
            // switched its object off.
            if (!c || c->started_ || !c->object_->activeInHierarchy_) continue;
            // Set before the calls, so a broken reference in OnEnable does not bring the component
            // back here; Start still runs, as a step of its own.
            c->started_ = true;
            RunStep(c, "OnEnable", [&] { c->OnEnable(); });
            RunStep(c, "Start", [&] { c->Start(); });
        }
        batch.clear();
    }
    effects_.Start();  // with the copies asked for in the same frame
}

// Calls `step` on each runnable component of `list`, in order. Components made during the walk
// wait for the next one: they have not started yet.
template <class List, class Step>
void Scene::Walk(const List& list, const char* name, Step step) {
    const std::size_t n = list.StoredSize();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.Stored(i);
        if (IsRunnable(c)) RunStep(c, name, [&] { (c->*step)(); });
    }
}

void Scene::RunFixedUpdates() { Walk(fixedUpdates_, "FixedUpdate", &Component::FixedUpdate); }

void Scene::RunUpdates() {
    Walk(updates_, "Update", &Component::Update);
    effects_.Update(GetEngine().Clock().FrameTime());
}

void Scene::RunPhysics() { physics_->Step(*this, GameClock::kPhysicsStep); }

void Scene::RunRoutinesAndCalls() {
    scheduler_.RunRoutines();
    scheduler_.RunDelayedCalls();
}

// --- Calls by name and broken references ---------------------------------------------------------

bool Scene::CallByName(Component& c, std::string_view method, const CallArg& arg) {
    const MethodInfo* m = c.type_->FindMethod(method);
    if (!m || !arg.Fits(m->arg)) {
        const std::string key = c.type_->name + "." + std::string(method);
        // The key is the type and method, so one report stands for every component of that type
        // and every wrong argument.
        if (reported_.insert("call:" + key).second)
            engine_->Log().Write("error: " + key + " (on '" + c.object_->Path() + "') cannot be called " +
                                 (m ? std::string("with ") + ArgTypeName(arg.Type())
                                    : std::string("by name: no such method")));
        return false;
    }
    // A broken reference ends the method early, yet the call still counts as made and true is
    // returned.
    RunStep(&c, m->name.c_str(), [&] { m->invoke(c, arg); });
    return true;
}

void Scene::ReportBroken(const BrokenReference& b, Component* running, const char* step) {
    std::string who = running ? running->type_->name : "the engine";
    std::string field = "a reference it looked up";
    if (running)
        if (const FieldInfo* f = running->type_->FieldAt(*running, b.handle)) field = "its field '" + f->name + "'";
    // Keyed by type, field and step, not by object: ten components of one type broken the same way
    // give one line, with the path of the first.
    const std::string key = who + "|" + field + "|" + step;
    if (!reported_.insert(key).second) return;
    std::string where = running ? " on '" + running->object_->Path() + "'" : "";
    engine_->Log().Write("error: broken reference: " + who + where + ": " + field + " (" + b.kind +
                         ") is empty; its " + step + " step stopped there (reported once)");
}

}  // namespace ember
