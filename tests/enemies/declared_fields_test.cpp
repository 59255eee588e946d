// The chasing enemy and the two damagers carry their fields in the order the enemies' design
// gives them, with their defaults.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Enemies, DeclaredFields,
    ::testing::Values(
        DeclaredType{"SimpleEnemie",
                     {{"player", "none"}, {"speed", "0"}, {"distance", "0"}, {"canAttack", "true"},
                      {"life", "0"}, {"damage", "0"}, {"pUp", "none"}, {"xp", "0"}, {"dmgTxt", {}},
                      {"bloodPuddle", {}},
                      {"s", "none"}, {"isbigz", "false"}, {"report", "none"}, {"popups", "none"}}},
        DeclaredType{"EnemieDamager", {{"damage", "0"}, {"source", "\"none\""}}}, DeclaredType{"PlayerDamager", {{"damage", "0"}, {"cause", "\"\""}}}));

}  // namespace
}  // namespace ember::test
