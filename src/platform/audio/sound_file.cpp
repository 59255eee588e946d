/*
 * Parses the text as JSON, reads it into a description and renders that, giving up before the
 * render if the reading reported a problem. An object with a "song" key takes the song path and
 * its clip is marked as music; anything else is read as a single sound.
 */
#include "platform/audio/sound_file.h"

#include <nlohmann/json.hpp>

#include "platform/audio/data_problems.h"
#include "platform/audio/json_fields.h"
#include "platform/audio/song_reader.h"
#include "platform/audio/sound_reader.h"

namespace ember {

std::optional<SoundClip> RenderSoundFile(std::string_view text, const std::string& fileName,
                                         std::vector<std::string>& problems) {
    DataProblems report(fileName, problems);
    nlohmann::json root;
    try {
        // The first flag keeps exceptions on, which the catch below relies on; the second skips
        // comments.
        root = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        report.Add("", e.what());
        return std::nullopt;
    }
    if (root.is_object() && root.contains("song")) {
        JsonFields top(root, "", report);
        SongDesc song = ReadSong(*top.Get("song"), "song", report);
        top.ReportUnknown();
        if (report.Any()) return std::nullopt;
        SoundClip clip = RenderSong(song);
        clip.music = true;
        return clip;
    }
    SoundDesc sound = ReadSound(root, "", report);
    if (report.Any()) return std::nullopt;
    return RenderSound(sound);
}

}  // namespace ember
