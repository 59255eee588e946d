// The nine kinds of upgrade card, in the order of their fixed kind numbers 1 to 9: the four
// plain raises of the mage and the five companions. The offer draws kinds by number and shows a
// kind only while its pick counter is at most its cap.
#pragma once

#include <array>
#include <cstdint>

#include "platform/enum_names.h"

namespace ember {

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
