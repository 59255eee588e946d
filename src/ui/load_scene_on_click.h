// A scene button (the menu's play, the panels' menu): the "exit" transition and a music fade
// for 3 seconds of game time, then the scene at the button's index is loaded.
#pragma once

#include "platform/animator.h"
#include "platform/component.h"
#include "ui/fade_audio.h"

namespace ember {

class LoadSceneOnClick : public Component {
    EMBER_COMPONENT(LoadSceneOnClick)
    Ref<Animator> anim;
    Ref<fadeAudio> fa;

    void LoadByIndex(int sceneIndex);
    void load();

private:
    int si = 0;  // the index asked for, kept for the delayed load
};

}  // namespace ember
