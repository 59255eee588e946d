/*
 * Reads the list whole or not at all: one bad entry empties the result, so that no later name
 * moves to another number. The text is parsed first; the line index then serves only to tell where
 * a bad entry stands. An empty result can mean no file, a damaged one or an empty list, and of
 * these only the damaged one is logged.
 */
#include "platform/loading/scene_list.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/loading/json_lines.h"
#include "platform/public/engine/dev_log.h"

namespace ember {

namespace {

std::vector<std::string> Refuse(DevLog& log, const std::string& where, const std::string& problem) {
    log.Write("error: " + where + ": " + problem + "; no scene can be loaded by number");
    return {};
}

}  // namespace

std::vector<std::string> ReadSceneList(const std::string& path, DevLog& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = std::filesystem::path(path).filename().string();
    nlohmann::json list;
    try {
        // The two flags make parse throw on bad text and skip comments.
        list = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        return Refuse(log, file + ":" + std::to_string(LineAtOffset(text.str(), e.byte)), "not valid JSON");
    }
    if (!list.is_array())
        return Refuse(log, file + ":1", "expected a list of scene names [\"menu\", \"level\"]");
    const JsonLines lines = IndexJsonLines(text.str());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // For ["menu", ""] this reports "[1]" with the line of pointer "/1".
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            return Refuse(log,
                          file + ":" + std::to_string(lines.Line("/" + std::to_string(i))) + ": [" +
                              std::to_string(i) + "]",
                          "expected a scene name, got " + list[i].dump());
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

}  // namespace ember
