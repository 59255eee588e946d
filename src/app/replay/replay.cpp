/*
 * Checks that a record fits this build and its scene, then plays it back and compares state hashes
 * along the way. Start must succeed first: it seeds the engine, loads the scene and restores
 * speed, volume and clock. After that BeginFrame and EndFrame take turns on the frame that next_
 * points at. ReplayFrames drives the same pair until the record ends, its time limit is reached or
 * a hash differs.
 */
#include "app/replay/replay.h"

#include <cinttypes>
#include <cstdio>

#include "app/replay/state_hash.h"
#include "platform/engine.h"
#include "platform/reflect.h"
#include "ui/resume_progress.h"

namespace ember {

std::uint64_t RunStateHash(const Scene& scene) { return StateHash(scene, RegisteredType<ResumeProgress>()); }

std::string RefusalOf(const RecordHeader& h, const Engine& engine) {
    if (h.build != ThisBuild())
        return "the record was made by another build of Emberwood (" + h.build + "; this one is " + ThisBuild() +
               "), which may play the same inputs differently";
    const std::uint64_t now = SceneVersion(engine.ScenePath(h.scene));
    if (now == 0) return "the record's scene \"" + h.scene + "\" is not in this game";
    if (now != h.sceneVersion)
        return "the record's scene \"" + h.scene + "\" has changed since the record was made";
    return {};
}

bool Replay::Start(Engine& engine, std::string& error) {
    const RecordHeader& h = record_.header;
    // Seeded before the load, so that random draws made while the scene loads follow the record
    // too.
    engine.Rng().Seed(h.seed);
    engine.SetScreenSize(h.screen);
    engine.Log().SetDeveloperRun(h.dev);
    std::vector<std::string> problems;
    if (!engine.LoadScene(h.scene, problems)) {
        error = "the scene \"" + h.scene + "\" did not load" + (problems.empty() ? "" : ": " + problems.front());
        return false;
    }
    engine.Clock().SetSpeed(h.speed);
    engine.SetMasterVolume(h.volume);
    engine.Clock().SetTotals(h.clock);
    next_ = 0;
    checked_ = 0;
    return true;
}

float Replay::BeginFrame(Engine& engine, FocusPause& focus) {
    const FrameInput& input = record_.frames[next_].input;
    ApplyFrameInput(input, engine, focus);
    return input.seconds;
}

bool Replay::EndFrame(Engine& engine, std::string& error) {
    // The index moves on even when no hash was kept, so each BeginFrame needs its EndFrame; a
    // mismatch in the first frame is therefore reported as frame 1.
    const std::optional<SecondHash>& kept = record_.frames[next_++].hash;
    if (!kept || !engine.ActiveScene()) return true;
    const std::uint64_t now = RunStateHash(*engine.ActiveScene());
    if (now == kept->hash) {
        ++checked_;
        return true;
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame %zu (game second %lld): the state hash is %016" PRIx64 ", the record's %016" PRIx64,
                  next_, kept->second, now, kept->hash);
    error = std::string("the replay parted from the record at ") + buf;
    return false;
}

// Start set the clock to the header's totals, so a run that began at 40 and now stands at 55 gives
// 15.
double Replay::Seconds(const Engine& engine) const { return engine.Clock().Time() - record_.header.clock.time; }

long long LastSecond(const ParsedRecord& record) {
    for (auto it = record.frames.rbegin(); it != record.frames.rend(); ++it)
        if (it->hash) return it->hash->second;
    return 0;
}

float ReplayFrames::BeginFrame(Engine& engine) {
    if (replay_.Done() || !parted_.empty() || (until_ > 0 && replay_.Seconds(engine) >= until_)) return -1;
    return replay_.BeginFrame(engine, focus_);
}

void ReplayFrames::EndFrame(Engine& engine) {
    std::string error;
    if (!replay_.EndFrame(engine, error)) parted_ = error;
}

}  // namespace ember
