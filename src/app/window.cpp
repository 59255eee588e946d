#include "app/window.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <iostream>
#include <thread>
#include <vector>

#include "app/focus_pause.h"
#include "app/game_art.h"
#include "app/game_audio.h"
#include "app/game_screen.h"
#include "app/replay/run_keeper.h"
#include "app/replay/run_watch.h"
#include "app/run_loop.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

namespace {

// While the game is in the background nothing is shown and the sound runs dry; a short nap a
// frame keeps it from spinning the phone's processor meanwhile.
constexpr auto kBackgroundNap = std::chrono::milliseconds(50);

// The window's frame: drawn, the sound fed, shown.
void Show(Engine& engine, Device& device, GameScreen& screen) {
    if (Scene* scene = engine.ActiveScene()) screen.Draw(*scene);
    device.PumpAudio();
    device.Present();
}

class WindowHost : public FrameHost {
public:
    WindowHost(Device& device, GameScreen& screen, RunKeeper& keeper)
        : device_(device), screen_(screen), keeper_(keeper), last_(device.Seconds()) {}

    float BeginFrame(Engine&) override {
        FrameInput input;
        device_.PollEvents(input.events);
        input.insets = device_.SafeInsets();
        input.keys = {device_.Axis("Horizontal"), device_.Axis("Vertical")};
        const double now = device_.Seconds();
        input.seconds = WholeMicroseconds(now - last_);
        last_ = now;
        return keeper_.BeginFrame(std::move(input), focus_);
    }

    void EndFrame(Engine& engine) override {
        keeper_.EndFrame();
        if (focus_.IsAway(FocusPause::Away::Background)) {
            std::this_thread::sleep_for(kBackgroundNap);
            return;
        }
        Show(engine, device_, screen_);
    }

private:
    Device& device_;
    GameScreen& screen_;
    RunKeeper& keeper_;
    FocusPause focus_;
    double last_;
};

void Report(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::cerr << "emberwood: " << line << "\n";
}

// The window, the art and the sound around what `play` does with them. `screen`: the screen
// the game lays itself out on, or none to take the window's.
int InWindow(Engine& engine, const DeviceOptions& options, const std::string& dataDir, std::optional<Vec2> screenSize,
             const std::function<void(Device&, GameScreen&)>& play) {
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
    engine.SetScreenSize(screenSize.value_or(device->DrawableSize()));
    if (Scene* scene = engine.ActiveScene()) screen.Draw(*scene);
    device->Present();
    GameAudio audio;
    if (device->HasAudio()) audio.Load(dataDir + "/sounds", problems);
    Report(problems);
    audio.Attach(engine, *device);
    engine.share = [&](const std::string& text) { return device->Share(text); };
    play(*device, screen);
    engine.share = nullptr;
    audio.Detach(engine, *device);
    return 0;
}

}  // namespace

int RunWindow(Engine& engine, const DeviceOptions& options, const std::string& dataDir, const std::string& runRecord,
              std::uint32_t firstSeed) {
    RunKeeper keeper(engine, std::make_unique<FileSettingsStorage>(runRecord), firstSeed);
    keeper.SaveReplaysWith([folder = std::filesystem::path(runRecord).parent_path() / "replays"](
                               const std::string& name, const std::string& bytes) -> std::string {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path path = folder / name;
        if (ec || !FileSettingsStorage(path.string()).Write(bytes)) {
            std::cerr << "emberwood: the replay could not be saved in " << folder.string() << "\n";
            return "Not saved";
        }
        std::cout << "emberwood: the run's replay is saved as " << path.string() << "\n" << std::flush;
        return "Saved";
    });
    return InWindow(engine, options, dataDir, std::nullopt, [&](Device& device, GameScreen& screen) {
        WindowHost host(device, screen, keeper);
        engine.SetHaptics(&device);
        RunFrames(engine, host);
        engine.SetHaptics(nullptr);
    });
}

// The window opens at the record's screen size, which the run laid itself out on.
bool WatchInWindow(RunWatch& watch, const std::string& dataDir, std::string& error) {
    Engine& engine = watch.GetEngine();
    const Vec2 size = engine.ScreenSize();
    DeviceOptions options;
    options.width = int(size.x);
    options.height = int(size.y);
    // Not the run loop's frames: the watch plays the record's frames itself, as many as the
    // pace asks for between two shown ones (a frame more would part from the record).
    const int code = InWindow(engine, options, dataDir, size, [&](Device& device, GameScreen& screen) {
        double last = device.Seconds();
        for (;;) {
            std::vector<DeviceEvent> events;
            device.PollEvents(events);
            const double now = device.Seconds();
            if (!watch.Frame(events, now - last, device.DrawableSize())) break;
            last = now;
            Show(engine, device, screen);
        }
    });
    error = code != 0 ? "no window to watch the run in" : watch.Stopped();
    return error.empty();
}

}  // namespace ember
