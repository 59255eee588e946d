// How each kind of reflected field is read from scene data, printed, parsed from a scenario
// line, remapped when a template is copied, and followed when a field path goes through it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/handle.h"
#include "platform/math.h"

namespace ember {

struct TypeInfo;
class Gradient;
class EventList;

// Where a value sits in the scene data, for messages: "level.json:214: templates.Orc...".
struct DataPlace {
    std::string file;
    int line = 0;
    std::string path;     // for people: "templates.Orc.components.SimpleEnemie.speed"
    std::string pointer;  // for the line index: "/templates/Orc/components/SimpleEnemie/speed"
};

// A reference read from scene data, resolved once every object of the file exists.
struct PendingReference {
    enum class Kind { Object, Component, Template };
    Kind kind = Kind::Object;
    std::string text;                       // an object path or a template name
    const TypeInfo* component = nullptr;    // Kind::Component: the type to find on the object
    const char* componentName = nullptr;    // its name, for messages
    std::function<void(SlotId)> assign;     // stores the resolved id in the field
    Object* from = nullptr;                 // the object whose component holds the field
    DataPlace place;
};

// What a codec's read needs from the loader.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void Error(const DataPlace& where, const std::string& message) = 0;
    virtual void Defer(PendingReference ref) = 0;
    // The place of a value inside the one being read (an array element or an object member).
    virtual DataPlace Inner(const DataPlace& where, const std::string& key) = 0;
};

// Maps the ids of a template's objects and components to those of its copy.
struct RemapTable {
    // Sorted by the template's id (as a Key); the copy's id beside it.
    std::vector<std::pair<std::uint64_t, SlotId>> ids;
    static std::uint64_t Key(SlotId id) { return (std::uint64_t(id.generation) << 32) | id.index; }
    SlotId Map(SlotId id) const {
        const std::uint64_t key = Key(id);
        auto it = std::lower_bound(ids.begin(), ids.end(), key, [](const auto& e, std::uint64_t k) { return e.first < k; });
        return it == ids.end() || it->first != key ? id : it->second;
    }
};

// What a reference field points at, for field paths that follow references.
struct FieldTarget {
    Object* object = nullptr;
    Component* component = nullptr;
};

// Looks up an object by a scenario's object path.
using ObjectResolver = std::function<Object*(std::string_view path)>;

struct FieldCodec {
    const char* typeName;  // "a number", "an object reference", ...
    void (*read)(void* field, const nlohmann::json& value, ReadContext& ctx, const DataPlace& where,
                 Object* from);
    std::string (*print)(const void* field);
    bool (*parse)(void* field, std::string_view text, const ObjectResolver& resolve,
                  std::string& error);
    void (*remap)(void* field, const RemapTable& table);  // handles into the template → the copy
    bool (*holds)(const void* field, const void* handleAddress);
    FieldTarget (*follow)(const void* field);
};

// One codec per value type. The plain types are defined in field_codec.cpp; component
// references share one generic shape.
template <class V>
struct Codec {
    static const FieldCodec& Get();
};

template <class V>
const FieldCodec& CodecFor() {
    return Codec<V>::Get();
}

template <> const FieldCodec& Codec<float>::Get();
template <> const FieldCodec& Codec<int>::Get();
template <> const FieldCodec& Codec<bool>::Get();
template <> const FieldCodec& Codec<std::string>::Get();
template <> const FieldCodec& Codec<Vec2>::Get();
template <> const FieldCodec& Codec<Color>::Get();
template <> const FieldCodec& Codec<ObjectRef>::Get();
template <> const FieldCodec& Codec<TemplateRef>::Get();
template <> const FieldCodec& Codec<std::vector<std::string>>::Get();
template <> const FieldCodec& Codec<std::vector<float>>::Get();
template <> const FieldCodec& Codec<Gradient>::Get();
template <> const FieldCodec& Codec<EventList>::Get();

// Every Ref<T> shares these; only the component type differs.
void ReadComponentRef(void* field, const nlohmann::json& value, ReadContext& ctx, const DataPlace& where,
                      Object* from, const char* typeName, const TypeInfo* type);
bool ParseComponentRef(void* field, std::string_view text, const ObjectResolver& resolve, std::string& error,
                       const TypeInfo* type);
std::string PrintComponentRef(const void* field);
void RemapComponentRef(void* field, const RemapTable& table);
bool HoldsHandle(const void* field, const void* handleAddress);
FieldTarget FollowComponentRef(const void* field);

template <class T>
struct TypeOf;

template <class T>
struct Codec<Ref<T>> {
    static void Read(void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
        ReadComponentRef(f, v, ctx, w, from, T::kTypeName, TypeOf<T>::info);
    }
    static bool Parse(void* f, std::string_view t, const ObjectResolver& r, std::string& e) {
        return ParseComponentRef(f, t, r, e, TypeOf<T>::info);
    }
    static const FieldCodec& Get() {
        static const std::string label = std::string("a reference to a ") + T::kTypeName;
        static const FieldCodec c{label.c_str(), Read, PrintComponentRef, Parse,
                                  RemapComponentRef, HoldsHandle, FollowComponentRef};
        return c;
    }
};

std::string FormatReal(double v);  // up to 9 significant digits, as scenarios print reals
std::string FormatVec2(Vec2 v);
std::string PathOf(const Object* o);  // "Canvas/HealthBar", or "none"

}  // namespace ember
