// One reflection list per component type: its fields and its callable methods, declared once
// next to the class. The list serves the scene loader, template copies, button bindings,
// routines and delayed calls started by name, the scenario runner's get/set/call, and the
// messages that name a component's field.
//
// A new component, one header/source pair in its game folder (CMakeLists.txt builds every
// source there and links its registration; it includes only the platform's face,
// platform/public/, which the build checks):
//
//     // simple_enemie.h: the name scene data and messages spell, and the defaults
//     class SimpleEnemie : public Component {
//         EMBER_COMPONENT(SimpleEnemie)
//         float speed = 0;  // world units per second
//         float distance = 0;
//         void Hit(float damage);
//         Routine toAttack();
//     };
//     // simple_enemie.cpp: registers the type and opens its list
//     const SceneTag kPlayer("Player");
//     EMBER_REFLECT(SimpleEnemie) {
//         type.Field("speed", &SimpleEnemie::speed)          // read from the scene data
//             .State("distance", &SimpleEnemie::distance)    // working state: scenarios only
//             .Method("Hit", &SimpleEnemie::Hit)             // callable by name
//             .Routine("toAttack", &SimpleEnemie::toAttack)  // startable by name
//             .UsesTag(kPlayer);  // every tag the code looks for or compares with
//     }
//
// The steps a type overrides (Update, FixedUpdate, the trigger reports) are found at
// registration; the scene calls a component only for those. A tag the type names must be
// declared by the scene data ("tags", see scene_loader.h). A type the renderer draws (Sprite,
// ParticleEffect, Label, Canvas) says so with `.Drawn()`: the draw walk passes over every
// object that holds none in its subtree.
//
// A field can be of any type that has a codec (field_codec.h): float, int, bool, std::string,
// SharedText (a text that template copies share until one is given another; shared_text.h),
// Vec2, Color, ObjectRef, TemplateRef, Ref<T> of any component, an enumeration with a name
// table beside it (enum_names.h), a std::vector of any field type, a small struct that lists
// its fields in a static Fields function (field_kinds.h), and the platform's own (Gradient,
// EventList). A type of another shape gets a codec beside its own definition: declare
// `template <> const FieldCodec& Codec<Gradient>::Get();` after the type in its header and
// define it in its source file, as widgets/gradient.cpp does.
//
// A type used before it registered, and two types of one name, are programming errors: a Debug
// build stops at once (assertion.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/public/data/call_arg.h"
#include "platform/public/data/field_kinds.h"
#include "platform/public/engine/assertion.h"
#include "platform/public/objects/scene_tag.h"
#include "platform/public/time/routine.h"

namespace ember {

class Collider;
class Component;

struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    std::function<void*(Component&)> address;
    bool fromData = true;  // false: working state, readable and writable by scenarios only
};

enum class MethodKind { Plain, Routine };

struct MethodInfo {
    std::string name;
    MethodKind kind = MethodKind::Plain;
    ArgType arg = ArgType::None;
    // Calls the method; for a routine, starts it (its first step runs inside the call).
    std::function<void(Component&, const CallArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::uint32_t number = 0;  // its place in the registry, for tables indexed by type
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // a copy makes one per component
    // Whether a component is of this type or of one derived from it.
    bool (*matches)(const Component&) = nullptr;
    // Fields known only at run time (an animator's parameters): codec and storage by name.
    std::function<std::pair<const FieldCodec*, void*>(Component&, std::string_view)> dynamicField;
    // Whether the type overrides these steps and reports: the scene calls only those that do.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasTriggerEnter = true;
    bool hasTriggerStay = true;
    // The tags its code looks for or compares with: a scene that holds the type declares them.
    std::vector<SceneTag> tags;
    // The renderer draws it: the draw walk visits only the objects that hold such a component
    // in their subtree (Drawn).
    bool drawn = false;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    // The field whose storage is at `address` inside `c` (or holds the handle there), or null.
    const FieldInfo* FieldAt(const Component& c, const void* address) const;
};

// Every registered component type, by name.
class TypeRegistry {
public:
    static TypeRegistry& Get();
    // Two types of one name are a programming error (asserted); in Release the first keeps it.
    void Add(TypeInfo* type);
    const TypeInfo* Find(std::string_view name) const;
    const std::vector<TypeInfo*>& All() const { return types_; }

private:
    std::vector<TypeInfo*> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& t) : type_(t) {}

    template <class V>
    TypeBuilder& Field(const char* name, V T::*member) {
        type_.fields.push_back({name, &CodecFor<V>(), Address(member), true});
        return *this;
    }
    // Working state: not read from scene data, but reachable by scenarios and error reports.
    template <class V>
    TypeBuilder& State(const char* name, V T::*member) {
        type_.fields.push_back({name, &CodecFor<V>(), Address(member), false});
        return *this;
    }

    TypeBuilder& Method(const char* name, void (T::*m)()) {
        return AddMethod(name, ArgType::None, [m](Component& c, const CallArg&) { (Self(c).*m)(); });
    }
    TypeBuilder& Method(const char* name, void (T::*m)(float)) {
        return AddMethod(name, ArgType::Float,
                         [m](Component& c, const CallArg& a) { (Self(c).*m)(a.AsFloat()); });
    }
    TypeBuilder& Method(const char* name, void (T::*m)(int)) {
        return AddMethod(name, ArgType::Int,
                         [m](Component& c, const CallArg& a) { (Self(c).*m)(a.AsInt()); });
    }
    TypeBuilder& Method(const char* name, void (T::*m)(bool)) {
        return AddMethod(name, ArgType::Bool,
                         [m](Component& c, const CallArg& a) { (Self(c).*m)(a.AsBool()); });
    }
    TypeBuilder& Method(const char* name, void (T::*m)(const std::string&)) {
        return AddMethod(name, ArgType::Text,
                         [m](Component& c, const CallArg& a) { (Self(c).*m)(a.AsText()); });
    }
    TypeBuilder& Method(const char* name, void (T::*m)(const PointerEvent&)) {
        return AddMethod(name, ArgType::Pointer,
                         [m](Component& c, const CallArg& a) { (Self(c).*m)(a.AsPointer()); });
    }
    TypeBuilder& Routine(const char* name, ember::Routine (T::*m)());
    TypeBuilder& UsesTag(SceneTag tag) {
        type_.tags.push_back(tag);
        return *this;
    }
    TypeBuilder& Drawn() {
        type_.drawn = true;
        return *this;
    }
    TypeBuilder& DynamicFields(std::pair<const FieldCodec*, void*> (*find)(T&, std::string_view)) {
        type_.dynamicField = [find](Component& c, std::string_view n) { return find(Self(c), n); };
        return *this;
    }

private:
    static T& Self(Component& c) { return static_cast<T&>(c); }
    template <class V>
    static std::function<void*(Component&)> Address(V T::*member) {
        return [member](Component& c) -> void* { return &(Self(c).*member); };
    }
    TypeBuilder& AddMethod(const char* name, ArgType arg,
                           std::function<void(Component&, const CallArg&)> f) {
        type_.methods.push_back({name, MethodKind::Plain, arg, std::move(f)});
        return *this;
    }
    TypeInfo& type_;
};

// Where each component type's TypeInfo lives; set when the type registers.
template <class T>
struct TypeOf {
    static inline TypeInfo* info = nullptr;
};

// T's TypeInfo. A type used before it registered (no EMBER_REFLECT in its source file, or a
// use while the program's statics are still being made) is a programming error: asserted, and
// null in Release.
template <class T>
const TypeInfo* RegisteredType() {
    EMBER_ASSERT(TypeOf<T>::info, std::string(T::kTypeName) + " is used before its registration: " +
                                      "EMBER_REFLECT(" + T::kTypeName + ") is missing from its source file");
    return TypeOf<T>::info;
}

template <class T>
struct TypeRegistrar {
    TypeRegistrar() {
        static TypeInfo type;
        type.name = T::kTypeName;
        type.create = [] { return std::unique_ptr<Component>(new T()); };
        type.clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        type.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // A step that T and its bases leave alone still names Component's own.
        type.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        type.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        type.hasTriggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
        type.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
        TypeBuilder<T> builder(type);
        T::Reflect(builder);
        TypeOf<T>::info = &type;
        TypeRegistry::Get().Add(&type);
    }
};

}  // namespace ember

// Inside a component class: its name, as scene data and messages spell it.
#define EMBER_COMPONENT(Type)                                \
private:                                                     \
    friend struct ::ember::TypeRegistrar<Type>;              \
    static void Reflect(::ember::TypeBuilder<Type>& type);   \
                                                             \
public:                                                      \
    static constexpr const char* kTypeName = #Type;

// In the component's source file: registers the type and opens the body of its list.
#define EMBER_REFLECT(Type)                                       \
    static const ::ember::TypeRegistrar<Type> ember_registrar_##Type; \
    void Type::Reflect([[maybe_unused]] ::ember::TypeBuilder<Type>& type)
