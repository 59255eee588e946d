// The scene on the GL surface: the art uploaded once, then each frame the scene renderer's
// draw list through the GL renderer. The window and the offscreen screenshots both draw this way.
#pragma once

#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/image.h"
#include "platform/render/scene_renderer.h"

namespace ember {

class Scene;
struct GameArt;

class GameScreen {
public:
    // Needs a current GL ES 2 context, which must outlive this screen. `art` must outlive it too.
    bool Init(const GameArt& art, std::string& error);

    // Draws the frame of `scene` at the engine's screen size into the current surface.
    void Draw(Scene& scene);
    // What the last Draw produced: RGBA, rows top to bottom.
    Image ReadFrame() const { return renderer_.ReadFrame(); }
    const GlRenderer& Renderer() const { return renderer_; }

private:
    GlRenderer renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    DrawList list_;
};

}  // namespace ember
