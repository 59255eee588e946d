// How the autopilot steers, from what it sees: as a decent player does, it keeps clear of the
// crowd and circles round it, so that the wand works on what follows; it walks round the trees
// that would stop it, fetches a potion it has seen when it is hurt, steps off the row or column
// that an arrow warning names, and closes in on enemies that stay out of the wand's reach.
#pragma once

#include <vector>

#include "app/autopilot/eyes.h"

namespace ember {

// What the autopilot keeps in mind from one look to the next.
struct SteerMemory {
    Vec2 last{1, 0};     // the way it steered last
    bool moving = false;  // it steered at its last look (it did not stand)
    float circling = 1;  // +1 round the crowd counter-clockwise, −1 clockwise
    ArrowSide warned = ArrowSide::None;  // the last warning seen, remembered a moment after it goes
    float warnedFor = 0;                 // seconds it is still heeded
    std::vector<Vec2> potions;           // potions seen and not seen gone
    Vec2 lastMage;
    float stillFor = 0;  // seconds the mage has hardly moved while steered
    float unstickFor = 0;  // seconds it still turns away from what stopped it
    Vec2 unstickWay;
};

// A unit vector, the way to steer for the next moment, or (0, 0) to stand.
Vec2 Steer(const ScreenView& view, SteerMemory& memory, float seconds);

}  // namespace ember
