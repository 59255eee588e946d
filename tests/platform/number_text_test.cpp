// Numbers as the game's own files keep them: every float, the extremes among them, is written
// in its fewest digits and reads back bit for bit; the readers take the whole text as a plain
// number or nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/files/number_text.h"

namespace ember {
namespace {

using Limits = std::numeric_limits<float>;

struct Written {
    float value;
    const char* text;
};

TEST(NumberText, EveryFloatIsWrittenInItsFewestDigitsAndReadsBackBitForBit) {
    const Written cases[] = {
        {Limits::max(), "3.4028235e+38"},
        {Limits::lowest(), "-3.4028235e+38"},
        {Limits::min(), "1.1754944e-38"},
        {Limits::denorm_min(), "1e-45"},
        {-Limits::denorm_min(), "-1e-45"},
        {-0.0f, "-0.0"},
        {0.0f, "0"},
        {0.1f, "0.1"},
        {264.52f, "264.52"},
        {1.0f / 3, "0.33333334"},
        {16777217.0f, "16777216"},
        {std::nextafter(Limits::min(), 0.0f), "1.1754942e-38"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExactReal(c.value), c.text);
        float back = 1;
        ASSERT_TRUE(ReadReal(ExactReal(c.value), back));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value));
    }
    // A sweep over every exponent, denormals too, and mantissas all over.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x10003u) {
        const float v = std::bit_cast<float>(bits);
        float back = 0;
        ASSERT_TRUE(ReadReal(ExactReal(v), back)) << ExactReal(v);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << ExactReal(v);
    }
}

TEST(NumberText, ReadsOnlyAPlainNumberThatTheTypeHolds) {
    float f = 0;
    double d = 0;
    long long n = 0;
    for (const char* refused :
         {"", "+5", " 5", "5 ", "0x10", "inf", "-infinity", "nan", "1e39", "1e-50", "5,", "1..2"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ReadReal(refused, f));
        EXPECT_FALSE(ReadWhole(refused, 0, 1000, n));
    }
    EXPECT_FALSE(ReadReal("1e309", d));
    EXPECT_TRUE(ReadReal("1e300", d));
    EXPECT_TRUE(ReadReal("-2.5e-3", f));
    EXPECT_EQ(f, -2.5e-3f);
    EXPECT_TRUE(ReadWhole("-0", -1, 1, n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(ReadWhole("7.5", 0, 10, n));
    EXPECT_FALSE(ReadWhole("11", 0, 10, n)) << "above the range";
    EXPECT_FALSE(ReadWhole("99999999999999999999", 0, LLONG_MAX, n)) << "beyond a long long";
}

// JSON's numbers come as doubles: a float written in its fewest digits may lie above the largest
// float as a double, and still reads as it.
TEST(NumberText, ADoubleIsTheFloatItRoundsToWhileThereIsOne) {
    float f = 0;
    EXPECT_TRUE(RoundToFloat(3.4028235e38, f));
    EXPECT_EQ(f, Limits::max());
    EXPECT_TRUE(RoundToFloat(-3.4028235e38, f));
    EXPECT_EQ(f, Limits::lowest());
    EXPECT_TRUE(RoundToFloat(3.4028234663852886e38, f));
    EXPECT_EQ(f, Limits::max());
    EXPECT_FALSE(RoundToFloat(0x1.ffffffp+127, f)) << "halfway to 2^128 rounds to infinity";
    EXPECT_FALSE(RoundToFloat(1e39, f));
    EXPECT_FALSE(RoundToFloat(std::nan(""), f));
    EXPECT_TRUE(RoundToFloat(1.4e-45, f));
    EXPECT_EQ(f, Limits::denorm_min());
}

}  // namespace
}  // namespace ember
