// The fourteen spawn streams of the wave director, for its spawn routines and its schedule.
#pragma once

#include "waves/enemie_generator.h"

namespace ember {

struct SpawnStreams {
    using Stream = EnemieGenerator::Stream;
    // The dead's phase.
    static const Stream tinyZ, zom, skel, bigZ;
    // The orcs' phase.
    static const Stream tinyOrc, orc, morc, sorc, bOrc;
    // The demons' phase.
    static const Stream tinyD, d, w, m, bD;
};

}  // namespace ember
