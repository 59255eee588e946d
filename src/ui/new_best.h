// A beaten best time is a moment: when the survival clock stops on a time above the best the
// player had before this run (a daily run: the best of its date), the actions of `onNewBest` run (the panels' "New best!" shows)
// and a fanfare plays. A first run has no best to beat yet: its time simply becomes the best.
#pragma once

#include "platform/public/data/event_list.h"
#include "platform/public/objects/component.h"
#include "player/contador.h"

namespace ember {

class NewBest : public Component {
    EMBER_COMPONENT(NewBest)
    Ref<Contador> cnt;
    EventList onNewBest;
    TemplateRef sound;  // a sound template, removed after 3 seconds

    void Start() override;
    void Update() override;

private:
    float before_ = 0;    // the stored best when the run began
    bool ended_ = false;  // the clock's stop was seen
};

}  // namespace ember
