// Emberwood in a browser page: the same engine, scenes, art, sound and frame as the window
// (app/run_loop.h), on the browser device, one frame per animation frame of the page. The page
// reaches it through the hooks in page_hooks.cpp (Module.scenario and friends, see
// web/module_hooks.js).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/focus_pause.h"
#include "app/game_art.h"
#include "app/game_audio.h"
#include "app/game_screen.h"
#include "app/replay/run_keeper.h"
#include "app/replay/run_watch.h"
#include "app/run_loop.h"
#include "app/scenario.h"
#include "platform/device/device.h"
#include "platform/device/frame_pacer.h"
#include "platform/public/engine/engine.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

class WatchOffer;

class WebGame : private FrameHost {
public:
    // `dataDir`: where the page's packaged data lies in the browser's file system.
    explicit WebGame(std::string dataDir);
    ~WebGame() override;

    // Opens the canvas, bakes the atlas and the sounds, loads the first scene. False with
    // every problem in `problems` (the page shows them instead of the game).
    bool Start(std::vector<std::string>& problems);
    // One animation frame: the page's events, the game's frame, the drawing, the sound. False
    // once the game has asked to quit.
    bool Frame();

    // One scenario line, as `emberwood --script` runs it (see emberwood --help); `where`
    // ("death.scn:12") starts a failure's message. Scene files named by a relative path, and
    // screenshots, are found from the browser file system's working folder.
    ScenarioRunner::Result Scenario(const std::string& line, const std::string& where);
    // From now on the page runs what `emberwood --headless --script` runs: a fresh engine with
    // no sound, no stored settings, the headless 540 x 960 screen, and frames only from
    // scenario lines. The same file then gives the same results in both builds. Reloading the
    // page plays again.
    void StartHeadless();

    // Where an interface object lies, in the game's screen pixels from the top-left corner as
    // the page counts (what a test taps), and the width of that screen; false when the path
    // names no interface object.
    bool PageRect(const std::string& path, ScreenRect& out, float& screenWidth) const;
    // The frames drawn since the start, for the page's frame-rate display.
    long long FramesDrawn() const { return framesDrawn_; }

    // A saved replay the player picked on the title ("Watch a run"), at that path of the
    // browser's file system: watched from the next frame in place of the title, or refused on
    // the title's line with why. The title comes back when the viewer closes the watch.
    void Watch(const std::string& path) { toWatch_ = path; }
    // The watch on, or null.
    const RunWatch* Watching() const { return watch_.get(); }

private:
    float BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    void NewRunner();
    void RebuildScreen();
    void OfferWatch(Engine& engine);
    void StartWatch();
    void WatchFrame();
    void EndWatch();
    bool Capture(Image& frame, std::string& error);

    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::unique_ptr<Device> device_;
    GameArt art_;
    GameAudio audio_;
    std::unique_ptr<GameScreen> screen_;
    // The run on, kept in the page's local storage; none in a headless page.
    std::unique_ptr<RunKeeper> keeper_;
    FocusPause focus_;
    FramePacer pacer_;
    double lastFrame_ = 0;
    long long framesDrawn_ = 0;
    bool headless_ = false;
    // The title's "Watch a run" in the scene seen, the file picked for it, and the watch on.
    const Scene* seen_ = nullptr;
    WatchOffer* watchOffer_ = nullptr;
    std::string toWatch_;
    std::unique_ptr<RunWatch> watch_;
    double watchLast_ = 0;
};

}  // namespace ember
