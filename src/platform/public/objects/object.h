// A scene object: name, tag, active flag, parent and children, position (z is always 0),
// rotation, and its components. The scene owns it; everything else holds an ObjectRef.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/public/data/shared_text.h"
#include "platform/public/engine/math.h"
#include "platform/public/memory/fetch_ahead.h"
#include "platform/public/memory/ordered_list.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/handle.h"
#include "platform/public/objects/object_parts.h"
#include "platform/public/objects/scene_tag.h"

namespace ember {

class Scene;
class Object;

// Where an object stands in its parent's list of children (or the scene's top level), and in
// its tag's list of active bearers: kept by those lists.
std::uint32_t& SiblingPlace(Object& o);
std::uint32_t& TagPlace(Object& o);
// Where a top-level object stands in the scene's list of those that draw something.
std::uint32_t& DrawnPlace(Object& o);

// An object's children, or a scene's top-level objects, in the order they were added: the order
// they are stepped, drawn and found in. Removing one keeps the others' order.
using ObjectList = OrderedList<Object, &SiblingPlace>;

// What places an object's local position somewhere else than under its parent: an interface
// rectangle lays it out on the screen. A component that is one returns itself from
// Component::Placement, and its object's position follows it.
class ObjectPlacement {
public:
    // The point the local position counts from, and the size of one local unit there.
    virtual Vec2 PlacementOrigin() const = 0;
    virtual float PlacementScale() const = 0;

protected:
    ~ObjectPlacement() = default;
};

class Object {
public:
    Object(Scene& scene, SlotId id, SharedText name) : scene_(&scene), id_(id), name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_.Text(); }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_.Name(); }
    SceneTag GetTag() const { return tag_; }
    bool CompareTag(SceneTag t) const { return tag_ == t; }
    void SetTag(SceneTag t);
    ObjectRef Handle() const { return ObjectRef(id_); }
    Scene& GetScene() const { return *scene_; }
    // Objects made later count higher: a tag lookup answers with the earliest.
    std::uint64_t CreationOrder() const { return creationOrder_; }
    // A stored template's objects are never stepped, drawn or found by tag.
    bool IsTemplate() const { return template_; }
    // "Canvas/HealthBar": names from the scene root (or from a template's root).
    std::string Path() const;

    // Switching an object off switches its whole subtree off; its routines end and its
    // contacts end. Switching it on again starts components that never ran.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Handles, so that a missing parent or child reads as empty instead of crashing the game.
    ObjectRef Parent() const { return parent_ ? parent_->Handle() : ObjectRef(); }
    std::size_t ChildCount() const { return children_.size(); }  // direct children only
    ObjectRef Child(std::size_t i) const {
        const Object* c = children_.At(i);
        return c ? c->Handle() : ObjectRef();
    }
    const ObjectList& Children() const { return children_; }
    Object* ParentObject() const { return parent_; }
    Object* FindChild(std::string_view name) const;
    // Makes this object a child of `parent` (null: the scene root), keeping its world position.
    void SetParent(Object* parent);

    // World position and rotation (degrees, counter-clockwise on screen). Placed objects
    // (interface objects) are where their placement puts them instead, in its units.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Both at once, in one climb up the parents.
    struct Pose {
        Vec2 position;
        float rotation = 0;
    };
    Pose WorldPose() const;
    // Its pose when its parent's is `parent`: the same sums as WorldPose without the climb, for a
    // walk that comes down from the roots.
    Pose PoseUnder(const Pose& parent) const {
        if (placement_) return PlacedPose();
        return {parent.position + Rotate(local_, parent.rotation), parent.rotation + localRotation_};
    }
    Vec2 LocalPosition() const { return local_; }
    void SetLocalPosition(Vec2 p) { local_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float d) { localRotation_ = d; }

    // Its components in the order added, each with its type.
    const ObjectParts& Components() const { return components_; }
    // The first component that is a T (or derives from one), or null.
    template <class T>
    T* Find() const;
    template <class T>
    Ref<T> GetComponent() const;
    // This object's component, else the first found among its active descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren() const;
    Component* FindComponent(const TypeInfo& type) const;
    // The component that places this object (see ObjectPlacement), or null.
    ObjectPlacement* Placement() const { return placement_; }
    // How many components in its subtree, its own included, the renderer draws (sprites,
    // particles, labels, canvases): the draw walk passes over an object where there are none.
    std::uint32_t DrawnCount() const { return drawn_; }

    // What is read of an object (see the layout below): a step reads its first StepBytes(); a
    // trigger report, fetched ahead, its first PartsBytes(), up to the end of the components kept
    // inside it.
    static constexpr std::size_t StepBytes();
    static constexpr std::size_t PartsBytes();

private:
    friend class Scene;
    friend class TemplateCopier;
    friend std::uint32_t& SiblingPlace(Object& o) { return o.siblingPlace_; }
    friend std::uint32_t& TagPlace(Object& o) { return o.tagPlace_; }
    friend std::uint32_t& DrawnPlace(Object& o) { return o.drawnPlace_; }
    void Attach(std::unique_ptr<Component> c);
    // Where the object's local place is measured from, in the world, and how that frame is
    // turned: both found in one climb up the parents.
    Pose ParentPose() const;
    Pose PlacedPose() const;   // where its placement puts it, whatever its parent's pose
    float LocalScale() const;  // interface offsets are in reference pixels, scaled to the screen
    // Recomputes the subtree's activity; `notify`: tell the scene about every change.
    void RefreshActive(bool parentActive, bool notify);

    // What the frame's steps and walks read comes first: the steps read up to the handle
    // (activity, tag, place, scene, handle: 56 bytes on a 64-bit build), the reports and the draw
    // on to the end of the components, the draw walk on to the end of the children's list.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    SceneTag tag_;
    Object* parent_ = nullptr;
    ObjectPlacement* placement_ = nullptr;
    Scene* scene_;
    Vec2 local_;
    float localRotation_ = 0;
    std::uint32_t drawn_ = 0;
    SlotId id_;
    ObjectParts components_;
    ObjectList children_;
    std::uint32_t siblingPlace_ = kNoPlace;
    std::uint32_t tagPlace_ = kNoPlace;
    std::uint32_t drawnPlace_ = kNoPlace;
    std::uint64_t creationOrder_ = 0;
    double removalDue_ = std::numeric_limits<double>::infinity();  // the soonest timed removal asked for
    SharedText name_;  // a template's copies share its name until one is renamed
};

constexpr std::size_t Object::StepBytes() { return offsetof(Object, id_) + sizeof(id_); }
constexpr std::size_t Object::PartsBytes() { return offsetof(Object, components_) + sizeof(components_); }
// Fetched ahead by offsetof: the order of the fields above is what the walks rely on.
static_assert(std::is_standard_layout_v<Object>);
static_assert(Object::StepBytes() <= kCacheLine, "what a step reads of its object is a cache line's size at most");
static_assert(Object::StepBytes() <= Object::PartsBytes());

// Whether components of type `type` are T's (or derive from T): the answer depends on the type
// alone, so each type is asked once.
template <class T>
bool IsA(const ObjectPart& p) {
    if (p.type == TypeOf<T>::info) return true;
    static std::vector<std::int8_t> known;  // by type number: 0 not asked yet, 1 yes, -1 no
    if (p.type->number >= known.size()) known.resize(p.type->number + 1);
    std::int8_t& k = known[p.type->number];
    if (k == 0) k = dynamic_cast<T*>(p.component) ? 1 : -1;
    return k > 0;
}

template <class T>
T* Object::Find() const {
    for (const ObjectPart& p : components_) {
        if (p.type == TypeOf<T>::info) return static_cast<T*>(p.component);
        if (IsA<T>(p)) return dynamic_cast<T*>(p.component);
    }
    return nullptr;
}

template <class T>
Ref<T> Object::GetComponent() const {
    T* t = Find<T>();
    return t ? Ref<T>(t->Id()) : Ref<T>();
}

template <class T>
Ref<T> Object::GetComponentInChildren() const {
    if (T* t = Find<T>()) return Ref<T>(t->Id());
    for (Object* child : children_) {
        if (!child->ActiveSelf()) continue;
        if (auto r = child->GetComponentInChildren<T>()) return r;
    }
    return Ref<T>();
}

}  // namespace ember
