// A saved run watched in the window: its record played in an engine of its own (the viewer's
// stored settings are left alone, the run's own as it began are used), at the pace it was played
// or four times as fast, its state hash checked every game second as it goes, under the watch
// view (ui/watch_panel.h). The window and the browser page drive it with the viewer's events,
// which go to the view (Close, the pace, Back), never to the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/focus_pause.h"
#include "app/replay/replay.h"
#include "platform/device/device.h"

namespace ember {

class Scene;
class WatchPanel;

// The refusal of a file to watch in one short line, for the title ("Made by another version
// of Emberwood"); `why` is what Open said.
std::string RefusalLine(const std::string& why);

class RunWatch {
public:
    static constexpr float kFast = 4;
    // Real seconds a stalled frame catches up at most: a long stall skips on rather than
    // playing a burst of the run at once.
    static constexpr double kMostBehind = 0.25;

    // The watch of a saved replay at `path` (packed or plain, app/replay/record_file.h); null
    // and why it is refused: no regular file, too large, damaged, of another version of the
    // game or of its level.
    static std::unique_ptr<RunWatch> Open(const std::string& path, const std::string& dataDir, std::string& why);

    Engine& GetEngine() { return *run_.engine; }
    // One shown frame, `seconds` of real time after the last: the viewer's events first (a tap
    // on Close, or Back: false, the watch is over; a tap on the pace, or Enter: 1× or 4×), then
    // the record's frames that time holds at the pace. `drawable`: the pixels the viewer's
    // taps are counted in, which the run's screen may not have.
    bool Frame(const std::vector<DeviceEvent>& events, double seconds, Vec2 drawable);

    bool AtItsEnd() const { return run_.replay->Done(); }
    // Why the run stopped before its end: its state parted from the record's. Empty while it
    // plays as it was recorded.
    const std::string& Stopped() const { return stopped_; }
    float Pace() const { return pace_; }
    long long HashesChecked() const { return run_.replay->HashesChecked(); }

private:
    explicit RunWatch(HeadlessReplay run) : run_(std::move(run)) {}
    void Play(double seconds);
    void Show();

    HeadlessReplay run_;
    FocusPause focus_;
    float pace_ = 1;
    double owed_ = 0;  // real seconds of the run due at the pace, not yet played
    std::string stopped_;
    std::string stoppedAt_;  // the run's time when it stopped, as the bar says it
    const Scene* seen_ = nullptr;
    WatchPanel* panel_ = nullptr;
};

}  // namespace ember
