// Who plays a headless run, and how it picks a card, by the words on the cards shown. A profile
// is a thumb and a way to pick. The autopilot's thumb plays with the card preferences a player
// might have:
//   "health"      health first: max health, speed, damage, fire rate, then the bear, the
//                 wolf, the deer, the cat, the rats;
//   "companions"  companions first: the bear, the wolf, the rats, the deer, the cat, then
//                 damage, fire rate, max health, speed;
//   "damage"      damage first: damage, fire rate, max health, speed, then the wolf, the bear,
//                 the deer, the cat, the rats;
//   "random"      any card shown, each as likely;
//   "always-KIND" that kind whenever it is shown (always-wolf, always-reload: the report's
//                 names of the kinds), else any card shown.
// The scripted players steer without looking and, at an offer, lift the thumb and tap the first
// card half a second later:
//   "still"       never touches the joystick;
//   "careless"    a direction drawn from the seed, held 1 to 3 s, then another;
//   "circle"      a full turn every 10 s;
//   "runner-right", "runner-up", "runner-left", "runner-down": one way, 3° off that axis.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shared/words.h"

namespace ember {

// How the thumb steers.
enum class Thumb : std::uint8_t { Autopilot, Still, Careless, Circle, Runner };
// How a card is picked.
enum class Cards : std::uint8_t { Health, Companions, Damage, Random, Always, First };

struct Profile {
    Thumb thumb = Thumb::Autopilot;
    Cards cards = Cards::Random;
    UpgradeKind always = UpgradeKind::maxHealth;  // Cards::Always: the kind taken when shown
    float heading = 0;                            // Thumb::Runner: degrees, counter-clockwise from right
};

// The profile a name gives (above); none for a name that is no profile's.
std::optional<Profile> ParseProfile(std::string_view name);
// The names, for a message: "health, companions, …, always-KIND".
std::string ProfileNames();

// The kind a card is, read from the first line of its words ("Fireballs hit for", "A bear
// joins you"); none for words that are no card's.
std::optional<UpgradeKind> CardKind(std::string_view words);

// Which of the cards shown (their words, top to bottom) `profile` picks; −1 if none is a card.
int ChooseCard(const Profile& profile, const std::vector<std::string>& cards, std::mt19937& random);

}  // namespace ember
