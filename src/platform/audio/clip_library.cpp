/*
 * Turns a folder of sound descriptions into rendered clips kept in a map. LoadFolder lists the
 * files, renders them one by one and stores each result through Add, while failures become lines
 * of the returned list. Find then hands out shared ownership of the stored clip, so replacing a
 * name leaves earlier holders with the old sound.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/sound_file.h"

namespace ember {

namespace {

std::vector<std::filesystem::path> SoundFiles(const std::string& folder, std::vector<std::string>& problems) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range and one problem
    // below instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) problems.push_back(folder + ": cannot read the sound folder: " + error.message());
    // Directory order is unspecified, so sorting keeps the order of the problems the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> ClipLibrary::LoadFolder(const std::string& folder) {
    std::vector<std::string> problems;
    for (const std::filesystem::path& path : SoundFiles(folder, problems)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A failed open leaves `in` failed. An empty file sets the fail bit on `text` only, so it
        // still goes to the renderer.
        if (!in) {
            problems.push_back(path.filename().string() + ": cannot be read");
            continue;
        }
        if (auto clip = RenderSoundFile(text.str(), path.filename().string(), problems))
            Add(path.stem().string(), std::move(*clip));
    }
    return problems;
}

void ClipLibrary::Add(const std::string& name, SoundClip clip) {
    clips_[name] = std::make_shared<const SoundClip>(std::move(clip));
}

std::shared_ptr<const SoundClip> ClipLibrary::Find(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace ember
