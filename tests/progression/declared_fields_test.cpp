// The potion spawner and the potion carry their fields in the order the game's design gives
// them, with their defaults: no potion yet, the cap and the period left to the level.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

INSTANTIATE_TEST_SUITE_P(Progression, DeclaredFields,
                         ::testing::Values(DeclaredType{"PotionsSpawner",
                                                        {{"Pot", {}},
                                                         {"timeToPass", "0"},
                                                         {"potions", "0"},
                                                         {"canSpawn", "false"},
                                                         {"maxpotions", "0"},
                                                         {"report", "none"}}},
                                           DeclaredType{"Potion", {}}));

}  // namespace
}  // namespace ember::test
