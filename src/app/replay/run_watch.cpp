/*
 * Plays a stored record in its own engine and shows how far it has got. Open builds the watch or
 * says why not; then Frame is called once per shown frame and handles the viewer's events, plays
 * the record's frames that are due, and refreshes the panel. Play and Show share the panel's pace
 * and the stop message: once a state hash disagrees, no further frame is played, but the panel is
 * still updated.
 */
#include "app/replay/run_watch.h"

#include <algorithm>

#include "app/replay/record_file.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "ui/resume_run.h"
#include "ui/watch_panel.h"

namespace ember {

std::string RefusalLine(const std::string& why) {
    // The reason is matched by phrases in its text, so rewording those messages elsewhere changes
    // the line shown here; a reason that fits none of them reads as damage.
    if (why.find("another version of Emberwood") != std::string::npos) return "Made by another version of Emberwood";
    if (why.find("has changed since") != std::string::npos) return "Made with another version of the level";
    if (why.starts_with("larger")) return "Too large for a replay";
    if (why.find("regular file") != std::string::npos || why.find("folder") != std::string::npos) return "Not a file";
    return "Damaged: not a replay this game can play";
}

std::unique_ptr<RunWatch> RunWatch::Open(const std::string& path, const std::string& dataDir, std::string& why) {
    std::string text;
    if (!ReadRecordFile(path, text, why)) return nullptr;
    HeadlessReplay run = StartReplay(text, dataDir, why);
    if (!run.replay) return nullptr;
    return std::unique_ptr<RunWatch>(new RunWatch(std::move(run)));
}

bool RunWatch::Frame(const std::vector<DeviceEvent>& events, double seconds, Vec2 drawable) {
    Scene* scene = run_.engine->ActiveScene();
    if (!scene) return false;
    const HandleScope own(*scene);  // the panel's handles are the watched scene's, whatever the page shows
    const Vec2 screen = run_.engine->ScreenSize();
    // Turns drawable pixels into the run's screen pixels: 540 across over a drawable of 1080 gives
    // 0.5. A drawable without size scales by 1 instead of dividing by zero.
    const Vec2 scale{drawable.x > 0 ? screen.x / drawable.x : 1, drawable.y > 0 ? screen.y / drawable.y : 1};
    for (const DeviceEvent& e : events) {
        using K = DeviceEventKind;
        const Vec2 at{e.position.x * scale.x, e.position.y * scale.y};
        const WatchPanel::Press press = e.kind == K::PointerDown && panel_ ? panel_->At(at) : WatchPanel::Press::None;
        if (e.kind == K::Back || e.kind == K::Quit || press == WatchPanel::Press::Close) return false;
        if (e.kind == K::Confirm || press == WatchPanel::Press::Pace) pace_ = pace_ > 1 ? 1 : kFast;
    }
    Play(seconds);
    Show();
    return true;
}

void RunWatch::Play(double seconds) {
    if (AtItsEnd() || !stopped_.empty()) return;
    Engine& engine = *run_.engine;
    Replay& replay = *run_.replay;
    // At pace 4 a stall of one second would owe 4 run seconds; the cap cuts it to 0.25 * 4 = 1.
    owed_ = std::min(owed_ + seconds * pace_, kMostBehind * pace_);
    while (owed_ > 0 && !replay.Done()) {
        const float frame = replay.BeginFrame(engine, focus_);
        engine.Frame(frame);
        std::string parted;
        if (!replay.EndFrame(engine, parted)) {
            stopped_ = parted;
            stoppedAt_ = MinutesAndSeconds(float(replay.Seconds(engine)));
            return;
        }
        // The last frame may take more than was owed. The negative rest carries over, so the
        // average pace stays right.
        owed_ -= frame;
    }
}

void RunWatch::Show() {
    Scene* scene = run_.engine->ActiveScene();
    if (!scene) return;
    const HandleScope own(*scene);
    if (scene != seen_) {
        seen_ = scene;
        // The old pointer belongs to the scene that was left, so it is dropped before the search.
        panel_ = nullptr;
        scene->ForEachObject([&](Object& o) {
                if (WatchPanel* p = o.Find<WatchPanel>(); p && !panel_) panel_ = p;
            });
    }
    if (!panel_) return;
    const Replay& replay = *run_.replay;
    const float done = replay.Frames() ? float(replay.Played()) / float(replay.Frames()) : 1;
    const std::string now = MinutesAndSeconds(float(replay.Seconds(*run_.engine)));
    const std::string says = !stopped_.empty() ? "Stopped at " + stoppedAt_ + ": not as recorded"
                             : AtItsEnd()       ? "The end: " + now
                                                : now + " / " + MinutesAndSeconds(float(LastSecond(replay.Record())));
    panel_->Show(done, says, pace_);
}

}  // namespace ember
