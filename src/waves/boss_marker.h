// Points at a boss the player cannot see: rides on the boss (a child of its template), and
// while the boss stands outside the clear part of the screen (the safe area less the band of
// bars and buttons at its top) an arrow sits on that part's edge, turned towards the boss. Once
// the boss walks into view the arrow goes.
#pragma once

#include "platform/public/components/camera.h"
#include "platform/public/objects/component.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

class BossMarker : public Component {
    EMBER_COMPONENT(BossMarker)
    Ref<Camera> camera;
    Ref<Canvas> canvas;   // the interface whose safe area and scale the clear part follows
    ObjectRef arrow;      // a world sprite pointing right; turned and placed each frame
    Vec2 aim{0, 0.7f};    // world units from the boss's feet to what the arrow points at
    float topBand = 128;  // reference pixels of bars and buttons along the top
    float margin = 34;    // reference pixels from the clear part's edge to the arrow's centre

    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace ember
