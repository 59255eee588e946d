// What a card says its pick does now, in a player's words, with the numbers the pick will change
// as they stand and as the pick leaves them ("Moon: 28 → 30 damage", "every 8 s → 6 s"); what a
// player has no measure for (how far a companion roams, how fast it runs) is said in words
// ("Rats roam wider"). The steps are those the picks apply (ButtonScript), so a card never
// promises what the pick does not do. Each line fits the card's width.
#pragma once

#include <string>

#include "shared/words.h"

namespace ember {

class ButtonScript;

std::string CardText(const ButtonScript& bs, UpgradeKind kind);

}  // namespace ember
