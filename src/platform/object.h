// A scene object: name, tag, active flag, parent and children, position (z is always 0),
// rotation, and its components. The scene owns it; everything else holds an ObjectRef.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace ember {

class Scene;
class UiRect;

class Object {
public:
    Object(Scene& scene, SlotId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    ObjectRef Handle() const { return ObjectRef(id_); }
    Scene& GetScene() const { return *scene_; }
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
    ObjectRef Child(std::size_t i) const { return i < children_.size() ? children_[i]->Handle() : ObjectRef(); }
    const std::vector<Object*>& Children() const { return children_; }
    Object* ParentObject() const { return parent_; }
    Object* FindChild(std::string_view name) const;
    // Makes this object a child of `parent` (null: the scene root), keeping its world position.
    void SetParent(Object* parent);

    // World position and rotation (degrees, counter-clockwise on screen). Interface objects
    // (those with a UiRect) are in screen pixels from the top-left corner instead.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LocalPosition() const { return local_; }
    void SetLocalPosition(Vec2 p) { local_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float d) { localRotation_ = d; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* Find() const;
    template <class T>
    Ref<T> GetComponent() const;
    // This object's component, else the first found among its active descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren() const;
    Component* FindComponent(const TypeInfo& type) const;
    UiRect* Rect() const { return rect_; }

private:
    friend class Scene;
    Vec2 ParentOrigin() const;
    float ParentRotation() const;
    float LocalScale() const;  // interface offsets are in reference pixels, scaled to the screen
    // Recomputes the subtree's activity; `notify`: tell the scene about every change.
    void RefreshActive(bool parentActive, bool notify);

    Scene* scene_;
    SlotId id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    std::uint64_t creationOrder_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec2 local_;
    float localRotation_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    UiRect* rect_ = nullptr;
};

template <class T>
T* Object::Find() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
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
