// The wave director's spawn streams: where a spawn lands (the keep-out band around the player's
// axes), when it comes (intervals read at each routine's start, one spawn per frame at zero),
// and the child count that the end of the level waits on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/public/engine/random.h"
#include "support/test_scene.h"
#include "waves/enemie_generator.h"

namespace ember::test {
namespace {

struct BandCase {
    const char* name;
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
    float distBtPlayer;
    std::vector<float> draws;  // what the random numbers give, in order
    float accepted;
    std::size_t drawsUsed;
};

class KeepOutBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(KeepOutBand, DrawsAgainStrictlyInsideTheBandAndTakesItsEdges) {
    const BandCase& c = GetParam();
    std::size_t used = 0;
    const float v = OffsetOutsideBand(c.distBtPlayer, [&] { return c.draws.at(used++); });
    EXPECT_EQ(v, c.accepted);
    EXPECT_EQ(used, c.drawsUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeepOutBand,
    ::testing::Values(BandCase{"no_band_takes_the_player_spot", 0, {0}, 0, 1},
                      BandCase{"inside_both_ways_then_the_upper_edge", 9.5f, {0, 9.49f, -9.49f, 9.5f}, 9.5f, 4},
                      BandCase{"the_lower_edge", 9.5f, {-9.5f}, -9.5f, 1},
                      BandCase{"far_out_at_once", 9.5f, {-15}, -15, 1},
                      BandCase{"just_inside_is_refused", 4, {3.9999998f, -3.9999998f, 4.0000005f}, 4.0000005f, 3},
                      BandCase{"band_as_wide_as_the_range_takes_only_its_ends", 15, {14.99f, -14.99f, 0, -15},
                               -15, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A band as wide as the smallest range would leave a spawn drawing for ever: the level refuses it.
TEST(SpawnBand, ALevelWithABandOfFifteenOrMoreDoesNotLoad) {
    for (const char* band : {"15", "40"}) {
        TestScene t;
        std::vector<std::string> problems;
        const std::string json = std::string(R"({"objects": [{"name": "Waves", "components": {
            "EnemieGenerator": {"distBtPlayer": )") + band + "}}}]}";
        EXPECT_FALSE(LoadSceneText(json, "level.json", t.scene(), problems)) << band;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("distBtPlayer: must be below 15"), std::string::npos) << problems[0];
    }
}

// A player, the survival clock, a director whose only stream so far is the tiny zombies', and
// the kinds it copies.
// Schedule times the case does not name lie far beyond its frames.
std::string Scene(std::string generator) {
    for (const char* step : {"s1", "s2", "s3", "s4", "s5", "s6"})
        if (generator.find(std::string("\"") + step + "\"") == std::string::npos)
            generator += std::string(", \"") + step + "\": 100000";
    return R"({"tags": ["eg"], "objects": [{"name": "Player", "position": [2, -3]},
      {"name": "Clock", "components": {"Label": {}, "Contador": {"textoTiempo": "Clock"}}},
      {"name": "Waves", "tag": "eg", "components": {"EnemieGenerator": {"player": "Player", "cnt": "Clock",
        "tinyZPrefab": "Tiny", "zomPrefab": "Zom", "skelPrefab": "Skel", "bigzPrefab": "King", )" +
           generator + R"(}}}],
      "templates": {"Tiny": {}, "Zom": {}, "Skel": {}, "King": {}}})";
}

class Spawns : public ::testing::Test {
protected:
    void Load(const std::string& generator) {
        t = std::make_unique<TestScene>(Scene(generator));
        gen = t->Find("Waves")->Find<EnemieGenerator>();
    }
    std::size_t Count() const { return gen->GetObject().ChildCount(); }
    std::size_t Count(const std::string& kind) const {
        std::size_t n = 0;
        for (Object* o : gen->GetObject().Children()) n += o->Name() == kind;
        return n;
    }
    Vec2 Offset(std::size_t i) const {
        return gen->GetObject().Children()[i]->Position() - t->Find("Player")->Position();
    }
    std::unique_ptr<TestScene> t;
    EnemieGenerator* gen = nullptr;
};

TEST_F(Spawns, LandInTheFourCornersAroundThePlayerOutsideTheBand) {
    Load(R"("onz": true, "tinyZInterval": 0, "distBtPlayer": 9.5)");
    t->Frames(400);
    ASSERT_GE(Count(), 390u);
    float nearest = 15;
    for (std::size_t i = 0; i < Count(); ++i) {
        const Vec2 d = Offset(i);
        for (float v : {d.x, d.y}) {
            EXPECT_GE(std::fabs(v), 9.5f);
            EXPECT_LE(std::fabs(v), 15.0f);
            nearest = std::min(nearest, std::fabs(v));
        }
    }
    EXPECT_LT(nearest, 9.7f) << "offsets reach down to the band's edge";
}

// Each spawn draws its x until one lies outside the band, and only then its y: replaying the
// seeded numbers in that order gives every offset of a stream.
TEST_F(Spawns, DrawTheirXUntilAcceptedThenTheirY) {
    Load(R"("onz": true, "tinyZInterval": 0, "distBtPlayer": 9.5)");
    t->engine().Rng().Seed(5);
    t->Frames(30);
    Random replay;
    replay.Seed(5);
    const auto offset = [&] {
        float v = replay.Range(-15.0f, 15.0f);
        while (-9.5f < v && v < 9.5f) v = replay.Range(-15.0f, 15.0f);
        return v;
    };
    ASSERT_GE(Count(), 25u);
    for (std::size_t i = 0; i < Count(); ++i) {
        const float x = offset();
        const float y = offset();
        EXPECT_NEAR(Offset(i).x, x, 1e-4) << "spawn " << i;
        EXPECT_NEAR(Offset(i).y, y, 1e-4) << "spawn " << i;
    }
}

TEST_F(Spawns, ThePlayersPositionIsReadAtTheSpawnNotWhenTheWaitBegan) {
    Load(R"("onz": false, "tinyZInterval": 1, "distBtPlayer": 9.5)");
    t->Frames(1);  // set-up: the offsets are drawn and the wait begins
    t->Find("Player")->SetPosition({100, 50});
    t->Frames(60);
    ASSERT_EQ(Count(), 1u);
    const Vec2 d = Offset(0);
    EXPECT_GE(std::fabs(d.x), 9.5f);
    EXPECT_LE(std::fabs(d.x), 15.0f);
    EXPECT_GE(std::fabs(d.y), 9.5f);
    EXPECT_LE(std::fabs(d.y), 15.0f);
}

TEST_F(Spawns, AStreamStartedWithItsPhaseOffSpawnsOnceThenEnds) {
    Load(R"("onz": false, "tinyZInterval": 0.5)");
    t->Frames(200);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(Spawns, AWaitingStreamMakesItsPendingSpawnWhenItsPhaseEndsAndThenStops) {
    Load(R"("onz": true, "tinyZInterval": 1)");
    t->Frames(75);  // one spawn at 1 s; the next wait has begun
    ASSERT_EQ(Count(), 1u);
    gen->onz = false;
    t->Frames(200);
    EXPECT_EQ(Count(), 2u);
}

// Frames of 0.02 s: the spawn after a wait of W seconds comes in the frame that reaches W.
TEST_F(Spawns, AnIntervalChangeShowsOnlyFromTheNextRoutineOn) {
    Load(R"("onz": true, "tinyZInterval": 1)");
    t->Frames(1);
    t->Frames(25);
    gen->tinyZInterval = 3;  // the wait under way stays 1 s
    t->Frames(23);
    EXPECT_EQ(Count(), 0u);
    t->Frames(2);
    EXPECT_EQ(Count(), 1u) << "spawned at 1 s";
    t->Frames(147);
    EXPECT_EQ(Count(), 1u);
    t->Frames(3);
    EXPECT_EQ(Count(), 2u) << "the next wait read the new 3 s";
}

TEST_F(Spawns, AZeroOrNegativeIntervalSpawnsOncePerFrame) {
    for (const char* interval : {"0", "-2"}) {
        Load(std::string(R"("onz": true, "tinyZInterval": )") + interval);
        t->Frames(2);
        const std::size_t before = Count();
        for (int i = 1; i <= 10; ++i) {
            t->Frames(1);
            EXPECT_EQ(Count(), before + i) << "interval " << interval;
        }
    }
}

TEST_F(Spawns, TheChildCountFollowsSpawnsAndRemovals) {
    Load(R"("onz": true, "tinyZInterval": 0.2)");
    t->Frames(35);  // spawns at 0.2, 0.4 and 0.6 s
    ASSERT_EQ(Count(), 3u);
    Object& first = *gen->GetObject().Children()[0];
    t->scene().Remove(first);
    t->Frames(1);
    EXPECT_EQ(Count(), 2u);
}

// Only the first boss comes from as far as 20 units off; the streams of the schedule start
// with the interval its step has just changed.
TEST_F(Spawns, TheFirstBossComesFromUpToTwentyUnitsOff) {
    Load(R"("onz": true, "tinyZInterval": 1000, "distBtPlayer": 9.5, "bigzInterval": 0, "s6": 1)");
    t->Frames(1);
    float farthest = 0;
    for (int i = 0; i < 100; ++i) {
        gen->timer = 1;
        t->engine().Clock().SetSpeed(0);  // the step fires with the timer where it was put
        t->Frames(1);
        t->engine().Clock().SetSpeed(1);
        t->Frames(1);
    }
    ASSERT_EQ(Count("King"), 100u);
    for (Object* o : gen->GetObject().Children()) {
        if (o->Name() != "King") continue;
        const Vec2 d = o->Position() - t->Find("Player")->Position();
        for (float v : {d.x, d.y}) {
            EXPECT_GE(std::fabs(v), 9.5f);
            EXPECT_LE(std::fabs(v), 20.0f);
            farthest = std::max(farthest, std::fabs(v));
        }
    }
    EXPECT_GT(farthest, 15.0f);
}

}  // namespace
}  // namespace ember::test
