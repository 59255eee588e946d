/*
 * Converts field values between scene data, printed text, scenario text and hash words.
 * Codec<V>::Get() returns a table of functions, built on its first call; they receive the field as
 * a void pointer and cast it back with As, so table and field type must match. A failed read
 * reports to the ReadContext and leaves the field as it was, while a failed parse returns false
 * with a message. Object and template references cannot be resolved during reading, so they are
 * queued with Defer and stored in the field later.
 */
#include "platform/public/data/field_codec.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

using nlohmann::json;

// Nine significant digits are enough to recover any float exactly, at the price of showing its
// rounding: 0.1f prints as 0.100000001. The longest result, with sign, point and exponent, fits
// well within the buffer.
std::string FormatReal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string FormatVec2(Vec2 v) { return "(" + FormatReal(v.x) + ", " + FormatReal(v.y) + ")"; }

std::string PathOf(const Object* o) { return o ? o->Path() : "none"; }

void StateHasher::Text(std::string_view s) {
    // The length goes in first because the last word is filled up with zeros: without it, "a" and
    // "a" followed by a zero byte would hash alike. "abc" feeds 3, then 0x636261.
    Count(s.size());
    for (std::size_t at = 0; at < s.size(); at += 8) {
        std::uint64_t w = 0;  // little-endian whatever the machine, so that every build mixes alike
        for (std::size_t i = at; i < std::min(at + 8, s.size()); ++i)
            w |= std::uint64_t(static_cast<unsigned char>(s[i])) << (8 * (i - at));
        Word(w);
    }
}

void HashHandle(SlotId id, bool live, StateHasher& h) {
    h.Flag(live);
    // A dead or empty reference feeds only the flag, so whatever index it still carries has no
    // effect on the hash. The generation is not fed for a live one either.
    if (live) h.Word(id.index);
}

namespace {

// Keeps messages short when the wrong value is a whole object or array: beyond 40 characters, the
// first 37 and three dots remain.
std::string Got(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

bool ParseFloat(std::string_view text, float& out) {
    text = TrimBlanks(text);
    // strtof reads nothing from an empty text and leaves `end` at its start, which would pass the
    // test below as a valid 0.
    if (text.empty()) return false;
    // strtof needs a terminating zero, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be used up, so "12px" is refused rather than read as 12.
    return end == s.c_str() + s.size() && std::isfinite(out);  // nan, inf and 1e39 are no value to set
}

// "(x, y)", "x, y" or "x y" → two numbers.
bool ParseTwoFloats(std::string_view text, float& a, float& b) {
    text = TrimBlanks(text);
    // Brackets are removed only as a pair; a single one stays and makes the number beside it fail.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    std::size_t cut = text.find(',');
    if (cut == std::string_view::npos) cut = TrimBlanks(text).find(' ');
    if (cut == std::string_view::npos) return false;
    // Only the first comma separates, so "1, 2, 3" fails on its second part, "2, 3". Blanks around
    // each number are trimmed by ParseFloat.
    return ParseFloat(text.substr(0, cut), a) && ParseFloat(text.substr(cut + 1), b);
}

// The cast is unchecked: `f` must point at a V, which holds as long as a field is used with the
// codec of its declared type.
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
    // The size includes the '#': 7 for three pairs of digits, 9 when alpha is given.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 255, so "#rrggbb" comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const char* b = s.data() + 1 + 2 * i;
        // from_chars stops at the first character that is not a hex digit, so a pair such as "1g"
        // ends one short and is refused.
        if (std::from_chars(b, b + 2, v[i], 16).ptr != b + 2) return false;
    }
    // Maps 0..255 to 0..1: "#ff8000" becomes about (1, 0.502, 0, 1).
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace

bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // The fourth 1 remains as alpha when the array has three elements.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Compared as a double, before narrowing: 1e39 is a valid JSON number but too large for a
        // float. Written as a negated <=, the test would turn away NaN as well. Values outside
        // 0..1 are accepted and not clamped.
        if (!v[i].is_number() || !(std::fabs(v[i].get<double>()) <= FLT_MAX)) return false;
        c[i] = v[i].get<float>();
    }
    // Written only after every element has passed, so a refused colour leaves `out` untouched.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string PrintColor(Color c) {
    return "(" + FormatReal(c.r) + ", " + FormatReal(c.g) + ", " + FormatReal(c.b) + ", " + FormatReal(c.a) + ")";
}

namespace {

// --- References ------------------------------------------------------------------------------------

void ReadObjectRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from) {
    // A null is no error and queues nothing: the field keeps the value it had.
    if (v.is_null()) return;
    if (!v.is_string()) return ReportExpected(ctx, where, "an object path", v);
    PendingReference r;
    r.kind = PendingReference::Kind::Object;
    r.text = v.get<std::string>();
    // Runs after this function has returned, so it captures the field's address; the component
    // holding the field must not move or be destroyed before then.
    r.assign = [f](SlotId id) { As<ObjectRef>(f) = ObjectRef(id); };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

void ReadTemplateRef(void* f, const json& v, ReadContext& ctx, const DataPlace& where, Object* from) {
    if (v.is_null()) return;
    if (!v.is_string()) return ReportExpected(ctx, where, "a template name", v);
    PendingReference r;
    // The text is a template's name here, not an object path; otherwise this works as
    // ReadObjectRef does.
    r.kind = PendingReference::Kind::Template;
    r.text = v.get<std::string>();
    r.assign = [f](SlotId id) { As<TemplateRef>(f) = TemplateRef(id); };
    r.from = from;
    r.place = where;
    ctx.Defer(std::move(r));
}

}  // namespace

void ReportExpected(ReadContext& ctx, const DataPlace& where, std::string_view what, const json& got) {
    ctx.Error(where, "expected " + std::string(what) + ", got " + Got(got));
}

// Strips spaces and tabs, not line breaks. The result is a view into the caller's text and is
// valid only as long as that text.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Parts are views into `text`. For `a, (1, 2), "x, y"` the comma in the brackets is met at depth 1
// and the one in the quotes is skipped, which leaves three parts. "a,,b" gives an empty part in
// the middle.
std::vector<std::string_view> SplitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    if (TrimBlanks(text).empty()) return parts;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    // Runs one step past the end, where a made-up comma closes the last part.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == '"') quoted = !quoted;
        // Inside quotes, commas and brackets are plain text. The final step is let through even
        // so, so that a text with an unclosed quote still yields its last part.
        if (quoted && i < text.size()) continue;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        // At the end the depth no longer matters: an unclosed bracket must not swallow the last
        // part.
        if (c == ',' && (depth == 0 || i == text.size())) {
            parts.push_back(TrimBlanks(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

// This and the functions below fill the codec entries that a type has no use for, so callers can
// call through the pointers without testing for null.
bool NotParsable(void*, std::string_view, const ObjectResolver&, std::string& error) {
    error = "this kind of field cannot be set from a scenario";
    return false;
}
void NoRemap(void*, const RemapTable&) {}
bool HoldsNothing(const void*, const void*) { return false; }
FieldTarget FollowsNothing(const void*) { return {}; }
void HashesNothing(const void*, StateHasher&) {}

// --- Plain values ----------------------------------------------------------------------------------

template <>
const FieldCodec& Codec<float>::Get() {
    // The entries are given by position, here and in the codecs below: type name, read, print,
    // parse, remap, holds, follow, hash. HoldsNothing and FollowsNothing differ in signature, but
    // read and print must also stay in their places.
    static const FieldCodec c{
        "a number",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // is_number() accepts whole numbers too, so a speed may be written as 2 or 2.0.
            if (!v.is_number()) return ReportExpected(ctx, w, "a number", v);
            As<float>(f) = v.get<float>();
        },
        [](const void* f) { return FormatReal(As<float>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            if (ParseFloat(t, As<float>(f))) return true;
            e = "expected a number";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing, [](const void* f, StateHasher& h) { h.Real(As<float>(f)); }};
    return c;
}

template <>
const FieldCodec& Codec<int>::Get() {
    static const FieldCodec c{
        "a whole number",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // 2.0 is refused: JSON keeps it as a real, even though its value is whole.
            if (!v.is_number_integer()) return ReportExpected(ctx, w, "a whole number", v);
            As<int>(f) = v.get<int>();
        },
        [](const void* f) { return std::to_string(As<int>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = TrimBlanks(t);
            int v = 0;
            // from_chars takes no leading '+' and reports an overflow, so "+5" and "3000000000"
            // both fail. Parsing into `v` first keeps the field unchanged on failure.
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) {
                As<int>(f) = v;
                return true;
            }
            e = "expected a whole number";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing,
        [](const void* f, StateHasher& h) { h.Word(static_cast<std::uint32_t>(As<int>(f))); }};
    return c;
}

template <>
const FieldCodec& Codec<bool>::Get() {
    static const FieldCodec c{
        "true or false",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            if (!v.is_boolean()) return ReportExpected(ctx, w, "true or false", v);
            As<bool>(f) = v.get<bool>();
        },
        [](const void* f) { return std::string(As<bool>(f) ? "true" : "false"); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = TrimBlanks(t);
            // Only these exact words count; "True" and "1" are refused.
            if (t == "true" || t == "false") {
                As<bool>(f) = t == "true";
                return true;
            }
            e = "expected true or false";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing, [](const void* f, StateHasher& h) { h.Flag(As<bool>(f)); }};
    return c;
}

namespace {
// A std::string and a SharedText read, print and parse alike.
template <class Text>
const FieldCodec& TextCodec() {
    // A static inside a template exists once per Text, so std::string and SharedText have separate
    // codecs.
    static const FieldCodec c{
        "a text",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            if (!v.is_string()) return ReportExpected(ctx, w, "a text", v);
            As<Text>(f) = v.get<std::string>();
        },
        [](const void* f) { return json(static_cast<const std::string&>(As<Text>(f))).dump(); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string&) {
            t = TrimBlanks(t);
            // One outer pair of quotes is dropped after trimming, which lets a scenario keep
            // blanks at the ends of a text. Without quotes the text is taken as it stands, so
            // parsing never fails.
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            As<Text>(f) = std::string(t);
            return true;
        },
        NoRemap, HoldsNothing, FollowsNothing,
        [](const void* f, StateHasher& h) { h.Text(static_cast<const std::string&>(As<Text>(f))); }};
    return c;
}
}  // namespace

template <>
const FieldCodec& Codec<std::string>::Get() {
    return TextCodec<std::string>();
}

template <>
const FieldCodec& Codec<SharedText>::Get() {
    return TextCodec<SharedText>();
}

template <>
const FieldCodec& Codec<Vec2>::Get() {
    static const FieldCodec c{
        "a vector [x, y]",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            // The size is tested before the elements are looked at; a vector with one or three
            // numbers is refused.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return ReportExpected(ctx, w, "a vector [x, y]", v);
            As<Vec2>(f) = {v[0].get<float>(), v[1].get<float>()};
        },
        [](const void* f) { return FormatVec2(As<Vec2>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            Vec2& out = As<Vec2>(f);
            if (ParseTwoFloats(t, out.x, out.y)) return true;
            e = "expected a vector (x, y)";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing,
        [](const void* f, StateHasher& h) {
            h.Real(As<Vec2>(f).x);
            h.Real(As<Vec2>(f).y);
        }};
    return c;
}

template <>
const FieldCodec& Codec<Color>::Get() {
    static const FieldCodec c{
        "a colour",
        [](void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            if (!ReadColor(v, As<Color>(f))) ReportExpected(ctx, w, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", v);
        },
        [](const void* f) { return PrintColor(As<Color>(f)); },
        [](void* f, std::string_view t, const ObjectResolver&, std::string& e) {
            t = TrimBlanks(t);
            // Hex is tried first, since a '#' could not be read as JSON in the steps below.
            if (ParseHexColor(t, As<Color>(f))) return true;
            if (t.starts_with('(')) t.remove_prefix(1);
            if (t.ends_with(')')) t.remove_suffix(1);
            // The numbers are wrapped as a JSON array so that ReadColor can check them: "(1, 0.5,
            // 0, 1)", the form PrintColor writes, becomes "[1, 0.5, 0, 1]". The false turns
            // exceptions off, and bad text gives a discarded value instead.
            const json j = json::parse("[" + std::string(t) + "]", nullptr, false);
            if (!j.is_discarded() && ReadColor(j, As<Color>(f))) return true;
            e = "expected a colour (r, g, b, a) or #rrggbb";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing,
        [](const void* f, StateHasher& h) {
            const Color& c = As<Color>(f);
            for (float v : {c.r, c.g, c.b, c.a}) h.Real(v);
        }};
    return c;
}

template <>
const FieldCodec& Codec<ObjectRef>::Get() {
    static const FieldCodec c{
        "an object reference",
        ReadObjectRef,
        [](const void* f) { return PathOf(As<ObjectRef>(f).Get()); },
        [](void* f, std::string_view t, const ObjectResolver& resolve, std::string& e) {
            t = TrimBlanks(t);
            // "none" is also what PathOf prints for an empty reference; it clears the field
            // without asking the resolver.
            if (t == "none") {
                As<ObjectRef>(f) = ObjectRef();
                return true;
            }
            Object* o = resolve(t);
            if (!o) {
                e = "no object " + std::string(t);
                return false;
            }
            As<ObjectRef>(f) = o->Handle();
            return true;
        },
        [](void* f, const RemapTable& t) {
            ObjectRef& r = As<ObjectRef>(f);
            // An object inside the template is swapped for its copy; one outside is not in the
            // table, so the reference stays as it is.
            r = ObjectRef(t.Map(r.Id()));
        },
        [](const void* f, const void* h) { return f == h; },
        [](const void* f) { return FieldTarget{As<ObjectRef>(f).Get(), nullptr}; },
        [](const void* f, StateHasher& h) { HashHandle(As<ObjectRef>(f).Id(), !As<ObjectRef>(f).IsEmpty(), h); }};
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
            t = TrimBlanks(t);
            Scene* s = Scene::LookupScene();
            // Without a scene the reference stays empty, so "none" still works and any other name
            // is reported as unknown.
            TemplateRef r = s ? s->FindTemplate(t) : TemplateRef();
            if (!r && t != "none") {
                e = "no template " + std::string(t);
                return false;
            }
            As<TemplateRef>(f) = r;
            return true;
        },
        NoRemap,  // a template named inside a template stays that template
        [](const void* f, const void* h) { return f == h; },
        FollowsNothing,
        [](const void* f, StateHasher& h) { HashHandle(As<TemplateRef>(f).Id(), !As<TemplateRef>(f).IsEmpty(), h); }};
    return c;
}

}  // namespace ember
