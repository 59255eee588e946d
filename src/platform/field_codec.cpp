/*
 * Converts reflected fields between scene JSON, printed text and the text of a scenario, with one
 * shared FieldCodec per field type. A codec bundles the type's description with functions that
 * read, print, parse, remap, compare and follow a field through an untyped pointer. Readers report
 * problems to the ReadContext, while parsers return false and fill an error string. A reference
 * read from JSON is only queued with ctx.Defer and gets its id later, so the field must stay at
 * its address until then; a parsed reference is resolved on the spot.
 */
#include "platform/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/event_list.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/widgets/gradient.h"

namespace ember {

using nlohmann::json;

std::string FormatReal(double v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, at the price of 0.1f
    // printing as 0.100000001; 0.5 still prints as 0.5.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string FormatVec2(Vec2 v) { return "(" + FormatReal(v.x) + ", " + FormatReal(v.y) + ")"; }

// "none" is also the word the reference parsers take to clear a field.
std::string PathOf(const Object* o) { return o ? o->Path() : "none"; }

namespace {

std::string Got(const json& v) {
    std::string s = v.dump();
    // Keeps 37 characters plus the dots, so a long value takes 40 in the message.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Returns nothing, so that a reader, itself void, can report and leave in one return statement.
void Expected(ReadContext& ctx, const DataPlace& where, const char* what, const json& v) {
    ctx.Error(where, std::string("expected ") + what + ", got " + Got(v));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// strtof needs a terminated string, hence the copy. The end check demands that the whole text is
// the number: "1.5" passes, while "1.5x" stops at the x and is refused.
bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (text.empty()) return false;
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// "(x, y)", "x, y" or "x y" → two numbers.
bool ParseTwoFloats(std::string_view text, float& a, float& b) {
    text = Trim(text);
    // The parentheses go only as a pair. "(1, 2)" becomes "1, 2", but "(1, 2" keeps its bracket
    // and fails in ParseFloat.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    std::size_t cut = text.find(',');
    if (cut == std::string_view::npos) cut = Trim(text).find(' ');
    if (cut == std::string_view::npos) return false;
    // With a comma, "1, 2" splits into "1" and " 2", whose space ParseFloat trims. A third number
    // ends up in the second part and makes it fail.
    return ParseFloat(text.substr(0, cut), a) && ParseFloat(text.substr(cut + 1), b);
}

// The functions from here to NotParsable fill the codec slots of types that carry no reference or
// have no scenario syntax, so a caller can use a slot without testing it for null.
void NoRemap(void*, const RemapTable&) {}
bool HoldsNothing(const void*, const void*) { return false; }
FieldTarget FollowsNothing(const void*) { return {}; }
bool NotParsable(void*, std::string_view, const ObjectResolver&, std::string& error) {
    error = "this kind of field cannot be set from a scenario";
    return false;
}

// The cast is unchecked: the pointer must be the address of a field of exactly the type the codec
// was chosen for.
template <class V>
V& As(void* f) {
    return *static_cast<V*>(f);
}
template <class V>
const V& As(const void* f) {
    return *static_cast<const V*>(f);
}

// --- Colours ---------------------------------------------------------------------------------------

bool ParseHexColor(std::string_view s, Color& out) {
    // The length counts the '#': 7 for three channels, 9 when alpha follows.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 255, so a six-digit colour is opaque. "#ff8000" yields 255, 128, 0, 255 and
    // becomes about 1, 0.502, 0, 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const char* b = s.data() + 1 + 2 * i;
        // from_chars may stop after one good digit, as in "1g", so the test is that both
        // characters were used.
        if (std::from_chars(b, b + 2, v[i], 16).ptr != b + 2) return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Takes hex text or three to four numbers, which are used as they stand, without scaling or a
// range check; with three, alpha stays 1. The output is written only once the whole value has
// proved valid.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string PrintColor(Color c) {
    return "(" + FormatReal(c.r) + ", " + FormatReal(c.g) + ", " + FormatReal(c.b) + ", " + FormatReal(c.a) + ")";
}

// --- References ------------------------------------------------------------------------------------

void ReadObjectRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from) {
    // Null is allowed and leaves the field as it was.
    if (v.is_null()) return;
    if (!v.is_string()) return Expected(ctx, where, "an object path", v);
    PendingReference r;
    r.kind = PendingReference::Kind::Object;
    r.text = v.get<std::string>();
    // Holds the address of the field, not a copy; moving or freeing the owner before the reference
    // is resolved would make this write go astray.
    r.assign = [f](SlotId id) { As<ObjectRef>(f) = ObjectRef(id); };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

// Works as ReadObjectRef does, but the text names a template, so the pending reference is of
// another kind and ends in a TemplateRef.
void ReadTemplateRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from) {
    if (v.is_null()) return;
    if (!v.is_string()) return Expected(ctx, where, "a template name", v);
    PendingReference r;
    r.kind = PendingReference::Kind::Template;
    r.text = v.get<std::string>();
    r.assign = [f](SlotId id) { As<TemplateRef>(f) = TemplateRef(id); };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

// {"target": "Canvas/PausePanel", "call": "Object.SetActive", "arg": false}: shows or hides an
// object, the one action that names no component.
void ReadObjectAction(EventAction& a, const json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
    if (!v.contains("arg") || !v["arg"].is_boolean())
        return ctx.Error(ctx.Inner(w, "arg"), "Object.SetActive takes true or false");
    // EventList::Invoke looks at this flag first and then takes `target` as an object's id; the
    // method name plays no part in that call.
    a.onObject = true;
    a.method = "SetActive";
    a.arg = CallArg(v["arg"].get<bool>());
    PendingReference r;
    r.kind = PendingReference::Kind::Object;
    r.text = v["target"].is_string() ? v["target"].get<std::string>() : std::string();
    r.assign = [&a](SlotId id) { a.target = id; };
    r.from = from;
    r.place = ctx.Inner(w, "target");
    ctx.Defer(std::move(r));
}

// An action: {"target": "Canvas/Card", "call": "UpgrButton.maxHealth", "arg": 1}.
void ReadAction(EventAction& a, const json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
    if (!v.is_object() || !v.contains("target") || !v.contains("call") || !v["call"].is_string())
        return Expected(ctx, w, "an action {\"target\": path, \"call\": \"Type.method\"}", v);
    const std::string call = v["call"].get<std::string>();
    // Handled before the registry lookup, because its target is an object and not a component of a
    // registered type.
    if (call == "Object.SetActive") return ReadObjectAction(a, v, ctx, w, from);
    // For "UpgrButton.maxHealth" the dot is at 10, giving type "UpgrButton" and method
    // "maxHealth". Without a dot the whole text is looked up, and the check below refuses it even
    // if such a type exists.
    const std::size_t dot = call.find('.');
    const TypeInfo* type = TypeRegistry::Get().Find(call.substr(0, dot));
    if (dot == std::string::npos || !type)
        return ctx.Error(ctx.Inner(w, "call"), "unknown component in \"" + call + "\"");
    a.method = call.substr(dot + 1);
    // Looked up here to reject a wrong name at load and to learn the argument type; the action
    // itself keeps the name, which Invoke calls by.
    const MethodInfo* m = type->FindMethod(a.method);
    if (!m) return ctx.Error(ctx.Inner(w, "call"), type->name + " has no method " + a.method);
    if (v.contains("arg")) {
        const json& arg = v["arg"];
        // Integers are tested first because is_number accepts them as well: 1 is stored as an int,
        // 1.5 as a float. Null, a list or an object leaves the argument unset.
        if (arg.is_number_integer()) a.arg = CallArg(arg.get<int>());
        else if (arg.is_number()) a.arg = CallArg(arg.get<float>());
        else if (arg.is_boolean()) a.arg = CallArg(arg.get<bool>());
        else if (arg.is_string()) a.arg = CallArg(arg.get<std::string>());
    }
    // A method that takes a pointer event gets it from Invoke, so a bound argument is not checked
    // against the method's type.
    a.passEvent = m->arg == ArgType::Pointer;
    // Runs even when "arg" is absent, so the unset argument also has to fit what the method takes.
    if (!a.passEvent && !a.arg.Fits(m->arg))
        return ctx.Error(ctx.Inner(w, "arg"), call + " takes " + ArgTypeName(m->arg));
    PendingReference r;
    r.kind = PendingReference::Kind::Component;
    r.text = v["target"].is_string() ? v["target"].get<std::string>() : std::string();
    r.component = type;
    // Points into the type's own name, so the TypeInfo must still exist when the reference is
    // resolved.
    r.componentName = type->name.c_str();
    r.assign = [&a](SlotId id) { a.target = id; };
    r.from = from;
    r.place = ctx.Inner(w, "target");
    ctx.Defer(std::move(r));
}

void ReadEventList(void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
    EventList& list = As<EventList>(f);
    if (!v.is_array()) return Expected(ctx, w, "a list of actions", v);
    list.actions.assign(v.size(), EventAction{});  // no growth after this: pending targets point in
    // An entry that fails to read keeps its slot, so the others hold the same index as in the
    // JSON. The index is added to the place for error messages.
    for (std::size_t i = 0; i < v.size(); ++i) ReadAction(list.actions[i], v[i], ctx, ctx.Inner(w, std::to_string(i)), from);
}

}  // namespace

// --- Plain values ----------------------------------------------------------------------------------

template <>
const FieldCodec& Codec<float>::Get() {
    // Built on the first call and shared from then on. The slots are filled by position:
    // description, read, print, parse, remap, holds, follow; a function in the wrong place may
    // still compile if its signature matches.
    static const FieldCodec c{
        "a number",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // Whole numbers pass too, so 3 in the data reads as 3.0f.
            if (!v.is_number()) return Expected(ctx, w, "a number", v);
            As<float>(f) = v.get<float>();
        },
        [](const void* f) { return FormatReal(As<float>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            if (ParseFloat(t, As<float>(f))) return true;
            e = "expected a number";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<int>::Get() {
    static const FieldCodec c{
        "a whole number",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // The JSON library keeps 3.0 as a floating-point number, so it is refused here
            // although its value is whole.
            if (!v.is_number_integer()) return Expected(ctx, w, "a whole number", v);
            As<int>(f) = v.get<int>();
        },
        [](const void* f) { return std::to_string(As<int>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = Trim(t);
            int v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // Each test catches a different input: ec an overflow such as 3000000000 or text
            // without digits, p a trailing rest as in "12a". The result goes through v, so a
            // failure leaves the field alone.
            if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) {
                As<int>(f) = v;
                return true;
            }
            e = "expected a whole number";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<bool>::Get() {
    static const FieldCodec c{
        "true or false",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            if (!v.is_boolean()) return Expected(ctx, w, "true or false", v);
            As<bool>(f) = v.get<bool>();
        },
        [](const void* f) { return std::string(As<bool>(f) ? "true" : "false"); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = Trim(t);
            // Only these two lower-case words count; 0 and 1 are refused, and the field then keeps
            // its value.
            if (t == "true" || t == "false") {
                As<bool>(f) = t == "true";
                return true;
            }
            e = "expected true or false";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<std::string>::Get() {
    static const FieldCodec c{
        "a text",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            if (!v.is_string()) return Expected(ctx, w, "a text", v);
            As<std::string>(f) = v.get<std::string>();
        },
        [](const void* f) { return json(As<std::string>(f)).dump(); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string&) {
            t = Trim(t);
            // One pair of quotes is dropped after trimming, which lets a text keep spaces at its
            // ends: \" a \" in quotes stores the a with a space on both sides. Text without quotes
            // is taken as it is.
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            As<std::string>(f) = std::string(t);
            return true;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<Vec2>::Get() {
    static const FieldCodec c{
        "a vector [x, y]",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // Size and both types are checked before the write, so a bad value leaves the whole
            // vector unchanged.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return Expected(ctx, w, "a vector [x, y]", v);
            As<Vec2>(f) = {v[0].get<float>(), v[1].get<float>()};
        },
        [](const void* f) { return FormatVec2(As<Vec2>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            Vec2& out = As<Vec2>(f);
            if (ParseTwoFloats(t, out.x, out.y)) return true;
            e = "expected a vector (x, y)";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<Color>::Get() {
    static const FieldCodec c{
        "a colour",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // ReadColor leaves the field untouched when it fails, so reporting the error is all
            // that remains to do.
            if (!ReadColor(v, As<Color>(f))) Expected(ctx, w, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", v);
        },
        [](const void* f) { return PrintColor(As<Color>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = Trim(t);
            // Hex is tried first; text that does not begin with '#' is turned down there at once
            // and goes on to the list form.
            if (ParseHexColor(t, As<Color>(f))) return true;
            const json j = json::parse("[" + std::string(t.substr(t.find_first_not_of('('), t.find_last_not_of(')') + 1)) + "]", nullptr, false);
            if (!j.is_discarded() && ReadColor(j, As<Color>(f))) return true;
            e = "expected a colour (r, g, b, a) or #rrggbb";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<ObjectRef>::Get() {
    static const FieldCodec c{
        "an object reference",
        ReadObjectRef,
        [](const void* f) { return PathOf(As<ObjectRef>(f).Get()); },
        [](void* f, std::string_view t, const ObjectResolver& resolve, std::string& e) {
            t = Trim(t);
            if (t == "none") {
                As<ObjectRef>(f) = ObjectRef();
                return true;
            }
            // The scenario runs against objects that already exist, so the path is resolved now
            // and a miss is an error at once, unlike in ReadObjectRef.
            Object* o = resolve(t);
            if (!o) {
                e = "no object " + std::string(t);
                return false;
            }
            // Stores the object's handle and not the pointer, so the reference can be looked up
            // anew each time it is used.
            As<ObjectRef>(f) = o->Handle();
            return true;
        },
        [](void* f, const RemapTable& t) {
            ObjectRef& r = As<ObjectRef>(f);
            // The table turns the stored id into the one to use instead; the reference is rebuilt
            // from the result.
            r = ObjectRef(t.Map(r.Id()));
        },
        [](const void* f, const void* h) { return f == h; },
        [](const void* f) { return FieldTarget{As<ObjectRef>(f).Get(), nullptr}; }};
    return c;
}

template <>
const FieldCodec& Codec<TemplateRef>::Get() {
    static const FieldCodec c{
        "a template",
        ReadTemplateRef,
        [](const void* f) {
            const TemplateRef& t = As<TemplateRef>(f);
            return t ? t.Root().Name() : std::string("none");
        },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = Trim(t);
            // The resolver passed in knows only objects, so templates are looked up in the scene
            // itself.
            Scene* s = Scene::LookupScene();
            TemplateRef r = s ? s->FindTemplate(t) : TemplateRef();
            // An empty result is an error unless the text is "none", which clears the field.
            // Without a scene, "none" is therefore the one text that passes.
            if (!r && t != "none") {
                e = "no template " + std::string(t);
                return false;
            }
            As<TemplateRef>(f) = r;
            return true;
        },
        NoRemap,  // a template named inside a template stays that template
        [](const void* f, const void* h) { return f == h; },
        FollowsNothing};
    return c;
}

// A Ref<T> holds nothing but its id.
static SlotId& RefId(void* f) { return *static_cast<SlotId*>(f); }
static const SlotId& RefId(const void* f) { return *static_cast<const SlotId*>(f); }

// The component functions from here on treat the field as its bare id, so one set of them serves
// every Ref<T>; the caller supplies the type that T stands for. The typeName pointer is kept in
// the pending reference and must stay valid until that is resolved.
void ReadComponentRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from,
                      const char* typeName, const TypeInfo* type) {
    if (v.is_null()) return;
    if (!v.is_string()) return Expected(ctx, where, "an object path", v);
    PendingReference r;
    r.kind = PendingReference::Kind::Component;
    r.text = v.get<std::string>();
    r.component = type;
    r.componentName = typeName;
    r.assign = [f](SlotId id) { RefId(f) = id; };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

bool ParseComponentRef(void* f, std::string_view text, const ObjectResolver& resolve, std::string& error,
                       const TypeInfo* type) {
    text = Trim(text);
    if (text == "none") {
        RefId(f) = {};
        return true;
    }
    Object* o = resolve(text);
    // A missing object and an object without the wanted component both end with c null; the
    // message below uses o to tell them apart.
    Component* c = o ? o->FindComponent(*type) : nullptr;
    if (!c) {
        error = o ? "'" + o->Path() + "' has no " + type->name : "no object " + std::string(text);
        return false;
    }
    RefId(f) = c->Id();
    return true;
}

// Prints the path of the object that holds the component, the form ParseComponentRef resolves, or
// "none" once the component is gone.
std::string PrintComponentRef(const void* f) {
    Component* c = LookUpComponent(RefId(f));
    return PathOf(c ? &c->GetObject() : nullptr);
}

void RemapComponentRef(void* f, const RemapTable& t) { RefId(f) = t.Map(RefId(f)); }

// Compares addresses, not ids: it is true only for this very field, and two references to the same
// component still count as different.
bool HoldsHandle(const void* f, const void* h) { return f == h; }

// Returns the owning object along with the component; both are null if the id no longer finds one.
FieldTarget FollowComponentRef(const void* f) {
    Component* c = LookUpComponent(RefId(f));
    return FieldTarget{c ? &c->GetObject() : nullptr, c};
}

// --- Lists -----------------------------------------------------------------------------------------

template <>
const FieldCodec& Codec<std::vector<std::string>>::Get() {
    static const FieldCodec c{
        "a list of texts",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            auto& out = As<std::vector<std::string>>(f);
            if (!v.is_array()) return Expected(ctx, w, "a list of texts", v);
            // Cleared only after the type check, so a value that is no list keeps the old texts. A
            // bad entry ends the loop with the earlier ones stored: ["a", 2, "b"] leaves just "a"
            // and reports index 1.
            out.clear();
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_string()) return Expected(ctx, ctx.Inner(w, std::to_string(i)), "a text", v[i]);
                out.push_back(v[i].get<std::string>());
            }
        },
        [](const void* f) { return json(As<std::vector<std::string>>(f)).dump(); },
        NotParsable, NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<std::vector<float>>::Get() {
    static const FieldCodec c{
        "a list of numbers",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            auto& out = As<std::vector<float>>(f);
            if (!v.is_array()) return Expected(ctx, w, "a list of numbers", v);
            out.clear();
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) return Expected(ctx, ctx.Inner(w, std::to_string(i)), "a number", v[i]);
                out.push_back(v[i].get<float>());
            }
        },
        [](const void* f) {
            std::string s = "[";
            // A length above 1 means that something already follows the bracket, so a separator is
            // due.
            for (float x : As<std::vector<float>>(f)) s += (s.size() > 1 ? ", " : "") + FormatReal(x);
            return s + "]";
        },
        NotParsable, NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<Gradient>::Get() {
    static const FieldCodec c{
        "a gradient [[time, colour], ...]",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            Gradient& g = As<Gradient>(f);
            // An empty list is refused before the clear, so the keys already there stay.
            if (!v.is_array() || v.empty()) return Expected(ctx, w, "a gradient [[time, colour], ...]", v);
            g.keys.clear();
            for (std::size_t i = 0; i < v.size(); ++i) {
                Gradient::Key k;
                const json& e = v[i];
                // The last test also fills k.color, so it must come after the size check that
                // makes e[1] exist.
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !ReadColor(e[1], k.color))
                    return Expected(ctx, ctx.Inner(w, std::to_string(i)), "[time, colour]", e);
                k.time = e[0].get<float>();
                // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is refused at
                // index 2 with the first two keys kept.
                if (!g.keys.empty() && k.time < g.keys.back().time)
                    return ctx.Error(ctx.Inner(w, std::to_string(i)), "gradient keys must be in ascending time");
                g.keys.push_back(k);
            }
        },
        [](const void* f) {
            std::string s = "[";
            for (const auto& k : As<Gradient>(f).keys)
                s += (s.size() > 1 ? ", " : "") + std::string("[") + FormatReal(k.time) + ", " + PrintColor(k.color) + "]";
            return s + "]";
        },
        NotParsable, NoRemap, HoldsNothing, FollowsNothing};
    return c;
}

template <>
const FieldCodec& Codec<EventList>::Get() {
    static const FieldCodec c{
        "a list of actions [{\"target\": path, \"call\": \"Type.method\", \"arg\": value}]",
        ReadEventList,
        [](const void* f) {
            std::string s = "[";
            for (const EventAction& a : As<EventList>(f).actions) {
                if (a.onObject) {
                    s += (s.size() > 1 ? ", " : "") + PathOf(LookUpObject(a.target)) + ".SetActive";
                    continue;
                }
                Component* c = LookUpComponent(a.target);
                // A target at Canvas/Card prints as "Canvas/Card:UpgrButton.maxHealth"; once it is
                // gone, the same action prints as "none:?.maxHealth".
                s += (s.size() > 1 ? ", " : "") + PathOf(c ? &c->GetObject() : nullptr) + ":" +
                     (c ? c->Type().name : std::string("?")) + "." + a.method;
            }
            return s + "]";
        },
        NotParsable,
        [](void* f, const RemapTable& t) {
            // Object and component targets are both plain ids, so one table serves them without a
            // look at onObject.
            for (EventAction& a : As<EventList>(f).actions) a.target = t.Map(a.target);
        },
        HoldsNothing, FollowsNothing};
    return c;
}

}  // namespace ember
