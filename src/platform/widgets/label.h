// A text label: the survival clock, the end-of-run texts, the level, damage pop-ups. In the
// interface its size is in reference pixels; on a world object (a pop-up) in world units.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/text_align.h"

namespace ember {

class Label : public Component {
    EMBER_COMPONENT(Label)
    std::string text;
    float fontSize = 32;   // height of a line
    Color color;
    TextAlign align = TextAlign::Centre;  // "left", "center" or "right" of the rectangle or the point
    bool outline = true;   // a dark rim that keeps the text readable over the forest
};

}  // namespace ember
