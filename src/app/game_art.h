// The pictures and the font the game draws with, read once at start-up: every sprite of
// data/sprites packed into one atlas, and the interface font baked into glyphs. CPU only; the
// screen uploads them.
#pragma once

#include <string>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/text.h"

namespace ember {

struct GameArt {
    Atlas atlas;
    Font font;

    // Reads `spritesDir` and `fontFile`. Every problem goes to `problems`; what could be read is
    // kept, so a sprite with a mistake goes missing instead of the whole picture. False when
    // nothing can be drawn at all (no atlas).
    bool Load(const std::string& spritesDir, const std::string& fontFile, std::vector<std::string>& problems);
};

// Where the game finds its font: the build's data folder, which CMake fills from Debian's
// fonts-dejavu-core.
std::string DefaultFontFile();

}  // namespace ember
