// Any bytes as a scene file beside the game's own (so that its includes find the level's parts):
// the loader reads them or refuses them with problems, never both and never neither, and a scene
// that loads runs two frames. Under AddressSanitizer and UndefinedBehaviorSanitizer, a crash, a
// hang or a sanitizer report is a finding; ./test runs it over data/scenes and the reproducers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "platform/loading/scene_loader.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh engine each time: nothing one input left (a problem reported once) reaches the next.
    const std::unique_ptr<ember::Engine> engine = ember::fuzz::NewEngine();
    ember::Scene& scene = engine->NewScene("fuzz");
    std::vector<std::string> problems;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool loaded = ember::LoadSceneText(text, EMBER_DATA_DIR "/scenes/fuzz.json", scene, problems);
    if (loaded != problems.empty()) std::abort();
    if (loaded) {
        engine->Frame(0.02f);
        engine->Frame(0.02f);
    }
    return 0;
}
