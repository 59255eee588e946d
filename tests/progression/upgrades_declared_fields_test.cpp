// The upgrade offer's and the levels' classes carry their fields in the order the game's design
// gives them, with their defaults.
#include "support/declared_fields.h"

namespace ember::test {
namespace {

// Order matters within each list, and it is not the same everywhere. The counters and the numbers
// 1 to 9 run maxHealth, damage, reload, speed, then the companions, while the three groups of b
// fields put reload before damage. Spelling counts too: UpgrButton has both BS and Bs, and both Us
// and US, as separate fields, and lvl2Xp has a capital X where lvl3xp to lvl41xp have none. The
// level fields start at 2 because currentlvl starts at 1. A field added, renamed or moved in one
// of these classes needs the same change here.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, DeclaredFields,
    ::testing::Values(
        DeclaredType{
            "ButtonScript",
            {{"pl", "none"},       {"s", "none"},        {"pm", "none"},      {"timesMaxHealth", "0"},
             {"timesDamage", "0"}, {"timesReload", "0"}, {"timesSpeed", "0"}, {"timesBear", "0"},
             {"timesRats", "0"},   {"timesDeer", "0"},   {"timesCat", "0"},   {"timesWolf", "0"},
             {"player", "none"},   {"Bear", {}},         {"Rats", {}},        {"Deer", {}},
             {"Cat", {}},          {"Wolf", {}},         {"iBear", "none"},   {"iRats", "none"},
             {"iDeer", "none"},    {"iCat", "none"},     {"iWolf", "none"}}},
        DeclaredType{"UpgradeSelecotr", {{"BS", "none"},         {"maxHealthInt", "0"},
                                         {"damageInt", "0"},     {"reloadInt", "0"},
                                         {"speedInt", "0"},      {"bearInt", "0"},
                                         {"ratsInt", "0"},       {"deerInt", "0"},
                                         {"catInt", "0"},        {"wolfInt", "0"},
                                         {"maxHealth", "1"},     {"damage", "2"},
                                         {"reload", "3"},        {"speed", "4"},
                                         {"bear", "5"},          {"rats", "6"},
                                         {"deer", "7"},          {"cat", "8"},
                                         {"wolf", "9"},          {"N", "0"},
                                         {"timesChecked", "0"},  {"bMaxHealthu", "none"},
                                         {"bReloadu", "none"},   {"bDamageu", "none"},
                                         {"bSpeedu", "none"},    {"bBearu", "none"},
                                         {"bRatsu", "none"},     {"bDeeru", "none"},
                                         {"bCatu", "none"},      {"bWolfu", "none"},
                                         {"bMaxHealth", "none"}, {"bReload", "none"},
                                         {"bDamage", "none"},    {"bSpeed", "none"},
                                         {"bBear", "none"},      {"bRats", "none"},
                                         {"bDeer", "none"},      {"bCat", "none"},
                                         {"bWolf", "none"},      {"bMaxHealthd", "none"},
                                         {"bReloadd", "none"},   {"bDamaged", "none"},
                                         {"bSpeedd", "none"},    {"bBeard", "none"},
                                         {"bRatsd", "none"},     {"bDeerd", "none"},
                                         {"bCatd", "none"},      {"bWolfd", "none"},
                                         {"Canva", "none"},      {"canvas", "none"},
                                         {"report", "none"}}},
        DeclaredType{"UpgrButton", {{"BS", "none"}, {"Bs", "none"}, {"Us", "none"}, {"US", "none"}}},
        DeclaredType{
            "PowerUpScript",
            {{"plife", "none"}, {"pmove", "none"}, {"US", "none"},  {"slider", "none"}, {"lvlTexto", "none"},
             {"ps", "none"},    {"ps1", "none"},   {"ss", "none"},  {"report", "none"}, {"cnt", "none"}, {"currentxp", "0"},
             {"currentlvl", "1"},
             {"lvl2Xp", {}},    {"lvl3xp", {}},    {"lvl4xp", {}},  {"lvl5xp", {}},     {"lvl6xp", {}},
             {"lvl7xp", {}},    {"lvl8xp", {}},    {"lvl9xp", {}},  {"lvl10xp", {}},    {"lvl11xp", {}},
             {"lvl12xp", {}},   {"lvl13xp", {}},   {"lvl14xp", {}}, {"lvl15xp", {}},    {"lvl16xp", {}},
             {"lvl17xp", {}},   {"lvl18xp", {}},   {"lvl19xp", {}}, {"lvl20xp", {}},    {"lvl21xp", {}},
             {"lvl22xp", {}},   {"lvl23xp", {}},   {"lvl24xp", {}}, {"lvl25xp", {}},    {"lvl26xp", {}},
             {"lvl27xp", {}},   {"lvl28xp", {}},   {"lvl29xp", {}}, {"lvl30xp", {}},    {"lvl31xp", {}},
             {"lvl32xp", {}},   {"lvl33xp", {}},   {"lvl34xp", {}}, {"lvl35xp", {}},    {"lvl36xp", {}},
             {"lvl37xp", {}},   {"lvl38xp", {}},   {"lvl39xp", {}}, {"lvl40xp", {}},    {"lvl41xp", {}}}}));

}  // namespace
}  // namespace ember::test
