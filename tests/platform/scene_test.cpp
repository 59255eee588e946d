// Scene objects, handles, the order of set-up, removal and broken references.
#include <gtest/gtest.h>

#include "support/contact_probe.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A probe's kind that adds nothing: it keeps the Update it inherits.
class QuietProbe : public Probe {
    EMBER_COMPONENT(QuietProbe)
};

class Stepper : public Component {
    EMBER_COMPONENT(Stepper)
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

}  // namespace

EMBER_REFLECT(QuietProbe) {}
EMBER_REFLECT(Stepper) { type.State("steps", &Stepper::steps); }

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

TEST_F(SceneTest, TheSoonerOfTwoTimedRemovalsTakesTheObject) {
    const ObjectRef soonerSecond = t.Make("asked later, sooner").Handle();
    const ObjectRef soonerFirst = t.Make("asked first, sooner").Handle();
    t.scene().Remove(*soonerSecond, 0.2f);
    t.scene().Remove(*soonerSecond, 0.06f);
    t.scene().Remove(*soonerFirst, 0.06f);
    t.scene().Remove(*soonerFirst, 0.2f);
    t.Frames(2);
    EXPECT_FALSE(soonerSecond.IsEmpty());
    EXPECT_FALSE(soonerFirst.IsEmpty());
    t.Frames(1);  // 0.06 s
    EXPECT_TRUE(soonerSecond.IsEmpty());
    EXPECT_TRUE(soonerFirst.IsEmpty());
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

// The scene calls a component only for the steps its type overrides, inherited ones included.
TEST(SceneSteps, ATypeHasTheStepsItOrItsBasesOverride) {
    struct Case {
        const TypeInfo* type;
        bool update;
        bool fixedUpdate;
        bool triggers;
    };
    for (const Case& c : {Case{TypeOf<Probe>::info, true, false, false}, Case{TypeOf<QuietProbe>::info, true, false, false},
                          Case{TypeOf<Stepper>::info, false, true, false}, Case{TypeOf<LifeProbe>::info, false, false, false},
                          Case{TypeOf<ContactProbe>::info, false, false, true}}) {
        EXPECT_EQ(c.type->hasUpdate, c.update) << c.type->name;
        EXPECT_EQ(c.type->hasFixedUpdate, c.fixedUpdate) << c.type->name;
        EXPECT_EQ(c.type->hasTriggerEnter, c.triggers) << c.type->name;
        EXPECT_EQ(c.type->hasTriggerStay, c.triggers) << c.type->name;
    }
    TestScene t;
    Stepper& s = t.Add<Stepper>(t.Make("s"));
    t.Frames(3);
    EXPECT_EQ(s.steps, 3) << "one physics step a frame";
}

// The tag index answers with the earliest made active bearer, whatever changed since.
TEST_F(SceneTest, FindWithTagAnswersTheEarliestMadeActiveBearerThroughActivityTagAndRemovalChanges) {
    Object& a = t.Make("a");
    Object& b = t.Make("b");
    Object& holder = t.Make("holder");
    Object& c = t.Make("c", &holder);
    for (Object* o : {&c, &b, &a}) o->SetTag("Foe");  // tagged in the reverse of their making
    const auto found = [&] { return t.scene().FindWithTag("Foe").Get(); };
    const auto all = [&] {
        std::string names;
        for (const Object* o : t.scene().FindAllWithTag("Foe")) names += o->Name();
        return names;
    };
    EXPECT_EQ(found(), &a);
    EXPECT_EQ(all(), "abc");
    a.SetActive(false);
    EXPECT_EQ(found(), &b);
    holder.SetActive(false);  // c goes off with its parent
    b.SetTag("Friend");
    EXPECT_EQ(found(), nullptr);
    EXPECT_EQ(t.scene().FindWithTag("Friend").Get(), &b);
    holder.SetActive(true);
    EXPECT_EQ(found(), &c);
    a.SetActive(true);  // back on: it was made first, so it comes first again
    EXPECT_EQ(found(), &a);
    EXPECT_EQ(all(), "ac");
    b.SetTag("Foe");
    EXPECT_EQ(all(), "abc");
    t.scene().Remove(a);
    t.Frames(1);
    EXPECT_EQ(found(), &b);
    EXPECT_EQ(all(), "bc");

    Object& tmpl = t.scene().CreateTemplate("Tagged");
    tmpl.SetTag("Foe");
    EXPECT_EQ(all(), "bc") << "templates are never found";
    const ObjectRef copy = t.scene().Instantiate(t.scene().FindTemplate("Tagged"), {});
    EXPECT_EQ(all(), "bcTagged") << "a copy bears its template's tag";
    b.SetActive(false);
    c.SetActive(false);
    EXPECT_EQ(found(), copy.Get());
}

// A component's set-up: OnEnable, then Start, both before its first step; switching its
// object off and on again calls OnDisable and OnEnable, never Start again.
TEST_F(SceneTest, OnEnableComesBeforeStartAndOnlyOnEnableComesBack) {
    Object& a = t.Make("a");
    t.Add<LifeProbe>(a).name = "a";
    Object& tmpl = t.scene().CreateTemplate("Copy");
    t.Add<LifeProbe>(tmpl).name = "copy";
    t.scene().Instantiate(t.scene().FindTemplate("Copy"), {});
    t.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.enable", "a.start", "copy.enable", "copy.start"}));
    Journal().clear();
    a.SetActive(false);
    a.SetActive(true);
    t.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.disable", "a.enable"}));
}

// A copy removed at the end of the frame that made it never starts; the others start in the
// order they were made, one made after the removal (in the memory it left) included.
TEST_F(SceneTest, AComponentRemovedBeforeItsSetUpNeverStartsAndTheOthersKeepTheirOrder) {
    const auto make = [&](const char* name) -> Object& {
        Object& o = t.Make(name);
        t.Add<LifeProbe>(o).name = name;
        return o;
    };
    make("a");
    Object& gone = make("gone");
    make("b");
    t.scene().Remove(gone);
    t.scene().RunRemovals();
    make("c");
    t.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gone.remove", "a.enable", "a.start", "b.enable", "b.start",
                                                   "c.enable", "c.start"}));
}

// Removing objects keeps the order of those that stay, among siblings and at the top level,
// which is the order the game reads children by index in and draws equal heights in.
TEST_F(SceneTest, RemovalKeepsTheOrderOfTheObjectsThatStay) {
    Object& parent = t.Make("parent");
    std::vector<ObjectRef> kids;
    for (int i = 0; i < 40; ++i) {
        Object& kid = t.Make(std::to_string(i), &parent);
        kids.push_back(kid.Handle());
        t.Make("top" + std::to_string(i));
    }
    // Three in four go, more than half: the holes they leave are closed on the way.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 1) {
            t.scene().Remove(*kids[std::size_t(i)]);
            t.scene().Remove(*t.Find("top" + std::to_string(i)));
        }
    t.Frames(1);
    ASSERT_EQ(parent.ChildCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(parent.Child(i)->Name(), std::to_string(4 * i + 1));
    EXPECT_TRUE(parent.Child(10).IsEmpty());
    std::string tops;
    for (const Object* o : t.scene().Roots()) tops += o->Name() + " ";
    EXPECT_EQ(tops, "parent top1 top5 top9 top13 top17 top21 top25 top29 top33 top37 ");
    t.Make("late", &parent);
    EXPECT_EQ(parent.Child(10)->Name(), "late") << "a new child comes last";
    EXPECT_EQ(t.scene().ObjectCount(), 22u);
}

// A removed object's children go first, the last one first, then the object's own components.
TEST_F(SceneTest, RemovalTakesTheChildrenLastFirstThenTheObject) {
    Object& parent = t.Make("parent");
    t.Add<LifeProbe>(parent).name = "parent";
    for (const char* name : {"first", "second"}) t.Add<LifeProbe>(t.Make(name, &parent)).name = name;
    t.Frames(1);
    Journal().clear();
    t.scene().Remove(parent);
    t.Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"second.remove", "first.remove", "parent.remove"}));
}

// A template changed after its first copy copies as it is now.
TEST_F(SceneTest, ATemplateChangedAfterACopyCopiesItsNewTree) {
    Object& tmpl = t.scene().CreateTemplate("Thing");
    t.Add<Probe>(tmpl);
    const TemplateRef thing = t.scene().FindTemplate("Thing");
    const ObjectRef before = t.scene().Instantiate(thing, {});
    Object& part = t.Make("Part", &tmpl);
    tmpl.Find<Probe>()->other = part.Handle();
    const ObjectRef after = t.scene().Instantiate(thing, {});
    EXPECT_EQ(before->ChildCount(), 0u);
    ASSERT_EQ(after->ChildCount(), 1u);
    EXPECT_EQ(after->Find<Probe>()->other.Get(), after->FindChild("Part")) << "remapped into the new copy";
}

// Copies carry their template's names; renaming one renames it alone.
TEST_F(SceneTest, ARenamedCopyLeavesItsTemplateAndTheOtherCopiesNamedAsTheyWere) {
    Object& tmpl = t.scene().CreateTemplate("Thing");
    t.Make("Part", &tmpl);
    const TemplateRef thing = t.scene().FindTemplate("Thing");
    const ObjectRef first = t.scene().Instantiate(thing, {});
    const ObjectRef second = t.scene().Instantiate(thing, {});
    first->SetName("First");
    first->FindChild("Part")->SetName("Wheel");
    EXPECT_EQ(first->Name(), "First");
    EXPECT_EQ(first->Child(0)->Path(), "First/Wheel");
    EXPECT_EQ(second->Child(0)->Path(), "Thing/Part");
    EXPECT_EQ(tmpl.Child(0)->Path(), "Thing/Part");
    EXPECT_EQ(t.scene().FindTemplate("Thing"), thing);
    t.scene().Remove(tmpl);
    t.Frames(1);
    EXPECT_EQ(second->Child(0)->Path(), "Thing/Part") << "and keeps it after its template goes";
}

// A scene's steps read its own objects through handles, even when another engine's scene was
// made active after it.
TEST(SceneHandles, AFrameResolvesHandlesInItsOwnScene) {
    Journal().clear();
    TestScene first;
    Object& guard = first.Make("Guard");
    Object& door = first.Make("Door");
    door.SetActive(false);
    Probe& p = first.Add<Probe>(guard);
    p.name = "g";
    p.other = door.Handle();
    p.Invoke("UseOther", 0);
    TestScene second;  // now the active scene between frames
    EXPECT_TRUE(p.other.IsEmpty()) << "between frames, handles read the scene made active last";
    first.Frames(2);
    EXPECT_TRUE(door.ActiveSelf()) << "the call ran in its own scene and reached the door";
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "g.after"), Journal().end());
}

}  // namespace
}  // namespace ember::test
