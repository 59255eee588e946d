#include "support/test_scene.h"

#include <gtest/gtest.h>

namespace ember::test {

TestScene::TestScene() {
    EngineConfig config;
    config.dataDir = EMBER_DATA_DIR;
    config.settings = std::make_unique<MemorySettings>(&settingsText);
    config.echoLog = false;
    engine_ = std::make_unique<Engine>(std::move(config));
    engine_->Rng().Seed(1);
    engine_->NewScene("test");
}

TestScene::TestScene(const std::string& sceneJson) : TestScene() {
    std::vector<std::string> problems;
    // Named as if it lay among the game's scenes, so that it can include the level's parts.
    if (!LoadSceneText(sceneJson, std::string(EMBER_DATA_DIR) + "/scenes/test.json", scene(), problems)) {
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        ADD_FAILURE() << "the test scene did not load:\n" << all;
    }
}

void TestScene::Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) engine_->Frame(seconds);
}

}  // namespace ember::test
