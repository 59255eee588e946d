// Weak, generation-checked references between scene objects and components.
//
// A handle is a slot index and a generation. Looking it up checks the range, that the slot is
// live and that the generation matches, so a handle to a removed object reads as empty and a
// reused slot never answers an old handle. Using an empty handle (`->`, `*`) is a defect of the
// scene data: it throws `BrokenReference`, which the scene catches around every step it runs,
// reports once and ends that step, and the game goes on.
//
// A handle resolves in the scene that runs or loads now (HandleScope, scene.h), else in the
// scene the engine made active last. Slots' generations come from one counter for the whole
// program, so a handle kept from another scene never answers.
#pragma once

#include <cstdint>
#include <string>

namespace ember {

class Object;
class Component;

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never points anywhere
    constexpr bool operator==(const SlotId&) const = default;
};

// Thrown by an empty handle's `->`; `handle` is the address of the handle that was used, so the
// report can name the component field it is.
struct BrokenReference {
    const void* handle;
    const char* kind;  // what was expected: "object", "template" or a component type name
};

Object* LookUpObject(SlotId id);
Component* LookUpComponent(SlotId id);

// A reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(SlotId id) : id_(id) {}

    Object* Get() const { return LookUpObject(id_); }
    bool IsEmpty() const { return Get() == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }
    Object* operator->() const { return Checked(); }
    Object& operator*() const { return *Checked(); }
    SlotId Id() const { return id_; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

private:
    Object* Checked() const {
        Object* o = Get();
        if (!o) throw BrokenReference{this, "object"};
        return o;
    }
    SlotId id_;
};

// A reference to a component of type T (or of a type derived from it).
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(SlotId id) : id_(id) {}

    T* Get() const { return static_cast<T*>(LookUpComponent(id_)); }
    bool IsEmpty() const { return Get() == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    SlotId Id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    T* Checked() const {
        T* c = Get();
        if (!c) throw BrokenReference{this, T::kTypeName};
        return c;
    }
    SlotId id_;
};

// A reference to a stored template: copying it gives a new object tree. Template references
// are never remapped when a template is copied, unlike object and component references.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(SlotId root) : root_(root) {}

    bool IsEmpty() const { return LookUpObject(root_) == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }
    // The stored tree's root; throws BrokenReference when the template is missing.
    Object& Root() const {
        Object* o = LookUpObject(root_);
        if (!o) throw BrokenReference{this, "template"};
        return *o;
    }
    SlotId Id() const { return root_; }
    bool operator==(const TemplateRef& o) const { return root_ == o.root_; }

private:
    SlotId root_;
};

}  // namespace ember
