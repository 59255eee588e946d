// Frames drawn without a window, on SDL's offscreen surface: screenshots of a headless run and
// of scenario files, in CI too, where there is no display. The surface and the art are opened
// at the first frame asked for, so runs that take no screenshot never touch GL.
#pragma once

#include <memory>
#include <string>

#include "platform/public/engine/math.h"
#include "platform/render/image.h"

namespace ember {

class Device;
class Engine;
class GameScreen;
struct GameArt;

class OffscreenFrames {
public:
    // `dataDir` holds sprites/.
    explicit OffscreenFrames(std::string dataDir);
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    // Draws the current frame of the engine's active scene at the engine's screen size.
    bool Capture(Engine& engine, Image& frame, std::string& error);
    // The same, written to a PNG file (a path relative to the current directory).
    bool Save(Engine& engine, const std::string& path, std::string& error);

private:
    bool Open(Vec2 size, std::string& error);

    std::string dataDir_;
    std::unique_ptr<GameArt> art_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<GameScreen> screen_;
    Vec2 surface_;  // pixels of the open surface
};

}  // namespace ember
