// The companions, their hit boxes and the moon's look carry their fields in the order the
// companions' design gives them, with their defaults.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

// Each row becomes a test of its own, so a mismatch points at one type. A row lists field names in
// declaration order, each with its default as text; adding, renaming or moving a field means
// changing its row too. Spelling counts, case included: Cat has Maxtimer, CatDamager maxtimer and
// Wolf maxTime, and Bear has player where Cat has Player. Floats are compared as printed with nine
// significant digits, so a fallTime of 1.9f reads 1.89999998. That and Bear's startTime of 10 are
// the only numbers here that do not start at 0. The prefix Companions must stay unique among the
// instantiations of this suite.
INSTANTIATE_TEST_SUITE_P(
    Companions, DeclaredFields,
    ::testing::Values(
        DeclaredType{"Bear",
                     {{"player", "none"}, {"speed", "0"}, {"distance", "0"}, {"anim", "none"}, {"shockwave", {}},
                      {"startTime", "10"}, {"currentTime", "0"}, {"attackDuration", "0"}, {"damage", "0"},
                      {"ss", "none"}, {"audio1", {}}, {"audio2", {}}, {"N", "0"}}},
        DeclaredType{"Cat",
                     {{"speed", "0"}, {"range", "0"}, {"Arange", "0"}, {"damage", "0"}, {"maxDistance", "0"},
                      {"wayPoint", "(0, 0)"}, {"Player", "none"}, {"WPisEnemie", "false"}, {"attackColD", "none"},
                      {"attackColI", "none"}, {"anim", "none"}, {"timer", "0"}, {"Maxtimer", "0"}, {"atimer", "0"},
                      {"audio1", {}}, {"audio2", {}}, {"audio3", {}}, {"audio4", {}}, {"n", "0"}}},
        DeclaredType{"CatDamager",
                     {{"damage", "0"}, {"secondDamage", "0"}, {"cool", "none"}, {"waitToSndDamage", "0"},
                      {"canAttack", "false"}, {"timer", "0"}, {"maxtimer", "0"}}},
        DeclaredType{"Deer",
                     {{"speed", "0"}, {"range", "0"}, {"Arange", "0"}, {"damage", "0"}, {"maxDistance", "0"},
                      {"wayPoint", "(0, 0)"}, {"Player", "none"}, {"WPisEnemie", "false"}, {"attackColD", "none"},
                      {"attackColI", "none"}, {"anim", "none"}}},
        DeclaredType{"DeerDamager", {{"damage", "0"}, {"canAttack", "false"}, {"timer", "0"}, {"maxtimer", "0"}}},
        DeclaredType{"RatParent",
                     {{"damage", "0"}, {"range", "0"}, {"Player", "none"}, {"rat", {}}, {"Rat1", "none"},
                      {"Rat2", "none"}, {"Rat3", "none"}, {"Rat4", "none"}, {"Rat5", "none"}, {"Rat6", "none"},
                      {"Rat7", "none"}, {"Rat8", "none"}}},
        DeclaredType{"Wandering",
                     {{"speed", "0"}, {"range", "0"}, {"damage", "0"}, {"maxDistance", "0"}, {"wayPoint", "(0, 0)"},
                      {"Player", "none"}}},
        DeclaredType{"Wolf",
                     {{"speed", "0"}, {"range", "0"}, {"damage", "0"}, {"maxDistance", "0"}, {"wayPoint", "(0, 0)"},
                      {"Player", "none"}, {"moon", {}}, {"timer", "0"}, {"maxTime", "0"}, {"anim", "none"},
                      {"ss", "none"}, {"audioh", {}}, {"audiom", {}}}},
        DeclaredType{"MoonFall", {{"fallTime", "1.89999998"}, {"impact", "none"}, {"age", "0"}}}));

}  // namespace
}  // namespace ember::test
