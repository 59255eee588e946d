// Bodies and colliders in a scene: objects follow bodies, code moves bodies, trigger reports
// reach the components of the area's object, and changes made while reporting are safe.
#include <gtest/gtest.h>

#include "platform/public/components/body.h"
#include "platform/public/components/collider.h"
#include "support/contact_probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

const char* kArena = R"({
  "layers": {"names": ["Default", "Player", "Enemy", "Weapon"],
             "reports": [["Enemy", "Player"], ["Weapon", "Enemy"]]},
  "objects": [
    {"name": "Player", "components": {"Body": {"drag": 0}, "CircleCollider": {"layer": "Player", "radius": 0.4}},
     "children": [{"name": "Range", "components": {
        "CircleCollider": {"layer": "Weapon", "radius": 3, "trigger": true}, "ContactProbe": {}}}]},
    {"name": "Orc", "position": [2, 0], "components": {
        "CircleCollider": {"layer": "Enemy", "radius": 0.5, "trigger": true}, "ContactProbe": {}}},
    {"name": "Imp", "position": [2.5, 0], "components": {
        "CircleCollider": {"layer": "Enemy", "radius": 0.5, "trigger": true}, "ContactProbe": {}}}
  ]
})";

ContactProbe& Probe(TestScene& t, const char* path) { return *t.Find(path)->Find<ContactProbe>(); }

TEST(ScenePhysics, AreasHearOnlyTheLayersTheTableNamesAndFollowTheirObjects) {
    TestScene t(kArena);
    t.Frames(1);
    EXPECT_EQ(Probe(t, "Player/Range").Count("enter Orc"), 1);
    EXPECT_EQ(Probe(t, "Player/Range").Count("stay Imp"), 1);
    EXPECT_TRUE(Probe(t, "Orc").seen.empty()) << "the orc is out of reach and enemies never meet";
    t.Find("Orc")->SetPosition({0.3f, 0});  // code moves the enemy onto the player
    t.Frames(3);
    EXPECT_EQ(Probe(t, "Orc").Count("enter Player"), 1);
    EXPECT_EQ(Probe(t, "Orc").Count("stay Player"), 3);
    EXPECT_EQ(Probe(t, "Orc").Count("enter Imp"), 0);
}

TEST(ScenePhysics, AForceActsForOneStepAndTheObjectFollowsItsBody) {
    TestScene t(kArena);
    t.Frames(1);
    Body& body = *t.Find("Player")->Find<Body>();
    body.AddForce({50, 0});  // mass 1: gains 50 × 0.02 = 1 unit per second
    t.Frames(1);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-5);
    t.Frames(49);
    EXPECT_NEAR(t.Find("Player")->Position().x, 1, 1e-3);
    EXPECT_NEAR(t.Find("Player/Range")->Position().x, 1, 1e-3) << "a child follows";
    t.Find("Player")->SetPosition({-10, 0});  // a teleport written by code moves the body
    t.Frames(1);
    EXPECT_NEAR(t.Find("Player")->Position().x, -9.98f, 1e-3);
}

TEST(ScenePhysics, ChangesMadeWhileReportingAreSafe) {
    TestScene t(kArena);
    Probe(t, "Player/Range").switchOffOtherOnEnter = true;
    t.Frames(1);
    EXPECT_EQ(Probe(t, "Player/Range").Count("stay Orc"), 0) << "a collider switched off hears no more";
    EXPECT_FALSE(t.Find("Orc")->ActiveSelf());
    t.Find("Orc")->SetActive(true);
    t.Find("Imp")->SetActive(true);
    Probe(t, "Player/Range").switchOffOtherOnEnter = false;
    Probe(t, "Player/Range").removeOtherOnEnter = true;
    t.Frames(1);
    EXPECT_EQ(Probe(t, "Player/Range").Count("enter Orc"), 2) << "switched on over the area: an entry";
    t.Frames(2);
    EXPECT_EQ(t.Find("Orc"), nullptr);
    EXPECT_EQ(Probe(t, "Player/Range").Count("enter Orc"), 2) << "a removed object reports nothing";
}

// Two zones over two foes, all four made in that order: in the first step each zone hears Foe1
// enter and stay, then Foe2, and ZoneA reports before ZoneB.
const char* kZones = R"({
  "layers": {"names": ["Default", "Foe", "Zone"], "reports": [["Zone", "Foe"]]},
  "objects": [
    {"name": "ZoneA", "components": {"CircleCollider": {"layer": "Zone", "radius": 3, "trigger": true}, "ContactProbe": {}}},
    {"name": "ZoneB", "components": {"CircleCollider": {"layer": "Zone", "radius": 3, "trigger": true}, "ContactProbe": {}}},
    {"name": "Foe1", "position": [1, 0], "components": {"CircleCollider": {"layer": "Foe", "radius": 0.5}}},
    {"name": "Foe2", "position": [1.5, 0], "components": {"CircleCollider": {"layer": "Foe", "radius": 0.5}}}
  ]
})";

std::string Seen(const ContactProbe& p) {
    std::string out;
    for (const std::string& s : p.seen) out += s + "; ";
    return out;
}

// Before each report both colliders are looked at again: an earlier report of the same step may
// have switched off the area (ZoneA's own first report) or the collider it reports (ZoneA
// switching off Foe1 before ZoneB hears it).
TEST(ScenePhysics, AReportIsDroppedWhenAnEarlierOneSwitchedOffItsArea) {
    TestScene t(kZones);
    Probe(t, "ZoneA").switchOffSelfOnEnter = true;
    t.Frames(1);
    EXPECT_EQ(Seen(Probe(t, "ZoneA")), "enter Foe1; ") << "its stay with Foe1 and its Foe2 are dropped";
    EXPECT_EQ(Seen(Probe(t, "ZoneB")), "enter Foe1; stay Foe1; enter Foe2; stay Foe2; ");
}

TEST(ScenePhysics, AReportIsDroppedWhenAnEarlierOneSwitchedOffTheColliderItReports) {
    TestScene t(kZones);
    Probe(t, "ZoneA").switchOffOtherOnEnter = true;
    t.Frames(1);
    EXPECT_EQ(Seen(Probe(t, "ZoneA")), "enter Foe1; enter Foe2; ") << "the stays of switched-off foes are dropped";
    EXPECT_EQ(Seen(Probe(t, "ZoneB")), "") << "both foes went off before ZoneB's turn";
}

// Within one report, each component of the area's object is a new delivery: once a component
// has switched off the reported collider or the area's own object, the components after it
// on that object do not get the report.
TEST(ScenePhysics, TheComponentsAfterOneThatSwitchedSomethingOffDoNotGetTheReport) {
    struct Case {
        bool ContactProbe::*flag;  // what the first probe does on an entry; null: nothing
        const char* second;        // what the second probe hears
    };
    for (const Case& c : {Case{nullptr, "enter Foe1; stay Foe1; enter Foe2; stay Foe2; "},
                          Case{&ContactProbe::switchOffOtherOnEnter, ""},
                          Case{&ContactProbe::switchOffSelfOnEnter, ""}}) {
        TestScene t(kZones);
        ContactProbe& second = t.Add<ContactProbe>(*t.Find("ZoneA"));  // after the scene data's probe
        if (c.flag) Probe(t, "ZoneA").*c.flag = true;
        t.Frames(1);
        EXPECT_EQ(Probe(t, "ZoneA").seen.front(), "enter Foe1");
        EXPECT_EQ(Seen(second), c.second);
    }
}

// A turned object carries its collider's offset turned with it, whether the collider rides the
// object's body or follows the object: an arrow loosed sideways has its area where it is drawn.
TEST(ScenePhysics, AColliderOffsetTurnsWithItsObjectOnABodyOrNot) {
    TestScene t(R"({
      "layers": {"names": ["Default", "Foe", "Zone"], "reports": [["Zone", "Foe"]]},
      "objects": [
        {"name": "Riding", "rotation": 90, "components": {"Body": {"kind": "kinematic"},
            "CircleCollider": {"layer": "Foe", "radius": 0.2, "offset": [1, 0]}}},
        {"name": "Following", "position": [10, 0], "rotation": 90, "components": {
            "CircleCollider": {"layer": "Foe", "radius": 0.2, "offset": [1, 0]}}},
        {"name": "RidingTurned", "position": [0, 1], "components": {"CircleCollider": {"layer": "Zone", "radius": 0.3, "trigger": true}, "ContactProbe": {}}},
        {"name": "RidingUnturned", "position": [1, 0], "components": {"CircleCollider": {"layer": "Zone", "radius": 0.3, "trigger": true}, "ContactProbe": {}}},
        {"name": "FollowingTurned", "position": [10, 1], "components": {"CircleCollider": {"layer": "Zone", "radius": 0.3, "trigger": true}, "ContactProbe": {}}},
        {"name": "FollowingUnturned", "position": [11, 0], "components": {"CircleCollider": {"layer": "Zone", "radius": 0.3, "trigger": true}, "ContactProbe": {}}}
      ]})");
    t.Frames(1);
    EXPECT_EQ(Probe(t, "RidingTurned").Count("enter Riding"), 1);
    EXPECT_TRUE(Probe(t, "RidingUnturned").seen.empty());
    EXPECT_EQ(Probe(t, "FollowingTurned").Count("enter Following"), 1);
    EXPECT_TRUE(Probe(t, "FollowingUnturned").seen.empty());
}

TEST(ScenePhysics, AColliderOnAnUnknownLayerIsABadScene) {
    TestScene t;
    std::vector<std::string> problems;
    Scene& s = t.engine().NewScene("bad");
    EXPECT_FALSE(LoadSceneText(R"({"objects": [{"name": "a", "components": {"CircleCollider": {"layer": "Ghost"}}}]})",
                               "level.json", s, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("no layer \"Ghost\""), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace ember::test
