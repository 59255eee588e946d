// A scene button (the menu's play, the panels' menu): the "exit" transition and a music fade
// for 3 seconds of game time, then the scene at the button's index is loaded; the title's
// Daily loads it as the daily run of the day (UTC), whose seed is the date's.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/objects/component.h"
#include "ui/fade_audio.h"

namespace ember {

class LoadSceneOnClick : public Component {
    EMBER_COMPONENT(LoadSceneOnClick)
    Ref<Animator> anim;

private:
    int si = 0;  // the index asked for, kept for the delayed load
    bool daily_ = false;  // the load begins the day's daily run

public:
    Ref<fadeAudio> fa;  // the music that fades out before the load

    void LoadByIndex(int sceneIndex);
    void LoadDaily(int sceneIndex);
    void load();
};

}  // namespace ember
