// The engine: what outlives a scene (game speed, master volume, stored settings, random
// numbers, the development log, input, the screen) and the one frame loop, written once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/haptics.h"
#include "platform/public/engine/preferences.h"
#include "platform/public/engine/random.h"
#include "platform/public/engine/share_way.h"
#include "platform/public/engine/stored_list.h"
#include "platform/public/engine/stored_settings.h"
#include "platform/public/input/input.h"
#include "platform/public/input/pointer_router.h"
#include "platform/public/input/screen_insets.h"
#include "platform/public/time/game_clock.h"

namespace ember {

class Scene;
class SoundPlayer;

struct EngineConfig {
    std::string dataDir;                        // holds scenes/, sprites/, sounds/
    std::unique_ptr<SettingsStorage> settings;  // null: the user's settings file
    std::unique_ptr<SettingsStorage> history;   // the past runs' list; null: kept in memory
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Scenes --------------------------------------------------------------------------------
    // Loads a scene now, replacing the current one. `nameOrPath`: a name from data/scenes or a
    // file path. On failure the current scene stays and every problem is in `problems`.
    bool LoadScene(std::string_view nameOrPath, std::vector<std::string>& problems);
    // Replaces the current scene with a new, empty one (tests build scenes by hand).
    Scene& NewScene(std::string name);
    Scene* ActiveScene() const { return scene_.get(); }
    // Asks for a load at the end of this frame: by name (the active scene's own name reloads it)
    // or by index in the scene list (data/scenes/scenes.json).
    void RequestLoad(std::string name);
    void RequestLoad(int index);
    const std::vector<std::string>& SceneList() const { return sceneList_; }
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // The next requested load begins a run of this seed instead of a fresh one (the same
    // seed, the same run: the daily forest, a run tried again).
    void RequestSeed(std::uint32_t seed) { requestedSeed_ = seed; }
    // Called before a requested load reads its scene, with the seed asked for if one was: a
    // run's host seeds the new run there. Without a host, the engine seeds the one asked for.
    std::function<void(std::optional<std::uint32_t>)> beforeRequestedLoad;
    // Called when a requested load fails (the old scene goes on).
    std::function<void(const std::vector<std::string>&)> onLoadFailed;

    // --- The frame -----------------------------------------------------------------------------
    // One frame that lasted `realSeconds`: interface input, starts, physics steps, frame steps,
    // routines and delayed calls, removals, then a requested load.
    void Frame(float realSeconds);

    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    Random& Rng() { return random_; }
    StoredSettings& Settings() { return *settings_; }
    // The settings panel's choices, kept in the stored settings; the music and effects volumes
    // reach the sound player at the next frame.
    Preferences& Prefs() { return *preferences_; }
    // The runs played before, newest last, kept between runs of the program.
    StoredList& History() { return *history_; }
    DevLog& Log() { return log_; }
    Input& GetInput() { return input_; }
    PointerRouter& Ui() { return *ui_; }

    // The master volume, kept within 0 to 1; it keeps its value across scene loads.
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v);
    // Where audio sources play; null when the game runs silent (headless, no audio device).
    SoundPlayer* Sound() const { return sound_; }
    void SetSound(SoundPlayer* player);
    // Where vibrations play; null when nothing here vibrates (headless, a replay being resumed).
    Haptics* GetHaptics() const { return haptics_; }
    void SetHaptics(Haptics* haptics) { haptics_ = haptics; }
    // Plays `v` when something here can and the player left vibration on; otherwise nothing.
    void Vibrate(Vibration v);

    // The screen (or headless screen) size in pixels; the interface lays out against it.
    Vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(Vec2 s) { screen_ = s; }
    // What a notch, status bar or home bar covers of that screen (none unless the device says).
    ScreenInsets SafeInsets() const { return insets_; }
    void SetSafeInsets(ScreenInsets i) { insets_ = i; }

    // The calendar day in UTC, in days since 1970-01-01: the system clock's, unless a test or
    // a command line fixed it.
    long long UtcDay() const;
    void SetUtcDay(long long day) { utcDay_ = day; }

    // Hands a text the player shares to the host: the page's share sheet or clipboard, the
    // window's clipboard; without a host it is printed. Says which way it went.
    std::function<ShareWay(const std::string&)> share;
    ShareWay Share(const std::string& text);

    const std::string& DataDir() const { return dataDir_; }
    std::string ScenePath(std::string_view nameOrPath) const;

private:
    void ApplyRequestedLoad();
    void ApplySoundPreferences();

    std::string dataDir_;
    DevLog log_;
    GameClock clock_;
    Random random_;
    Input input_;
    std::unique_ptr<StoredSettings> settings_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<StoredList> history_;
    unsigned soundPreferences_ = 0;  // the preferences' changes the sound player last had
    std::unique_ptr<PointerRouter> ui_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> sceneList_;
    std::string requestedLoad_;
    std::optional<std::uint32_t> requestedSeed_;
    std::optional<long long> utcDay_;
    bool quit_ = false;
    float masterVolume_ = 1;
    SoundPlayer* sound_ = nullptr;
    Haptics* haptics_ = nullptr;
    Vec2 screen_{540, 960};
    ScreenInsets insets_;
};

}  // namespace ember
