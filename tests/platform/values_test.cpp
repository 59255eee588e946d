// Random ranges, value formatting, the step towards, gradients.
#include <gtest/gtest.h>

#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/widgets/gradient.h"

namespace ember {
namespace {

// Checks value helpers that stand apart from any scene. Seeded and unseeded generators are sampled
// in loops, since one draw proves little, while formatting and gradients are compared with exact
// results. The step towards a target runs from a table: each StepCase goes through the StepTowards
// suite, which allows a small error for the division by the distance.
TEST(Random, WholeRangesExcludeTheUpperBoundAndRealRangesStayWithinBoth) {
    Random r;
    r.Seed(3);
    bool sawLow = false, sawTop = false;
    // The seed is fixed, so these 2000 draws are the same in each run and the check that both 1
    // and 2 turn up cannot fail by chance.
    for (int i = 0; i < 2000; ++i) {
        const int n = r.Range(1, 3);
        ASSERT_TRUE(n == 1 || n == 2) << n;
        sawLow |= n == 1;
        sawTop |= n == 2;
        const float f = r.Range(-15.0f, 15.0f);
        ASSERT_GE(f, -15.0f);
        ASSERT_LE(f, 15.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty whole range gives its lower bound";
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f) << "a real range includes both ends";
}

TEST(Random, ASeedRepeatsARunAndUnseededRunsDiffer) {
    Random a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    Random c, d;
    bool differ = false;
    // One differing pair is enough; a single pair out of a million values may agree by luck.
    for (int i = 0; i < 10; ++i) differ |= c.Range(0, 1000000) != d.Range(0, 1000000);
    EXPECT_TRUE(differ);
}

TEST(Formatting, RealsKeepNineSignificantDigitsAndVectorsPrintAsPairs) {
    EXPECT_EQ(FormatReal(20), "20");
    EXPECT_EQ(FormatReal(1.5), "1.5");
    // The float nearest to a third is about 0.3333333433, so the ninth digit is 3 after a 4: float
    // error stays visible, not hidden.
    EXPECT_EQ(FormatReal(1.0f / 3), "0.333333343");
    EXPECT_EQ(FormatReal(123456789.0), "123456789");
    EXPECT_EQ(FormatVec2({1, -2.25f}), "(1, -2.25)");
}

struct StepCase {
    Vec2 p, t;
    float step;
    Vec2 expected;
    friend void PrintTo(const StepCase& c, std::ostream* os) {
        *os << FormatVec2(c.p) << " to " << FormatVec2(c.t) << " by " << c.step;
    }
};

class StepTowards : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTowards, LandsOnTheTargetWithinReachAndNeverOvershoots) {
    const StepCase c = GetParam();
    const Vec2 r = MoveTowards(c.p, c.t, c.step);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5);
}

// From (0, 0) to (3, 4) the distance is 5, so a step of 1 moves by (3/5, 4/5), and -1 moves as far
// the other way. On the target the distance is 0 and must not be divided by.
INSTANTIATE_TEST_SUITE_P(Table, StepTowards,
                         ::testing::Values(StepCase{{0, 0}, {3, 4}, 1, {0.6f, 0.8f}},
                                           StepCase{{0, 0}, {3, 4}, 5, {3, 4}},     // exactly within reach
                                           StepCase{{0, 0}, {3, 4}, 9, {3, 4}},
                                           StepCase{{2, 2}, {2, 2}, 0, {2, 2}},     // on the target
                                           StepCase{{0, 0}, {3, 4}, 0, {0, 0}},     // halted game
                                           StepCase{{0, 0}, {3, 4}, -1, {-0.6f, -0.8f}}));

TEST(Gradient, BlendsBetweenKeysAndClampsOutsideZeroToOne) {
    Gradient g;
    g.keys = {{0, {1, 0, 0, 1}}, {0.5f, {1, 1, 0, 1}}, {1, {0, 1, 0, 1}}};
    EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 1}));
    // 0.25 is halfway between the keys at 0 and 0.5, so green is half of 1; these fractions are
    // exact in binary, which allows an equality check.
    EXPECT_EQ(g.Evaluate(0.25f), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(g.Evaluate(1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(g.Evaluate(-3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(7), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), kWhite);
}

}  // namespace
}  // namespace ember
