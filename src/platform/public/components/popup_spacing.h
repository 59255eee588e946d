// Damage numbers born at one spot in one moment stand apart: "4.5" and "3" struck together
// never read "435". Each new number goes to the first place up a short column above its spot
// that none of the numbers born a moment before covers where they have risen to (they rise
// alike, so they stay apart). A number born over the one picture kept clear of numbers (the
// mage's, whom the dead crowd onto) starts its column just above it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/public/objects/component.h"

namespace ember {

// A number's box: where its middle stands and its width and height, in world units.
struct PopupBox {
    Vec2 at;
    Vec2 size;
};

// Where a number of `size` born at `at` goes: `at` itself, or one box height higher (or a box
// to either side, half a box lower, staggered so as never to read as one number with it), or
// two, up to `column` steps up, the first place that overlaps none of `taken`; when every place
// is taken (a brawl), the one that overlaps them least, the first of equals.
Vec2 PlaceApart(Vec2 at, Vec2 size, std::span<const PopupBox> taken, int column);

// The numbers born lately, kept for the pop-ups that name it.
class PopupSpacing : public Component {
    EMBER_COMPONENT(PopupSpacing)
    // Seconds of game time within which a number born before still stands in a new one's way:
    // about as long as it takes to rise its own height.
    float moment = 0.5f;
    int column = 4;  // steps tried up the column, the spot itself first
    ObjectRef clearOf;          // whose picture no number is born over; none: no such picture
    Vec2 clearSize{0.8f, 0.9f};  // that picture's box, standing on its object's place

    // Where a number of `size` born at `at`, rising `rise` units a second, now goes (PlaceApart
    // over those born this moment, where they have risen to, from above the picture kept clear
    // when it is born over it), kept as born there.
    Vec2 Place(Vec2 at, Vec2 size, float rise);

private:
    struct Born {
        PopupBox box;
        float rise;
        double when;
    };
    // The newest few at most, oldest first: a pile-up of thousands of hits a second places each
    // number against a handful.
    static constexpr std::size_t kKept = 32;
    std::vector<Born> born_;
    std::vector<PopupBox> taken_;  // where this moment's numbers stand now, handed to PlaceApart
    double lastPlaced_ = -1;       // the game time of the last number placed
    std::size_t placedNow_ = 0;    // numbers placed at that time
};

}  // namespace ember
