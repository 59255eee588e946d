// Who dealt a hit on an enemy. Every hit a companion deals reaches the enemy through HitEnemie
// with its companion named, so that whatever comes to sum the damage and the kills of each
// companion over a run listens in that one place and nowhere else.
#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace ember {

class Object;

enum class HitSource : std::uint8_t { None, Bear, Rats, Deer, Cat, Wolf };

template <>
struct EnumNames<HitSource> {
    static constexpr const char* kNames[] = {"none", "bear", "rats", "deer", "cat", "wolf"};
};

// `enemy` (an object tagged "Enemie") takes `damage` through its SimpleEnemie.Hit.
void HitEnemie(Object& enemy, float damage, HitSource source);

}  // namespace ember
