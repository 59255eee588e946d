/*
 * Starts the exit transition and the music fade at a press, and asks for the scene when the
 * delayed `load` runs.
 */
#include "ui/load_scene_on_click.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "report/daily.h"

namespace ember {

EMBER_REFLECT(LoadSceneOnClick) {
    type.Field("anim", &LoadSceneOnClick::anim)
        .State("si", &LoadSceneOnClick::si)
        .Field("fa", &LoadSceneOnClick::fa)
        .Method("LoadByIndex", &LoadSceneOnClick::LoadByIndex)
        .Method("LoadDaily", &LoadSceneOnClick::LoadDaily)
        .Method("load", &LoadSceneOnClick::load);
}

void LoadSceneOnClick::LoadByIndex(int sceneIndex) {
    SetGameSpeed(1);
    anim->SetBool("exit", true);
    si = sceneIndex;
    // Clears what an earlier daily press may have left.
    daily_ = false;
    fa->FadeSound();
    Invoke("load", 3);
}

void LoadSceneOnClick::LoadDaily(int sceneIndex) {
    LoadByIndex(sceneIndex);
    // Set after the call, because LoadByIndex clears it.
    daily_ = true;
}

void LoadSceneOnClick::load() {
    Engine& engine = GetScene().GetEngine();
    // The day is read when the load runs, not at the press.
    if (daily_) engine.RequestSeed(DailySeed(engine.UtcDay()));
    engine.RequestLoad(si);
}

}  // namespace ember
