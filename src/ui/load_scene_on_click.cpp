#include "ui/load_scene_on_click.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

EMBER_REFLECT(LoadSceneOnClick) {
    type.Field("anim", &LoadSceneOnClick::anim)
        .State("si", &LoadSceneOnClick::si)
        .Field("fa", &LoadSceneOnClick::fa)
        .Method("LoadByIndex", &LoadSceneOnClick::LoadByIndex)
        .Method("load", &LoadSceneOnClick::load);
}

void LoadSceneOnClick::LoadByIndex(int sceneIndex) {
    SetGameSpeed(1);
    anim->SetBool("exit", true);
    si = sceneIndex;
    fa->FadeSound();
    Invoke("load", 3);
}

void LoadSceneOnClick::load() { GetScene().GetEngine().RequestLoad(si); }

}  // namespace ember
