// Bodies and colliders in a scene: objects follow bodies, code moves bodies, trigger reports
// reach the components of the area's object, and changes made while reporting are safe.
#include <gtest/gtest.h>

#include "platform/body.h"
#include "platform/collider.h"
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
