#include "app/web/web_game.h"

#include <cstdio>

#include "app/autopilot/scenario_autopilot.h"
#include "app/device_events.h"
#include "app/replay/record_file.h"
#include "platform/device/web/browser_frames.h"
#include "platform/device/web/local_storage_settings.h"
#include "platform/device/web/page_files.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/render/png_file.h"
#include "platform/public/objects/scene.h"
#include "report/daily.h"
#include "ui/watch_offer.h"

namespace ember {

namespace {

// Drawing-buffer pixels per point unless the player asks for the full resolution: sharp on any
// phone, and a third of the pixels (and of the heat) of a screen at three pixels a point.
constexpr float kPixelRatioCap = 2;

float PixelRatioCap(Engine& engine) { return engine.Prefs().IsOn(Preference::FullResolution) ? 0 : kPixelRatioCap; }

std::unique_ptr<Engine> NewEngine(const std::string& dataDir, std::unique_ptr<SettingsStorage> settings,
                                  std::unique_ptr<SettingsStorage> history) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.settings = std::move(settings);
    config.history = std::move(history);
    return std::make_unique<Engine>(std::move(config));
}

}  // namespace

// A page opened with ?dev is a developer's run, as emberwood --dev.
WebGame::WebGame(std::string dataDir)
    : dataDir_(std::move(dataDir)),
      engine_(NewEngine(dataDir_, std::make_unique<LocalStorageSettings>(),
                        std::make_unique<LocalStorageSettings>("emberwood.runs"))) {
    engine_->Log().SetDeveloperRun(PageAddressHas("dev"));
    engine_->Prefs().SetReducedMotion(PagePrefersReducedMotion());
    NewRunner();
}

// The scene's sounds go before the mixer, the GL objects before the canvas's context.
WebGame::~WebGame() {
    if (watch_) EndWatch();
    if (device_) audio_.Detach(*engine_, *device_);
    if (device_) device_->OnBackground(nullptr);
    keeper_.reset();
    runner_.reset();
    engine_.reset();
    screen_.reset();
    device_.reset();
}

bool WebGame::Start(std::vector<std::string>& problems) {
    std::string error;
    std::vector<std::string> warnings;
    device_ = OpenDevice(DeviceOptions{}, error, warnings);
    if (!device_) {
        problems.push_back(error);
        return false;
    }
    for (const std::string& w : warnings) engine_->Log().Write("warning: " + w);
    device_->CapPixelRatio(PixelRatioCap(*engine_));
    // A sprite or sound with a mistake goes missing with a line in the log; only a game that
    // cannot draw at all stops here.
    std::vector<std::string> missing;
    const bool drawable = art_.Load(dataDir_ + "/sprites", DefaultFontFile(), missing);
    if (device_->HasAudio()) audio_.Load(dataDir_ + "/sounds", missing);
    for (const std::string& m : missing) engine_->Log().Write("warning: " + m);
    screen_ = std::make_unique<GameScreen>();
    if (!drawable || !screen_->Init(art_, error)) {
        problems.push_back(drawable ? error : "the sprites could not be packed into one picture");
        return false;
    }
    audio_.Attach(*engine_, *device_);
    engine_->SetHaptics(device_.get());
    engine_->share = [this](const std::string& text) { return device_->Share(text); };
    engine_->SetScreenSize(device_->DrawableSize());
    const std::string first = engine_->SceneList().empty() ? "level" : engine_->SceneList().front();
    const std::uint32_t seed = FreeSeed(engine_->Rng());
    engine_->Rng().Seed(seed);
    if (!engine_->LoadScene(first, problems)) return false;
    keeper_ = std::make_unique<RunKeeper>(*engine_, std::make_unique<LocalStorageSettings>("emberwood.run"), seed);
    keeper_->SaveReplaysWith([](const std::string& name, const std::string& bytes) {
        OfferDownload(name, bytes);
        return std::string("Saved");
    });
    device_->OnBackground([this] { keeper_->SaveNow(); });
    lastFrame_ = device_->Seconds();
    return true;
}

bool WebGame::Frame() {
    // Headless, only scenario lines move the game on; the canvas keeps the last frame drawn.
    if (headless_) return true;
    // The frame-rate cap: an animation frame the cap's budget has no room for is let go by. The
    // game's frame lasts the real time since the last one it ran, so the game goes on at its
    // own pace whatever the cap.
    if (!pacer_.Take(device_->Seconds(), int(engine_->Prefs().Get(Preference::FrameRateCap)))) return true;
    if (!toWatch_.empty()) StartWatch();
    if (watch_) {
        WatchFrame();
        return true;
    }
    return RunOneFrame(*engine_, *this);
}

float WebGame::BeginFrame(Engine& engine) {
    if (device_->TakeDrawingRestored()) RebuildScreen();
    FrameInput input;
    device_->PollEvents(input.events);
    input.insets = device_->SafeInsets();
    input.keys = {device_->Axis("Horizontal"), device_->Axis("Vertical")};
    const double now = device_->Seconds();
    input.seconds = WholeMicroseconds(now - lastFrame_);
    lastFrame_ = now;
    const float seconds = keeper_->BeginFrame(std::move(input), focus_);
    // While a run is on, the browser's Back pauses it (and resumes it on the pause panel), and
    // on the death and end panels it goes to the title, instead of leaving the page; on the
    // title screen it leaves as usual.
    device_->HoldBack(BackIsTheGames(engine));
    device_->CapPixelRatio(PixelRatioCap(engine));
    return seconds;
}

void WebGame::EndFrame(Engine& engine) {
    keeper_->EndFrame();
    OfferWatch(engine);
    Scene* scene = engine.ActiveScene();
    if (scene && !device_->DrawingLost()) screen_->Draw(*scene);
    device_->PumpAudio();
    device_->Present();
    ++framesDrawn_;
}

// The page can ask for a file: the title offers "Watch a run", and its press opens the picker.
void WebGame::OfferWatch(Engine& engine) {
    if (!engine.ActiveScene()) return;
    const HandleScope title(*engine.ActiveScene());
    if (engine.ActiveScene() != seen_) {
        seen_ = engine.ActiveScene();
        watchOffer_ = nullptr;
        if (seen_)
            seen_->ForEachObject([&](Object& o) {
                if (WatchOffer* offer = o.Find<WatchOffer>()) watchOffer_ = offer;
            });
        if (watchOffer_) watchOffer_->Offer();
    }
    if (watchOffer_ && watchOffer_->asked) {
        watchOffer_->asked = false;
        PickFile(kMaxRecordBytes);
    }
}

// The watch takes the canvas and the sound; the title waits as it was.
void WebGame::StartWatch() {
    std::string why;
    watch_ = RunWatch::Open(toWatch_, dataDir_, why);
    toWatch_.clear();
    // The watch's engine loaded its scene last: the title's handles are looked up in the title.
    const HandleScope title(*engine_->ActiveScene());
    if (!watch_) {
        std::fprintf(stderr, "emberwood: the replay cannot be watched: %s\n", why.c_str());
        if (watchOffer_) watchOffer_->Refuse(RefusalLine(why));
        return;
    }
    audio_.Detach(*engine_, *device_);
    audio_.Attach(watch_->GetEngine(), *device_);
    watchLast_ = device_->Seconds();
}

// The viewer's events go to the watch view; the browser's Back closes the watch.
void WebGame::WatchFrame() {
    if (device_->TakeDrawingRestored()) RebuildScreen();
    std::vector<DeviceEvent> events;
    device_->PollEvents(events);
    device_->HoldBack(true);
    const double now = device_->Seconds();
    const bool on = watch_->Frame(events, now - watchLast_, device_->DrawableSize());
    watchLast_ = now;
    if (!on) {
        EndWatch();
        return;
    }
    Scene* scene = watch_->GetEngine().ActiveScene();
    if (scene && !device_->DrawingLost()) screen_->Draw(*scene);
    device_->PumpAudio();
    device_->Present();
    ++framesDrawn_;
}

void WebGame::EndWatch() {
    audio_.Detach(watch_->GetEngine(), *device_);
    audio_.Attach(*engine_, *device_);
    watch_.reset();
    if (Scene* title = engine_->ActiveScene()) title->MakeResident();  // the handles are the title's again
    engine_->SetScreenSize(device_->DrawableSize());  // the canvas may have turned meanwhile
    lastFrame_ = device_->Seconds();
}

// The atlas and the font's pages again, in the new context; the old GL names are gone with the
// old context.
void WebGame::RebuildScreen() {
    screen_.reset();
    screen_ = std::make_unique<GameScreen>();
    std::string error;
    if (!screen_->Init(art_, error)) engine_->Log().Write("error: the game cannot draw again after losing its drawing: " + error);
}

ScenarioRunner::Result WebGame::Scenario(const std::string& line, const std::string& where) {
    return runner_->Execute(line, where);
}

void WebGame::StartHeadless() {
    if (watch_) EndWatch();
    seen_ = nullptr;
    watchOffer_ = nullptr;
    if (device_) audio_.Detach(*engine_, *device_);  // a headless run is silent
    if (device_) device_->OnBackground(nullptr);
    keeper_.reset();
    runner_.reset();
    engine_.reset();
    engine_ = NewEngine(dataDir_, std::make_unique<MemorySettingsStorage>(), nullptr);
    NewRunner();
    headless_ = true;
}

void WebGame::NewRunner() {
    runner_ = std::make_unique<ScenarioRunner>(*engine_);
    runner_->capture = [this](Image& frame, std::string& error) { return Capture(frame, error); };
    runner_->screenshot = [this](const std::string& path, std::string& error) {
        Image frame;
        if (!Capture(frame, error)) return false;
        if (!WritePng(path, frame)) return error = "cannot write " + path, false;
        return true;
    };
    AddAutopilot(*runner_, *engine_, [this]() -> const Atlas& { return art_.atlas; });
}

// The scene drawn at the engine's screen size into the canvas's lower-left corner and read
// back, as the native build draws it offscreen. The canvas must be at least that size.
bool WebGame::Capture(Image& frame, std::string& error) {
    Scene* scene = engine_->ActiveScene();
    if (!scene) return error = "no scene is loaded", false;
    if (!screen_) return error = "the page has no canvas to draw on", false;
    if (device_->DrawingLost()) return error = "the page's drawing is lost for now", false;
    const Vec2 size = engine_->ScreenSize();
    const Vec2 canvas = device_->DrawableSize();
    if (size.x > canvas.x || size.y > canvas.y)
        return error = "the page's canvas is smaller than the screen to draw", false;
    screen_->Draw(*scene);
    frame = screen_->ReadFrame();
    return true;
}

bool WebGame::PageRect(const std::string& path, ScreenRect& out, float& screenWidth) const {
    Scene* scene = engine_->ActiveScene();
    Object* o = scene ? scene->FindByPath(path) : nullptr;
    const UiRect* rect = o ? o->Find<UiRect>() : nullptr;
    if (!rect) return false;
    const ScreenRect r = rect->Rect();
    out.min = {r.min.x, engine_->ScreenSize().y - r.min.y - r.size.y};
    out.size = r.size;
    screenWidth = engine_->ScreenSize().x;
    return true;
}

}  // namespace ember
