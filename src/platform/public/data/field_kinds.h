// Codecs for whole families of field types, so that a component can declare a field of any of
// them without a codec of its own:
//
//   - Ref<T>: a component reference, written as the path of the object that carries the T;
//   - an enumeration with EnumNames (enum_names.h): one of its names, any other refused;
//   - std::vector<V> of any field type V: a JSON list, each element read, printed, parsed and
//     remapped as a V (so a list of references into a template points into the copy);
//   - a small struct that declares its fields once, read from a JSON object by field name:
//
//     struct CardSlot {
//         ObjectRef card;
//         int cap = 4;
//         static void Fields(StructFields<CardSlot>& f) {
//             f.Field("card", &CardSlot::card).Field("cap", &CardSlot::cap);
//         }
//     };
//
// In the scene data `{"card": "Canvas/Offer/Card1", "cap": 3}`; a key that is not one of its
// fields is reported at its own line, and a wrong value names the inner field
// ("...slots[2].cap: expected a whole number"). Fields left out keep their defaults.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/public/data/enum_names.h"
#include "platform/public/data/field_codec.h"

namespace ember {

template <class T>
struct TypeOf;

// --- Component references -------------------------------------------------------------------------

// Every Ref<T> shares these; only the component type differs. `type` is null when T was never
// registered: a programming error (asserted), reported as a problem of the data in Release.
void ReadComponentRef(void* field, const nlohmann::json& value, ReadContext& ctx, const DataPlace& where,
                      Object* from, const char* typeName, const TypeInfo* type);
bool ParseComponentRef(void* field, std::string_view text, const ObjectResolver& resolve, std::string& error,
                       const char* typeName, const TypeInfo* type);
std::string PrintComponentRef(const void* field);
void RemapComponentRef(void* field, const RemapTable& table);
bool HoldsHandle(const void* field, const void* handleAddress);
FieldTarget FollowComponentRef(const void* field);
void HashComponentRef(const void* field, StateHasher& hasher);

template <class T>
struct Codec<Ref<T>> {
    static void Read(void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
        ReadComponentRef(f, v, ctx, w, from, T::kTypeName, TypeOf<T>::info);
    }
    static bool Parse(void* f, std::string_view t, const ObjectResolver& r, std::string& e) {
        return ParseComponentRef(f, t, r, e, T::kTypeName, TypeOf<T>::info);
    }
    static const FieldCodec& Get() {
        static const std::string label = std::string("a reference to a ") + T::kTypeName;
        static const FieldCodec c{.typeName = label.c_str(),
                                  .read = Read,
                                  .print = PrintComponentRef,
                                  .parse = Parse,
                                  .remap = RemapComponentRef,
                                  .holds = HoldsHandle,
                                  .follow = FollowComponentRef,
                                  .hash = HashComponentRef};
        return c;
    }
};

// --- Enumerations ---------------------------------------------------------------------------------

// The text of a JSON string, or null for any other value.
const std::string* TextOf(const nlohmann::json& value);
// A scenario's text without its blanks and quotes: "\"world\"" and "world" alike.
std::string_view Unquoted(std::string_view text);

template <NamedEnum E>
struct Codec<E> {
    static const std::string& Valid() {
        static const std::string valid = EnumNameList<E>();
        return valid;
    }
    static std::string Refusal(std::string_view name) {
        return "\"" + std::string(name) + "\" is not one of " + Valid();
    }
    static void Read(void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object*) {
        const std::string* name = TextOf(v);
        if (!name) return ReportExpected(ctx, w, "one of " + Valid(), v);
        if (!ParseEnumName(*name, *static_cast<E*>(f))) ctx.Error(w, Refusal(*name));
    }
    // Quoted, as texts print: a scenario compares it with "world".
    static std::string Print(const void* f) {
        return std::string("\"") + EnumName(*static_cast<const E*>(f)) + "\"";
    }
    static bool Parse(void* f, std::string_view t, const ObjectResolver&, std::string& e) {
        if (ParseEnumName(Unquoted(t), *static_cast<E*>(f))) return true;
        e = Refusal(Unquoted(t));
        return false;
    }
    // By its value, which names it: the name table is in the order of the values.
    static void Hash(const void* f, StateHasher& h) {
        h.Word(static_cast<std::uint64_t>(*static_cast<const E*>(f)));
    }
    static const FieldCodec& Get() {
        static const std::string label = "one of " + Valid();
        static const FieldCodec c{.typeName = label.c_str(), .read = Read, .print = Print, .parse = Parse, .hash = Hash};
        return c;
    }
};

// --- Lists ----------------------------------------------------------------------------------------

// The JSON list's length into `size`; false, reported as "expected `what`", for any other value.
bool ReadListSize(const nlohmann::json& value, ReadContext& ctx, const DataPlace& where,
                  std::string_view what, std::size_t& size);
const nlohmann::json& ListElement(const nlohmann::json& list, std::size_t i);
// The elements of "[a, b, c]"; false (and `error`) when the text is not in brackets.
bool SplitList(std::string_view text, std::vector<std::string_view>& parts, std::string& error);

template <class V>
struct Codec<std::vector<V>> {
    static_assert(!std::is_same_v<V, bool>, "a list of true/false cannot hand out its elements' addresses");
    static const FieldCodec& Element() { return CodecFor<V>(); }
    static const std::string& Label() {
        static const std::string label = std::string("a list [") + Element().typeName + ", ...]";
        return label;
    }
    static std::vector<V>& List(void* f) { return *static_cast<std::vector<V>*>(f); }
    static const std::vector<V>& List(const void* f) { return *static_cast<const std::vector<V>*>(f); }

    static void Read(void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
        std::size_t n = 0;
        if (!ReadListSize(v, ctx, w, Label(), n)) return;
        std::vector<V>& list = List(f);
        list.assign(n, V{});  // no growth after this: references still to resolve point into it
        for (std::size_t i = 0; i < n; ++i)
            Element().read(&list[i], ListElement(v, i), ctx, ctx.Inner(w, std::to_string(i)), from);
    }
    static std::string Print(const void* f) {
        std::string s = "[";
        for (const V& x : List(f)) s += (s.size() > 1 ? ", " : "") + Element().print(&x);
        return s + "]";
    }
    static bool Parse(void* f, std::string_view t, const ObjectResolver& resolve, std::string& e) {
        std::vector<std::string_view> parts;
        if (!SplitList(t, parts, e)) return false;
        std::vector<V> list(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (Element().parse(&list[i], parts[i], resolve, e)) continue;
            e = "element " + std::to_string(i) + ": " + e;
            return false;
        }
        List(f) = std::move(list);
        return true;
    }
    static void Remap(void* f, const RemapTable& table) {
        for (V& x : List(f)) Element().remap(&x, table);
    }
    static bool Holds(const void* f, const void* h) {
        for (const V& x : List(f))
            if (Element().holds(&x, h)) return true;
        return false;
    }
    // Its length, then each element as a field of its type hashes.
    static void Hash(const void* f, StateHasher& h) {
        h.Count(List(f).size());
        for (const V& x : List(f)) Element().hash(&x, h);
    }
    static const FieldCodec& Get() {
        // A list of plain values costs a template copy nothing.
        static const FieldCodec c{.typeName = Label().c_str(),
                                  .read = Read,
                                  .print = Print,
                                  .parse = Parse,
                                  .remap = Element().remap == NoRemap ? NoRemap : Remap,
                                  .holds = Element().holds == HoldsNothing ? HoldsNothing : Holds,
                                  .hash = Hash};
        return c;
    }
};

// --- Structs of fields ----------------------------------------------------------------------------

struct StructField {
    const char* name;
    const FieldCodec* codec;
    std::function<void*(void*)> address;  // of the field inside the struct
};

template <class S>
class StructFields {
public:
    template <class V>
    StructFields& Field(const char* name, V S::*member) {
        fields_.push_back(
            {name, &CodecFor<V>(), [member](void* s) -> void* { return &(static_cast<S*>(s)->*member); }});
        return *this;
    }
    const std::vector<StructField>& All() const { return fields_; }

private:
    std::vector<StructField> fields_;
};

template <class S>
concept FieldStruct = std::is_class_v<S> && requires(StructFields<S>& f) {
    S::Fields(f);
};

// Every struct shares these; only its fields differ.
std::string StructLabel(const std::vector<StructField>& fields);
void ReadStruct(void* s, const std::vector<StructField>& fields, const nlohmann::json& value,
                ReadContext& ctx, const DataPlace& where, Object* from, const std::string& label);
std::string PrintStruct(const void* s, const std::vector<StructField>& fields);
bool ParseStruct(void* s, const std::vector<StructField>& fields, std::string_view text,
                 const ObjectResolver& resolve, std::string& error);
void RemapStruct(void* s, const std::vector<StructField>& fields, const RemapTable& table);
bool StructHolds(const void* s, const std::vector<StructField>& fields, const void* handleAddress);
void HashStruct(const void* s, const std::vector<StructField>& fields, StateHasher& hasher);

template <FieldStruct S>
struct Codec<S> {
    static const std::vector<StructField>& Fields() {
        static const std::vector<StructField> fields = [] {
            StructFields<S> f;
            S::Fields(f);
            return f.All();
        }();
        return fields;
    }
    static const std::string& Label() {
        static const std::string label = StructLabel(Fields());
        return label;
    }
    static void Read(void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
        ReadStruct(f, Fields(), v, ctx, w, from, Label());
    }
    static std::string Print(const void* f) { return PrintStruct(f, Fields()); }
    static bool Parse(void* f, std::string_view t, const ObjectResolver& resolve, std::string& e) {
        S parsed = *static_cast<S*>(f);  // fields the text leaves out keep their values
        if (!ParseStruct(&parsed, Fields(), t, resolve, e)) return false;
        *static_cast<S*>(f) = std::move(parsed);
        return true;
    }
    static void Remap(void* f, const RemapTable& table) { RemapStruct(f, Fields(), table); }
    static bool Holds(const void* f, const void* h) { return StructHolds(f, Fields(), h); }
    static void Hash(const void* f, StateHasher& h) { HashStruct(f, Fields(), h); }
    static const FieldCodec& Get() {
        static const FieldCodec c = [] {
            bool remaps = false, holds = false;
            for (const StructField& field : Fields()) {
                remaps |= field.codec->remap != NoRemap;
                holds |= field.codec->holds != HoldsNothing;
            }
            return FieldCodec{.typeName = Label().c_str(),
                              .read = Read,
                              .print = Print,
                              .parse = Parse,
                              .remap = remaps ? Remap : NoRemap,
                              .holds = holds ? Holds : HoldsNothing,
                              .hash = Hash};
        }();
        return c;
    }
};

}  // namespace ember
