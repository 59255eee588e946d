// The grids and the choice of which side of a layer pair to walk must find exactly the pairs
// that testing every area against every collider finds: checked on random piles, over steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/world.h"

namespace ember::physics {
namespace {

constexpr int kPlayer = 1;
constexpr int kEnemy = 2;
constexpr int kWeapon = 3;
constexpr int kCrowd = 4;

struct PileCase {
    const char* name;
    unsigned seed;
    float spread;    // standard deviation of the pile around the origin, world units
    float farShare;  // share of colliders scattered over the whole map instead
    int enemies;
    int crowd;
    bool boxes;  // some outlines are boxes; without, every pair is circle against circle
};

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (area slot, other slot), sorted

class BroadPhase : public testing::TestWithParam<PileCase> {
protected:
    struct Made {
        ColliderId id;
        int layer;
        bool trigger;
    };

    void Build() {
        const PileCase& c = GetParam();
        random.seed(c.seed);
        world.SetReports(kEnemy, kPlayer, true);  // many areas, few others
        world.SetReports(kWeapon, kEnemy, true);  // few areas, many others
        world.SetReports(kEnemy, kCrowd, true);   // both big, the areas fewer
        world.SetReports(kCrowd, kEnemy, true);   // both big, the others fewer
        for (int i = 0; i < c.enemies; ++i) Make(kEnemy, true, 0.1f, 0.6f);
        for (int i = 0; i < c.crowd; ++i) Make(kCrowd, i % 3 != 0, 0.05f, 0.3f);
        for (int i = 0; i < 3; ++i) Make(kPlayer, false, 0.3f, 1.0f);
        for (int i = 0; i < 40; ++i) Make(kWeapon, true, 0.2f, 4.0f);
    }

    void Make(int layer, bool trigger, float smallest, float largest) {
        std::uniform_real_distribution<float> size(smallest, largest);
        std::uniform_int_distribution<int> quarter(-4, 4);
        const bool box = GetParam().boxes && random() % 3 == 0;
        // Boxes turned by quarters (arrows) and by any angle.
        const float degrees = random() % 2 ? 90.0f * quarter(random) : 360.0f * Unit();
        const Shape shape =
            box ? Shape::Box({size(random), size(random)}, degrees) : Shape::Circle(size(random));
        const ColliderId id =
            world.CreateCollider({.shape = shape, .trigger = trigger, .layer = layer, .offset = Place()});
        made.push_back({id, layer, trigger});
    }

    float Unit() { return std::uniform_real_distribution<float>(0, 1)(random); }

    Vec2 Place() {
        const PileCase& c = GetParam();
        if (Unit() < c.farShare) {
            std::uniform_real_distribution<float> map(-60, 60);
            return {map(random), map(random)};
        }
        std::normal_distribution<float> pile(0, c.spread);
        return {pile(random), pile(random)};
    }

    // Every area against every collider, with the exact test alone.
    Pairs Expected() const {
        struct Live {
            std::uint32_t slot;
            int layer;
            bool trigger;
            Shape shape;
            Vec2 centre;
        };
        std::vector<Live> byLayer[kLayerCount];
        for (const Made& m : made) {
            if (!world.IsEnabled(m.id)) continue;
            byLayer[m.layer].push_back(
                {m.id.index, m.layer, m.trigger, world.GetShape(m.id), world.Centre(m.id)});
        }
        Pairs pairs;
        for (int areaLayer = 0; areaLayer < kLayerCount; ++areaLayer) {
            for (int otherLayer = 0; otherLayer < kLayerCount; ++otherLayer) {
                if (!world.Layers().Reports(areaLayer, otherLayer)) continue;
                for (const Live& area : byLayer[areaLayer]) {
                    if (!area.trigger) continue;
                    for (const Live& other : byLayer[otherLayer]) {
                        if (other.slot != area.slot &&
                            Overlaps(area.shape, area.centre, other.shape, other.centre)) {
                            pairs.push_back({area.slot, other.slot});
                        }
                    }
                }
            }
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    std::mt19937 random;
    World world;
    std::vector<Made> made;
};

TEST_P(BroadPhase, FindsExactlyThePairsOfTheFullSearchStepAfterStep) {
    Build();
    std::vector<ContactEvent> events;
    Pairs before;
    for (int step = 0; step < 4; ++step) {
        world.Step(0.02f, events);
        Pairs stays;
        Pairs enters;
        for (const ContactEvent& e : events) {
            (e.kind == ContactKind::Stay ? stays : enters).push_back({e.area.index, e.other.index});
        }
        std::sort(stays.begin(), stays.end());
        std::sort(enters.begin(), enters.end());
        const Pairs expected = Expected();
        ASSERT_GT(expected.size(), 100u);
        EXPECT_TRUE(std::adjacent_find(stays.begin(), stays.end()) == stays.end())
            << "a pair reported twice in step " << step;
        EXPECT_TRUE(stays == expected)
            << "step " << step << ": " << stays.size() << " found, " << expected.size() << " expected";
        Pairs newcomers;
        std::set_difference(expected.begin(), expected.end(), before.begin(), before.end(),
                            std::back_inserter(newcomers));
        EXPECT_TRUE(enters == newcomers) << "step " << step;
        before = expected;

        // Shuffle a third of the colliders and switch a few off or on before the next step.
        for (const Made& m : made) {
            if (random() % 3 == 0) world.SetColliderPose(m.id, Place());
            if (random() % 40 == 0) world.SetEnabled(m.id, !world.IsEnabled(m.id));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Piles, BroadPhase,
                         testing::Values(PileCase{"TightPile", 1, 1.5f, 0.0f, 1000, 400, true},
                                         PileCase{"TightPileOfCircles", 5, 1.5f, 0.0f, 1000, 400, false},
                                         PileCase{"LoosePileWithStragglers", 2, 6.0f, 0.2f, 1000, 1200, true},
                                         PileCase{"ScatteredOverTheMap", 3, 3.0f, 0.9f, 1200, 600, true},
                                         PileCase{"CrowdSmallerThanEnemies", 4, 3.0f, 0.1f, 1200, 500, true}),
                         [](const testing::TestParamInfo<PileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ember::physics
