// The number on a damage or heal pop-up, in general decimal form.
#include <gtest/gtest.h>

#include "player/damage_txt.h"

namespace ember::test {
namespace {

// Checks the text of a pop-up number, one table row per run of the suite: PopUpNumber gets the
// float and its result must match the row's text exactly. Rows built from products and quotients
// carry the rounding error of real float arithmetic.
struct NumberCase {
    float value;
    const char* shown;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }
};

class PopUpNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PopUpNumbers, ShowUpToThreeDecimalsAsTheyAreAndCutOnlyALongerFraction) {
    EXPECT_EQ(PopUpNumber(GetParam().value), GetParam().shown);
}

// 5.625 has three decimals and stays whole, while 20 / 3 and 1.2345 run longer and are rounded to
// two. 0.6f + 0.1f is not exactly 0.7, yet no stray digits may show. 0.00042 keeps its digits, as
// two decimals would turn it into 0.
INSTANTIATE_TEST_SUITE_P(Table, PopUpNumbers,
                         ::testing::Values(NumberCase{20, "20"}, NumberCase{1.5f, "1.5"},
                                           NumberCase{3.5f * 1.5f, "5.25"}, NumberCase{6.75f, "6.75"},
                                           NumberCase{20.0f / 3, "6.67"}, NumberCase{0.25f, "0.25"},
                                           NumberCase{0.6f + 0.1f, "0.7"}, NumberCase{2.96f, "2.96"},
                                           NumberCase{50, "50"}, NumberCase{0, "0"}, NumberCase{-3, "-3"},
                                           NumberCase{0.004f, "0.004"}, NumberCase{1.125f, "1.125"},
                                           NumberCase{2.375f, "2.375"}, NumberCase{0.875f, "0.875"},
                                           NumberCase{-1.125f, "-1.125"}, NumberCase{3.75f * 1.5f, "5.625"},
                                           NumberCase{1.1f, "1.1"}, NumberCase{2.0f / 3, "0.67"},
                                           NumberCase{1.2345f, "1.23"}, NumberCase{0.00042f, "0.00042"}));

}  // namespace
}  // namespace ember::test
