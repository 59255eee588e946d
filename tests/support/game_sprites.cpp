/*
 * Loads the art on the first call only; it is never deleted, so the returned reference stays valid
 * until the program ends.
 */
#include "support/game_sprites.h"

#include <string>
#include <vector>

#include "app/game_art.h"

namespace ember::test {

const Atlas& GameSprites() {
    static const GameArt* art = [] {
        auto* loaded = new GameArt;
        std::vector<std::string> problems;
        loaded->Load(std::string(EMBER_DATA_DIR) + "/sprites", DefaultFontFile(), problems);
        return loaded;
    }();
    return art->atlas;
}

}  // namespace ember::test
