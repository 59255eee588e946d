/*
 * Does the work behind the field codecs on untyped storage: the templates pass a field's address
 * as a void pointer, and the functions cast it back or reach inner fields through a list of
 * StructField. Reading JSON reports problems to the ReadContext and returns nothing, while parsing
 * text returns false and fills an error string. A component reference read from JSON is only
 * queued for later, whereas one parsed from text is resolved on the spot. The struct functions
 * hand each field to its own codec, so structs, lists and references nest to any depth.
 */
#include "platform/public/data/field_kinds.h"

#include <nlohmann/json.hpp>

#include "platform/public/data/reflect.h"
#include "platform/public/engine/assertion.h"
#include "platform/public/objects/object.h"

namespace ember {

using nlohmann::json;

// --- Component references -------------------------------------------------------------------------

namespace {

// A Ref<T> holds nothing but its id.
SlotId& RefId(void* f) { return *static_cast<SlotId*>(f); }
const SlotId& RefId(const void* f) { return *static_cast<const SlotId*>(f); }

std::string Unregistered(const char* typeName) {
    return std::string(typeName) +
           " is not a registered component type (its source file lacks EMBER_REFLECT(" + typeName + "))";
}

}  // namespace

void ReadComponentRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from,
                      const char* typeName, const TypeInfo* type) {
    EMBER_ASSERT(type, Unregistered(typeName));
    // A JSON null leaves the field as it was, with no report and nothing queued.
    if (v.is_null()) return;
    if (!type) return ctx.Error(where, Unregistered(typeName));
    if (!v.is_string()) return ReportExpected(ctx, where, "an object path", v);
    PendingReference r;
    r.kind = PendingReference::Kind::Component;
    r.text = v.get<std::string>();
    r.component = type;
    r.componentName = typeName;
    // The raw field address is captured, so the storage must not move or die before the reference
    // is assigned. This is why the list codec sizes its vector before it reads any element.
    r.assign = [f](SlotId id) { RefId(f) = id; };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

bool ParseComponentRef(void* f, std::string_view text, const ObjectResolver& resolve, std::string& error,
                       const char* typeName, const TypeInfo* type) {
    EMBER_ASSERT(type, Unregistered(typeName));
    // Where the assertion does not stop the program, this return keeps the null type from being
    // dereferenced in FindComponent below.
    if (!type) return error = Unregistered(typeName), false;
    text = TrimBlanks(text);
    if (text == "none") {
        RefId(f) = {};
        return true;
    }
    Object* o = resolve(text);
    Component* c = o ? o->FindComponent(*type) : nullptr;
    // Either failure returns before the field is written, so it keeps its old id. The message
    // tells a missing object from one that lacks the component.
    if (!c) {
        error = o ? "'" + o->Path() + "' has no " + type->name : "no object " + std::string(text);
        return false;
    }
    RefId(f) = c->Id();
    return true;
}

std::string PrintComponentRef(const void* f) {
    Component* c = LookUpComponent(RefId(f));
    return PathOf(c ? &c->GetObject() : nullptr);
}

void RemapComponentRef(void* f, const RemapTable& t) { RefId(f) = t.Map(RefId(f)); }

// Compares addresses, not ids: two references to the same component are still different handles.
bool HoldsHandle(const void* f, const void* h) { return f == h; }

FieldTarget FollowComponentRef(const void* f) {
    Component* c = LookUpComponent(RefId(f));
    return FieldTarget{c ? &c->GetObject() : nullptr, c};
}

void HashComponentRef(const void* f, StateHasher& h) { HashHandle(RefId(f), LookUpComponent(RefId(f)) != nullptr, h); }

// --- Enumerations ---------------------------------------------------------------------------------

const std::string* TextOf(const json& value) {
    // Points into the JSON value itself, so the result must not outlive it.
    return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

std::string_view Unquoted(std::string_view text) {
    text = TrimBlanks(text);
    // The length check keeps a lone quote, which is both front and back, from counting as a pair.
    // For "world" with its quotes, 7 characters, substr(1, 5) leaves the 5 letters.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// --- Lists ----------------------------------------------------------------------------------------

bool ReadListSize(const json& v, ReadContext& ctx, const DataPlace& where, std::string_view what,
                  std::size_t& size) {
    if (!v.is_array()) {
        ReportExpected(ctx, where, what, v);
        return false;
    }
    size = v.size();
    return true;
}

const json& ListElement(const json& list, std::size_t i) { return list[i]; }

bool SplitList(std::string_view text, std::vector<std::string_view>& parts, std::string& error) {
    text = TrimBlanks(text);
    // A single bracket must fail here, since size() - 2 would wrap around for a text of length 1.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        error = "expected a list [a, b, ...]";
        return false;
    }
    // The parts are views, not copies, so the caller's text has to outlive them.
    parts = SplitTopLevel(text.substr(1, text.size() - 2));
    return true;
}

// --- Structs of fields ----------------------------------------------------------------------------

namespace {

const StructField* FindField(const std::vector<StructField>& fields, std::string_view name) {
    for (const StructField& f : fields)
        if (name == f.name) return &f;
    return nullptr;
}

// Three fields a, b and c give "a, b or c", two give "a or b", and one gives its bare name.
std::string FieldNames(const std::vector<StructField>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i == 0 ? "" : i + 1 == fields.size() ? " or " : ", ") + std::string(fields[i].name);
    return out;
}

// The cast only satisfies the signature of address, which serves readers and writers alike;
// callers that start from a const struct must only read through the result.
void* At(const void* s, const StructField& f) { return f.address(const_cast<void*>(s)); }

}  // namespace

std::string StructLabel(const std::vector<StructField>& fields) {
    std::string out = "an object {";
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i == 0 ? "\"" : ", \"") + std::string(fields[i].name) + "\": ...";
    return out + "}";
}

void ReadStruct(void* s, const std::vector<StructField>& fields, const json& v, ReadContext& ctx,
                const DataPlace& where, Object* from, const std::string& label) {
    if (!v.is_object()) return ReportExpected(ctx, where, label, v);
    // Walks the keys of the data, not the field list, so unknown keys are noticed. A bad entry
    // does not stop the ones after it from being read.
    for (const auto& [key, value] : v.items()) {
        const DataPlace inner = ctx.Inner(where, key);
        if (const StructField* f = FindField(fields, key))
            f->codec->read(At(s, *f), value, ctx, inner, from);
        else
            ctx.Error(inner, "unknown field \"" + key + "\" (expected " + FieldNames(fields) + ")");
    }
}

std::string PrintStruct(const void* s, const std::vector<StructField>& fields) {
    std::string out = "{";
    for (const StructField& f : fields)
        out += (out.size() > 1 ? ", " : "") + std::string(f.name) + ": " + f.codec->print(At(s, f));
    return out + "}";
}

// "{cap: 3, card: Canvas/Card}": the fields named, in any order.
bool ParseStruct(void* s, const std::vector<StructField>& fields, std::string_view text,
                 const ObjectResolver& resolve, std::string& error) {
    text = TrimBlanks(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return error = "expected {field: value, ...} with fields " + FieldNames(fields), false;
    for (std::string_view part : SplitTopLevel(text.substr(1, text.size() - 2))) {
        // Splits at the first colon only, so a nested value such as "slot: {cap: 3}" keeps its
        // inner colon.
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos)
            return error = "expected field: value, got \"" + std::string(part) + "\"", false;
        const std::string name(TrimBlanks(part.substr(0, colon)));
        const StructField* f = FindField(fields, name);
        if (!f) return error = "unknown field \"" + name + "\" (expected " + FieldNames(fields) + ")", false;
        // Fields ahead of a failing one are already written by now, which is why the struct codec
        // parses into a copy and stores it only on success. A field named twice takes the later
        // value.
        if (!f->codec->parse(At(s, *f), part.substr(colon + 1), resolve, error))
            return error = name + ": " + error, false;
    }
    return true;
}

void RemapStruct(void* s, const std::vector<StructField>& fields, const RemapTable& table) {
    for (const StructField& f : fields) f.codec->remap(At(s, f), table);
}

bool StructHolds(const void* s, const std::vector<StructField>& fields, const void* handleAddress) {
    for (const StructField& f : fields)
        if (f.codec->holds(At(s, f), handleAddress)) return true;
    return false;
}

// Values go in by declaration order and without their names, so the order in Fields matters to the
// hash.
void HashStruct(const void* s, const std::vector<StructField>& fields, StateHasher& h) {
    for (const StructField& f : fields) f.codec->hash(At(s, f), h);
}

}  // namespace ember
