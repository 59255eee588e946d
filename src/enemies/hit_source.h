// Who dealt a hit on an enemy. Every hit reaches the enemy through HitEnemie with its source
// named (the wand's fireballs and each companion), so that the run report sums the damage and
// the kills of each source in that one place and nowhere else.
#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace ember {

class Object;

enum class HitSource : std::uint8_t { None, Bear, Rats, Deer, Cat, Wolf, Fireball, ChargedFireball };

template <>
struct EnumNames<HitSource> {
    static constexpr const char* kNames[] = {"none", "bear", "rats", "deer", "cat", "wolf", "fireball",
                                             "charged fireball"};
};

// `enemy` (an object tagged "Enemie") takes `damage` through its SimpleEnemie.Hit, with the
// pop-up of `source`, and the run report hears of it.
void HitEnemie(Object& enemy, float damage, HitSource source);

}  // namespace ember
