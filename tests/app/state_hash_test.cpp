// The state hash sees every kind of field and every part of an object: a change to any one of
// them, all else equal, gives another hash; two scenes built alike hash alike, whatever the
// program made before them.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "app/replay/state_hash.h"
#include "platform/public/components/animator.h"
#include "platform/public/components/draw_layer.h"
#include "platform/public/data/event_list.h"
#include "platform/public/widgets/gradient.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {

// A struct that declares its own fields, so that the hash has to go into a component's field and
// reach the value inside.
struct Capped {
    int cap = 4;
    static void Fields(StructFields<Capped>& f) { f.Field("cap", &Capped::cap); }
};

// One field of every kind a component may declare.
class EveryKind : public Component {
    // The defaults are the state that each case departs from, so a case must set a value other
    // than the one given here or in the scene.
    EMBER_COMPONENT(EveryKind)
    float number = 0;
    int whole = 0;
    bool flag = false;
    Vec2 vector;
    Color colour;
    DrawLayer layer = DrawLayer::World;
    std::string text = "a";
    SharedText shared = "a";
    ObjectRef object;
    TemplateRef spawn;
    Ref<Probe> probe;
    std::vector<int> list;
    Capped capped;
    Gradient gradient;
    EventList actions;
};

// Fields reach the platform through this list. A new kind needs its member, its line here and a
// Move in the table below; without the last, nothing checks that the hash sees it.
EMBER_REFLECT(EveryKind) {
    type.Field("number", &EveryKind::number)
        .Field("whole", &EveryKind::whole)
        .Field("flag", &EveryKind::flag)
        .Field("vector", &EveryKind::vector)
        .Field("colour", &EveryKind::colour)
        .Field("layer", &EveryKind::layer)
        .Field("text", &EveryKind::text)
        .Field("shared", &EveryKind::shared)
        .Field("object", &EveryKind::object)
        .Field("spawn", &EveryKind::spawn)
        .Field("probe", &EveryKind::probe)
        .Field("list", &EveryKind::list)
        .Field("capped", &EveryKind::capped)
        .Field("gradient", &EveryKind::gradient)
        .Field("actions", &EveryKind::actions);
}

namespace {

// The list, gradient and actions are filled so that the cases can alter list[1], keys[1] and
// actions[0], which must exist. Other, Peer and Spark are there to be pointed at by references
// that start out empty.
const char* kScene = R"({
  "templates": {"Spark": {}},
  "objects": [
    {"name": "Holder", "components": {
      "EveryKind": {"list": [1, 2], "gradient": [[0, "#ff0000"], [1, "#00ff00"]],
                    "actions": [{"target": "Peer", "call": "Probe.Count"}]},
      "Animator": {"states": ["Idle = x"], "parameters": {"Run": 0, "exit": false}}}},
    {"name": "Other"},
    {"name": "Peer", "components": {"Probe": {}}}
  ]
})";

// The order of the members matters: they are initialised from top to bottom, and `holder` is found
// in `t`, `kinds` in `holder`. The references stay good only as long as the scene keeps those
// objects.
struct Fixture {
    TestScene t{kScene};
    Object& holder = *t.Find("Holder");
    EveryKind& kinds = *holder.Find<EveryKind>();
    std::uint64_t Hash() { return StateHash(t.scene()); }
};

struct Move {
    const char* what;
    std::function<void(Fixture&)> make;
    friend void PrintTo(const Move& m, std::ostream* os) { *os << m.what; }
};

class StateHashSees : public ::testing::TestWithParam<Move> {};

// No frame is run between the two hashes, so the one change made is all that can set them apart.
TEST_P(StateHashSees, AChangeOfItAlone) {
    Fixture f;
    const std::uint64_t before = f.Hash();
    // The second scene is built while the first still exists, so its objects lie at other
    // addresses and were made later. Equal hashes show that neither finds its way into the result.
    EXPECT_EQ(Fixture().Hash(), before) << "a scene built alike hashed otherwise";
    GetParam().make(f);
    EXPECT_NE(f.Hash(), before);
}

// Some cases are as small as they can be. 1e-30 would vanish under any rounding to zero; "a" with
// a zero byte after it equals "a" to code that reads up to the terminator, so the length has to
// count; and the element pushed to the list is 0, which adds nothing to a mere sum.
INSTANTIATE_TEST_SUITE_P(
    EveryPart, StateHashSees,
    ::testing::Values(
        Move{"position", [](Fixture& f) { f.holder.SetLocalPosition({0.001f, 0}); }},
        Move{"rotation", [](Fixture& f) { f.holder.SetLocalRotation(1); }},
        Move{"active", [](Fixture& f) { f.holder.SetActive(false); }},
        Move{"parent", [](Fixture& f) { f.t.Find("Peer")->SetParent(f.t.Find("Other")); }},
        Move{"number", [](Fixture& f) { f.kinds.number = 1e-30f; }},
        Move{"whole", [](Fixture& f) { f.kinds.whole = -1; }},
        Move{"flag", [](Fixture& f) { f.kinds.flag = true; }},
        Move{"vector", [](Fixture& f) { f.kinds.vector.y = 1; }},
        Move{"colour", [](Fixture& f) { f.kinds.colour.a = 0.5f; }},
        Move{"enumeration", [](Fixture& f) { f.kinds.layer = DrawLayer::Effects; }},
        Move{"text", [](Fixture& f) { f.kinds.text = "b"; }},
        Move{"text, longer", [](Fixture& f) { f.kinds.text = std::string("a") + '\0'; }},
        Move{"shared text", [](Fixture& f) { f.kinds.shared = "b"; }},
        Move{"object reference", [](Fixture& f) { f.kinds.object = f.t.Find("Other")->Handle(); }},
        Move{"template reference", [](Fixture& f) { f.kinds.spawn = f.t.scene().FindTemplate("Spark"); }},
        Move{"component reference", [](Fixture& f) { f.kinds.probe = f.t.Find("Peer")->GetComponent<Probe>(); }},
        Move{"list element", [](Fixture& f) { f.kinds.list[1] = 3; }},
        Move{"list length", [](Fixture& f) { f.kinds.list.push_back(0); }},
        Move{"struct field", [](Fixture& f) { f.kinds.capped.cap = 5; }},
        Move{"gradient", [](Fixture& f) { f.kinds.gradient.keys[1].color.b = 1; }},
        Move{"event list", [](Fixture& f) { f.kinds.actions.actions[0].method = "Add"; }},
        Move{"animator parameter", [](Fixture& f) { f.holder.Find<Animator>()->SetBool("exit", true); }}),
    [](const ::testing::TestParamInfo<Move>& info) {
        // gtest accepts only letters, digits and underscores in a case's name, so the rest is
        // dropped: "text, longer" becomes "textlonger". Names must still differ after that. The
        // cast is there because isalnum is undefined for negative char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
}  // namespace ember::test
