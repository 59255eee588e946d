// The scene list, data/scenes/scenes.json: the scenes that menu buttons load by number,
//     ["menu", "level"]
// A missing list is no problem (a data folder of tests has none; loads by name still work). A
// damaged one is reported in the development log with its line, and no scene can then be
// loaded by number: a number must never reach a scene other than the one the list meant.
#pragma once

#include <string>
#include <vector>

namespace ember {

class DevLog;

std::vector<std::string> ReadSceneList(const std::string& path, DevLog& log);

}  // namespace ember
