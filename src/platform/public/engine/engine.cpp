/*
 * Holds one scene at a time and drives it frame by frame. RequestLoad only stores a name, a later
 * request replacing an earlier one, and Frame applies it after the scene's last step. Settings,
 * log, random numbers and volume belong to the engine and carry over from scene to scene. The
 * sound player and haptics are borrowed pointers, checked for null before use.
 */
#include "platform/public/engine/engine.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/loading/scene_list.h"
#include "platform/loading/scene_loader.h"
#include "platform/public/components/sound_player.h"
#include "platform/public/objects/scene.h"

namespace ember {

Engine::Engine(EngineConfig config) : dataDir_(std::move(config.dataDir)), ui_(PointerRouter::Make()) {
    log_.SetEcho(config.echoLog);
    if (!config.settings) config.settings = std::make_unique<FileSettingsStorage>(DefaultSettingsPath());
    settings_ = std::make_unique<StoredSettings>(std::move(config.settings), &log_);
    preferences_ = std::make_unique<Preferences>(*settings_, log_);
    if (!config.history) config.history = std::make_unique<MemorySettingsStorage>();
    history_ = std::make_unique<StoredList>(std::move(config.history), &log_);
    sceneList_ = ReadSceneList(dataDir_ + "/scenes/scenes.json", log_);
}

// The scene holds a reference to this engine, so it goes first, while every member is still alive;
// left to member order, those declared after scene_ would be gone already.
Engine::~Engine() { scene_.reset(); }

std::string Engine::ScenePath(std::string_view nameOrPath) const {
    const std::string s(nameOrPath);
    // With dataDir "data", "forest" becomes "data/scenes/forest.json", while "forest.json" and
    // "tmp/forest" are taken as they stand.
    if (s.find('/') != std::string::npos || s.ends_with(".json")) return s;
    return dataDir_ + "/scenes/" + s + ".json";
}

bool Engine::LoadScene(std::string_view nameOrPath, std::vector<std::string>& problems) {
    const std::string path = ScenePath(nameOrPath);
    auto next = std::make_unique<Scene>(*this, std::filesystem::path(path).stem().string());
    next->SetSourcePath(path);
    {
        HandleScope loading(*next);
        if (!LoadSceneFile(path, *next, problems)) return false;
    }
    // Reached only after a successful load, so a failed one leaves the old scene's interface and
    // sounds alone.
    ui_->Reset();
    if (sound_) sound_->StopAll();
    scene_ = std::move(next);
    scene_->MakeResident();
    return true;
}

Scene& Engine::NewScene(std::string name) {
    ui_->Reset();
    // Unlike LoadScene, destroys the old scene before the new one is built.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, std::move(name));
    scene_->MakeResident();
    return *scene_;
}

void Engine::RequestLoad(std::string name) { requestedLoad_ = std::move(name); }

void Engine::RequestLoad(int index) {
    if (index >= 0 && index < static_cast<int>(sceneList_.size())) {
        requestedLoad_ = sceneList_[static_cast<std::size_t>(index)];
    } else {
        // An earlier request, if there is one, still stands.
        log_.Write("error: there is no scene " + std::to_string(index) + " in data/scenes/scenes.json");
    }
}

void Engine::ApplyRequestedLoad() {
    if (requestedLoad_.empty()) return;
    // Cleared before the load, so a failing scene is not tried again every frame and a request
    // made by a callback waits for the next one.
    std::string name = std::exchange(requestedLoad_, {});
    // A scene loaded from "tmp/forest.json" is named "forest"; its source path reloads that file,
    // not the one in the data directory.
    if (scene_ && name == scene_->Name() && !scene_->SourcePath().empty()) name = scene_->SourcePath();
    std::vector<std::string> problems;
    const std::optional<std::uint32_t> seed = std::exchange(requestedSeed_, {});
    if (beforeRequestedLoad) beforeRequestedLoad(seed);
    else if (seed) random_.Seed(*seed);
    if (!LoadScene(name, problems)) {
        for (const std::string& p : problems) log_.Write(p);
        if (onLoadFailed) onLoadFailed(problems);
    }
}

long long Engine::UtcDay() const {
    if (utcDay_) return *utcDay_;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Second 86399 is still day 0, 86400 is day 1.
    return std::chrono::floor<std::chrono::duration<long long, std::ratio<86400>>>(now).count();
}

ShareWay Engine::Share(const std::string& text) {
    if (share) return share(text);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    return ShareWay::Printed;
}

void Engine::SetMasterVolume(float v) {
    masterVolume_ = Clamp(v, 0, 1);
    if (sound_) sound_->SetMasterVolume(masterVolume_);
}

void Engine::SetSound(SoundPlayer* player) {
    sound_ = player;
    if (sound_) sound_->SetMasterVolume(masterVolume_);
    ApplySoundPreferences();
}

void Engine::Vibrate(Vibration v) {
    if (haptics_ && preferences_->IsOn(Preference::Vibration) && haptics_->CanVibrate()) haptics_->Vibrate(v);
}

void Engine::ApplySoundPreferences() {
    // Noted even without a player; SetSound calls this again for a new one.
    soundPreferences_ = preferences_->Changes();
    if (sound_) sound_->SetGroupVolumes(preferences_->Get(Preference::MusicVolume), preferences_->Get(Preference::EffectsVolume));
}

void Engine::Frame(float realSeconds) {
    if (!scene_) return;
    Scene& scene = *scene_;
    const HandleScope running(scene);
    const int physicsSteps = clock_.BeginFrame(realSeconds);
    ui_->Dispatch(scene, input_);
    scene.RunStarts();
    for (int i = 0; i < physicsSteps; ++i) {
        clock_.BeginPhysicsStep();
        // Lets what an earlier step created start before the next fixed update.
        scene.RunStarts();
        scene.RunFixedUpdates();
        scene.RunPhysics();
        clock_.EndPhysicsStep();
    }
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunRoutinesAndCalls();
    scene.RunRemovals();
    if (soundPreferences_ != preferences_->Changes()) ApplySoundPreferences();
    // Last, because it may destroy the scene that `scene` refers to.
    ApplyRequestedLoad();
}

}  // namespace ember
