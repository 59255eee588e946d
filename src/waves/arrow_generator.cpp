#include "waves/arrow_generator.h"

#include <iterator>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(ArrowGenerator) {
    type.Field("player", &ArrowGenerator::player)
        .Field("ArrowR", &ArrowGenerator::ArrowR)
        .Field("ArrowL", &ArrowGenerator::ArrowL)
        .Field("ArrowU", &ArrowGenerator::ArrowU)
        .Field("ArrowD", &ArrowGenerator::ArrowD)
        .Field("alertr", &ArrowGenerator::alertr)
        .Field("alertl", &ArrowGenerator::alertl)
        .Field("alertu", &ArrowGenerator::alertu)
        .Field("alertd", &ArrowGenerator::alertd)
        .Field("canvas", &ArrowGenerator::canvas)
        .Field("timeToPass", &ArrowGenerator::timeToPass)
        .Field("n", &ArrowGenerator::n)
        .Routine("SpawnPot", &ArrowGenerator::SpawnPot)
        .Routine("alert", &ArrowGenerator::alert);
}

namespace {

// Where a side puts its arrow, and its warning.
struct Side {
    TemplateRef ArrowGenerator::*arrow;
    ObjectRef ArrowGenerator::*warning;
    Vec2 offset;     // from the player, world units
    float rotation;  // degrees, counter-clockwise on screen
};

// 11 units off the player across, 7 along; the arrow picture points up before it is turned.
const Side kSides[] = {
    {&ArrowGenerator::ArrowR, &ArrowGenerator::alertl, {-11, 0}, -90},
    {&ArrowGenerator::ArrowL, &ArrowGenerator::alertr, {11, 0}, 90},
    {&ArrowGenerator::ArrowU, &ArrowGenerator::alertd, {0, -7}, 0},
    {&ArrowGenerator::ArrowD, &ArrowGenerator::alertu, {0, 7}, 180},
};

// Side `n`, or null when `n` names none.
const Side* SideOf(int n) {
    if (n < 1 || n > static_cast<int>(std::size(kSides))) return nullptr;
    return &kSides[n - 1];
}

}  // namespace

void ArrowGenerator::Start() {
    StartRoutine("SpawnPot");
    StartRoutine("alert");
}

// The warning of a cycle: its side is drawn here, 3 s before the arrow, and the warning that
// goes off is the one `n` names then.
Routine ArrowGenerator::alert() {
    co_await Wait(timeToPass - 3);
    n = RandomRange(1, 5);
    if (const Side* side = SideOf(n)) (this->*side->warning)->SetActive(true);
    co_await Wait(3);
    if (const Side* side = SideOf(n)) (this->*side->warning)->SetActive(false);
}

// The arrow of a cycle, placed from where the player stands now, not where it stood at the
// warning; then the next cycle begins.
Routine ArrowGenerator::SpawnPot() {
    co_await Wait(timeToPass);
    if (const Side* side = SideOf(n))
        Instantiate(this->*side->arrow, player->Position() + side->offset, side->rotation);
    StartRoutine("SpawnPot");
    StartRoutine("alert");
}

}  // namespace ember
