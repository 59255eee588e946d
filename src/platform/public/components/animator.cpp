/*
 * Moves an object between named states and shows each state's clip on a sprite. Compile turns the
 * transition strings into conditions, in Start and again in OnValidate, and Update tests them in
 * order against the parameters and the time in the state. A switch goes through Play, which resets
 * that time and has ShowClip look up the new clip. Faults found while compiling are kept until
 * Check hands them out.
 */
#include "platform/public/components/animator.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/public/components/sprite.h"
#include "platform/public/objects/object.h"

namespace ember {

namespace {

constexpr std::string_view kStateTime = "time";  // the condition on the seconds in the state

// Strips spaces and tabs at both ends; a blank string gives an empty one, since there is then no
// first character to cut from.
std::string Trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

}  // namespace

template <>
const FieldCodec& Codec<AnimatorParameters>::Get() {
    static const FieldCodec c{
        "parameters {\"name\": number or true/false}",
        [](void* f, const nlohmann::json& v, ReadContext& ctx, const DataPlace& w, Object*) {
            auto& p = *static_cast<AnimatorParameters*>(f);
            if (!v.is_object()) return ctx.Error(w, "expected parameters {\"name\": number or true/false}");
            for (const auto& [name, value] : v.items()) {
                // The JSON type picks the map: 0 makes a float, false makes a bool. Names already
                // in the maps that the data leaves out are kept.
                if (value.is_boolean()) p.bools[name] = value.get<bool>();
                else if (value.is_number()) p.floats[name] = value.get<float>();
                else ctx.Error(ctx.Inner(w, name), "expected a number or true/false");
            }
        },
        [](const void* f) {
            const auto& p = *static_cast<const AnimatorParameters*>(f);
            // The opening brace makes the size 1, so a size above 1 means that an entry came
            // before and a comma is due.
            std::string s = "{";
            for (const auto& [n, v] : p.floats) s += (s.size() > 1 ? ", " : "") + n + ": " + FormatReal(v);
            for (const auto& [n, v] : p.bools) s += (s.size() > 1 ? ", " : "") + n + ": " + (v ? "true" : "false");
            return s + "}";
        },
        [](void*, std::string_view, const ObjectResolver&, std::string& e) {
            e = "set a parameter by its own name (Animator.Run)";
            return false;
        },
        NoRemap, HoldsNothing, FollowsNothing,
        [](const void* f, StateHasher& h) {
            const auto& p = *static_cast<const AnimatorParameters*>(f);
            // The counts mark where the floats end and the bools begin. The maps are sorted by
            // name, so the order in which parameters were set does not change the hash.
            h.Count(p.floats.size());
            for (const auto& [n, v] : p.floats) {
                h.Text(n);
                h.Real(v);
            }
            h.Count(p.bools.size());
            for (const auto& [n, v] : p.bools) {
                h.Text(n);
                h.Flag(v);
            }
        }};
    return c;
}

EMBER_REFLECT(Animator) {
    type.Field("states", &Animator::states)
        .Field("start", &Animator::start)
        .Field("parameters", &Animator::parameters)
        .Field("transitions", &Animator::transitions)
        .State("state", &Animator::state)
        .Method("Play", &Animator::Play)
        .DynamicFields([](Animator& a, std::string_view name) -> std::pair<const FieldCodec*, void*> {
            // Makes each parameter reachable as a field by its own name, floats before bools. The
            // pointer leads into a map node, which stays put when other parameters are added. An
            // unknown name gives nulls and creates nothing.
            if (auto it = a.parameters.floats.find(name); it != a.parameters.floats.end())
                return {&CodecFor<float>(), &it->second};
            if (auto it = a.parameters.bools.find(name); it != a.parameters.bools.end())
                return {&CodecFor<bool>(), &it->second};
            return {nullptr, nullptr};
        });
}

// Setting a parameter that does not exist creates it. Bools and floats are separate maps, so
// SetFloat leaves a bool of the same name alone.
void Animator::SetBool(std::string_view name, bool v) { parameters.bools[std::string(name)] = v; }
void Animator::SetFloat(std::string_view name, float v) { parameters.floats[std::string(name)] = v; }

bool Animator::GetBool(std::string_view name) const {
    auto it = parameters.bools.find(name);
    return it != parameters.bools.end() && it->second;
}

// A parameter that was never set reads as 0, so a condition such as "Run < 0.5" holds for it.
float Animator::GetFloat(std::string_view name) const {
    auto it = parameters.floats.find(name);
    return it == parameters.floats.end() ? 0 : it->second;
}

// "Run = mage/run" splits at the first '=' into the name "Run" and the clip "mage/run". An entry
// without '=' is all name and has an empty clip, as has a name that is not listed.
std::string Animator::ClipOf(const std::string& stateName) const {
    for (const std::string& s : states) {
        const auto eq = s.find('=');
        if (Trimmed(s.substr(0, eq)) == stateName)
            return eq == std::string::npos ? std::string() : Trimmed(s.substr(eq + 1));
    }
    return {};
}

void Animator::Play(const std::string& stateName) {
    if (stateName == state) return;
    state = stateName;
    stateTime_ = 0;
    ShowClip();
}

// The sprite it drives is its object's own, or the first one below it (an avatar's graphic).
void Animator::ShowClip() {
    Sprite* sprite = GetObject().GetComponentInChildren<Sprite>().Get();
    if (!sprite) return;
    const std::string clip = ClipOf(state);
    const auto slash = clip.find('/');
    // "mage/run" sets the image "mage" and the clip "run"; without a slash the sprite keeps its
    // image.
    if (slash != std::string::npos) {
        sprite->image = clip.substr(0, slash);
        sprite->clip = clip.substr(slash + 1);
    } else {
        sprite->clip = clip;
    }
    sprite->clipTime = 0;
}

void Animator::OnValidate() { Compile(); }

void Animator::Start() {
    Compile();
    // A state that is already set is kept; otherwise it is the start state, or else the name part
    // of the first entry. Play is not used, because it would return without showing the clip if
    // the state were already the current one.
    if (state.empty()) state = !start.empty() ? start : (states.empty() ? "" : Trimmed(states[0].substr(0, states[0].find('='))));
    ShowClip();
}

void Animator::Update() {
    stateTime_ += FrameTime();
    for (const Transition& t : compiled_) {
        if (t.from != "*" && t.from != state) continue;
        // Without this, "* -> Gone if exit" would match on every frame spent in Gone and keep the
        // transitions listed after it from their turn.
        if (t.to == state) continue;
        bool all = true;
        for (const Condition& c : t.conditions) all = all && Holds(c);
        if (all) {
            Play(t.to);
            // One switch a frame at most: the first transition in the list that holds wins.
            return;
        }
    }
}

// The comparisons are strict: with "Run > 0.5" one way and "Run < 0.5" back, a value of exactly
// 0.5 leaves the state as it is. The default case is '=', the one other sign that Compile stores.
bool Animator::Holds(const Condition& c) const {
    if (c.param == kStateTime) return c.op == '<' ? stateTime_ < c.value : stateTime_ > c.value;
    switch (c.op) {
        case 0: return GetBool(c.param);
        case '!': return !GetBool(c.param);
        case '<': return GetFloat(c.param) < c.value;
        case '>': return GetFloat(c.param) > c.value;
        default: return GetFloat(c.param) == c.value;
    }
}

void Animator::Compile() {
    compiled_.clear();
    problems_.clear();
    for (const std::string& line : transitions) {
        const auto arrow = line.find("->");
        const auto ifAt = line.find(" if ");
        if (arrow == std::string::npos || ifAt == std::string::npos || ifAt < arrow) {
            problems_.push_back("transition \"" + line + "\": expected \"From -> To if Condition\"");
            continue;
        }
        // For "Idle -> Run if Run > 0.5" the arrow is at 5 and " if " at 11, so the target is the
        // 4 characters from 7, " Run", and the conditions start at 15.
        Transition t{Trimmed(line.substr(0, arrow)), Trimmed(line.substr(arrow + 2, ifAt - arrow - 2)), {}};
        std::string rest = line.substr(ifAt + 4);
        while (!rest.empty()) {
            const auto andAt = rest.find(" and ");
            const std::string part = Trimmed(rest.substr(0, andAt));
            rest = andAt == std::string::npos ? "" : rest.substr(andAt + 5);
            Condition c;
            const auto opAt = part.find_first_of("<>=");
            if (opAt == std::string::npos) {
                c.op = part.starts_with('!') ? '!' : 0;
                c.param = Trimmed(c.op ? part.substr(1) : part);
            } else {
                c.op = part[opAt];
                c.param = Trimmed(part.substr(0, opAt));
                // Skips a run of signs, so "Run == 1" is read as '=' and 1.
                const auto numberAt = part.find_first_not_of("<>=", opAt);
                const std::string number = numberAt == std::string::npos ? "" : Trimmed(part.substr(numberAt));
                char* end = nullptr;
                c.value = std::strtof(number.c_str(), &end);
                // strtof stops at the first character it cannot use, so "0.5x" leaves "x" at end.
                // An empty string leaves end at the terminator and needs its own test.
                if (number.empty() || *end) problems_.push_back("transition \"" + line + "\": \"" + number + "\" is not a number");
            }
            if (c.param == kStateTime && c.op != '<' && c.op != '>')
                problems_.push_back("transition \"" + line + "\": time is compared with < or >");
            t.conditions.push_back(c);
        }
        if (!HasState(t.to))
            problems_.push_back("transition \"" + line + "\": no state \"" + t.to + "\"");
        compiled_.push_back(std::move(t));
    }
}

bool Animator::HasState(const std::string& name) const {
    for (const std::string& s : states)
        if (Trimmed(s.substr(0, s.find('='))) == name) return true;
    return false;
}

void Animator::Check(std::vector<std::string>& problems) const {
    // These come from the last Compile, while the checks below read the fields as they are now.
    problems.insert(problems.end(), problems_.begin(), problems_.end());
    if (!start.empty() && !HasState(start)) problems.push_back("start: no state \"" + start + "\"");
    if (parameters.floats.contains(kStateTime) || parameters.bools.contains(kStateTime))
        problems.push_back("parameters: \"time\" is the seconds in the current state, not a parameter");
}

}  // namespace ember
