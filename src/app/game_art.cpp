/*
 * Packs the sprite folder into the atlas, then loads the font; only the atlas decides the result,
 * since a failed font just adds a problem line.
 */
#include "app/game_art.h"

#ifndef EMBER_BUILD_DATA_DIR
#define EMBER_BUILD_DATA_DIR "data"
#endif

namespace ember {

bool GameArt::Load(const std::string& spritesDir, const std::string& fontFile, std::vector<std::string>& problems) {
    const SpriteSheet sheet = LoadSpriteFolder(spritesDir, problems);
    const bool packed = atlas.Build(sheet, problems);
    std::string error;
    if (!font.Load(fontFile, error)) problems.push_back(error + "; labels are not drawn");
    return packed;
}

std::string DefaultFontFile() { return std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile; }

}  // namespace ember
