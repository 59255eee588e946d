/*
 * Uploads the atlas and, when there is one, the font, then turns the scene into a draw list for
 * the renderer.
 */
#include "app/game_screen.h"

#include "app/game_art.h"

namespace ember {

bool GameScreen::Init(const GameArt& art, std::string& error) {
    if (!renderer_.Init(error)) return false;
    SceneArt uploaded;
    uploaded.atlas = &art.atlas;
    uploaded.atlasTexture = renderer_.AddTexture(art.atlas.image(), TextureFilter::Pixels);
    if (art.font.Loaded()) {
        uploaded.font = &art.font;
        uploaded.fontTexture = renderer_.AddTexture(art.font.Atlas(), TextureFilter::Smooth);
    }
    // Draw uses scene_ without a check, so Init must have returned true before it.
    scene_ = std::make_unique<SceneRenderer>(uploaded);
    return true;
}

void GameScreen::Draw(Scene& scene) {
    const CameraView camera = scene_->Build(scene, list_);
    renderer_.Draw(list_, camera);
}

}  // namespace ember
