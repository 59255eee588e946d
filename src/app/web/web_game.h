// Emberwood in a browser page: the same engine, scenes and renderer as the native game, on the
// browser device, driven by the page's animation frames. The page reaches it through the hooks
// in page_hooks.cpp (Module.scenario and friends, see web/index.html).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/mixer_sound_player.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/text.h"
#include "platform/widgets/ui_rect.h"

namespace ember {

class WebGame {
public:
    // `dataDir`: where the page's packaged data lies in the browser's file system.
    explicit WebGame(const std::string& dataDir);
    ~WebGame();

    // Opens the canvas, bakes the atlas and the sounds, loads the first scene. False with
    // every problem in `problems` (the page shows them instead of the game).
    bool Start(std::vector<std::string>& problems);
    // One animation frame: the page's events, the game's frame, the drawing, the sound.
    void Frame();

    // One scenario line, as `emberwood --script` runs it (see emberwood --help).
    ScenarioRunner::Result Scenario(const std::string& line);
    // From now on the page runs what `emberwood --headless --script` runs: a fresh engine with
    // no sound, no stored settings, the headless 540 x 960 screen, and frames only from scenario
    // lines. The same file then gives the same results in both builds. Reloading the page plays
    // again.
    void StartHeadless();
    bool Headless() const { return headless_; }

    // Where an interface object lies on the canvas, in drawing-buffer pixels from the top-left
    // corner, as the page counts (what a test taps); false when the path names no interface
    // object.
    bool PageRect(const std::string& path, ScreenRect& out) const;
    // The frames drawn since the start, for the page's frame-rate display.
    long long FramesDrawn() const { return framesDrawn_; }

private:
    void ApplyDeviceEvents();
    void PauseForBackground();
    void Draw();

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<GlRenderer> renderer_;
    ClipLibrary clips_;
    Mixer mixer_;
    std::unique_ptr<MixerSoundPlayer> sound_;
    Font font_;
    std::vector<DeviceEvent> events_;
    DrawList list_;
    double lastFrame_ = 0;
    long long framesDrawn_ = 0;
    bool headless_ = false;
};

}  // namespace ember
