/*
 * Draws an engine's active scene into an image without a window, opening an offscreen GL surface
 * on first use and keeping it for later frames. Save goes through Capture, and Capture calls Open
 * when there is no screen yet or the engine's screen size has changed. The screen needs both the
 * art and the device, so it is built last and dropped first.
 */
#include "app/offscreen_frames.h"

#include <iostream>
#include <vector>

#include "app/game_art.h"
#include "app/game_screen.h"
#include "platform/device/device.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "platform/render/png_file.h"

namespace ember {

OffscreenFrames::OffscreenFrames(std::string dataDir) : dataDir_(std::move(dataDir)) {}

// The GL objects go before the surface whose context they live in.
OffscreenFrames::~OffscreenFrames() {
    screen_.reset();
    device_.reset();
}

// A new screen size needs a surface of that size: the old one is closed first, the art stays.
bool OffscreenFrames::Open(Vec2 size, std::string& error) {
    screen_.reset();
    device_.reset();
    if (!art_) {
        art_ = std::make_unique<GameArt>();
        std::vector<std::string> problems;
        art_->Load(dataDir_ + "/sprites", DefaultFontFile(), problems);
        for (const std::string& p : problems) std::cerr << "emberwood: " << p << "\n";
    }
    DeviceOptions options;
    options.offscreen = true;
    options.audio = false;
    options.vsync = false;
    options.width = int(size.x);
    options.height = int(size.y);
    std::vector<std::string> warnings;
    device_ = OpenDevice(options, error, warnings);
    if (!device_) return false;
    auto screen = std::make_unique<GameScreen>();
    if (!screen->Init(*art_, error)) return false;
    // Kept only once Init has succeeded: after a failed Open `screen_` stays empty, so the next
    // Capture tries again instead of drawing on a half-made screen.
    screen_ = std::move(screen);
    surface_ = size;
    return true;
}

bool OffscreenFrames::Capture(Engine& engine, Image& frame, std::string& error) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return error = "no scene is loaded", false;
    const Vec2 size = engine.ScreenSize();
    // Open cuts the size down to whole pixels, so a width of 0.5 would ask for a surface 0 pixels
    // wide.
    if (size.x < 1 || size.y < 1) return error = "the screen has no pixels", false;
    if ((!screen_ || size != surface_) && !Open(size, error)) return false;
    screen_->Draw(*scene);
    frame = screen_->ReadFrame();
    return true;
}

bool OffscreenFrames::Save(Engine& engine, const std::string& path, std::string& error) {
    Image frame;
    if (!Capture(engine, frame, error)) return false;
    if (!WritePng(path, frame)) return error = "cannot write " + path, false;
    return true;
}

}  // namespace ember
