// The scene-flow, music, shake and intro classes carry their fields in the order the game's design
// gives them, with their defaults.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Interface, DeclaredFields,
    ::testing::Values(
        DeclaredType{"Botonreiniciarnivel", {{"anim", "none"}}},
        DeclaredType{"LoadSceneOnClick", {{"anim", "none"}, {"si", "0"}, {"fa", "none"}}},
        DeclaredType{"ExitOnClick", {}}, DeclaredType{"Pause", {{"panel", "none"}}},
        DeclaredType{"timeModifier", {}}, DeclaredType{"fadeAudio", {{"source", "none"}, {"fadeTime", "1"}}},
        DeclaredType{"fadeInAudio", {{"source", "none"}, {"fadeTime", "1"}, {"fadeAtStart", "false"}}},
        DeclaredType{"MusicPause", {}}, DeclaredType{"Shake", {{"start", "false"}, {"shock", {}}}},
        DeclaredType{"VCBack", {{"ps", "none"}, {"ss", "none"}, {"velocity", "(0, 0)"}, {"rb", "none"}, {"go", "false"}}}));

}  // namespace
}  // namespace ember::test
