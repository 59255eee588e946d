// How each type of reflected field is read from scene data, printed, parsed from a scenario
// line, remapped when a template is copied, followed when a field path goes through it, and fed
// to the state hash of a kept run.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/public/data/shared_text.h"
#include "platform/public/engine/math.h"
#include "platform/public/objects/handle.h"

namespace ember {

class Object;
struct TypeInfo;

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

// What the state hash of a kept run is fed. Every value goes in at one width on every build (a
// size is 4 bytes in the browser, 8 natively; a real goes in by its bits), one word at a time,
// by a step that maps no two states to one: a number, a flag or a reference changed, all else
// alike, always changes the hash.
class StateHasher {
public:
    void Word(std::uint64_t w) { h_ = (h_ ^ w) * 1099511628211ull; }
    void Flag(bool b) { Word(b ? 1 : 0); }
    void Real(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
    void Count(std::size_t n) { Word(static_cast<std::uint64_t>(n)); }
    void Text(std::string_view s);  // its length, then its bytes eight at a time
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

bool NotParsable(void* field, std::string_view text, const ObjectResolver& resolve, std::string& error);
void NoRemap(void* field, const RemapTable& table);
bool HoldsNothing(const void* field, const void* handleAddress);
FieldTarget FollowsNothing(const void* field);
void HashesNothing(const void* field, StateHasher& hasher);

// What a field type does: a codec for each type, defined beside the type. Only `typeName`,
// `read` and `print` are needed; the rest default to "cannot be set from a scenario", "holds no
// reference", "leads a field path nowhere" and "the state hash does not see it".
struct FieldCodec {
    const char* typeName;  // "a number", "an object reference", ...
    void (*read)(void* field, const nlohmann::json& value, ReadContext& ctx, const DataPlace& where,
                 Object* from);
    std::string (*print)(const void* field);
    bool (*parse)(void* field, std::string_view text, const ObjectResolver& resolve,
                  std::string& error) = NotParsable;
    void (*remap)(void* field, const RemapTable& table) = NoRemap;  // handles into the template → the copy
    // Whether the handle at `handleAddress` is this field or lies inside it (the report of a
    // broken reference names the field).
    bool (*holds)(const void* field, const void* handleAddress) = HoldsNothing;
    FieldTarget (*follow)(const void* field) = FollowsNothing;  // where a field path goes on
    // Feeds the value to the state hash: what the field holds now, never where it lies in memory
    // (a reference goes in as whether it points anywhere and the place of what it points at in
    // the scene's table, which the same run fills alike in any process).
    void (*hash)(const void* field, StateHasher& hasher) = HashesNothing;
};

// One codec per value type: the plain types are defined in field_codec.cpp, other types beside
// their own definitions (Gradient in widgets/gradient.cpp, EventList in event_list.cpp), and
// whole families (component references, enumerations, lists, structs of fields) in
// field_kinds.h.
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
template <> const FieldCodec& Codec<SharedText>::Get();
template <> const FieldCodec& Codec<Vec2>::Get();
template <> const FieldCodec& Codec<Color>::Get();
template <> const FieldCodec& Codec<ObjectRef>::Get();
template <> const FieldCodec& Codec<TemplateRef>::Get();

// --- For codecs of their own -------------------------------------------------------------------

// "expected a number, got "fast"" at `where`.
void ReportExpected(ReadContext& ctx, const DataPlace& where, std::string_view what,
                    const nlohmann::json& got);
// A colour from "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]; false for anything else.
bool ReadColor(const nlohmann::json& value, Color& out);
std::string PrintColor(Color c);  // "(1, 0.5, 0, 1)"
std::string_view TrimBlanks(std::string_view text);
// Splits "a, (1, 2), "x, y"" at the commas outside quotes and brackets, each part trimmed; an
// empty text gives no parts.
std::vector<std::string_view> SplitTopLevel(std::string_view text);

std::string FormatReal(double v);  // up to 9 significant digits, as scenarios print reals
std::string FormatVec2(Vec2 v);
std::string PathOf(const Object* o);  // "Canvas/HealthBar", or "none"
// A reference for the state hash: whether `id` points at anything live, and if so its slot.
void HashHandle(SlotId id, bool live, StateHasher& hasher);

}  // namespace ember
