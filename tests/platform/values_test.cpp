// Random ranges, value formatting, the step towards, the simulation's own maths, gradients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

#include "platform/public/data/field_codec.h"
#include "platform/public/engine/math.h"
#include "platform/public/engine/random.h"
#include "platform/public/widgets/gradient.h"

namespace ember {
namespace {

// Checks the number helpers that game code builds on, mostly against values worked out by hand
// and, for the sine and its relatives, against the standard library. Here the argument types
// choose the overload: whole numbers leave out the upper bound, floats may reach it. The fixed
// seed makes the 2000 draws the same on each run, enough for both 1 and 2 to turn up.
TEST(Random, WholeRangesExcludeTheUpperBoundAndRealRangesStayWithinBoth) {
    Random r;
    r.Seed(3);
    bool sawLow = false, sawTop = false;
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
    // Neither is seeded, so they must start differently by themselves. Ten equal pairs out of a
    // million values each would be practically impossible by chance.
    Random c, d;
    bool differ = false;
    for (int i = 0; i < 10; ++i) differ |= c.Range(0, 1000000) != d.Range(0, 1000000);
    EXPECT_TRUE(differ);
}

TEST(Formatting, RealsKeepNineSignificantDigitsAndVectorsPrintAsPairs) {
    EXPECT_EQ(FormatReal(20), "20");
    EXPECT_EQ(FormatReal(1.5), "1.5");
    // The float nearest to a third is 0.33333334327 and not 0.33333333333. Nine digits are enough
    // to tell any two floats apart.
    EXPECT_EQ(FormatReal(1.0f / 3), "0.333333343");
    // Nine digits before the point still print in full, without an exponent.
    EXPECT_EQ(FormatReal(123456789.0), "123456789");
    EXPECT_EQ(FormatVec2({1, -2.25f}), "(1, -2.25)");
}

struct StepCase {
    Vec2 p, t;
    float step;
    Vec2 expected;
    // Found by googletest through the argument's type, so a failing case prints its points and
    // step instead of raw bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) {
        *os << FormatVec2(c.p) << " to " << FormatVec2(c.t) << " by " << c.step;
    }
};

class StepTowards : public ::testing::TestWithParam<StepCase> {};

// From (0, 0) to (3, 4) the distance is 5, so a step of 1 lands on (3/5, 4/5) and a step of 9
// stops at the target. A negative step moves away by the same rule. Starting on the target leaves
// no direction, and dividing by the zero distance would give NaN.
TEST_P(StepTowards, LandsOnTheTargetWithinReachAndNeverOvershoots) {
    const StepCase c = GetParam();
    const Vec2 r = MoveTowards(c.p, c.t, c.step);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, StepTowards,
                         ::testing::Values(StepCase{{0, 0}, {3, 4}, 1, {0.6f, 0.8f}},
                                           StepCase{{0, 0}, {3, 4}, 5, {3, 4}},     // exactly within reach
                                           StepCase{{0, 0}, {3, 4}, 9, {3, 4}},
                                           StepCase{{2, 2}, {2, 2}, 0, {2, 2}},     // on the target
                                           StepCase{{0, 0}, {3, 4}, 0, {0, 0}},     // halted game
                                           StepCase{{0, 0}, {3, 4}, -1, {-0.6f, -0.8f}}));

// How many floats lie between a and b (0: the same float).
std::int64_t FloatsApart(float a, float b) {
    // Maps floats to whole numbers in the same order, neighbours one apart. Bits of positive
    // floats already rise with the value; those of negative ones run backwards, so they are
    // subtracted from the lowest int32. -0.0f, whose bits are that lowest value, becomes 0 like
    // +0.0f, and the smallest negative float becomes -1.
    const auto ordered = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? std::int64_t(std::numeric_limits<std::int32_t>::min()) - i : std::int64_t(i);
    };
    // In 64 bits, because the lowest and the largest float are about 4.28 billion steps apart,
    // more than an int32 holds.
    return std::llabs(ordered(a) - ordered(b));
}

// The simulation's sine, cosine, exponentials and angle against the maths library's over the
// ranges a run uses, within one float of it: a wrong term of a series or a wrong quadrant is
// thousands off.
TEST(SimulationMaths, WithinAFloatOfTheLibrary) {
    // Each entry scales the shared x into its useful range: Exp sees -80 to 80, where a float
    // neither overflows nor loses precision, and ExpMinusOne sees -2 to 2. Atan2 follows a line
    // that changes sign in both arguments.
    struct Case {
        const char* name;
        std::function<float(float)> ours, library;
    } cases[] = {
        {"Sin", [](float x) { return Sin(x); }, [](float x) { return std::sin(x); }},
        {"Cos", [](float x) { return Cos(x); }, [](float x) { return std::cos(x); }},
        {"Exp", [](float x) { return Exp(x / 25); }, [](float x) { return std::exp(x / 25); }},
        {"ExpMinusOne", [](float x) { return ExpMinusOne(x / 1000); }, [](float x) { return std::expm1(x / 1000); }},
        {"Atan2", [](float x) { return Atan2(x, 3 - x / 2); }, [](float x) { return std::atan2(x, 3 - x / 2); }},
    };
    for (const Case& c : cases) {
        std::int64_t worst = 0;
        float at = 0;
        // About 290,000 points. The step is no simple fraction of pi, so the samples fall at
        // varied places within the waves.
        for (float x = -2000; x < 2000; x += 0.0137f) {
            const std::int64_t apart = FloatsApart(c.ours(x), c.library(x));
            if (apart > worst) worst = apart, at = x;
        }
        EXPECT_LE(worst, 1) << c.name << " at " << at;
    }
}

TEST(SimulationMaths, ExactWhereTheAnswerIsAndLikeTheLibraryAtTheEdges) {
    const float pi = std::numbers::pi_v<float>;
    EXPECT_EQ(Sin(0), 0.0f);
    EXPECT_EQ(Cos(0), 1.0f);
    EXPECT_EQ(Exp(0), 1.0f);
    EXPECT_EQ(ExpMinusOne(0), 0.0f);
    // Exp(x) - 1 would give 0 here, because 1 + 1e-20 rounds to 1; keeping such small results is
    // why the function is separate.
    EXPECT_EQ(ExpMinusOne(1e-20f), 1e-20f);
    EXPECT_EQ(Exp(-200), 0.0f);
    EXPECT_EQ(Exp(100), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Atan2(0, -1), pi);
    // The sign of a zero first argument picks the side of the half turn: +0 gives pi, -0 gives
    // -pi.
    EXPECT_EQ(Atan2(-0.0f, -1), -pi);
    EXPECT_EQ(Atan2(1, 0), pi / 2);
    EXPECT_EQ(Atan2(-1, 0), -pi / 2);
    EXPECT_EQ(Atan2(0, 0), 0.0f);
    // An infinite angle has no cosine, so it gives NaN like the NaN inputs. isnan is needed
    // because NaN equals nothing, itself included.
    for (float nan : {Sin(NAN), Cos(INFINITY), Exp(NAN), ExpMinusOne(NAN), Atan2(NAN, 1)}) EXPECT_TRUE(std::isnan(nan));
}

TEST(Gradient, BlendsBetweenKeysAndClampsOutsideZeroToOne) {
    Gradient g;
    g.keys = {{0, {1, 0, 0, 1}}, {0.5f, {1, 1, 0, 1}}, {1, {0, 1, 0, 1}}};
    EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 1}));
    // 0.25 is halfway from the red key at 0 to the yellow key at 0.5, so green is half of 1.
    EXPECT_EQ(g.Evaluate(0.25f), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(g.Evaluate(1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(g.Evaluate(-3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(7), (Color{0, 1, 0, 1}));
    // With no keys there is nothing to blend, and the result is white.
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), kWhite);
}

}  // namespace
}  // namespace ember
