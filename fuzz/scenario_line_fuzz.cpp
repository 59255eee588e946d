// Any bytes as scenario lines, one per line, run on the level loaded afresh: the runner runs each
// line or refuses it, and never ends the process, hangs or runs undefined code (AddressSanitizer,
// UndefinedBehaviorSanitizer). ./test runs it over the scenario files and the reproducers.
//
// Each input starts on a small scene of its own. The game runs at most kFrames frames per input:
// a `run` or `frames` line that would go past them is left out (it would test the time the game
// takes, not the line), so this harness keeps its own count of the frame length that `frame`
// lines set, as the runner does. `load` lines are left out too: reading scenes is the loader's
// fuzz target's work, and the level takes a hundred times longer to load than a line to run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "fuzz_engine.h"
#include "platform/loading/scene_loader.h"
#include "platform/public/objects/scene.h"

namespace {

constexpr double kFrames = 50;

bool Number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
}

// The first two blank-separated words, as the runner splits them.
std::vector<std::string> FirstWords(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; words.size() < 2 && i < line.size();) {
        const std::size_t start = line.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        i = end;
    }
    return words;
}

class FrameBudget {
public:
    // Whether the line may run; takes the frames it runs out of the budget.
    bool Allows(const std::string& line) {
        const std::vector<std::string> w = FirstWords(line);
        double n = 0;
        if (!w.empty() && w[0] == "load") return false;
        if (w.size() < 2 || !Number(w[1], n)) return true;
        if (w[0] == "frame" && n > 0 && n <= 60) frame_ = static_cast<float>(n);
        const double frames = w[0] == "frames" ? n : w[0] == "run" ? n / frame_ : 0;
        if (!(frames <= left_)) return false;  // NaN too: the runner refuses it, but why risk it
        left_ -= std::max(0.0, frames);
        return true;
    }

private:
    float frame_ = 0.02f;
    double left_ = kFrames;
};

// A few objects under the level's names, with fields of every kind the runner reads and writes.
const char* kScene = R"({
  "tags": ["Player", "Enemie"],
  "objects": [
    {"name": "Canvas", "components": {"Canvas": {}}, "children": [
      {"name": "Hud", "children": [
        {"name": "HealthBar", "components": {"UiRect": {"size": [236, 34]}, "UiImage": {"color": "#ff000080"},
                                             "Slider": {"maxValue": 20, "value": 20}}}]},
      {"name": "Clock", "components": {"UiRect": {}, "Label": {"text": "0"}}},
      {"name": "PausePanel", "active": false, "components": {"UiRect": {}}},
      {"name": "PauseButton", "components": {"UiRect": {"size": [96, 96]}, "UiImage": {},
                                             "Button": {"onClick": [{"target": "Game", "call": "Pause.p"}]}}}]},
    {"name": "Game", "components": {"Pause": {"panel": "Canvas/PausePanel"}, "timeModifier": {},
        "Contador": {"textoTiempo": "Canvas/Clock", "dtxt": "Canvas/Clock", "wtxt": "Canvas/Clock",
                     "mdtxt": "Canvas/Clock"}}},
    {"name": "Player", "tag": "Player", "position": [1, 2], "rotation": 30,
     "components": {"Body": {}, "CircleCollider": {"radius": 0.5}, "Sprite": {"image": "mage"}}}
  ],
  "templates": {"Skeleton": {"tag": "Enemie", "components": {"Sprite": {}}}}
})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh engine each time: nothing one input did (the speed, a finger down, a held key)
    // reaches the next.
    const std::unique_ptr<ember::Engine> engine = ember::fuzz::NewEngine();
    std::vector<std::string> problems;
    if (!ember::LoadSceneText(kScene, EMBER_DATA_DIR "/scenes/fuzz.json", engine->NewScene("fuzz"), problems)) {
        for (const std::string& p : problems) std::fprintf(stderr, "the fuzz scene did not load: %s\n", p.c_str());
        std::abort();
    }
    ember::ScenarioRunner runner(*engine);
    FrameBudget budget;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int n = 0;
    for (std::size_t start = 0; start <= text.size(); ++n) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (budget.Allows(line)) runner.Execute(line, "fuzz.scn:" + std::to_string(n + 1));
        start = end + 1;
    }
    return 0;
}
