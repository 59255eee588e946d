// What a card says its pick does now, in the game's words, with the numbers the pick will
// change as they stand and as the pick leaves them ("Damage 3 → 3.5"). The steps are those the
// picks apply (ButtonScript), so a card never promises what the pick does not do.
#pragma once

#include <string>

#include "progression/upgrade_kind.h"

namespace ember {

class ButtonScript;

std::string CardText(const ButtonScript& bs, UpgradeKind kind);

}  // namespace ember
