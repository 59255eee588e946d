// No run lost to a phone call: the record of the run on is kept while it goes (saved every few
// seconds and whenever the game goes to the background), the title screen offers a kept run
// that did not finish, and a resume plays its record again headless, a batch of frames under a
// progress bar each shown frame, then gives the player the run paused where it was kept (the focus leaves and comes back as
// its next frame's input, which brings up the pause panel). A run
// that ends (the mage's death, the level's end, Restart, Menu) forgets its record; a record that
// cannot be played is put aside with a warning, and the title offers a new run. The record of a
// run that ended stays while its death or end panel shows, for their "Save replay".
//
// The window and the browser page hand every frame's device input through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/replay/replay.h"
#include "app/replay/run_recorder.h"
#include "platform/public/engine/stored_settings.h"

namespace ember {

class Engine;
class FocusPause;
class Object;
class ResumeProgress;
class ResumeRun;
class SaveReplay;
class Scene;
class Haptics;
class SoundPlayer;

class RunKeeper {
public:
    static constexpr double kSaveEvery = 3;        // real seconds between saves of a run on
    static constexpr double kResumeBatch = 0.03;   // real seconds of replay between shown frames

    // `storage`: where the record of the run on is kept. `firstSeed`: the seed the scene
    // already loaded was given. Seeds every scene a frame asks for, to keep its seed: the
    // seed it asked for (a daily), or a free run's.
    RunKeeper(Engine& engine, std::unique_ptr<SettingsStorage> storage, std::uint32_t firstSeed);
    ~RunKeeper();
    RunKeeper(const RunKeeper&) = delete;
    RunKeeper& operator=(const RunKeeper&) = delete;

    // Before a frame, the device's input: handed to the game and recorded; during a resume, the
    // record's frames instead (the device's input is dropped, but for a quit). Returns the
    // frame's seconds.
    float BeginFrame(FrameInput device, FocusPause& focus);
    // After the frame: the record's state hash, runs that begin and end, saves, the title's
    // offer, a resume asked for there.
    void EndFrame();

    // Where "Save replay" puts a run that ended: gets the file's name and its bytes, returns
    // what the button then says ("Saved"). Without one the button says the run was not saved.
    using ReplaySaver = std::function<std::string(const std::string& name, const std::string& bytes)>;
    void SaveReplaysWith(ReplaySaver saver) { saver_ = std::move(saver); }

    bool Resuming() const { return resume_.has_value(); }
    // Between frames: the run on is saved now (a browser page going to the background may get
    // no further frame).
    void SaveNow();

private:
    void SceneChanged();
    void Save();
    void Forget();
    void Ended();
    void SaveAsked();
    void Offer();
    void PutAside(const std::string& why);
    void BeginResume();
    void EndResume();
    void PartedResume(const std::string& why);
    void Resound();
    void Resound(const Object& o);
    void ShowProgress(float done);

    Engine& engine_;
    std::unique_ptr<SettingsStorage> storage_;
    std::uint32_t seed_;
    RunRecorder recorder_;
    const Scene* seen_ = nullptr;
    double lastSave_ = 0;
    bool saveNow_ = false;
    bool comeBack_ = false;  // a resume ended: the device is here, whatever the record's last focus
    std::optional<ParsedRecord> kept_;  // what the title offers
    ResumeRun* offer_ = nullptr;         // the title's offer, in the scene seen
    std::optional<Replay> resume_;
    ResumeProgress* progress_ = nullptr;  // the resumed scene's panel
    Vec2 liveScreen_;                     // the device's screen, which the run gets back
    SoundPlayer* sound_ = nullptr;        // the device's sound, away while a resume plays
    Haptics* haptics_ = nullptr;          // and its vibrations
    std::vector<DeviceEvent> afterResume_;
    ReplaySaver saver_;
    std::string ended_;                // the record of the run that ended, while its panel shows
    std::vector<SaveReplay*> saves_;   // the panels' buttons, in the scene seen
};

}  // namespace ember
