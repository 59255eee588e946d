// The colour-vision check's two measures: the simulation of each deficiency, and how far apart
// two colours look. The level's own pairs are checked as drawn by tests/scenarios/colour_vision.scn;
// here, the colours of those pairs as they were and as they are, so that the check is seen to
// fail where an eye could not tell them apart.
#include <gtest/gtest.h>

#include "platform/public/data/field_codec.h"
#include "platform/render/colour_vision.h"

namespace ember::test {
namespace {

Color Hex(const char* text) {
    Color c;
    std::string error;
    const ObjectResolver none = [](std::string_view) { return nullptr; };
    EXPECT_TRUE(CodecFor<Color>().parse(&c, text, none, error)) << error;
    return c;
}

float Apart(ColourVision v, const char* a, const char* b) {
    return ColourDifference(SeenWith(v, Hex(a)), SeenWith(v, Hex(b)));
}

TEST(ColourVision, GreysLookTheSameToEveryEyeAndRedLosesItsLightToAProtanope) {
    for (ColourVision v : kColourVisions) {
        SCOPED_TRACE(ColourVisionName(v));
        const Color grey = SeenWith(v, Hex("#808080"));
        EXPECT_NEAR(grey.r, grey.g, 0.01f);
        EXPECT_NEAR(grey.g, grey.b, 0.01f);
        EXPECT_NEAR(ColourDifference(SeenWith(v, Hex("#000000")), SeenWith(v, Hex("#ffffff"))), 100, 0.5f);
    }
    EXPECT_EQ(SeenWith(ColourVision::Typical, Hex("#e8282a")), Hex("#e8282a"));
    const Color red = SeenWith(ColourVision::Protanopia, Hex("#ff0000"));
    EXPECT_LT(red.r + red.g + red.b, 0.9f) << "pure red looks a dark olive";
}

// Pairs the player tells apart; `before`: the colours the game had, which some eye saw within
// the threshold of each other.
constexpr float kApart = 30;

struct Pair {
    const char* what;
    const char* a;
    const char* b;
    bool apart;
    ColourVision weakest;  // the eye that sees them closest
};

const Pair kPairs[] = {
    {"hurt and heal numbers, before", "#ff4b3e", "#7dff8a", false, ColourVision::Deuteranopia},
    {"hurt and heal numbers", "#ff3b30", "#b6ffbe", true, ColourVision::Deuteranopia},
    {"health and experience bars, before", "#4cc850", "#6cb4ff", false, ColourVision::Tritanopia},
    {"health and experience bars", "#4cc850", "#2840b8", true, ColourVision::Tritanopia},
    {"an arrow's warning and the wood, before", "#e8282a", "#283522", false, ColourVision::Protanopia},
    {"an arrow's warning, its rim, and the wood", "#ffe070", "#283522", true, ColourVision::Tritanopia},
};

TEST(ColourVision, ThePairsThePlayerTellsApartWereTooCloseForSomeEyeAndNoLongerAre) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        float least = 1e9f;
        ColourVision weakest = ColourVision::Typical;
        for (ColourVision v : kColourVisions)
            if (const float d = Apart(v, p.a, p.b); d < least) {
                least = d;
                weakest = v;
            }
        EXPECT_EQ(least >= kApart, p.apart) << least;
        EXPECT_EQ(weakest, p.weakest) << ColourVisionName(weakest);
        EXPECT_GE(Apart(ColourVision::Typical, p.a, p.b), kApart) << "typical vision tells them apart either way";
    }
}

}  // namespace
}  // namespace ember::test
