// How the autopilot picks a card, by the words on the cards shown. Each profile is a simple
// preference a player might have:
//   "health"      health first: max health, speed, damage, fire rate, then the bear, the
//                 wolf, the deer, the cat, the rats;
//   "companions"  companions first: the bear, the wolf, the rats, the deer, the cat, then
//                 damage, fire rate, max health, speed;
//   "damage"      damage first: damage, fire rate, max health, speed, then the wolf, the bear,
//                 the deer, the cat, the rats;
//   "random"      any card shown, each as likely;
// and two that only measure the level, picking as "random" does: "still" never touches the
// joystick, "hold" holds it one way from the start to the end.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "progression/upgrade_kind.h"

namespace ember {

enum class Profile : std::uint8_t { Health, Companions, Damage, Random, Still, Hold };

template <>
struct EnumNames<Profile> {
    static constexpr const char* kNames[] = {"health", "companions", "damage", "random", "still", "hold"};
};

// The kind a card is, read from the first line of its words ("Fireballs hit for", "A bear
// joins you"); none for words that are no card's.
std::optional<UpgradeKind> CardKind(std::string_view words);

// Which of the cards shown (their words, top to bottom) `profile` picks; −1 if none is a card.
int ChooseCard(Profile profile, const std::vector<std::string>& cards, std::mt19937& random);

}  // namespace ember
