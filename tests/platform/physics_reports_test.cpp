// Trigger reports: Enter once per entry, Stay every step, switching on and off, removal and
// changes made while the reports are dispatched, outline changes, the layer table and the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/world.h"

namespace ember::physics {

void PrintTo(const ContactEvent& e, std::ostream* os) {
    *os << (e.kind == ContactKind::Enter ? "Enter(" : "Stay(") << e.area.index << "/" << e.area.generation
        << ", " << e.other.index << "/" << e.other.generation << ")";
}

namespace {

constexpr float kStep = 0.02f;
constexpr int kPlayer = 1;
constexpr int kEnemy = 2;
constexpr int kWeapon = 3;
constexpr int kFireball = 4;

using Events = std::vector<ContactEvent>;

ContactEvent Enter(ColliderId area, ColliderId other) {
    return {ContactKind::Enter, area, other};
}
ContactEvent Stay(ColliderId area, ColliderId other) {
    return {ContactKind::Stay, area, other};
}

class Reports : public testing::Test {
protected:
    Reports() {
        world.SetReports(kEnemy, kPlayer, true);  // an enemy hurts the avatar it touches
        world.SetReports(kWeapon, kEnemy, true);  // the weapon aims at enemies in range
        world.SetReports(kFireball, kEnemy, true);
    }

    ColliderId Circle(int layer, Vec2 at, float radius, bool trigger = true, bool enabled = true) {
        return world.CreateCollider({.shape = Shape::Circle(radius),
                                     .trigger = trigger,
                                     .layer = layer,
                                     .offset = at,
                                     .enabled = enabled});
    }
    const Events& Step() {
        world.Step(kStep, events);
        return events;
    }
    int Count(ContactKind kind, ColliderId area, ColliderId other) const {
        int n = 0;
        for (const ContactEvent& e : events) n += e.kind == kind && e.area == area && e.other == other;
        return n;
    }

    World world;
    Events events;
};

TEST_F(Reports, EntryOnceThenStayEveryStepUntilItLeaves) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 2);
    const ColliderId enemy = Circle(kEnemy, {1, 0}, 0.3f);
    // An entering collider stays in its first step as well.
    EXPECT_EQ(Step(), (Events{Enter(weapon, enemy), Stay(weapon, enemy)}));
    EXPECT_EQ(Step(), (Events{Stay(weapon, enemy)}));
    EXPECT_EQ(Step(), (Events{Stay(weapon, enemy)}));
    world.SetColliderPose(enemy, {5, 0});
    EXPECT_EQ(Step(), Events{});
    world.SetColliderPose(enemy, {-1, 1});
    EXPECT_EQ(Step(), (Events{Enter(weapon, enemy), Stay(weapon, enemy)}));
}

TEST_F(Reports, ColliderRidingOnABodyReportsWhereTheBodyMoved) {
    const BodyId avatar = world.CreateBody({.kind = BodyKind::Kinematic, .velocity = {10, 0}});
    const ColliderId range = world.CreateCollider(
        {.shape = Shape::Circle(1), .trigger = true, .layer = kWeapon, .body = avatar, .offset = {0, 0.5f}});
    const ColliderId enemy = Circle(kEnemy, {2.4f, 0}, 0.3f);
    EXPECT_EQ(Step(), Events{});  // the range's centre at (0.2, 0.5): 2.26 from the enemy
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Count(ContactKind::Stay, range, enemy), 1);  // at (1.4, 0.5): 1.12
}

// Which of the two colliders is switched, and whether it is switched back before a step.
struct SwitchCase {
    const char* name;
    bool switchArea;
};

class SwitchOn : public Reports, public testing::WithParamInterface<SwitchCase> {
protected:
    ColliderId& Switched() { return GetParam().switchArea ? area : enemy; }
    ColliderId area;
    ColliderId enemy;
};

// The companions' hit boxes: switched on over an enemy that is already there, it must hear of it.
TEST_P(SwitchOn, OverAnOverlapReportsEntryAtTheNextStep) {
    area = Circle(kWeapon, {0, 0}, 1, true, !GetParam().switchArea);
    enemy = Circle(kEnemy, {0.5f, 0}, 0.3f, true, GetParam().switchArea);
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(Step(), Events{});
    world.SetEnabled(Switched(), true);
    EXPECT_TRUE(events.empty());  // reports come with steps only
    EXPECT_EQ(Step(), (Events{Enter(area, enemy), Stay(area, enemy)}));
    EXPECT_EQ(Step(), (Events{Stay(area, enemy)}));
}

TEST_P(SwitchOn, OffEndsContactsSilentlyAndOnAgainEntersAgain) {
    area = Circle(kWeapon, {0, 0}, 1);
    enemy = Circle(kEnemy, {0.5f, 0}, 0.3f);
    Step();
    world.SetEnabled(Switched(), false);
    EXPECT_FALSE(world.IsEnabled(Switched()));
    EXPECT_EQ(Step(), Events{});
    EXPECT_EQ(Step(), Events{});
    world.SetEnabled(Switched(), true);
    EXPECT_EQ(Step(), (Events{Enter(area, enemy), Stay(area, enemy)}));
}

// An object switched off and on again between two steps has left and come back.
TEST_P(SwitchOn, OffAndOnBetweenTwoStepsEntersAgain) {
    area = Circle(kWeapon, {0, 0}, 1);
    enemy = Circle(kEnemy, {0.5f, 0}, 0.3f);
    Step();
    world.SetEnabled(Switched(), false);
    world.SetEnabled(Switched(), true);
    EXPECT_EQ(Step(), (Events{Enter(area, enemy), Stay(area, enemy)}));
}

INSTANTIATE_TEST_SUITE_P(Reports, SwitchOn,
                         testing::Values(SwitchCase{"Area", true}, SwitchCase{"Other", false}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(Reports, RemovalEndsContactsAndAReusedSlotEntersAsNew) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 2);
    const ColliderId enemy = Circle(kEnemy, {1, 0}, 0.3f);
    Step();
    world.DestroyCollider(enemy);
    EXPECT_EQ(Step(), Events{});
    const ColliderId next = Circle(kEnemy, {1, 0}, 0.3f);
    ASSERT_EQ(next.index, enemy.index);  // the slot is reused...
    EXPECT_NE(next, enemy);              // ...under a new generation
    EXPECT_EQ(Step(), (Events{Enter(weapon, next), Stay(weapon, next)}));
}

TEST_F(Reports, AreaRemovedAndReplacedInItsSlotStartsEmpty) {
    const ColliderId first = Circle(kWeapon, {0, 0}, 2);
    const ColliderId enemy = Circle(kEnemy, {1, 0}, 0.3f);
    Step();
    world.DestroyCollider(first);
    const ColliderId second = Circle(kWeapon, {0, 0}, 2);
    ASSERT_EQ(second.index, first.index);
    EXPECT_EQ(Step(), (Events{Enter(second, enemy), Stay(second, enemy)}));
}

// The scene delivers the reports after the step, checking both colliders of each, and its
// handlers remove, create and switch colliders while it goes. Over several steps no report may
// reach a collider that is gone, and each entry must be reported exactly once.
TEST_F(Reports, ChangesMadeWhileDispatchingTakeEffectAtTheNextStep) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 3);
    const ColliderId fireball = Circle(kFireball, {0, 0}, 3);
    const ColliderId a = Circle(kEnemy, {1, 0}, 0.3f);
    const ColliderId b = Circle(kEnemy, {0, 1}, 0.3f);
    const ColliderId c = Circle(kEnemy, {-1, 0}, 0.3f);
    ColliderId spawned;
    std::vector<ContactEvent> delivered;
    auto dispatch = [&](int step) {
        for (const ContactEvent& e : events) {
            if (!world.IsEnabled(e.area) || !world.IsEnabled(e.other)) continue;
            delivered.push_back(e);
            if (step != 0 || e.kind != ContactKind::Stay) continue;
            if (e.other == a && e.area == weapon) {
                world.DestroyCollider(b);                 // b dies of a's hit
                spawned = Circle(kEnemy, {0, -1}, 0.3f);  // a new enemy arrives
                world.SetEnabled(fireball, false);        // the fireball is spent
            }
        }
    };
    Step();
    dispatch(0);
    // Step 0: a's reports to the weapon came first and b and the fireball went away with them.
    EXPECT_EQ(delivered, (Events{Enter(weapon, a), Stay(weapon, a), Enter(weapon, c), Stay(weapon, c)}));

    delivered.clear();
    Step();
    dispatch(1);
    EXPECT_EQ(delivered,
              (Events{Stay(weapon, a), Stay(weapon, c), Enter(weapon, spawned), Stay(weapon, spawned)}));

    world.SetEnabled(fireball, true);
    delivered.clear();
    Step();
    dispatch(2);
    EXPECT_EQ(delivered, (Events{Stay(weapon, a), Stay(weapon, c), Stay(weapon, spawned), Enter(fireball, a),
                                 Stay(fireball, a), Enter(fireball, c), Stay(fireball, c),
                                 Enter(fireball, spawned), Stay(fireball, spawned)}));
}

// A charged fireball's circle grows to 5.5 on impact: the enemies it newly covers enter at the
// next step, the one it already touched does not enter twice.
TEST_F(Reports, RadiusChangeTakesEffectAtTheNextStep) {
    const ColliderId fireball = Circle(kFireball, {0, 0}, 0.3f);
    const ColliderId struck = Circle(kEnemy, {0.4f, 0}, 0.3f);
    const ColliderId near = Circle(kEnemy, {0, 4}, 0.3f);
    const ColliderId edge = Circle(kEnemy, {-5.7f, 0}, 0.3f);
    const ColliderId far = Circle(kEnemy, {6, 0}, 0.3f);
    EXPECT_EQ(Step(), (Events{Enter(fireball, struck), Stay(fireball, struck)}));
    world.SetRadius(fireball, 5.5f);
    EXPECT_FLOAT_EQ(world.Radius(fireball), 5.5f);
    EXPECT_EQ(Step(), (Events{Stay(fireball, struck), Enter(fireball, near), Stay(fireball, near),
                              Enter(fireball, edge), Stay(fireball, edge)}));
    EXPECT_EQ(Count(ContactKind::Enter, fireball, far) + Count(ContactKind::Stay, fireball, far), 0);
}

// (area layer, other layer): only the pairs asked for report, and only towards the asker.
struct LayerCase {
    const char* name;
    int areaLayer;
    int otherLayer;
    bool otherIsTrigger;
    bool reports;         // the area hears about the other
    bool reverseReports;  // the other, when a trigger, hears about the area
};

class LayerTableReports : public Reports, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTableReports, OnlyPairsAskedForReport) {
    const LayerCase& c = GetParam();
    const ColliderId area = Circle(c.areaLayer, {0, 0}, 1);
    const ColliderId other = Circle(c.otherLayer, {0.5f, 0}, 0.5f, c.otherIsTrigger);
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(Count(ContactKind::Stay, area, other), c.reports ? 1 : 0);
        EXPECT_EQ(Count(ContactKind::Stay, other, area), c.reverseReports ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, LayerTableReports,
    testing::Values(LayerCase{"EnemyHearsTheAvatar", kEnemy, kPlayer, false, true, false},
                    LayerCase{"WeaponHearsEnemies", kWeapon, kEnemy, true, true, false},
                    LayerCase{"EnemyDoesNotHearTheWeapon", kEnemy, kWeapon, true, false, true},
                    LayerCase{"EnemiesDoNotHearEachOther", kEnemy, kEnemy, true, false, false},
                    LayerCase{"WeaponDoesNotHearTheAvatar", kWeapon, kPlayer, false, false, false},
                    LayerCase{"PlayerLayerHearsNothing", kPlayer, kEnemy, true, false, true},
                    LayerCase{"FireballsDoNotHearEachOther", kFireball, kFireball, true, false, false}),
    [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST_F(Reports, SolidColliderIsNoArea) {
    world.SetReports(kPlayer, kEnemy, true);
    const ColliderId avatar = Circle(kPlayer, {0, 0}, 1, false);
    const ColliderId enemy = Circle(kEnemy, {0.5f, 0}, 0.3f);
    Step();
    EXPECT_EQ(events, (Events{Enter(enemy, avatar), Stay(enemy, avatar)}));
}

TEST_F(Reports, TableChangedBetweenStepsAppliesAtTheNext) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 1);
    const ColliderId enemy = Circle(kEnemy, {0.5f, 0}, 0.3f);
    Step();
    world.SetReports(kWeapon, kEnemy, false);
    EXPECT_EQ(Step(), Events{});
    world.SetReports(kWeapon, kEnemy, true);
    EXPECT_EQ(Step(), (Events{Enter(weapon, enemy), Stay(weapon, enemy)}));
}

TEST_F(Reports, CollidersOnOneBodyDoNotHearEachOther) {
    world.SetReports(kWeapon, kPlayer, true);
    const BodyId avatar = world.CreateBody({});
    world.CreateCollider({.shape = Shape::Circle(0.5f), .layer = kPlayer, .body = avatar});
    const ColliderId range =
        world.CreateCollider({.shape = Shape::Circle(3), .trigger = true, .layer = kWeapon, .body = avatar});
    const ColliderId stranger = Circle(kPlayer, {1, 0}, 0.5f, false);
    EXPECT_EQ(Step(), (Events{Enter(range, stranger), Stay(range, stranger)}));
}

// Areas in creation order; inside an area, those already inside in the order they came, then
// the newcomers in creation order. A slot reused by a later collider does not move it forward.
TEST_F(Reports, OrderIsStableAndFollowsCreation) {
    const ColliderId early = Circle(kEnemy, {10, 0}, 0.3f);
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 2);
    world.DestroyCollider(early);
    const ColliderId e1 = Circle(kEnemy, {10, 0}, 0.3f);
    const ColliderId e2 = Circle(kEnemy, {10, 0}, 0.3f);
    const ColliderId e3 = Circle(kEnemy, {1, 1}, 0.3f);
    const ColliderId fireball = Circle(kFireball, {0, 0}, 2);
    const ColliderId e4 = Circle(kEnemy, {10, 0}, 0.3f);
    ASSERT_EQ(e1.index, early.index);
    EXPECT_EQ(Step(), (Events{Enter(weapon, e3), Stay(weapon, e3), Enter(fireball, e3), Stay(fireball, e3)}));
    world.SetColliderPose(e4, {0, -1});
    world.SetColliderPose(e2, {-1, 0});
    world.SetColliderPose(e1, {1, 0});
    EXPECT_EQ(Step(), (Events{Stay(weapon, e3), Enter(weapon, e1), Stay(weapon, e1), Enter(weapon, e2),
                              Stay(weapon, e2), Enter(weapon, e4), Stay(weapon, e4), Stay(fireball, e3),
                              Enter(fireball, e1), Stay(fireball, e1), Enter(fireball, e2),
                              Stay(fireball, e2), Enter(fireball, e4), Stay(fireball, e4)}));
    EXPECT_EQ(Step(),
              (Events{Stay(weapon, e3), Stay(weapon, e1), Stay(weapon, e2), Stay(weapon, e4),
                      Stay(fireball, e3), Stay(fireball, e1), Stay(fireball, e2), Stay(fireball, e4)}));
}

// Hundreds come in at once, in slots and places that do not follow their creation: the weapon
// reports them in creation order, and so do the enemies' areas that the avatar is inside.
TEST_F(Reports, ACrowdComingInAtOnceReportsInCreationOrder) {
    constexpr int kCrowd = 300;
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 3);
    std::vector<ColliderId> crowd;
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(Circle(kEnemy, {20, 0}, 0.3f));
    // Freed in a scrambled order, the slots are handed out again in another one.
    for (int i = 0; i < kCrowd; ++i) world.DestroyCollider(crowd[static_cast<std::size_t>(i * 7 % kCrowd)]);
    crowd.clear();
    // On a lattice in scrambled order too, so that the grid's cells do not find them in order.
    for (int i = 0; i < kCrowd; ++i) {
        const int spot = i * 37 % kCrowd;
        const Vec2 at{static_cast<float>(spot % 20) * 0.25f - 2.4f,
                      static_cast<float>(spot / 20) * 0.25f - 1.75f};
        crowd.push_back(Circle(kEnemy, at, 0.3f));
    }
    const ColliderId avatar = Circle(kPlayer, {0, 0}, 3, false);
    Events expected;
    for (const ColliderId enemy : crowd) {
        expected.push_back(Enter(weapon, enemy));
        expected.push_back(Stay(weapon, enemy));
    }
    for (const ColliderId enemy : crowd) {
        expected.push_back(Enter(enemy, avatar));
        expected.push_back(Stay(enemy, avatar));
    }
    EXPECT_EQ(Step(), expected);
}

TEST_F(Reports, WhenSomeLeaveTheOthersStayInTheOrderTheyCameIn) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 2);
    const ColliderId late = Circle(kEnemy, {10, 0}, 0.3f);  // created first, comes in last
    const ColliderId a = Circle(kEnemy, {1, 0}, 0.3f);
    const ColliderId b = Circle(kEnemy, {0, 1}, 0.3f);
    const ColliderId c = Circle(kEnemy, {-1, 0}, 0.3f);
    const ColliderId d = Circle(kEnemy, {0, -1}, 0.3f);
    EXPECT_EQ(Step(), (Events{Enter(weapon, a), Stay(weapon, a), Enter(weapon, b), Stay(weapon, b),
                              Enter(weapon, c), Stay(weapon, c), Enter(weapon, d), Stay(weapon, d)}));
    world.SetColliderPose(late, {1, 1});
    EXPECT_EQ(Step(), (Events{Stay(weapon, a), Stay(weapon, b), Stay(weapon, c), Stay(weapon, d),
                              Enter(weapon, late), Stay(weapon, late)}));
    world.SetColliderPose(b, {6, 0});
    EXPECT_EQ(Step(), (Events{Stay(weapon, a), Stay(weapon, c), Stay(weapon, d), Stay(weapon, late)}));
    world.DestroyCollider(a);
    world.SetColliderPose(b, {0, 1});
    EXPECT_EQ(Step(), (Events{Stay(weapon, c), Stay(weapon, d), Stay(weapon, late), Enter(weapon, b),
                              Stay(weapon, b)}));
}

// The order rule itself, against a plain model of it, over random steps: areas in creation
// order; in each, the colliders that stay in the order they came in, then the newcomers in
// creation order. Enemies' areas round a few avatars come and go, the avatars move between them,
// and colliders are switched off and on, removed and made anew in freed slots.
TEST_F(Reports, OrderFollowsTheRuleOverRandomSteps) {
    struct Made {
        ColliderId id;
        int layer;
        bool trigger;
        std::uint64_t order;  // of creation
    };
    std::mt19937 random(7);
    const auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
    const auto place = [&] { return Vec2{unit() * 4 - 2, unit() * 4 - 2}; };
    std::vector<Made> made;
    std::uint64_t madeSoFar = 0;
    const auto make = [&](int layer) {
        const bool trigger = layer != kPlayer;
        const float radius = layer == kEnemy ? 0.2f + unit() : 0.3f + unit() * 2;
        made.push_back({Circle(layer, place(), radius, trigger), layer, trigger, madeSoFar++});
    };
    for (int i = 0; i < 120; ++i) make(kEnemy);
    for (int i = 0; i < 3; ++i) make(kPlayer);
    for (int i = 0; i < 3; ++i) make(kWeapon);

    const auto key = [](ColliderId id) { return std::pair{id.index, id.generation}; };
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<ColliderId>> inside;  // by area
    std::set<std::pair<std::uint32_t, std::uint32_t>> ended;  // switched off since the last step
    for (int step = 0; step < 40; ++step) {
        Events expected;
        std::vector<Made> byCreation = made;
        std::sort(byCreation.begin(), byCreation.end(),
                  [](const Made& a, const Made& b) { return a.order < b.order; });
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<ColliderId>> now;
        for (const Made& area : byCreation) {
            if (!area.trigger || !world.IsEnabled(area.id)) continue;
            std::vector<ColliderId> found;  // in creation order
            for (const Made& other : byCreation) {
                if (other.id == area.id || !world.IsEnabled(other.id) ||
                    !world.Layers().Reports(area.layer, other.layer))
                    continue;
                if (Overlaps(world.GetShape(area.id), world.Centre(area.id), world.GetShape(other.id),
                             world.Centre(other.id)))
                    found.push_back(other.id);
            }
            std::vector<ColliderId> next;
            if (!ended.contains(key(area.id)))
                for (ColliderId was : inside[key(area.id)])
                    if (!ended.contains(key(was)) &&
                        std::find(found.begin(), found.end(), was) != found.end())
                        next.push_back(was);
            for (ColliderId stays : next) expected.push_back(Stay(area.id, stays));
            for (ColliderId f : found) {
                if (std::find(next.begin(), next.end(), f) != next.end()) continue;
                next.push_back(f);
                expected.push_back(Enter(area.id, f));
                expected.push_back(Stay(area.id, f));
            }
            if (!next.empty()) now[key(area.id)] = next;
        }
        ASSERT_EQ(Step(), expected) << "step " << step;
        inside = now;
        ended.clear();

        for (Made& m : made) {
            const unsigned roll = random() % 100;
            if (roll < 25) world.SetColliderPose(m.id, place());
            if (roll == 30 || roll == 31) {
                world.SetEnabled(m.id, !world.IsEnabled(m.id));
                ended.insert(key(m.id));
            }
            // Off and on again between two steps, the avatars often: it enters anew.
            if (roll == 32 || (m.layer == kPlayer && roll >= 33 && roll < 45)) {
                world.SetEnabled(m.id, false);
                world.SetEnabled(m.id, true);
                ended.insert(key(m.id));
            }
            if (roll == 40 && m.layer == kEnemy) {
                world.DestroyCollider(m.id);
                m.id = Circle(kEnemy, place(), 0.2f + unit(), true);
                m.order = madeSoFar++;
            }
        }
    }
}

// A body flung out of all bounds (a velocity that overflows) must not upset the grid of its
// layer: the others still report, the lost one reports nothing.
TEST_F(Reports, ColliderAtNoFinitePlaceIsLeftOut) {
    const ColliderId weapon = Circle(kWeapon, {0, 0}, 2);
    const BodyId lost = world.CreateBody({.velocity = {3e38f, 3e38f}});
    const ColliderId flung =
        world.CreateCollider({.shape = Shape::Circle(0.3f), .trigger = true, .layer = kEnemy, .body = lost});
    const ColliderId enemy = Circle(kEnemy, {1, 0}, 0.3f);
    for (int i = 0; i < 60; ++i) Step();  // 60 steps of 6e36 pass the largest float
    EXPECT_FALSE(std::isfinite(world.Centre(flung).x));
    EXPECT_EQ(Step(), (Events{Stay(weapon, enemy)}));
}

}  // namespace
}  // namespace ember::physics
