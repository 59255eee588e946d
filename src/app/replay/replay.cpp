/*
 * Feeds a parsed run record back into an engine and finds the first frame whose state hash
 * differs. RefusalOf weighs the header against this build and the scene files, Start sets the
 * engine up, then BeginFrame and EndFrame must alternate, one pair per recorded frame, sharing the
 * index next_. ReplayFrames wraps that pair for RunFrames, and StartReplay and PlayHeadless put
 * the whole path together for a replay in an engine of its own.
 */
#include "app/replay/replay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "app/focus_pause.h"
#include "app/replay/state_hash.h"
#include "platform/public/data/reflect.h"
#include "platform/public/engine/engine.h"
#include "platform/public/engine/stored_settings.h"
#include "ui/resume_progress.h"
#include "ui/watch_panel.h"

namespace ember {

std::uint64_t RunStateHash(Scene& scene) {
    return StateHash(scene, {RegisteredType<ResumeProgress>(), RegisteredType<WatchPanel>()});
}

namespace {

// What follows the platform in a build's name ("web-wasm32/3": 3).
std::string_view SimulationOf(std::string_view build) { return build.substr(build.rfind('/') + 1); }

}  // namespace

// Only the number after the slash has to agree, so a "web-wasm32/3" record plays on
// "native-x86_64/3". The slash is looked for first because SimulationOf returns the whole string
// without one, and a bare "3" would match.
std::string RefusalOf(const RecordHeader& h, const Engine& engine) {
    const std::string self = ThisBuild();
    if (h.build.find('/') == std::string::npos || SimulationOf(h.build) != SimulationOf(self))
        return "the record was made by another version of Emberwood (" + h.build + "; this one is " + self +
               "), which may play the same inputs differently";
    const std::uint64_t now = SceneVersion(engine.ScenePath(h.scene));
    // Zero also comes back when a file the scene includes cannot be read.
    if (now == 0) return "the record's scene \"" + h.scene + "\" is not in this game";
    if (now != h.sceneVersion)
        return "the record's scene \"" + h.scene + "\" has changed since the record was made";
    return {};
}

bool Replay::Start(Engine& engine, std::string& error) {
    const RecordHeader& h = record_.header;
    // Seed, screen and developer flag go in before the load, so that whatever the scene does while
    // loading already meets the run's values.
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
    // The totals are set after the load, so the clock starts the first frame exactly at the
    // header's counts.
    engine.Clock().SetTotals(h.clock);
    next_ = 0;
    checked_ = 0;
    return true;
}

float Replay::BeginFrame(Engine& engine, FocusPause& focus) {
    // Needs Done() to be false. The index stays put here; EndFrame moves it on.
    const FrameInput& input = record_.frames[next_].input;
    ApplyFrameInput(input, engine, focus);
    return input.seconds;
}

bool Replay::EndFrame(Engine& engine, std::string& error) {
    // The index advances even when there is no hash to compare, so the message below counts from
    // one: a mismatch at index 0 reads "frame 1".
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

// The run may have begun with time on the clock: a header time of 12.5 and a clock at 15 give 2.5.
double Replay::Seconds(const Engine& engine) const { return engine.Clock().Time() - record_.header.clock.time; }

long long LastSecond(const ParsedRecord& record) {
    for (auto it = record.frames.rbegin(); it != record.frames.rend(); ++it)
        if (it->hash) return it->hash->second;
    return 0;
}

float ReplayFrames::BeginFrame(Engine& engine) {
    // The limit is tested before a frame, so the last one played may end a little past it.
    if (replay_.Done() || !parted_.empty() || (until_ > 0 && replay_.Seconds(engine) >= until_)) return -1;
    return replay_.BeginFrame(engine, focus_);
}

void ReplayFrames::EndFrame(Engine& engine) {
    std::string error;
    if (!replay_.EndFrame(engine, error)) parted_ = error;
}

HeadlessReplay StartReplay(std::string_view text, const std::string& dataDir, std::string& error) {
    std::optional<ParsedRecord> record = ParseRecord(text, error);
    if (!record) return {};
    auto settings = std::make_unique<MemorySettingsStorage>();
    // Written before the engine is built, which takes ownership of the storage.
    if (!record->header.settings.empty()) settings->Write(record->header.settings);
    EngineConfig config;
    config.dataDir = dataDir;
    config.settings = std::move(settings);
    HeadlessReplay r{std::make_unique<Engine>(std::move(config)), nullptr};
    // The engine has to exist by now, since it resolves the scene's path.
    const std::string refusal = RefusalOf(record->header, *r.engine);
    if (!refusal.empty()) {
        error = "refused: " + refusal;
        return {};
    }
    r.replay = std::make_unique<Replay>(std::move(*record));
    if (!r.replay->Start(*r.engine, error)) return {};
    return r;
}

std::string PlayHeadless(HeadlessReplay& r, double until, std::string& summary) {
    FocusPause focus;
    ReplayFrames host(*r.replay, focus, until);
    const auto start = std::chrono::steady_clock::now();
    const long long frames = RunFrames(*r.engine, host);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char buf[200];
    std::snprintf(buf, sizeof buf, "replayed %lld of %zu frames (%.2f game seconds) in %.2f s: %lld state hashes as recorded",
                  frames, r.replay->Frames(), r.replay->Seconds(*r.engine), wall, r.replay->HashesChecked());
    summary = buf;
    return host.Parted();
}

}  // namespace ember
