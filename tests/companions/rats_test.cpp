// The rat pack: five rats at the player's feet, one more at each of newRat1..3 where the player
// stands then, every rat's bite and roaming square raised by the same float steps; each bite
// one entry of an enemy into a rat.
#include <gtest/gtest.h>

#include "companion_field.h"
#include "companions/rat_parent.h"
#include "companions/wandering.h"

namespace ember::test {
namespace {

class RatsTest : public CompanionField, public ::testing::Test {
protected:
    std::vector<Wandering*> Pack(RatParent& owner) {
        std::vector<Wandering*> rats;
        for (ObjectRef* r : {&owner.Rat1, &owner.Rat2, &owner.Rat3, &owner.Rat4, &owner.Rat5, &owner.Rat6,
                             &owner.Rat7, &owner.Rat8})
            if (*r) rats.push_back((*r)->Find<Wandering>());
        return rats;
    }
};

TEST_F(RatsTest, FiveAtFirstThenOneMoreAtEachOfThreePicksWithTheSums) {
    player().SetPosition({2, 3});
    RatParent& owner = SpawnCompanion<RatParent>("Rats", {-4, 1});
    owner.damage = 1.3f;
    owner.range = 2.2f;
    t.Frames(1);
    std::vector<Wandering*> rats = Pack(owner);
    ASSERT_EQ(rats.size(), 5u);
    for (Wandering* r : rats) {
        EXPECT_EQ(r->damage, 1.3f);
        EXPECT_EQ(r->maxDistance, 2.2f);
        EXPECT_EQ(r->Player, player().Handle());
    }

    float damage = 1.3f;
    float range = 2.2f;
    const std::pair<void (RatParent::*)(), Vec2> picks[] = {
        {&RatParent::newRat1, {-1, 0}}, {&RatParent::newRat2, {6, -2}}, {&RatParent::newRat3, {0, 9}}};
    std::size_t size = 5;
    for (const auto& [pick, playerAt] : picks) {
        t.Frames(3);
        player().SetPosition(playerAt);
        (owner.*pick)();
        damage += 0.1f;
        range += 0.5f;
        rats = Pack(owner);
        ASSERT_EQ(rats.size(), ++size);
        EXPECT_EQ(rats.back()->GetObject().Position(), playerAt) << "born at the player's feet";
        for (Wandering* r : rats) {
            EXPECT_EQ(r->damage, damage);
            EXPECT_EQ(r->maxDistance, range);
        }
        t.Frames(1);
        EXPECT_LE(std::abs(rats.back()->wayPoint.x - playerAt.x), range)
            << "drawn in the square just written";
        EXPECT_LE(std::abs(rats.back()->wayPoint.y - playerAt.y), range);
    }
    EXPECT_EQ(owner.GetObject().Position(), Vec2(-4, 1)) << "the owner stays where it was copied";
}

// A wider square from a later pick leaves a rat's waypoint where it was until it arrives.
TEST_F(RatsTest, AWiderSquareCountsFromTheNextArrival) {
    RatParent& owner = SpawnCompanion<RatParent>("Rats", {0, 0});
    t.Frames(1);
    Wandering& rat = *owner.Rat1->Find<Wandering>();
    rat.speed = 0;
    const Vec2 wayPoint = rat.wayPoint;
    owner.newRat1();
    t.Frames(5);
    EXPECT_EQ(rat.wayPoint, wayPoint);
}

// Rats standing still: an enemy walked through two of them in one step is bitten by both,
// once per entry, not again while it stays, and again when it comes back.
TEST_F(RatsTest, EachEntryIntoARatIsOneBite) {
    RatParent& owner = SpawnCompanion<RatParent>("Rats", {0, 0});
    owner.damage = 2;
    t.Frames(1);
    const std::vector<Wandering*> rats = Pack(owner);
    for (std::size_t i = 0; i < rats.size(); ++i) {
        rats[i]->speed = 0;
        rats[i]->GetObject().SetPosition({10.0f * static_cast<float>(i), 20});
    }
    rats[1]->GetObject().SetPosition({0.3f, 20});
    SimpleEnemie& enemy = Enemy({0.15f, 40}, 100);
    t.Frames(1);
    enemy.GetObject().SetPosition({0.15f, 19.8f});
    t.Frames(10);
    EXPECT_EQ(enemy.life, 96) << "both rats, once";
    enemy.GetObject().SetPosition({0.15f, 40});
    t.Frames(1);
    enemy.GetObject().SetPosition({0.15f, 19.8f});
    t.Frames(1);
    EXPECT_EQ(enemy.life, 92);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(RatsTest, AtGameSpeedZeroTheRatsStandStill) {
    SpawnCompanion<RatParent>("Rats", {0, 0});
    t.Frames(3);
    std::vector<Vec2> at;
    for (Object* o : t.scene().Roots())
        if (o->Find<Wandering>()) at.push_back(o->Position());
    ASSERT_EQ(at.size(), 5u);
    t.engine().Clock().SetSpeed(0);
    t.Frames(20);
    std::size_t i = 0;
    for (Object* o : t.scene().Roots()) {
        if (!o->Find<Wandering>()) continue;
        EXPECT_EQ(o->Position(), at[i++]);
    }
}

}  // namespace
}  // namespace ember::test
