// The wave director, the bosses and the arrow volleys carry their fields in the order the
// waves' design gives them, with their defaults: every stream waits 3.5 s until the level says
// otherwise, no phase is on, and no side is drawn yet.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

// Each row pairs a type's name with its fields in sequence, every field as a name and its default
// written as text, so a number, a flag, an unset reference and a vector read "3.5", "false",
// "none" and "(0, 0)"; an empty pair of braces gives no default text. Names are matched as
// spelled: tinyOrcPrefabf and tinyDPrefabf keep their last letter because level data uses the same
// keys, and BigZ has both zslider and zSlider, which differ only in case. The director's steps
// skip w7 and w9, so w6 is followed by w8, then w10 and w11. BigO's row lists no fields.
INSTANTIATE_TEST_SUITE_P(
    Waves, DeclaredFields,
    ::testing::Values(
        DeclaredType{"EnemieGenerator",
                     {{"tinyZPrefab", {}}, {"tinyZInterval", "3.5"}, {"zomPrefab", {}},
                      {"zomInterval", "3.5"}, {"skelPrefab", {}}, {"skelInterval", "3.5"}, {"bigzPrefab", {}},
                      {"bigzInterval", "3.5"}, {"tinyOrcPrefabf", {}}, {"tinyOrcInterval", "3.5"},
                      {"orcPrefab", {}}, {"orcInterval", "3.5"}, {"morcPrefab", {}}, {"morcInterval", "3.5"},
                      {"sorcPrefab", {}}, {"sorcInterval", "3.5"}, {"bigoPrefab", {}},
                      {"bigoInterval", "3.5"},
                      {"tinyDPrefabf", {}}, {"tinyDInterval", "3.5"}, {"dPrefab", {}}, {"dInterval", "3.5"},
                      {"wPrefab", {}}, {"wInterval", "3.5"}, {"mPrefab", {}}, {"mInterval", "3.5"},
                      {"bigdPrefab", {}}, {"bigdInterval", "3.5"}, {"timer", "0"}, {"player", "none"},
                      {"distBtPlayer", "0"}, {"zfa", "none"}, {"zfia", "none"}, {"ofa", "none"},
                      {"ofia", "none"}, {"dfa", "none"}, {"dfia", "none"}, {"ophase", "none"},
                      {"dphase", "none"}, {"dfilter", "none"}, {"anim", "none"}, {"endpanel", "none"},
                      {"cnt", "none"}, {"report", "none"}, {"onz", "false"}, {"ono", "false"}, {"ond", "false"},
                      {"hasend", "false"}, {"s1", {}}, {"s2", {}}, {"s3", {}}, {"s4", {}}, {"s5", {}},
                      {"s6", {}}, {"w1", {}}, {"w2", {}}, {"w3", {}}, {"w4", {}}, {"w5", {}}, {"w6", {}},
                      {"w8", {}}, {"w10", {}}, {"w11", {}}}},
        DeclaredType{"BigZ",
                     {{"timer", "0"}, {"maxTimer", {}}, {"sw", {}}, {"swdestroy", {}}, {"dmg", {}},
                      {"zslider", "none"}, {"oslider", "none"}, {"dslider", "none"}, {"zSlider", "none"},
                      {"oSlider", "none"}, {"dSlider", "none"}, {"eg", "none"}, {"z", {}}, {"o", {}},
                      {"d", {}}}},
        DeclaredType{"BigO", {}},
        DeclaredType{"ArrowGenerator",
                     {{"player", "none"}, {"ArrowR", {}}, {"ArrowL", {}}, {"ArrowU", {}}, {"ArrowD", {}},
                      {"alertr", "none"}, {"alertl", "none"}, {"alertu", "none"}, {"alertd", "none"},
                      {"canvas", "none"}, {"timeToPass", {}}, {"n", "0"}}},
        DeclaredType{"MOver", {{"velocity", "(0, 0)"}, {"rb", "none"}}},
        DeclaredType{"AutoDestroyer", {{"timpo", {}}}},
        DeclaredType{"ExplodeAtDestroy", {{"explosion", {}}}}));

}  // namespace
}  // namespace ember::test
