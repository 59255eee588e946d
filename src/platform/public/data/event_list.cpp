/*
 * Reads, runs, prints and hashes the lists of actions that scene data wires to events. Reading
 * checks the call against the type registry and stores the method and argument at once, but queues
 * the target's path through Defer, to be filled in as a slot id later. Invoke looks that id up
 * again on each run, so a target removed in the meantime is noticed and skipped. The codec at the
 * end ties the helpers to fields of this type.
 */
#include "platform/public/data/event_list.h"

#include <nlohmann/json.hpp>

#include "platform/public/data/reflect.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

using nlohmann::json;

// `owner` is needed only to word the report about a missing target. The actions themselves go
// through their own targets, which may be other objects than the owner's.
void EventList::Invoke(const Component& owner, const CallArg& event) const {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const EventAction& a = actions[i];
        if (a.onObject) {
            if (Object* o = LookUpObject(a.target)) o->SetActive(a.arg.AsBool());
            else ReportGone(owner, i);
            // An object has no component to call by name, so the action ends here.
            continue;
        }
        Component* c = LookUpComponent(a.target);
        if (!c) {
            ReportGone(owner, i);
            continue;
        }
        // A pointer method gets the event that fired the list; any other method gets the argument
        // bound in the scene data, and `event` is ignored.
        c->GetScene().CallByName(*c, a.method, a.passEvent ? event : a.arg);
    }
}

// Its target was removed while the game ran: the scene data is not wrong, the game may go on,
// but a button that quietly does less than it shows is worth a line for the developer.
void EventList::ReportGone(const Component& owner, std::size_t action) const {
    // The field is found by this list's own address, so the list must be a member of `owner`, not
    // a copy. If no field matches, a general name is used.
    const FieldInfo* field = owner.Type().FieldAt(owner, this);
    // Gives, for example, "Pause on 'Canvas/Pause': onClick[1]". The text is also part of the key
    // given to WriteOnce, so a different object path, field or position gets a report of its own.
    const std::string where = owner.Type().name + " on '" + owner.GetObject().Path() + "': " +
                              (field ? field->name : std::string("an action list")) + "[" +
                              std::to_string(action) + "]";
    owner.GetScene().GetEngine().Log().WriteOnce(
        "gone|" + where, "error: " + where + " (" + actions[action].call +
                             "): its target is gone; the action was skipped (reported once)");
}

namespace {

// {"target": "Canvas/PausePanel", "call": "Object.SetActive", "arg": false}: shows or hides an
// object, the one action that names no component.
void ReadObjectAction(EventAction& a, const json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
    // Checked before anything is stored, because Invoke reads this argument with AsBool, which
    // would turn a missing or mistyped one into false.
    if (!v.contains("arg") || !v["arg"].is_boolean())
        return ctx.Error(ctx.Inner(w, "arg"), "Object.SetActive takes true or false");
    // This flag makes Invoke, printing and hashing look `target` up as an object. It must agree
    // with the Kind::Object of the reference queued below.
    a.onObject = true;
    a.method = "SetActive";
    a.call = "Object.SetActive";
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
        return ReportExpected(ctx, w, "an action {\"target\": path, \"call\": \"Type.method\"}", v);
    const std::string call = v["call"].get<std::string>();
    // Must come before the registry lookup: this call goes to the object itself and has its own
    // reader.
    if (call == "Object.SetActive") return ReadObjectAction(a, v, ctx, w, from);
    const std::size_t dot = call.find('.');
    const TypeInfo* type = TypeRegistry::Get().Find(call.substr(0, dot));
    // The dot test guards the `dot + 1` below: without a dot, npos + 1 wraps to 0 and the whole
    // text would pass for the method name. The split is at the first dot, so "Pause.pause" gives
    // the type "Pause" and the method "pause".
    if (dot == std::string::npos || !type)
        return ctx.Error(ctx.Inner(w, "call"), "unknown component in \"" + call + "\"");
    a.method = call.substr(dot + 1);
    a.call = call;
    const MethodInfo* m = type->FindMethod(a.method);
    if (!m) return ctx.Error(ctx.Inner(w, "call"), type->name + " has no method " + a.method);
    if (v.contains("arg")) {
        const json& arg = v["arg"];
        // Whole numbers are tested first because is_number() is true for them too: 1 becomes an
        // Int, 1.0 a Float. A null, array or object leaves the argument at None.
        if (arg.is_number_integer()) a.arg = CallArg(arg.get<int>());
        else if (arg.is_number()) a.arg = CallArg(arg.get<float>());
        else if (arg.is_boolean()) a.arg = CallArg(arg.get<bool>());
        else if (arg.is_string()) a.arg = CallArg(arg.get<std::string>());
    }
    // For a pointer method the bound argument is not checked, since Invoke passes the event in its
    // place.
    a.passEvent = m->arg == ArgType::Pointer;
    // An `arg` of 1 passes for a method taking a number, but 1.5 is refused for one taking a whole
    // number. A missing `arg` fits only a method without an argument.
    if (!a.passEvent && !a.arg.Fits(m->arg))
        return ctx.Error(ctx.Inner(w, "arg"), call + " takes " + ArgTypeName(m->arg));
    PendingReference r;
    r.kind = PendingReference::Kind::Component;
    r.text = v["target"].is_string() ? v["target"].get<std::string>() : std::string();
    r.component = type;
    // Borrowed from the type's own string, so the TypeInfo must outlive the pending reference.
    r.componentName = type->name.c_str();
    r.assign = [&a](SlotId id) { a.target = id; };
    r.from = from;
    r.place = ctx.Inner(w, "target");
    ctx.Defer(std::move(r));
}

void ReadEventList(void* f, const json& v, ReadContext& ctx, const DataPlace& w, Object* from) {
    EventList& list = *static_cast<EventList*>(f);
    if (!v.is_array()) return ReportExpected(ctx, w, "a list of actions", v);
    list.actions.assign(v.size(), EventAction{});  // no growth after this: pending targets point in
    // An error in one action does not stop the reading of the next. A refused action keeps its
    // place, so positions still match those in the scene data.
    for (std::size_t i = 0; i < v.size(); ++i) ReadAction(list.actions[i], v[i], ctx, ctx.Inner(w, std::to_string(i)), from);
}


// Prints, for example, "[Canvas/PausePanel.SetActive, Canvas/Pause:Pause.pause]". Bound arguments
// are left out, and a component that is gone shows as "none:?.pause". A size above 1 means that
// something already follows the opening bracket, so a comma is due.
std::string PrintEventList(const void* f) {
    std::string s = "[";
    for (const EventAction& a : static_cast<const EventList*>(f)->actions) {
        if (a.onObject) {
            s += (s.size() > 1 ? ", " : "") + PathOf(LookUpObject(a.target)) + ".SetActive";
            continue;
        }
        Component* c = LookUpComponent(a.target);
        s += (s.size() > 1 ? ", " : "") + PathOf(c ? &c->GetObject() : nullptr) + ":" +
             (c ? c->Type().name : std::string("?")) + "." + a.method;
    }
    return s + "]";
}

// Map returns an id it does not know unchanged, so an action aimed outside the template still
// reaches the same target from the copy.
void RemapEventList(void* f, const RemapTable& t) {
    for (EventAction& a : static_cast<EventList*>(f)->actions) a.target = t.Map(a.target);
}

// Matches the list's own address, the one ReportGone passes to FieldAt. The targets inside lie in
// the vector's separate storage and do not match.
bool IsList(const void* f, const void* address) { return f == address; }

void HashArg(const CallArg& arg, StateHasher& h) {
    // The type goes in first to keep equal bits apart: Int 1 and Bool true both feed the word 1
    // afterwards, but follow a 2 and a 3.
    h.Word(static_cast<std::uint64_t>(arg.Type()));
    switch (arg.Type()) {
    case ArgType::None: return;
    case ArgType::Float: return h.Real(arg.AsFloat());
    // The cast to 32 bits keeps a negative number from being sign-extended: -1 goes in as
    // 4294967295.
    case ArgType::Int: return h.Word(static_cast<std::uint32_t>(arg.AsInt()));
    case ArgType::Bool: return h.Flag(arg.AsBool());
    case ArgType::Text: return h.Text(arg.AsText());
    case ArgType::Pointer:
        h.Real(arg.AsPointer().position.x);
        h.Real(arg.AsPointer().position.y);
        return h.Word(static_cast<std::uint32_t>(arg.AsPointer().pointerId));
    }
}

void HashEventList(const void* f, StateHasher& h) {
    const EventList& list = *static_cast<const EventList*>(f);
    // The count marks where the list ends, so that its last action cannot run together with
    // whatever is hashed next.
    h.Count(list.actions.size());
    for (const EventAction& a : list.actions) {
        h.Flag(a.onObject);
        // Whether the target is live must be asked with the lookup that suits its kind, object or
        // component. `call` is not hashed, as it only serves messages.
        HashHandle(a.target, a.onObject ? LookUpObject(a.target) != nullptr : LookUpComponent(a.target) != nullptr, h);
        h.Text(a.method);
        h.Flag(a.passEvent);
        HashArg(a.arg, h);
    }
}

}  // namespace

template <>
const FieldCodec& Codec<EventList>::Get() {
    // `parse` and `follow` keep their defaults: a scenario cannot set a list, and a field path
    // cannot go through one. Named initialisers must stay in the order in which FieldCodec
    // declares its members.
    static const FieldCodec c{.typeName = "a list of actions [{\"target\": path, \"call\": \"Type.method\", "
                                          "\"arg\": value}]",
                              .read = ReadEventList,
                              .print = PrintEventList,
                              .remap = RemapEventList,
                              .holds = IsList,
                              .hash = HashEventList};
    return c;
}

}  // namespace ember
