// One file of data/sounds: a sound effect or, when its top level is {"song": ...}, a music loop.
// Comments (// and /* */) are allowed, as in the scene files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace ember {

// Reads and renders the text of a sound file named `fileName` (for messages). Every problem is
// added to `problems` as "file: field: message"; a file with any problem gives no clip.
std::optional<SoundClip> RenderSoundFile(std::string_view text, const std::string& fileName,
                                         std::vector<std::string>& problems);

}  // namespace ember
