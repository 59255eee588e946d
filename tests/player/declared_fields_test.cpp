// The avatar's life, clock and steering classes carry their fields in the order the game's
// design gives them, with their defaults.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

// Each entry pairs a type's name with its fields in the expected order, each field with its
// default written as text: references as "none", vectors as "(0, 0)", switches as "false". The
// pop-up, fireblla and gradient fields carry {} in place of a text. These are the values before
// any scene data is applied, so playerSpeed is 0 here although the level's avatar runs at 3. The 5
// of moveSpeed matters elsewhere: the compMov movement test sets only rb and counts on that
// default. Adding, renaming or moving a field in one of these classes means changing its row here
// too.
INSTANTIATE_TEST_SUITE_P(
    Player, DeclaredFields,
    ::testing::Values(DeclaredType{"PlayerLife",
                                   {{"maxlife", "0"},
                                    {"life", "0"},
                                    {"hbScript", "none"},
                                    {"dmgTxt", {}},
                                    {"healTxt", {}},
                                    {"apart", "none"},
                                    {"ss", "none"},
                                    {"n", "0"},
                                    {"fireblla1", {}},
                                    {"fireblla2", {}},
                                    {"cnt", "none"},
                                    {"anim", "none"},
                                    {"dpanel", "none"},
                                    {"es", "none"},
                                    {"report", "none"}}},
                      DeclaredType{
                          "healthbarscript",
                          {{"plife", "none"}, {"slider", "none"}, {"gradient", {}}, {"fill", "none"}}},
                      DeclaredType{"Contador",
                                   {{"textoTiempo", "none"},
                                    {"dtxt", "none"},
                                    {"wtxt", "none"},
                                    {"mdtxt", "none"},
                                    {"max", "0"},
                                    {"Acabar", "false"},
                                    {"fTimer", "0"}}},
                      DeclaredType{"JoystickMovement",
                                   {{"joystick", "none"},
                                    {"joystickBG", "none"},
                                    {"joystickVec", "(0, 0)"},
                                    {"joystickTouchPos", "(0, 0)"},
                                    {"joystickOriginalPos", "(0, 0)"},
                                    {"joystickRadius", "0"}}},
                      DeclaredType{"PlayerMovement",
                                   {{"joystickMovement", "none"},
                                    {"playerSpeed", "0"},
                                    {"rb", "none"},
                                    {"anim", "none"},
                                    {"grafico", "none"},
                                    {"wand", "none"},
                                    {"wand2", "none"},
                                    {"walkaudio", "none"}}},
                      DeclaredType{"compMov", {{"moveSpeed", "5"}, {"rb", "none"}, {"movement", "(0, 0)"}}}));

}  // namespace
}  // namespace ember::test
