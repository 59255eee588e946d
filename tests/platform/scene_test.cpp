// Scene objects, handles, the order of set-up, removal and broken references.
#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestScene t;
};

TEST_F(SceneTest, RemovedObjectsHandleReadsEmptyAndReusedSlotGetsNewGeneration) {
    Object& a = t.Make("a");
    const ObjectRef ra = a.Handle();
    const SlotId old = ra.Id();
    t.scene().Remove(a);
    EXPECT_FALSE(ra.IsEmpty()) << "removal waits for the end of the frame";
    t.Frames(1);
    EXPECT_TRUE(ra.IsEmpty());
    Object& b = t.Make("b");
    EXPECT_EQ(b.Handle().Id().index, old.index) << "the slot is reused";
    EXPECT_NE(b.Handle().Id().generation, old.generation);
    EXPECT_TRUE(ra.IsEmpty()) << "an old handle never answers a reused slot";
    EXPECT_THROW((void)ra->Name(), BrokenReference);
}

TEST_F(SceneTest, SwitchingOffASubtreeAndTagLookUpOfActiveObjectsOnly) {
    Object& root = t.Make("root");
    Object& child = t.Make("child", &root);
    Object& grandchild = t.Make("grandchild", &child);
    grandchild.SetTag("Player");
    EXPECT_EQ(t.scene().FindWithTag("Player").Get(), &grandchild);
    root.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(t.scene().FindWithTag("Player").IsEmpty());
    root.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(root.ChildCount(), 1u) << "only direct children count";
}

TEST_F(SceneTest, ParentingKeepsTheWorldPositionAndChildrenFollowRotatedParents) {
    Object& parent = t.Make("parent");
    parent.SetPosition({10, 5});
    parent.SetRotation(90);
    Object& o = t.Make("o");
    o.SetPosition({11, 5});
    o.SetParent(&parent);
    EXPECT_NEAR(o.Position().x, 11, 1e-5);
    EXPECT_NEAR(o.Position().y, 5, 1e-5);
    EXPECT_EQ(parent.ChildCount(), 1u);
    parent.SetRotation(180);  // the child swings round its parent
    EXPECT_NEAR(o.Position().x, 10, 1e-5);
    EXPECT_NEAR(o.Position().y, 6, 1e-5);
}

TEST_F(SceneTest, SetUpRunsOnceBeforeTheFirstStepAndOnlyWhenActive) {
    Object& a = t.Make("a");
    Probe& p = t.Add<Probe>(a);
    p.name = "a";
    p.logUpdates = true;
    Object& b = t.Make("b");
    b.SetActive(false);
    Probe& q = t.Add<Probe>(b);
    q.name = "b";
    t.Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.start", "a.update", "a.update"}));
    b.SetActive(true);
    t.Frames(1);
    EXPECT_EQ(Journal().back(), "a.update");
    EXPECT_EQ(Journal()[Journal().size() - 2], "b.start");
}

// The maker of a copy may write its fields before the copy's set-up runs.
TEST_F(SceneTest, ACopyStartsAfterTheCodeThatMadeItWithInternalReferencesRemapped) {
    Object& tmpl = t.scene().CreateTemplate("Thing");
    Probe& tp = t.Add<Probe>(tmpl);
    Object& part = t.Make("Part", &tmpl);
    tp.other = part.Handle();     // inside the template: remapped to the copy's part
    Object& outside = t.Make("Outside");
    Probe& op = t.Add<Probe>(outside);
    tp.peer = RefTo(op);          // outside: kept
    tp.spawn = t.scene().FindTemplate("Thing");

    const ObjectRef copy = t.scene().Instantiate(t.scene().FindTemplate("Thing"), {3, 4}, 90);
    Probe& cp = *copy->Find<Probe>();
    cp.name = "copy";             // written before its set-up runs
    EXPECT_FALSE(cp.Started());
    EXPECT_EQ(cp.other.Get(), copy->FindChild("Part"));
    EXPECT_EQ(cp.peer.Get(), &op);
    EXPECT_EQ(cp.spawn, tp.spawn) << "template references are never remapped";
    EXPECT_EQ(copy->Position(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(copy->Rotation(), 90);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(tmpl.ActiveInHierarchy()) << "templates never run";
    t.Frames(1);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "copy.start"), Journal().end());
}

TEST_F(SceneTest, RemovalTakesChildrenAndEndsAfterADelayInGameTime) {
    Object& parent = t.Make("parent");
    Object& child = t.Make("child", &parent);
    const ObjectRef rc = child.Handle();
    t.scene().Remove(parent, 0.1f);
    t.Frames(4);
    EXPECT_FALSE(rc.IsEmpty());
    t.Frames(1);  // 0.1 s of game time have passed at the fifth frame
    EXPECT_TRUE(rc.IsEmpty());
    EXPECT_EQ(t.scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, AnEmptyReferenceEndsTheStepAndIsReportedOnceWithComponentAndField) {
    Object& a = t.Make("Guard");
    Probe& p = t.Add<Probe>(a);
    p.name = "g";
    t.Frames(1);
    Journal().clear();
    t.scene().CallByName(p, "UseOther", {});
    t.scene().CallByName(p, "UseOther", {});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"g.before", "g.before"})) << "the step stops at the use";
    const auto log = t.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Probe on 'Guard': its field 'other' (object) is empty"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace ember::test
