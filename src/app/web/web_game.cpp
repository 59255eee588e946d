#include "app/web/web_game.h"

#include "platform/device/web/local_storage_settings.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/widgets/ui_router.h"

namespace ember {

namespace {

// A headless run's stored settings: a player's first run, forgotten at the end.
class MemorySettings : public SettingsStorage {
public:
    std::optional<std::string> Read() override { return text_; }
    bool Write(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::string SetAside() override {
        text_.reset();
        return "memory";
    }

private:
    std::optional<std::string> text_;
};

EngineConfig BrowserConfig(const std::string& dataDir, std::unique_ptr<SettingsStorage> settings) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.settings = std::move(settings);
    return config;
}

PointerPhase PhaseOf(DeviceEventKind kind) {
    switch (kind) {
    case DeviceEventKind::PointerDown: return PointerPhase::Down;
    case DeviceEventKind::PointerMove: return PointerPhase::Move;
    default: return PointerPhase::Up;  // a cancelled finger lets go of what it held
    }
}

}  // namespace

WebGame::WebGame(const std::string& dataDir)
    : engine_(std::make_unique<Engine>(BrowserConfig(dataDir, std::make_unique<LocalStorageSettings>()))),
      runner_(std::make_unique<ScenarioRunner>(*engine_)) {}

WebGame::~WebGame() {
    runner_.reset();
    engine_.reset();  // its scene's sounds go before the mixer
    renderer_.reset();  // before the device: it frees GL objects in the device's context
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
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) {
        problems.push_back(error);
        return false;
    }
    if (!font_.Load(engine_->DataDir() + "/" + kDefaultFontFile, error)) problems.push_back(error);
    for (const std::string& p : clips_.LoadFolder(engine_->DataDir() + "/sounds")) problems.push_back(p);
    if (!problems.empty()) return false;
    if (device_->HasAudio()) {
        sound_ = std::make_unique<MixerSoundPlayer>(clips_, mixer_);
        engine_->SetSound(sound_.get());
        device_->SetAudioFeed([this](float* out, int frames) { mixer_.Mix(out, frames); });
    }
    engine_->SetScreenSize(device_->DrawableSize());
    const std::string first = engine_->SceneList().empty() ? "level" : engine_->SceneList().front();
    if (!engine_->LoadScene(first, problems)) return false;
    lastFrame_ = device_->Seconds();
    return true;
}

void WebGame::Frame() {
    const double now = device_->Seconds();
    const float realSeconds = float(now - lastFrame_);
    lastFrame_ = now;
    ApplyDeviceEvents();
    if (!headless_) {
        engine_->SetScreenSize(device_->DrawableSize());
        engine_->Frame(realSeconds);
    }
    Draw();
    device_->PumpAudio();
    ++framesDrawn_;
}

void WebGame::ApplyDeviceEvents() {
    events_.clear();
    device_->PollEvents(events_);
    for (const DeviceEvent& e : events_) {
        switch (e.kind) {
        case DeviceEventKind::PointerDown:
        case DeviceEventKind::PointerMove:
        case DeviceEventKind::PointerUp:
        case DeviceEventKind::PointerCancel:
            if (!headless_) engine_->Ui().Queue({PhaseOf(e.kind), {e.position, e.pointerId}});
            break;
        case DeviceEventKind::Back:
        case DeviceEventKind::FocusLost:
        case DeviceEventKind::Backgrounded: PauseForBackground(); break;
        default: break;
        }
    }
    if (headless_) return;
    engine_->GetInput().SetAxis("Horizontal", device_->Axis("Horizontal"));
    engine_->GetInput().SetAxis("Vertical", device_->Axis("Vertical"));
}

// A phone call, another tab, the home screen: the level stops where it is and shows its pause
// panel, as the pause button would. Scenes without one (the title screen) simply wait.
void WebGame::PauseForBackground() {
    Scene* scene = engine_->ActiveScene();
    const TypeInfo* pause = TypeRegistry::Get().Find("Pause");
    if (!scene || !pause || headless_ || engine_->Clock().Speed() == 0) return;
    scene->ForEachObject([&](Object& o) {
        if (Component* c = o.FindComponent(*pause); c && o.ActiveInHierarchy()) scene->CallByName(*c, "p", {});
    });
}

void WebGame::Draw() {
    CameraView camera;
    camera.viewport = device_->DrawableSize();
    list_.Clear();
    renderer_->Draw(list_, camera);
}

ScenarioRunner::Result WebGame::Scenario(const std::string& line) {
    return runner_->Execute(line, "page");
}

void WebGame::StartHeadless() {
    const std::string dataDir = engine_->DataDir();
    runner_.reset();
    engine_.reset();
    device_->SetAudioFeed(nullptr);  // a headless run is silent; what still played stops here
    engine_ = std::make_unique<Engine>(BrowserConfig(dataDir, std::make_unique<MemorySettings>()));
    runner_ = std::make_unique<ScenarioRunner>(*engine_);
    headless_ = true;
}

bool WebGame::PageRect(const std::string& path, ScreenRect& out) const {
    Scene* scene = engine_->ActiveScene();
    Object* o = scene ? scene->FindByPath(path) : nullptr;
    const UiRect* rect = o ? o->Find<UiRect>() : nullptr;
    if (!rect) return false;
    const ScreenRect r = rect->Rect();
    out.min = {r.min.x, engine_->ScreenSize().y - r.min.y - r.size.y};
    out.size = r.size;
    return true;
}

}  // namespace ember
