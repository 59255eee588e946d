// The terrain generator carries its fields in the order the game's design gives them; every
// value is the level's.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

// Feeds one type, as field names paired with expected defaults in declaration order, to the
// parameterized DeclaredFields suite and adds no test body of its own. Each of the seven kinds
// lists its template and then its count, in the order in which the scatter places them. A default
// count of "0" does not mean none: the scatter tests show that a count of 0 still places one copy
// and ends at -1. With mapaX and mapaY both left at 0, every copy would land on the point (0, 0),
// so a level has to set its own bounds to spread them.
INSTANTIATE_TEST_SUITE_P(World, DeclaredFields,
                         ::testing::Values(DeclaredType{"TerrainGenerator",
                                                        {{"tree", {}},
                                                         {"TreeN", "0"},
                                                         {"arbusto", {}},
                                                         {"ArbustoN", "0"},
                                                         {"tronco", {}},
                                                         {"TroncoN", "0"},
                                                         {"grass1", {}},
                                                         {"grass1N", "0"},
                                                         {"grass2", {}},
                                                         {"grass2N", "0"},
                                                         {"grass3", {}},
                                                         {"grass3N", "0"},
                                                         {"grass4", {}},
                                                         {"grass4N", "0"},
                                                         {"mapaX", "0"},
                                                         {"mapaY", "0"},
                                                         {"terrain", "none"},
                                                         {"player", "none"},
                                                         {"keptRound", {}}}}));

}  // namespace
}  // namespace ember::test
