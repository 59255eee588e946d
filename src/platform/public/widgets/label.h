// A text label: the survival clock, the end-of-run texts, the level, damage pop-ups. In the
// interface its size is in reference pixels; on a world object (a pop-up) in world units.
#pragma once

#include <cstdint>
#include <string>

#include "platform/public/components/text_align.h"
#include "platform/public/objects/component.h"

namespace ember {

class Label : public Component {
    EMBER_COMPONENT(Label)
    std::string text;
    float fontSize = 32;   // height of a line
    Color color;
    TextAlign align = TextAlign::Centre;  // "left", "center" or "right" of the rectangle or the point
    bool outline = true;   // a dark rim that keeps the text readable over the forest
    bool shadow = false;   // a dark drop shadow below and right of it: a number over a busy crowd

private:
    friend class SceneRenderer;
    // What the renderer shaped `text` into last time, at which size: a pop-up is shaped again
    // only when its text changes.
    struct Shaped {
        std::uint64_t by = 0;  // which renderer's look-ups (see SceneRenderer); 0: none yet
        std::string text;
        float size = 0;
        const void* shape = nullptr;
    };
    mutable Shaped shaped_;
};

}  // namespace ember
