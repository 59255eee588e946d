// The arrow volleys: every `timeToPass` seconds an arrow crosses the field beside the player,
// from one of four sides drawn at random, and for the 3 seconds before it the warning of that
// side is shown. The arrow's motion and what it does to whom it touches come from its template.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class ArrowGenerator : public Component {
    EMBER_COMPONENT(ArrowGenerator)
    ObjectRef player;      // arrows are placed relative to where it stands at the moment of each
    TemplateRef ArrowR;    // side 1: comes from the left, flying right
    TemplateRef ArrowL;    // side 2: comes from the right, flying left
    TemplateRef ArrowU;    // side 3: comes from below, flying up
    TemplateRef ArrowD;    // side 4: comes from above, flying down
    ObjectRef alertr;      // the warning of side 2
    ObjectRef alertl;      // the warning of side 1
    ObjectRef alertu;      // the warning of side 4
    ObjectRef alertd;      // the warning of side 3
    ObjectRef canvas;      // kept in the scene data; nothing reads it
    float timeToPass = 0;  // seconds of one cycle, from its start to its arrow; at least 3
    int n = 0;             // the side of the current cycle, 1 to 4, drawn 3 s before its arrow

    void Start() override;
    Routine SpawnPot();
    Routine alert();
};

}  // namespace ember
