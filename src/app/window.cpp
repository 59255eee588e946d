#include "app/window.h"

#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

#include "app/device_events.h"
#include "app/focus_pause.h"
#include "app/game_art.h"
#include "app/game_audio.h"
#include "app/game_screen.h"
#include "app/run_loop.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace ember {

namespace {

// While the game is in the background nothing is shown and the sound runs dry; a short nap a
// frame keeps it from spinning the phone's processor meanwhile.
constexpr auto kBackgroundNap = std::chrono::milliseconds(50);

class WindowHost : public FrameHost {
public:
    WindowHost(Device& device, GameScreen& screen) : device_(device), screen_(screen), last_(device.Seconds()) {}

    float BeginFrame(Engine& engine) override {
        events_.clear();
        device_.PollEvents(events_);
        for (const DeviceEvent& e : events_) ApplyDeviceEvent(e, engine, focus_);
        engine.SetSafeInsets(device_.SafeInsets());
        Input& input = engine.GetInput();
        input.SetAxis("Horizontal", device_.Axis("Horizontal"));
        input.SetAxis("Vertical", device_.Axis("Vertical"));
        const double now = device_.Seconds();
        const float seconds = float(now - last_);
        last_ = now;
        return seconds;
    }

    void EndFrame(Engine& engine) override {
        if (focus_.IsAway(FocusPause::Away::Background)) {
            std::this_thread::sleep_for(kBackgroundNap);
            return;
        }
        if (Scene* scene = engine.ActiveScene()) screen_.Draw(*scene);
        device_.PumpAudio();
        device_.Present();
    }

private:
    Device& device_;
    GameScreen& screen_;
    FocusPause focus_;
    std::vector<DeviceEvent> events_;
    double last_;
};

void Report(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::cerr << "emberwood: " << line << "\n";
}

}  // namespace

int RunWindow(Engine& engine, const DeviceOptions& options, const std::string& dataDir) {
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Device> device = OpenDevice(options, error, warnings);
    if (!device) {
        std::cerr << "emberwood: " << error << "\n";
        return 1;
    }
    Report(warnings);
    std::vector<std::string> problems;
    GameArt art;
    art.Load(dataDir + "/sprites", DefaultFontFile(), problems);
    GameScreen screen;
    if (!screen.Init(art, error)) {
        std::cerr << "emberwood: " << error << "\n";
        return 1;
    }
    // The first picture shows while the sounds are made (half a second), not a blank window.
    engine.SetScreenSize(device->DrawableSize());
    if (Scene* scene = engine.ActiveScene()) screen.Draw(*scene);
    device->Present();
    GameAudio audio;
    if (device->HasAudio()) audio.Load(dataDir + "/sounds", problems);
    Report(problems);
    audio.Attach(engine, *device);
    WindowHost host(*device, screen);
    RunFrames(engine, host);
    audio.Detach(engine, *device);
    return 0;
}

}  // namespace ember
