/*
 * Plays text scenarios against an engine, one command a line. RunFile hands each line to Execute,
 * which strips the comment, splits the words, finds the command in the Commands table and calls
 * its method; the Result's status decides whether the file goes on. Commands that name objects or
 * fields go through FindObject and FindField, and Evaluate turns either side of an expect into a
 * Value. Setting commands act at once, while frames pass when Run or Frames calls Advance. The
 * runner hooks itself into the engine for as long as it lives.
 */
#include "app/scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/device_events.h"
#include "platform/public/data/call_arg.h"
#include "platform/public/data/field_codec.h"
#include "platform/public/data/reflect.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"
#include "platform/render/colour_vision.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"
#include "platform/routing/ui_router.h"
#include "report/daily.h"

namespace ember {

namespace {

// Splits a line into words; "quoted text" and (x, y) stay whole.
std::vector<std::string> Words(const std::string& line) {
    // Blanks are skipped, then a word runs to its closing quote or bracket, or to the next blank.
    // `set A:B.c (1, 2)` gives three words, the last being "(1, 2)" with its space. A quote or
    // bracket left open takes the rest of the line. Quotes stay on the word, so that Value::From
    // can tell a text from a bare word.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        if (line[i] == '"') {
            j = line.find('"', i + 1);
            j = j == std::string::npos ? line.size() : j + 1;
        } else if (line[i] == '(') {
            j = line.find(')', i);
            j = j == std::string::npos ? line.size() : j + 1;
        } else {
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        }
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A line that starts with "#" is a comment, and so is everything after a " # " in a line;
// "#Player" right after a command is an object by tag, not a comment.
std::string StripComment(const std::string& line) {
    // A blank line and a whole-line comment both come back empty, which Execute takes as nothing
    // to do.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return "";
    bool quoted = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // Both neighbours must be blank, with the line's end counting as one: `press A # tap` is
        // cut before the #, while the # of `press #Player` has a letter behind it and stays.
        const bool spaceBefore = line[i - 1] == ' ' || line[i - 1] == '\t';
        const bool spaceAfter = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
        if (line[i] == '#' && !quoted && spaceBefore && spaceAfter) return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod reads as far as it can, so its end pointer must reach the end of the text: "1.5"
    // passes, "12px" stops at the p and is refused. It also accepts "nan" and "inf", so a true
    // result does not yet mean a finite number.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Whether `n` lies within [lo, hi]: never for NaN. A number converts to the value it sets only
// within that value's range (a float's, an int's); outside, the conversion is undefined.
bool Within(double n, double lo, double hi) { return n >= lo && n <= hi; }
constexpr double kMaxInt = std::numeric_limits<int>::max();
constexpr double kMaxFloat = std::numeric_limits<float>::max();
bool FitsFloat(double n) { return Within(n, -kMaxFloat, kMaxFloat); }
constexpr double kMaxFrameSeconds = 60;  // `frame`: a minute of real time in one frame
constexpr double kMaxScreen = 8192;      // `screen`: pixels either way, as --size allows

// A range's end as people write it: 2147483647, not 2.14748365e+09.
std::string Bound(double v) {
    // The limit of 1e15 keeps the cast well inside a long long. A float's largest value, about
    // 3.4e38, is whole too, but goes to FormatReal instead of printing 39 digits.
    const bool whole = std::floor(v) == v && std::fabs(v) < 1e15;
    return whole ? std::to_string(static_cast<long long>(v)) : FormatReal(v);
}

// Two finite numbers "(x, y)" that a vector of floats holds.
bool ParseVector(const std::string& s, Vec2& out) {
    double a = 0, b = 0;
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
    // The numbers are scanned as doubles and checked before they are narrowed, so "(1e300, 0)" is
    // refused rather than converted. `out` is written last and keeps its old value on failure.
    if (std::sscanf(s.c_str(), "(%lf ,%lf)", &a, &b) != 2 || !FitsFloat(a) || !FitsFloat(b)) return false;
    out = {static_cast<float>(a), static_cast<float>(b)};
    return true;
}

std::string Join(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to && i < w.size(); ++i) s += (s.empty() ? "" : " ") + w[i];
    return s;
}

// A path whose `*` stands for the first active child at that place: "UpgradeCanvas/Panel/Cards/Slot1/*",
// the card an offer shows in its first slot, whichever kind was drawn.
Object* FindWithWildcards(const Scene& scene, const std::string& path) {
    const std::size_t star = path.find('*');
    if (star == std::string::npos) return scene.FindByPath(path);
    if (star == 0 || path[star - 1] != '/') return nullptr;
    Object* at = scene.FindByPath(path.substr(0, star - 1));
    std::stringstream rest(path.substr(star));
    for (std::string part; at && std::getline(rest, part, '/');) {
        if (part != "*") {
            at = at->FindChild(part);
            continue;
        }
        const auto& children = at->Children();
        const auto shown =
            std::find_if(children.begin(), children.end(), [](const Object* c) { return c->ActiveSelf(); });
        at = shown == children.end() ? nullptr : *shown;
    }
    return at;
}

}  // namespace

// A value as a scenario sees it: what `get` prints, and its kind for comparisons.
struct ScenarioRunner::Value {
    // The kind decides how Expect compares two values; Word is what remains when nothing else
    // fits, such as a reference printed as a path.
    enum class Kind { Number, Bool, Text, Vector, Word } kind = Kind::Word;
    double number = 0;
    bool flag = false;
    Vec2 vec;
    std::string text;     // Text: without quotes; Word: as written
    std::string printed;  // as `get` prints it

    // The order of the tests settles the kind: true and false, then quotes, so that "42" in quotes
    // is a text, then a vector, then a number. `text` keeps the spelling of a number too, which
    // Expect needs when it compares one with a label.
    static Value From(const std::string& s) {
        Value v;
        v.printed = s;
        v.text = s;
        if (s == "true" || s == "false") {
            v.kind = Kind::Bool;
            v.flag = s == "true";
        } else if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
            v.kind = Kind::Text;
            v.text = s.substr(1, s.size() - 2);
        } else if (ParseVector(s, v.vec)) {
            v.kind = Kind::Vector;
        } else if (ParseNumber(s, v.number)) {
            v.kind = Kind::Number;
        }
        return v;
    }
};

ScenarioRunner::Result ScenarioRunner::Fail(Status s, const std::string& message) const { return {s, message}; }

// The hook gets the same frame length that the engine is about to be given, and runs first, so
// what it does to the input counts in that very frame.
void ScenarioRunner::Advance(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(frame_);
        engine_.Frame(frame_);
    }
}

// An object is named by #TAG, @Component or a path. A null result comes with `error` set, so
// callers can pass the message on as it is. The pointer is the scene's own, and the commands use
// it at once without keeping it.
Object* ScenarioRunner::FindObject(const std::string& target, std::string& error) const {
    Scene* scene = engine_.ActiveScene();
    if (!scene) {
        error = "no scene is loaded (use `load NAME`)";
        return nullptr;
    }
    if (target.starts_with('#')) {
        Object* o = scene->FindWithTag(target.substr(1)).Get();
        if (!o) error = "no active object is tagged \"" + target.substr(1) + "\"";
        return o;
    }
    if (target.starts_with('@')) {
        const TypeInfo* type = TypeRegistry::Get().Find(target.substr(1));
        if (!type) {
            error = "unknown component " + target.substr(1);
            return nullptr;
        }
        std::vector<Object*> found;
        scene->ForEachObject([&](Object& o) {
            if (o.FindComponent(*type)) found.push_back(&o);
        });
        // None and several are errors alike: quietly taking one of two would make a scenario
        // depend on the order of the scene's objects.
        if (found.size() != 1)
            error = std::to_string(found.size()) + " objects carry a " + type->name + " (expected exactly one)";
        return found.size() == 1 ? found[0] : nullptr;
    }
    Object* o = FindWithWildcards(*scene, target);
    if (!o) error = "no object \"" + target + "\"";
    return o;
}

// What a field path names: a reflected field of a component, or an object's own property.
struct FieldSpot {
    // One of two forms is filled: codec, address and component for a component's field, or
    // `property` for a value of the object itself. `object` is set in both, and users of a spot
    // tell them apart by whether `property` is empty.
    const FieldCodec* codec = nullptr;
    void* address = nullptr;
    Component* component = nullptr;
    Object* object = nullptr;
    std::string property;  // set when it names an object's own property
};

namespace {

// These names are what Locate lets through to PrintProperty. A name added here needs its own
// branch there, or it would print the child count, which is the last case and has no test.
bool ObjectProperty(const std::string& name) {
    return name == "position" || name == "active" || name == "activeInHierarchy" || name == "tag" ||
           name == "name" || name == "rotation" || name == "childCount";
}

std::string PrintProperty(const Object& o, const std::string& p) {
    if (p == "position") return FormatVec2(o.Position());
    if (p == "active") return o.ActiveSelf() ? "true" : "false";
    if (p == "activeInHierarchy") return o.ActiveInHierarchy() ? "true" : "false";
    if (p == "tag") return "\"" + o.Tag() + "\"";
    if (p == "name") return "\"" + o.Name() + "\"";
    if (p == "rotation") return FormatReal(o.Rotation());
    return std::to_string(o.ChildCount());
}

// Why a field path stops at `name`: only a reference leads on, to what it points at.
std::string NoFurther(const std::string& name, const FieldCodec& codec) {
    const std::string quoted = "\"" + name + "\"";
    // Locate has already asked the codec to follow and got no object. A codec able to follow
    // therefore holds an empty reference; any other holds a plain value that has nowhere to lead.
    if (codec.follow != FollowsNothing) return quoted + " is an empty reference: the path has nowhere to go on";
    return quoted + " is " + codec.typeName + ", not a reference: a field path goes no further into it (" +
           (codec.parse != NotParsable ? "get or set " : "get ") + quoted + " whole)";
}

// Walks "Comp.field.field..." (after the object) or ".property".
bool Locate(Object* o, const std::string& path, bool viaComponent, FieldSpot& spot, std::string& error) {
    std::vector<std::string> parts;
    // min turns a missing dot into the end of the text, and `<=` keeps the empty part after a
    // trailing dot: "a." splits into "a" and "", which the check below refuses.
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t dot = std::min(path.find('.', from), path.size());
        parts.push_back(path.substr(from, dot - from));
        from = dot + 1;
    }
    if (std::find(parts.begin(), parts.end(), "") != parts.end())
        return error = "an empty name in the field path \"" + path + "\"", false;
    std::size_t i = 0;
    Component* c = nullptr;
    if (viaComponent) {
        const TypeInfo* type = TypeRegistry::Get().Find(parts[0]);
        if (!type) return error = "unknown component " + parts[0], false;
        c = o->FindComponent(*type);
        if (!c) return error = "\"" + o->Path() + "\" has no " + type->name, false;
        i = 1;
    }
    for (; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        // Without a component the walk stands on an object itself, so the name must be one of its
        // properties and the path must end there. That is the case for OBJ.property, and also
        // after a reference that leads to an object and not to one of its components.
        if (!c) {
            if (!ObjectProperty(name)) return error = "unknown object property \"" + name + "\"", false;
            if (i + 1 != parts.size()) return error = "\"" + name + "\" leads nowhere further", false;
            spot = {nullptr, nullptr, nullptr, o, name};
            return true;
        }
        const FieldInfo* f = c->Type().FindField(name);
        std::pair<const FieldCodec*, void*> dyn{nullptr, nullptr};
        // A component can offer fields by name beyond its reflected ones. They are asked for when
        // the reflected lookup fails, so a reflected field wins over a dynamic one of the same
        // name.
        if (!f && c->Type().dynamicField) dyn = c->Type().dynamicField(*c, name);
        if (!f && !dyn.first) return error = c->Type().name + " has no field \"" + name + "\"", false;
        spot = f ? FieldSpot{f->codec, f->address(*c), c, o, ""} : FieldSpot{dyn.first, dyn.second, c, o, ""};
        if (i + 1 == parts.size()) return true;
        // More names follow, so the walk goes on through the reference. `o` and `c` move to its
        // target and the next name is looked up there: in `@A:A.b.c`, b is followed and c is found
        // on what b points at.
        const FieldTarget t = spot.codec->follow(spot.address);
        if (!t.object) return error = NoFurther(name, *spot.codec), false;
        o = t.object;
        c = t.component;
    }
    return error = "expected OBJ:Component.field or OBJ.property", false;  // a component alone
}

bool Split(const std::string& expr, std::string& obj, std::string& rest, bool& viaComponent) {
    // The first colon parts the object from the component path. Without a colon the last dot does
    // it, so an object's name may itself hold dots: "A.b.active" is the property `active` of
    // "A.b".
    const std::size_t colon = expr.find(':');
    if (colon != std::string::npos) {
        obj = expr.substr(0, colon);
        rest = expr.substr(colon + 1);
        viaComponent = true;
        return true;
    }
    const std::size_t dot = expr.rfind('.');
    if (dot == std::string::npos) return false;
    obj = expr.substr(0, dot);
    rest = expr.substr(dot + 1);
    viaComponent = false;
    return true;
}

}  // namespace

bool ScenarioRunner::FindField(const std::string& expr, FieldSpot& spot, std::string& error) const {
    std::string obj, rest;
    bool viaComponent = false;
    if (!Split(expr, obj, rest, viaComponent)) return error = "expected OBJ:Component.field or OBJ.property", false;
    Object* o = FindObject(obj, error);
    // Whichever of the two fails has set the error, and Locate is not reached with a null object.
    return o && Locate(o, rest, viaComponent, spot, error);
}

bool ScenarioRunner::ReadField(const std::string& expr, Value& out, std::string& error) const {
    FieldSpot spot;
    if (!FindField(expr, spot, error)) return false;
    // The value is printed and then read back as a Value, so an expect compares what `get` shows,
    // to the digits that are printed.
    out = Value::From(spot.property.empty() ? spot.codec->print(spot.address) : PrintProperty(*spot.object, spot.property));
    return true;
}

bool ScenarioRunner::WriteField(const std::string& expr, const std::string& text, std::string& error) {
    FieldSpot spot;
    if (!FindField(expr, spot, error)) return false;
    // Position, active and rotation each need a value of the matching kind, while a tag takes any
    // text, with its quotes removed. Properties that can just be read, such as name and
    // childCount, end in the error branch, as does a value of the wrong kind.
    if (!spot.property.empty()) {
        const Value v = Value::From(text);
        if (spot.property == "position" && v.kind == Value::Kind::Vector) spot.object->SetPosition(v.vec);
        else if (spot.property == "active" && v.kind == Value::Kind::Bool) spot.object->SetActive(v.flag);
        else if (spot.property == "rotation" && v.kind == Value::Kind::Number && FitsFloat(v.number))
            spot.object->SetRotation(static_cast<float>(v.number));
        else if (spot.property == "tag") spot.object->SetTag(v.text);
        else return error = "cannot set \"" + spot.property + "\" to " + text, false;
        return true;
    }
    // Lets the codec turn an object named in the text into the object itself, with the same three
    // forms that commands accept. The lookup's own message is dropped: a failed one gives the
    // codec null, and the codec's error is what gets reported.
    const ObjectResolver resolve = [this](std::string_view path) {
        std::string ignored;
        return FindObject(std::string(path), ignored);
    };
    if (!spot.codec->parse(spot.address, text, resolve, error)) return false;
    // Called after the field has changed, so that the component can react to the new value. A
    // write the codec refused returns before this, and an object's own property goes through its
    // setter instead.
    spot.component->OnValidate();
    return true;
}

bool ScenarioRunner::Evaluate(const std::vector<std::string>& words, Value& out, std::string& error) const {
    // `count` and `effect` are known by their first word; anything else must be a single word,
    // either a literal or a field. Counts are turned into text for Value::From, so that they get a
    // kind and a printed form like other values.
    if (words.empty()) return error = "expected a value", false;
    if (words[0] == "count") {
        Scene* scene = engine_.ActiveScene();
        if (!scene) return error = "no scene is loaded", false;
        if (words.size() == 3 && words[1] == "tag") {
            out = Value::From(std::to_string(scene->FindAllWithTag(words[2]).size()));
            return true;
        }
        if (words.size() == 3 && words[1] == "children") {
            Object* o = FindObject(words[2], error);
            if (!o) return false;
            out = Value::From(std::to_string(o->ChildCount()));
            return true;
        }
        if (words.size() == 2 && words[1] == "objects") {
            out = Value::From(std::to_string(scene->ObjectCount()));
            return true;
        }
        if (words.size() == 3 && words[1] == "effects") {
            out = Value::From(std::to_string(scene->Effects().Count(words[2])));
            return true;
        }
        // n is -1 for any other form of count, and a negative answer from the pad is treated the
        // same way: both fall through to the usage message.
        if (const int n = words.size() == 3 && words[1] == "vibrations" ? pad_.Vibrations(words[2]) : -1; n >= 0) {
            out = Value::From(std::to_string(n));
            return true;
        }
        return error = "expected count tag TAG, count children OBJ, count objects, count effects TEMPLATE or count "
                       "vibrations short|long",
               false;
    }
    if (words[0] == "effect") {
        Scene* scene = engine_.ActiveScene();
        if (!scene) return error = "no scene is loaded", false;
        const std::size_t dot = words.size() == 2 ? words[1].rfind('.') : std::string::npos;
        if (dot == std::string::npos) return error = "expected effect TEMPLATE.FIELD", false;
        std::string printed;
        // Field fills `printed` either way: with the value on success, with the reason on failure.
        if (!scene->Effects().Field(std::string_view(words[1]).substr(0, dot), std::string_view(words[1]).substr(dot + 1),
                                    printed))
            return error = printed, false;
        out = Value::From(printed);
        return true;
    }
    if (words.size() != 1) return error = "expected one value, got \"" + Join(words, 0, words.size()) + "\"", false;
    const std::string& w = words[0];
    // A dot alone does not make a field, since 1.5 has one: the word must also fail to read as
    // anything but a bare word. An opening quote or bracket marks a literal outright, so the text
    // "a:b" is not looked up as an object.
    const bool literal = w.starts_with('"') || w.starts_with('(');
    const bool looksLikeField = !literal && (w.find(':') != std::string::npos ||
                                (w.find('.') != std::string::npos && Value::From(w).kind == Value::Kind::Word));
    if (looksLikeField) return ReadField(w, out, error);
    out = Value::From(w);
    return true;
}

namespace {

bool Compare(const std::string& op, double a, double b) {
    // The slack grows with the larger operand and has a floor of 1e-6: at 1000 it is 0.001, so
    // 1000 equals 1000.0005. It widens ==, <= and >= but not < and >, so two values can pass as
    // equal and also as less.
    const double slack = 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
    if (op == "==") return std::fabs(a - b) <= slack;
    if (op == "!=") return std::fabs(a - b) > slack;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b + slack;
    if (op == ">") return a > b;
    return a + slack >= b;  // >=
}

}  // namespace

ScenarioRunner::Result ScenarioRunner::Expect(const Line& line) {
    const std::vector<std::string>& args = line.args;
    static const std::vector<std::string> ops = {"==", "!=", "<=", ">=", "<", ">"};
    // The first word that is an operator divides the line, so a side may have several words, as in
    // `expect count tag X >= 3`. Something must stand on both sides of it.
    std::size_t at = 0;
    while (at < args.size() && std::find(ops.begin(), ops.end(), args[at]) == ops.end()) ++at;
    if (at == 0 || at + 1 >= args.size()) return Fail(Status::Error, "expected: expect LEFT OP RIGHT");
    const std::string op = args[at];
    Value left, right;
    std::string error;
    if (!Evaluate({args.begin(), args.begin() + static_cast<long>(at)}, left, error) ||
        !Evaluate({args.begin() + static_cast<long>(at) + 1, args.end()}, right, error))
        return Fail(Status::Error, error);
    bool ok = false;
    using K = Value::Kind;
    // Two numbers can be compared with any operator, two vectors for equality, channel by channel
    // with the same slack, and other pairs for equality as text. Ordering anything but numbers is
    // an Error and not a failed expectation, so RunFile returns 2 for it instead of 1.
    if (left.kind == K::Number && right.kind == K::Number) {
        ok = Compare(op, left.number, right.number);
    } else if (left.kind == K::Vector && right.kind == K::Vector && (op == "==" || op == "!=")) {
        const bool same = Compare("==", left.vec.x, right.vec.x) && Compare("==", left.vec.y, right.vec.y);
        ok = op == "==" ? same : !same;
    } else if (op == "==" || op == "!=") {
        // A label that shows a number equals that number: "42" == 42.
        const bool textAndNumber = (left.kind == K::Text && right.kind == K::Number) ||
                                   (left.kind == K::Number && right.kind == K::Text);
        // Values of one kind, and a text beside a number, are compared by their bare spelling: a
        // label "42" equals 42, but "42.0" does not. Other mixed kinds compare as printed, quotes
        // included, so the text "none" differs from the word none.
        const bool same = left.kind == right.kind || textAndNumber ? left.text == right.text : left.printed == right.printed;
        ok = op == "==" ? same : !same;
    } else {
        return Fail(Status::Error, "cannot order " + left.printed + " and " + right.printed);
    }
    if (ok) return {};
    // The actual value given is the left side's; the right side is shown as it was written in the
    // line.
    return Fail(Status::ExpectFailed, "expect failed: " + Join(args, 0, args.size()) + " (actual " + left.printed + ")");
}

ScenarioRunner::Result ScenarioRunner::Get(const Line& line) {
    const std::vector<std::string>& args = line.args;
    Value v;
    std::string error;
    // The effect form goes to Evaluate with both its words, since ReadField knows nothing of
    // effects. Other reads skip Evaluate, so `get 5` is an error and not the value 5.
    if (args.size() == 2 && args[0] == "effect") {
        if (!Evaluate(args, v, error)) return Fail(Status::Error, error);
        return {Status::Ok, "effect " + args[1] + " = " + v.printed};
    }
    if (args.size() != 1)
        return Fail(Status::Error, "expected: get OBJ:Component.field, get OBJ.property or get effect TEMPLATE.FIELD");
    if (!ReadField(args[0], v, error)) return Fail(Status::Error, error);
    return {Status::Ok, args[0] + " = " + v.printed};
}

ScenarioRunner::Result ScenarioRunner::Set(const Line& line) {
    const std::vector<std::string>& args = line.args;
    if (args.size() < 2) return Fail(Status::Error, "expected: set OBJ:Component.field VALUE");
    std::string value = line.text.substr(line.text.find(args[0]) + args[0].size());
    // The value is the rest of the line as written, not the split words, so a value of several
    // words reaches the codec with its blanks intact. The check on the argument count guarantees
    // that there is a non-blank to find.
    value = value.substr(value.find_first_not_of(" \t"));
    std::string error;
    if (!WriteField(args[0], value, error)) return Fail(Status::Error, error);
    return {};
}

// A method's argument as written: a whole number (no point) within an int, a real within a
// float, true or false, or a text.
bool ScenarioRunner::Argument(const std::string& word, CallArg& arg, std::string& error) {
    const Value v = Value::From(word);
    if (v.kind != Value::Kind::Number) {
        arg = v.kind == Value::Kind::Bool ? CallArg(v.flag) : CallArg(v.text);
        return true;
    }
    // A point in the spelling makes it a real: 3 and 1e3 go as ints, 3.0 as a float. A whole
    // number beyond an int, such as 3000000000, is refused rather than turned into a float.
    const bool whole = std::floor(v.number) == v.number && word.find('.') == std::string::npos;
    const double lo = whole ? -kMaxInt - 1 : -kMaxFloat;
    const double hi = whole ? kMaxInt : kMaxFloat;
    if (!Within(v.number, lo, hi))
        return error = word + " is out of range for " + (whole ? "a whole number" : "a number") + " (" +
                       Bound(lo) + " to " + Bound(hi) + ")",
               false;
    arg = whole ? CallArg(static_cast<int>(v.number)) : CallArg(static_cast<float>(v.number));
    return true;
}

ScenarioRunner::Result ScenarioRunner::Call(const Line& line) {
    const std::vector<std::string>& args = line.args;
    if (args.size() < 1 || args.size() > 2) return Fail(Status::Error, "expected: call OBJ:Component.method [ARG]");
    // The component stands between the first colon and the last dot: in `A:B.c` they are at 1 and
    // 3, which leaves "B" as the type and "c" as the method. A dot before the colon belongs to the
    // object's name, so it does not count.
    const std::size_t colon = args[0].find(':');
    const std::size_t dot = args[0].rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon)
        return Fail(Status::Error, "expected: call OBJ:Component.method [ARG]");
    std::string error;
    Object* o = FindObject(args[0].substr(0, colon), error);
    if (!o) return Fail(Status::Error, error);
    const std::string typeName = args[0].substr(colon + 1, dot - colon - 1);
    const std::string method = args[0].substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return Fail(Status::Error, "unknown component " + typeName);
    Component* c = o->FindComponent(*type);
    if (!c) return Fail(Status::Error, "\"" + o->Path() + "\" has no " + typeName);
    const MethodInfo* m = type->FindMethod(method);
    if (!m) return Fail(Status::Error, typeName + " has no method \"" + method + "\"");
    CallArg arg;
    if (args.size() == 2 && !Argument(args[1], arg, error)) return Fail(Status::Error, error);
    // Tested before the call, so a wrong argument is reported with the type the method takes. With
    // no argument given, `arg` stays as it was made and goes through the same test.
    if (!arg.Fits(m->arg))
        return Fail(Status::Error, typeName + "." + method + " takes " + ArgTypeName(m->arg));
    o->GetScene().CallByName(*c, method, arg);
    return {};
}

ScenarioRunner::Result ScenarioRunner::Touch(const Line& line) {
    const std::vector<std::string>& args = line.args;
    // Starts as a lift at the pointer's present place, so `touch up` needs no position; down and
    // move then overwrite both the phase and the place.
    PointerInput p{PointerPhase::Up, {engine_.GetInput().PointerPosition(), 0}};
    if (args.size() == 3 && (args[0] == "down" || args[0] == "move")) {
        double x = 0, y = 0;
        if (!ParseNumber(args[1], x) || !ParseNumber(args[2], y)) return Fail(Status::Error, "expected: touch down X Y");
        if (!FitsFloat(x) || !FitsFloat(y)) return OutOfRange(line, -kMaxFloat, kMaxFloat);
        p.phase = args[0] == "down" ? PointerPhase::Down : PointerPhase::Move;
        p.event.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (!(args.size() == 1 && args[0] == "up")) {
        return Fail(Status::Error, "expected: touch down X Y, touch move X Y or touch up");
    }
    Scene* scene = engine_.ActiveScene();
    if (!scene) return Fail(Status::Error, "no scene is loaded");
    // Queued and dispatched in the same command, so the interface has dealt with the touch before
    // the next line runs, without a frame in between.
    engine_.Ui().Queue(p);
    engine_.Ui().Dispatch(*scene, engine_.GetInput());
    return {};
}

namespace {

std::string HexColour(Color c) {
    // Eight characters hold the #, six hex digits and the closing null, which needs channels
    // within 0 to 1. lround takes the nearest step: 0.5 gives 127.5, becomes 128 and prints as 80.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return text;
}

// Within a few steps in every channel: blending and rounding differ a little between drivers.
bool CloseColour(Color seen, Color want) {
    // Up to eight of the 255 steps may differ in a channel: against #808080 a seen #878787 passes,
    // while #808a80 is ten steps off in green and does not.
    const float a[3] = {seen.r, seen.g, seen.b}, b[3] = {want.r, want.g, want.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) * 255 > 8) return false;
    return true;
}

}  // namespace

ScenarioRunner::Result ScenarioRunner::ColourAt(const std::string& xs, const std::string& ys, Color& colour) {
    double x = 0, y = 0;
    if (!ParseNumber(xs, x) || !ParseNumber(ys, y)) return Fail(Status::Error, "expected a pixel's X Y, not " + xs + " " + ys);
    Image frame;
    // This message stands when no capture hook is set; a hook that fails can put its own reason in
    // its place. Screenshot and Autopilot treat their hooks the same way.
    std::string error = "drawing needs the renderer, which this build does not have";
    if (!capture || !capture(frame, error)) return Fail(Status::Error, error);
    // Whole pixels, as the screen counts them; a place far outside (or NaN) reads as -1.
    const int px = Within(x, -1, frame.width) ? int(x) : -1;
    const int py = Within(y, -1, frame.height) ? int(y) : -1;
    // The range test above comes before the cast, because converting a double that an int cannot
    // hold is undefined. It still lets the width and height themselves through, one past the last
    // pixel, so they are turned away here.
    if (px < 0 || py < 0 || px >= frame.width || py >= frame.height)
        return Fail(Status::Error, "pixel " + xs + " " + ys + " is outside the " + std::to_string(frame.width) + " x " +
                                       std::to_string(frame.height) + " screen");
    // The image's rows start at the top while Y counts from the bottom, so the row is flipped. In
    // a 540 x 960 frame, pixel 0 0 lies in row 959, at byte 959 * 540 * 4 = 2071440. The alpha
    // byte is not read; the colour comes out opaque.
    const std::uint8_t* p = &frame.rgba[(std::size_t(frame.height - 1 - py) * std::size_t(frame.width) + std::size_t(px)) * 4];
    colour = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    return {};
}

// pixel X Y [== or != #rrggbb]: the current frame's colour at X Y, from the bottom-left corner.
ScenarioRunner::Result ScenarioRunner::Pixel(const Line& line) {
    const std::vector<std::string>& args = line.args;
    const char* usage = "expected: pixel X Y, or pixel X Y == #rrggbb (or !=)";
    if (args.size() != 2 && args.size() != 4) return Fail(Status::Error, usage);
    Color want;
    std::string error;
    // A colour names no object, so the resolver that the codec asks for can answer null. The
    // wanted colour is read before the frame is captured, so a misspelt line fails without
    // drawing.
    const ObjectResolver none = [](std::string_view) { return nullptr; };
    if (args.size() == 4 && ((args[2] != "==" && args[2] != "!=") || !CodecFor<Color>().parse(&want, args[3], none, error)))
        return Fail(Status::Error, usage);
    Color seen;
    if (Result r = ColourAt(args[0], args[1], seen); r.status != Status::Ok) return r;
    const std::string actual = HexColour(seen);
    if (args.size() == 2) return {Status::Ok, "pixel " + args[0] + " " + args[1] + " = " + actual};
    // Both operators in one test: == passes when the colours are close, != when they are not.
    if (CloseColour(seen, want) == (args[2] == "==")) return {};
    return Fail(Status::ExpectFailed, "expect failed: pixel " + Join(args, 0, args.size()) + " (actual " + actual + ")");
}

// contrast X1 Y1 X2 Y2 [>= D]: how far apart the current frame's colours at the two pixels look
// with typical vision and with each colour-vision deficiency (CIE ΔE*ab), printed, or each
// checked to be at least D.
ScenarioRunner::Result ScenarioRunner::Contrast(const Line& line) {
    const std::vector<std::string>& args = line.args;
    // Stays 0 in the short form, which prints the differences and does not judge them.
    double least = 0;
    if ((args.size() != 4 && args.size() != 6) || (args.size() == 6 && (args[4] != ">=" || !ParseNumber(args[5], least))))
        return Fail(Status::Error, "expected: contrast X1 Y1 X2 Y2, or contrast X1 Y1 X2 Y2 >= D");
    Color first, second;
    if (Result r = ColourAt(args[0], args[1], first); r.status != Status::Ok) return r;
    if (Result r = ColourAt(args[2], args[3], second); r.status != Status::Ok) return r;
    std::string seen;
    bool apart = true;
    // The loop goes on after a vision that falls short, so the message lists the whole set. One is
    // enough to fail: with D at 20, differences of 35.0 and 18.2 do not pass.
    for (ColourVision v : kColourVisions) {
        const float d = ColourDifference(SeenWith(v, first), SeenWith(v, second));
        apart = apart && d >= least;
        char tenths[16];
        std::snprintf(tenths, sizeof tenths, "%.1f", double(d));
        seen += std::string(seen.empty() ? "" : ", ") + ColourVisionName(v) + " " + tenths;
    }
    const std::string pair = HexColour(first) + " and " + HexColour(second) + ": " + seen;
    if (args.size() == 4) return {Status::Ok, "contrast " + Join(args, 0, 4) + " = " + pair};
    if (apart) return {};
    return Fail(Status::ExpectFailed, "expect failed: contrast " + Join(args, 0, args.size()) + " (" + pair + ")");
}

ScenarioRunner::Result ScenarioRunner::Autopilot(const Line& line) {
    double seed = 0;
    if (line.args.empty() || line.args.size() > 2 || (line.args.size() == 2 && !ParseNumber(line.args[1], seed)))
        return WrongArguments(line);
    std::string error = "the autopilot needs the game's art, which this build does not have";
    // The first word goes to the hook unread, "off" included, so the hook decides which profiles
    // exist; without a second word the seed is 0.
    if (!autopilot || !autopilot(line.args[0], static_cast<unsigned>(seed), error)) return Fail(Status::Error, error);
    return {};
}

ScenarioRunner::Result ScenarioRunner::Seed(const Line& line) {
    double n = 0;
    if (line.args.size() != 1 || !ParseNumber(line.args[0], n)) return WrongArguments(line);
    // Tested before the cast, as the generator's seed is a 32-bit unsigned number, 0 to
    // 4294967295. A fraction is dropped, so 1.5 seeds 1.
    if (!Within(n, 0, std::numeric_limits<std::uint32_t>::max()))
        return OutOfRange(line, 0, std::numeric_limits<std::uint32_t>::max());
    engine_.Rng().Seed(static_cast<std::uint32_t>(n));
    return {};
}

// A scenario's generator goes on across the scenes it loads, so that its files play as they
// always did; a daily asked for is seeded with its date's seed, and a run after a daily leaves
// that seed to be a free run, as the window's and the page's are. A text the game shares is
// what the line that shared it prints, in either build.
ScenarioRunner::ScenarioRunner(Engine& engine) : engine_(engine) {
    engine_.beforeRequestedLoad = [this](std::optional<std::uint32_t> seed) {
        Random& rng = engine_.Rng();
        if (seed) rng.Seed(*seed);
        else if (DailyDay(rng.Seeded())) rng.Seed(FreeSeed(rng));
    };
    // Texts shared while a command runs gather here, one to a line, until Execute puts them in
    // front of that command's output.
    engine_.share = [this](const std::string& text) {
        shared_ += (shared_.empty() ? "" : "\n") + text;
        return ShareWay::Printed;
    };
}

ScenarioRunner::~ScenarioRunner() {
    // Both hooks hold a pointer to this runner. Left in place, the next requested load or shared
    // text would call into an object that is gone, because the engine outlives the runner.
    engine_.beforeRequestedLoad = nullptr;
    engine_.share = nullptr;
}

ScenarioRunner::Result ScenarioRunner::Date(const Line& line) {
    const std::optional<long long> day = line.args.size() == 1 ? ReadDate(line.args[0]) : std::nullopt;
    if (!day) return WrongArguments(line);
    engine_.SetUtcDay(*day);
    return {};
}

ScenarioRunner::Result ScenarioRunner::FrameLength(const Line& line) {
    double n = 0;
    // `!(n > 0)` also turns away NaN, which `n <= 0` would let by. Zero must stay out because Run
    // divides by the frame length.
    if (line.args.size() != 1 || !ParseNumber(line.args[0], n) || !(n > 0)) return WrongArguments(line);
    if (!Within(n, 0, kMaxFrameSeconds)) return OutOfRange(line, 0, kMaxFrameSeconds);
    frame_ = static_cast<float>(n);
    return {};
}

ScenarioRunner::Result ScenarioRunner::Load(const Line& line) {
    if (line.args.size() != 1) return WrongArguments(line);
    std::vector<std::string> problems;
    // The loader's problems follow the message, one to an indented line. A scene that does not
    // load is an Error, so RunFile stops there instead of playing on without it.
    if (!engine_.LoadScene(ScenePath(line.args[0]), problems)) {
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        return Fail(Status::Error, "the scene \"" + line.args[0] + "\" did not load:" + all);
    }
    return {};
}

ScenarioRunner::Result ScenarioRunner::Run(const Line& line) {
    double n = 0;
    if (line.args.size() != 1 || !ParseNumber(line.args[0], n) || !(n >= 0)) return WrongArguments(line);
    // The number of frames is what must fit an int, so the limit in seconds moves with the frame
    // length. At 0.02 a frame, `run 1` plays 50 frames; a part is rounded to the nearest, so `run
    // 0.03` plays 2 and `run 0.005` none.
    if (!Within(n / frame_, 0, kMaxInt)) return OutOfRange(line, 0, kMaxInt * frame_);
    Advance(static_cast<int>(std::lround(n / frame_)));
    return {};
}

ScenarioRunner::Result ScenarioRunner::Frames(const Line& line) {
    double n = 0;
    if (line.args.size() != 1 || !ParseNumber(line.args[0], n) || !(n >= 0)) return WrongArguments(line);
    if (!Within(n, 0, kMaxInt)) return OutOfRange(line, 0, kMaxInt);
    // A fraction is dropped here, where Run rounds: `frames 2.9` plays 2.
    Advance(static_cast<int>(n));
    return {};
}

ScenarioRunner::Result ScenarioRunner::Speed(const Line& line) {
    double n = 0;
    if (line.args.size() != 1 || !ParseNumber(line.args[0], n)) return WrongArguments(line);
    // NaN is the one value unequal to itself. clamp would hand it on unchanged, so it is refused
    // first, while 1e300 is merely cut to twice the top speed and left to the clock.
    if (n != n) return OutOfRange(line, 0, GameClock::kMaxSpeed);
    // The clock keeps the speed within its range; clamped first so that any double converts.
    engine_.Clock().SetSpeed(static_cast<float>(std::clamp(n, -1.0, 2.0 * GameClock::kMaxSpeed)));
    return {};
}

ScenarioRunner::Result ScenarioRunner::Press(const Line& line) {
    if (line.args.size() != 1) return WrongArguments(line);
    std::string error;
    Object* o = FindObject(line.args[0], error);
    if (!o) return Fail(Status::Error, error);
    Button* b = o->Find<Button>();
    if (!b) return Fail(Status::Error, "\"" + o->Path() + "\" has no Button");
    // A hidden or disabled button is an error, not a click without effect, so a scenario cannot
    // press what a player could not.
    if (!o->ActiveInHierarchy() || !b->interactable)
        return Fail(Status::Error, "the button \"" + o->Path() + "\" is not shown or not interactable");
    // The click runs as a step of the scene, under the name "press" and with the button as its
    // component, and not as a bare call.
    o->GetScene().RunStep(b, "press", [&] { b->Click(); });
    return {};
}

namespace {

// The keys of a shown panel, as the device hands them to the game.
struct PanelKey {
    const char* name;
    void (*press)(Engine&);
};

// The names are matched exactly, capitals included. The choices count from 1, as the number keys
// do, and Up moves the focus by -1.
const PanelKey kPanelKeys[] = {
    {"Enter", PressFocused},
    {"Up", [](Engine& e) { MoveFocus(e, -1); }},
    {"Down", [](Engine& e) { MoveFocus(e, 1); }},
    {"1", [](Engine& e) { PressChoice(e, 1); }},
    {"2", [](Engine& e) { PressChoice(e, 2); }},
    {"3", [](Engine& e) { PressChoice(e, 3); }},
    {"Back", PressBack},
};

}  // namespace

ScenarioRunner::Result ScenarioRunner::Key(const Line& line) {
    if (line.args.size() == 1) {
        // One word can be a panel key; with a value behind it the first word is taken as an axis,
        // whatever it is called. A single word that is no key falls through to the argument check
        // and is refused.
        for (const PanelKey& k : kPanelKeys) {
            if (line.args[0] != k.name) continue;
            k.press(engine_);
            return {};
        }
    }
    double n = 0;
    if (line.args.size() != 2 || !ParseNumber(line.args[1], n)) return WrongArguments(line);
    if (!FitsFloat(n)) return OutOfRange(line, -kMaxFloat, kMaxFloat);
    engine_.GetInput().SetAxis(line.args[0], static_cast<float>(n));
    return {};
}

ScenarioRunner::Result ScenarioRunner::Pad(const Line& line) {
    // The pad answers with an empty text when the command worked and with the reason otherwise;
    // Vibrator follows the same rule, but does not need a scene.
    if (!engine_.ActiveScene()) return Fail(Status::Error, "no scene is loaded");
    const std::string error = pad_.Drive(line.args, engine_);
    return error.empty() ? Result{} : Fail(Status::Error, error);
}

ScenarioRunner::Result ScenarioRunner::Vibrator(const Line& line) {
    const std::string error = pad_.Vibrator(line.args, engine_);
    return error.empty() ? Result{} : Fail(Status::Error, error);
}

ScenarioRunner::Result ScenarioRunner::Spawn(const Line& line) {
    const std::vector<std::string>& args = line.args;
    if (args.size() != 3) return WrongArguments(line);
    Scene* scene = engine_.ActiveScene();
    double x = 0, y = 0;
    if (!scene) return Fail(Status::Error, "no scene is loaded");
    const TemplateRef t = scene->FindTemplate(args[0]);
    if (!t) return Fail(Status::Error, "no template \"" + args[0] + "\"");
    // The template is looked up before the numbers are read, so a line wrong in both is reported
    // for its template.
    if (!ParseNumber(args[1], x) || !ParseNumber(args[2], y))
        return Fail(Status::Error, "expected: spawn TEMPLATE X Y");
    if (!FitsFloat(x) || !FitsFloat(y)) return OutOfRange(line, -kMaxFloat, kMaxFloat);
    scene->Instantiate(t, {static_cast<float>(x), static_cast<float>(y)});
    return {};
}

ScenarioRunner::Result ScenarioRunner::Count(const Line& line) {
    Value v;
    std::string error;
    // Evaluate gets the words with `count` itself in front, as it would find them inside an
    // expect, so the two read the same forms.
    if (!Evaluate(line.words, v, error)) return Fail(Status::Error, error);
    return {Status::Ok, line.text.substr(line.text.find_first_not_of(" \t")) + " = " + v.printed};
}

ScenarioRunner::Result ScenarioRunner::Log(const Line& line) {
    if (!line.args.empty()) return WrongArguments(line);
    std::string out;
    // Taking the lines also uses them up: a second `log` straight after prints nothing and still
    // succeeds.
    for (const std::string& l : engine_.Log().TakeNew())
        out += (out.empty() ? "" : "\n") + std::string("log: ") + l;
    return {Status::Ok, out};
}

ScenarioRunner::Result ScenarioRunner::Screen(const Line& line) {
    double w = 0;
    const std::size_t n = line.args.size();
    // Two words or six: the four insets come together or not at all. The count is tested first, so
    // that args[0] exists when it is read.
    if ((n != 2 && n != 6) || !ParseNumber(line.args[0], w) || !(w >= 1)) return WrongArguments(line);
    double v[5] = {0, 0, 0, 0, 0};  // the height, then the insets
    // Word i goes to v[i - 1], so `screen 960 540 0 44 21 0` leaves 540 in v[0] and top 0, right
    // 44, bottom 21 and left 0 behind it.
    for (std::size_t i = 1; i < n; ++i)
        if (!ParseNumber(line.args[i], v[i - 1]) || v[i - 1] < 0)
            return Fail(Status::Error, "expected: screen WIDTH HEIGHT [TOP RIGHT BOTTOM LEFT]");
    if (v[0] < 1) return Fail(Status::Error, "expected: screen WIDTH HEIGHT [TOP RIGHT BOTTOM LEFT]");
    // The tests above let NaN and infinity by; Within refuses both here, before anything is
    // narrowed to float. The screen changes after the last check, so a refused line leaves it as
    // it was.
    if (!Within(w, 1, kMaxScreen) || !Within(v[0], 1, kMaxScreen)) return OutOfRange(line, 1, kMaxScreen);
    if (!std::all_of(v + 1, v + 5, [](double inset) { return Within(inset, 0, kMaxScreen); }))
        return OutOfRange(line, 0, kMaxScreen);
    engine_.SetScreenSize({static_cast<float>(w), static_cast<float>(v[0])});
    engine_.SetSafeInsets({float(v[1]), float(v[2]), float(v[3]), float(v[4])});
    return {};
}

ScenarioRunner::Result ScenarioRunner::Screenshot(const Line& line) {
    if (line.args.size() != 1) return WrongArguments(line);
    std::string error = "screenshots need the renderer, which this build does not have";
    if (!screenshot || !screenshot(line.args[0], error)) return Fail(Status::Error, error);
    return {};
}

const std::vector<ScenarioRunner::Command>& ScenarioRunner::Commands() {
    // One row a command: its name, its arguments, its help text and the method that runs it.
    // Execute searches the names and Help prints the rows in this order, so a new command needs a
    // row here and no change in either.
    static const std::vector<Command> commands = {
        {"seed", "N", "seed the random numbers", &ScenarioRunner::Seed},
        {"date", "YYYY-MM-DD", "take that UTC date for today (the title's Daily plays its daily run)",
         &ScenarioRunner::Date},
        {"frame", "S", "real seconds per frame (default 0.02, at most 60)", &ScenarioRunner::FrameLength},
        {"load", "NAME", "load a scene by name from data/scenes, or a file path", &ScenarioRunner::Load},
        {"run", "S", "advance S real seconds in frames", &ScenarioRunner::Run},
        {"frames", "N", "advance N frames", &ScenarioRunner::Frames},
        {"speed", "S", "set the game speed (0 halts, 1 normal, 32 fastest; kept within 0 and 100)",
         &ScenarioRunner::Speed},
        {"get", "OBJ:Component.field | OBJ.property | effect TEMPLATE.FIELD",
         "print a field: OBJ:Component.field = VALUE; an object's own properties are position, active, "
         "activeInHierarchy, tag, name, rotation and childCount; an effect's (the newest of its template) are "
         "a number's value, text, age, alpha and position, a burst's age, position and clipTime, a sound's "
         "clip, volume and playing",
         &ScenarioRunner::Get},
        {"set", "OBJ:Component.field VALUE",
         "set a field (or an object's position, active, rotation, tag)", &ScenarioRunner::Set},
        {"call", "OBJ:Component.method [ARG]", "call a method or start a routine by name",
         &ScenarioRunner::Call},
        {"press", "OBJ", "tap the interface button on OBJ", &ScenarioRunner::Press},
        {"touch", "down X Y | move X Y | up",
         "a finger, in screen pixels from the bottom-left corner, y up (the default screen is 540 x 960)",
         &ScenarioRunner::Touch},
        {"key", "AXIS VALUE | KEY",
         "hold a raw keyboard axis (\"Horizontal\", \"Vertical\") at VALUE, or press a shown panel's KEY "
         "as the keyboard does: Enter, Up, Down, 1, 2, 3 or Back",
         &ScenarioRunner::Key},
        {"pad", "stick X Y | down BUTTON | up BUTTON | unplug",
         "a game controller, as the device hands it to the game: its left stick at X Y (each -1 to 1, y up) steers "
         "from now on; a BUTTON (A, B, Start, Up, Down, Left, Right: the d-pad) pressed or let go; unplugged",
         &ScenarioRunner::Pad},
        {"vibrator", "on | off",
         "whether the game has something to vibrate (a phone, a controller's rumble); on counts from 0 what it asks "
         "for, read with count vibrations short|long",
         &ScenarioRunner::Vibrator},
        {"spawn", "TEMPLATE X Y", "copy a template into the scene", &ScenarioRunner::Spawn},
        {"count", "tag TAG | children OBJ | objects | effects TEMPLATE | vibrations short|long",
         "print a count (effects: the live short-lived effects of an effect template, a hit's pop-up, sparks or "
         "sound)",
         &ScenarioRunner::Count},
        {"expect", "LEFT OP RIGHT",
         "OP: == != < <= > >=; LEFT a field or a count; RIGHT a value or a field (a text that shows a number "
         "equals that number); on failure print file, line, expression and actual value, exit 1",
         &ScenarioRunner::Expect},
        {"log", "", "print the development-log lines since the last `log`", &ScenarioRunner::Log},
        {"screen", "W H [T R B L]",
         "the screen's size in pixels, as a phone turned round gives it, and what its notch, status bar "
         "and home bar cover at the top, right, bottom and left (default none): the interface lays out "
         "again inside the rest; screenshots take this size",
         &ScenarioRunner::Screen},
        {"screenshot", "FILE.png",
         "draw the current frame offscreen into a PNG (a path from the current directory)",
         &ScenarioRunner::Screenshot},
        {"autopilot", "PROFILE [SEED] | off",
         "the autopilot plays from now on, before every frame that run and frames advance, through the "
         "joystick's and the cards' touches (PROFILE as emberwood --bot --profile takes it; SEED for its own "
         "random picks, default 0); off: it lets go",
         &ScenarioRunner::Autopilot},
        {"pixel", "X Y [== #rrggbb | != #rrggbb]",
         "the current frame's colour at X Y (screen pixels from the bottom-left corner), printed, or checked "
         "like an expect (a few steps of difference per channel pass)",
         &ScenarioRunner::Pixel},
        {"contrast", "X1 Y1 X2 Y2 [>= D]",
         "how far apart the current frame's colours at two pixels look (CIE 1976 delta E) with typical vision and "
         "with protanopia, deuteranopia and tritanopia at full strength (Machado et al. 2009), printed, or each "
         "checked to be at least D like an expect",
         &ScenarioRunner::Contrast},
    };
    return commands;
}

ScenarioRunner::Result ScenarioRunner::OutOfRange(const Line& line, double lo, double hi) const {
    // The line is quoted without its comment, and Bound writes the limits, so callers pass the
    // same numbers they tested against.
    return Fail(Status::Error, "\"" + line.text + "\": out of range (" + Bound(lo) + " to " + Bound(hi) + ")");
}

ScenarioRunner::Result ScenarioRunner::WrongArguments(const Line& line) const {
    return Fail(Status::Error,
                "unknown command or wrong arguments: \"" + line.text + "\" (see emberwood --help)");
}

ScenarioRunner::Result ScenarioRunner::Execute(const std::string& rawLine, const std::string& where) {
    const std::string text = StripComment(rawLine);
    const std::vector<std::string> words = Words(text);
    // Blank lines and comments succeed with no output, so RunFile passes over them.
    if (words.empty()) return {};
    const std::vector<std::string> args(words.begin() + 1, words.end());
    const Line line{text, words, args};
    const auto& commands = Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return words[0] == c.name; });
    // An unknown command gets the same message as wrong arguments. The method is called through
    // the table's member pointer, on this runner.
    Result r = command == commands.end() ? WrongArguments(line) : (this->*command->run)(line);
    // The place is put in front of failures alone, so what `get` and its like print stays bare.
    if (r.status != Status::Ok) r.output = where + ": " + r.output;
    // exchange empties the store, so a shared text is given out once, ahead of the command's own
    // output. This happens for a failed command too, which keeps the text from turning up under a
    // later line.
    if (!shared_.empty()) r.output = std::exchange(shared_, {}) + (r.output.empty() ? "" : "\n" + r.output);
    return r;
}

namespace {

// Breaks `text` into lines of at most `width` characters at spaces.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
    // Starts with one empty line, so an empty text still gives a line for Help to print the usage
    // on.
    std::vector<std::string> lines(1);
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // The 1 is the space that would join the word on. A word longer than the width gets a line
        // to itself and sticks out, as words are not split.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
    }
    return lines;
}

}  // namespace

std::string ScenarioRunner::Help() {
    constexpr std::size_t kColumn = 25;  // where descriptions start
    constexpr std::size_t kWidth = 96;
    std::string out =
        "Scenario files: one command per line; a line starting with # (or \" # \" later in a line)\n"
        "is a comment.\n";
    for (const Command& c : Commands()) {
        std::string usage = "  " + std::string(c.name) + (*c.arguments ? " " : "") + c.arguments;
        // "  load NAME" has 11 characters, so 14 spaces bring the description to column 25. A
        // usage of 24 or more leaves no room for a gap, and its description starts on the next
        // line instead.
        usage += usage.size() + 1 < kColumn ? std::string(kColumn - usage.size(), ' ')
                                            : "\n" + std::string(kColumn, ' ');
        for (const std::string& l : Wrapped(c.description, kWidth - kColumn)) {
            out += usage + l + "\n";
            // The usage has been printed with the first line; from here on the column is filled
            // with blanks, which lines up the rest of the description.
            usage = std::string(kColumn, ' ');
        }
    }
    return out +
           "\n"
           "OBJ: a path of names from the scene root (Canvas/HealthBar; a * in it stands for the first\n"
           "active child there: UpgradeCanvas/Panel/Cards/Slot1/*), #TAG (the active object with\n"
           "that tag) or @Component (the one object that carries that component). A field path may go on\n"
           "through references: @Contador:Contador.dtxt.text. Values print as: reals with up to 9\n"
           "significant digits, true/false, (x, y), \"text\", and references as the object's path or none.\n";
}

std::string ScenarioRunner::ScenePath(const std::string& nameOrPath) const {
    // A slash or a .json ending marks a file, which is looked for beside the scenario: for
    // "tests/a.txt", `load b.json` opens "tests/b.json". A plain scene name and an absolute path
    // pass unchanged, as does any name while no base directory is set.
    const bool isFile = nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json");
    if (!isFile || nameOrPath.starts_with('/') || baseDir_.empty()) return nameOrPath;
    return baseDir_ + "/" + nameOrPath;
}

int ScenarioRunner::RunFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Set before any line runs, because Load needs it to resolve paths. A scenario named without a
    // folder uses the current one.
    baseDir_ = slash == std::string::npos ? "." : path.substr(0, slash);
    std::error_code ec;
    std::ifstream in(path);
    // On some platforms a folder opens as a stream without complaint, so the kind of file is
    // checked as well; the error code form of the check reports trouble without throwing.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        std::cerr << path << ": cannot read the scenario file" << (in ? " (not a file)" : "") << "\n";
        return 2;
    }
    std::string line;
    // Lines count from 1 and include blank ones and comments, so the place in a message matches
    // what an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        const Result r = Execute(line, path + ":" + std::to_string(n));
        if (r.status == Status::Ok) {
            if (!r.output.empty()) std::cout << r.output << "\n";
            continue;
        }
        std::cerr << r.output << "\n";
        // The first failure ends the file: 1 for an expectation that did not hold, 2 for a line
        // that could not be carried out, the same code as for a file that cannot be read.
        return r.status == Status::ExpectFailed ? 1 : 2;
    }
    return 0;
}

}  // namespace ember
