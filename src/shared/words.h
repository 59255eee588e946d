// The game's shared words: who dealt a hit on an enemy, the hit itself, and the kinds of upgrade
// card. The player, the companions, the enemies, the offer and the run report all speak of
// them, and none of those folders needs another to do so.
#pragma once

#include <array>
#include <cstdint>

#include "platform/public/data/enum_names.h"

namespace ember {

class Object;

// Who dealt a hit on an enemy. Every hit reaches the enemy through HitEnemie with its source
// named (the wand's fireballs and each companion), so that the run report sums the damage and
// the kills of each source in that one place and nowhere else.
enum class HitSource : std::uint8_t { None, Bear, Rats, Deer, Cat, Wolf, Fireball, ChargedFireball };

template <>
struct EnumNames<HitSource> {
    static constexpr const char* kNames[] = {"none", "bear", "rats", "deer", "cat", "wolf", "fireball",
                                             "charged fireball"};
};

// `enemy` (an object tagged "Enemie") takes `damage` through its SimpleEnemie.Hit, with the
// pop-up of `source`, and the run report hears of it (enemies/hit_source.cpp).
void HitEnemie(Object& enemy, float damage, HitSource source);

// The nine kinds of upgrade card, in the order of their fixed kind numbers 1 to 9: the four
// plain raises of the mage and the five companions. The offer draws kinds by number and shows a
// kind only while its pick counter is at most its cap.
enum class UpgradeKind : std::uint8_t { maxHealth, damage, reload, speed, bear, rats, deer, cat, wolf };

template <>
struct EnumNames<UpgradeKind> {
    static constexpr const char* kNames[] = {"maxHealth", "damage", "reload", "speed", "bear",
                                             "rats",      "deer",   "cat",    "wolf"};
};

constexpr int kUpgradeKinds = 9;

constexpr UpgradeKind KindOfNumber(int number) { return static_cast<UpgradeKind>(number - 1); }

// A kind is offered while its pick counter is at most this: 5 + 8 + 4 + 3 + 5 + 4 + 4 + 4 + 4 = 41
// picks in all, one more than the 40 level-ups of a run.
constexpr int OfferedWhileAtMost(UpgradeKind kind) {
    constexpr std::array<int, kUpgradeKinds> kCaps = {4, 7, 3, 2, 4, 3, 3, 3, 3};
    return kCaps[static_cast<std::size_t>(kind)];
}

}  // namespace ember
