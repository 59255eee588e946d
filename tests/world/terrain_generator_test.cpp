// The scatter of the wood: how many copies each count places, where they land, in which order
// the random numbers are drawn, and where the copies hang.
#include <gtest/gtest.h>

#include <map>

#include "platform/public/engine/random.h"
#include "support/test_scene.h"
#include "world/terrain_generator.h"

namespace ember::test {
namespace {

// Seven kinds, each template named after its count field, scattered under "Wood".
std::string Forest(const std::string& counts, float lo, float hi) {
    return R"({"objects": [{"name": "Wood", "position": [5, 5]},
      {"name": "Scatter", "components": {"TerrainGenerator": {
        "tree": "TreeN", "arbusto": "ArbustoN", "tronco": "TroncoN", "grass1": "grass1N",
        "grass2": "grass2N", "grass3": "grass3N", "grass4": "grass4N", "terrain": "Wood",
        "mapaX": )" +
           std::to_string(lo) + R"(, "mapaY": )" + std::to_string(hi) + ", " + counts + R"(}}}],
      "templates": {"TreeN": {}, "ArbustoN": {}, "TroncoN": {}, "grass1N": {}, "grass2N": {}, "grass3N": {},
                    "grass4N": {}}})";
}

const char* kKinds[] = {"TreeN", "ArbustoN", "TroncoN", "grass1N", "grass2N", "grass3N", "grass4N"};

TEST(TerrainScatter, EachKindPlacesItsCountAndAtLeastOneAndUsesItsCountUp) {
    struct Kind {
        int count;
        std::size_t placed;
        int left;  // the count field after the scatter
    };
    const Kind cases[] = {{5, 5, 0}, {0, 1, -1}, {-3, 1, -4}, {1, 1, 0}, {2, 2, 0}, {40, 40, 0}, {-1, 1, -2}};
    std::string counts;
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        counts += std::string(i ? ", " : "") + "\"" + kKinds[i] + "\": " + std::to_string(cases[i].count);
    TestScene t(Forest(counts, -30, 45));
    t.Frames(1);
    std::map<std::string, std::size_t> placed;
    for (Object* o : t.Find("Wood")->Children()) {
        ++placed[o->Name()];
        for (float v : {o->Position().x, o->Position().y}) {
            EXPECT_GE(v, -30 - 1e-4f);
            EXPECT_LE(v, 45 + 1e-4f);
        }
    }
    TerrainGenerator& g = *t.Find("Scatter")->Find<TerrainGenerator>();
    const int* fields[] = {&g.TreeN, &g.ArbustoN, &g.TroncoN, &g.grass1N, &g.grass2N, &g.grass3N, &g.grass4N};
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        EXPECT_EQ(placed[kKinds[i]], cases[i].placed) << kKinds[i];
        EXPECT_EQ(*fields[i], cases[i].left) << kKinds[i];
    }
    EXPECT_EQ(t.scene().Roots().size(), 2u) << "every copy is a direct child of the terrain object";
}

// For each copy x then y, the kinds in their fixed order: replaying the seeded numbers gives
// every place, in the world (the terrain object's own place does not shift them).
TEST(TerrainScatter, DrawsXThenYForEachCopyKindAfterKind) {
    TestScene t(Forest(R"("TreeN": 3, "ArbustoN": 2, "TroncoN": 1, "grass1N": 2, "grass2N": 1, "grass3N": 1,
                          "grass4N": 2)",
                       -80, 80));
    t.engine().Rng().Seed(9);
    t.Frames(1);
    Random replay;
    replay.Seed(9);
    const ObjectList& copies = t.Find("Wood")->Children();
    ASSERT_EQ(copies.size(), 12u);
    const std::vector<std::string> order = {"TreeN",    "TreeN",   "TreeN",   "ArbustoN",
                                            "ArbustoN", "TroncoN", "grass1N", "grass1N",
                                            "grass2N",  "grass3N", "grass4N", "grass4N"};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->Name(), order[i]);
        const float x = replay.Range(-80.0f, 80.0f);
        const float y = replay.Range(-80.0f, 80.0f);
        EXPECT_NEAR(copies[i]->Position().x, x, 1e-4f) << i;
        EXPECT_NEAR(copies[i]->Position().y, y, 1e-4f) << i;
    }
}

TEST(TerrainScatter, ABoundsPairOfOneValuePutsEveryCopyOnItsDiagonalPoint) {
    TestScene t(Forest(R"("TreeN": 4, "grass4N": 3)", 12.5f, 12.5f));
    t.Frames(1);
    ASSERT_EQ(t.Find("Wood")->ChildCount(), 4u + 1 + 1 + 1 + 1 + 1 + 3);
    for (Object* o : t.Find("Wood")->Children()) EXPECT_EQ(o->Position(), Vec2(12.5f, 12.5f));
}

}  // namespace
}  // namespace ember::test
