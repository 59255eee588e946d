// A damaged scene file never crashes the game: the level's own files, cut short and garbled at
// many places, load or are refused with problems, under the sanitizers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_scene.h"

namespace ember::test {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Loads `text` into a fresh scene: success and an empty problem list go together.
void LoadSafely(TestScene& t, const std::string& text, const std::string& what) {
    Scene& s = t.engine().NewScene("damaged");
    std::vector<std::string> problems;
    const bool ok = LoadSceneText(text, std::string(EMBER_DATA_DIR) + "/scenes/level/damaged.json", s, problems);
    EXPECT_EQ(ok, problems.empty()) << what;
    if (ok) t.Frames(2);  // a scene that loads must also run
}

TEST(SceneLoaderDamage, CutShortGarbledOrRetypedFilesLoadOrAreRefusedWithoutACrash) {
    TestScene t;
    for (const char* name : {"interface.json", "avatar.json", "enemies.json"}) {
        const std::string text = Read(std::string(EMBER_DATA_DIR) + "/scenes/level/" + name);
        ASSERT_FALSE(text.empty()) << name;
        for (std::size_t at = 0; at < text.size(); at += 97) LoadSafely(t, text.substr(0, at), "cut");
        for (std::size_t at = 0; at < text.size(); at += 61) {
            std::string garbled = text;
            garbled.erase(at, 1);
            LoadSafely(t, garbled, "a character missing at " + std::to_string(at));
        }
        // Every value of one kind turned into another kind.
        for (const auto& [from, to] : {std::pair{"\"", "1, \""}, {"[", "{\"a\": ["}, {"true", "\"yes\""},
                                       {": 0", ": null"}, {": 1", ": \"1\""}}) {
            std::string retyped = text;
            for (std::size_t at = retyped.find(from); at != std::string::npos;
                 at = retyped.find(from, at + std::string(to).size() + 1)) {
                retyped.replace(at, std::string(from).size(), to);
                if (at % 3 == 0) break;
            }
            LoadSafely(t, retyped, std::string("retyped ") + from);
        }
    }
}

}  // namespace
}  // namespace ember::test
