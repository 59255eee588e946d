// Reads a music loop from data/sounds/music_*.json:
//   { "song": {
//       "tempo": 100, "steps_per_beat": 4, "swing": 0, "volume": 0.5,
//       "reverb": {"size": 0.7, "damping": 0.5, "mix": 0.3},
//       "instruments": { "bass": { "volume": 0.8, "gate": 0.9, "reverb": 0.1,
//                                  "echo": {...}, "voices": [ { voice }, ... ] }, ... },
//       "patterns": { "verse": { "steps": 16,
//                                "tracks": { "bass": "A1:4 . . A1 C2:2 E2:2 ...", ... } } },
//       "order": [ ["verse", "drums"], "fill", ... ] } }
// The patterns of one order entry play together; the entry lasts as long as its longest pattern
// and the shorter ones repeat to fill it. A pattern without "steps" is as long as its longest
// track.
// A track is a string of tokens (or a list of strings, one per bar, read as one):
//   .         a rest of one step (".:4" rests four)
//   C4        a note of one step; C4:3 lasts three steps; C4@0.6 plays at 60 % velocity
//   C4+E4+G4  a chord;  x  the instrument's own pitch (drums)
//   |         a bar line, for the reader's eye only
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/data_problems.h"
#include "platform/audio/song.h"

namespace ember {

// The notes of one track; `steps` becomes the number of steps the tokens span.
std::vector<SongNote> ParseTrack(std::string_view text, const std::string& path, DataProblems& problems,
                                 int& steps);

SongDesc ReadSong(const nlohmann::json& value, const std::string& path, DataProblems& problems);

}  // namespace ember
