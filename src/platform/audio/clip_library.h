// Every sound of the game, rendered once at start-up and found by name: the file name without
// ".json" ("fireball_cast_1" for data/sounds/fireball_cast_1.json), which is how templates and
// components name the sound they play.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace ember {

class ClipLibrary {
public:
    // Reads and renders every *.json file of `folder`. Returns the problems found, one line each
    // ("cat_hiss.json: voices[0].attack: expected a number ..."); a file with problems gives no
    // clip and the others load as usual.
    std::vector<std::string> LoadFolder(const std::string& folder);

    // Adds or replaces a clip under `name`.
    void Add(const std::string& name, SoundClip clip);

    // The clip named `name`, or null when there is none. Voices share the clip, so it stays
    // alive while one plays it even if the library is cleared.
    std::shared_ptr<const SoundClip> Find(std::string_view name) const;

    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
};

}  // namespace ember
