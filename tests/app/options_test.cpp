// The command line: numbers outside what the option can take, or not written as plain numbers
// (a '+', a blank, hexadecimal), are refused with the range.
#include <gtest/gtest.h>

#include "app/options.h"

namespace ember {
namespace {

// Runs argument lists through ParseOptions and checks both its verdict and its message. Each case
// pairs the arguments after the program's name with the error they should give, and one empty
// message stands for success, so no separate flag is kept. A separate plain test then checks that
// accepted values arrive in Options unchanged.
struct OptionCase {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
    // GoogleTest finds this by argument-dependent lookup, so a failing case prints its arguments
    // rather than raw bytes.
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << testing::PrintToString(c.args); }
};

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, TakesNumbersOnlyWithinTheirRange) {
    std::vector<std::string> args = GetParam().args;
    // The name in argv[0] goes in before any pointer is taken, as inserting afterwards could move
    // the strings and leave argv dangling.
    args.insert(args.begin(), "emberwood");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Options o;
    std::string error;
    // An empty message starts with its terminating zero, so !*error is true and success is
    // expected; "--seed 1e20: ..." starts with '-', giving false.
    EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), o, error), !*GetParam().error);
    EXPECT_EQ(error, GetParam().error);
}

// Messages repeat the argument as given, so " 5" shows two blanks after --seed. Speed 0 has its
// own message, while 101 gets the range.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(OptionCase{{"--seed", "7", "--seconds", "2.5", "--at", "0"}, ""},
                      OptionCase{{"--seed", "1e20"}, "--seed 1e20: expected a whole number from 0 to 4294967295"},
                      OptionCase{{"--seed", "-1"}, "--seed -1: expected a whole number from 0 to 4294967295"},
                      OptionCase{{"--seed", "+5"}, "--seed +5: expected a whole number from 0 to 4294967295"},
                      OptionCase{{"--seed", " 5"}, "--seed  5: expected a whole number from 0 to 4294967295"},
                      OptionCase{{"--seed", "7.5"}, "--seed 7.5: expected a whole number from 0 to 4294967295"},
                      OptionCase{{"--speed", "+32"}, "--speed +32: expected a number from 0 to 100"},
                      OptionCase{{"--at", "0x10"}, "--at 0x10: expected a number from 0 to 1000000"},
                      OptionCase{{"--size", "+960x540"}, "unknown or incomplete argument \"--size\""},
                      OptionCase{{"--seconds", "inf"}, "--seconds inf: expected a number from 0 to 1000000"},
                      OptionCase{{"--at", "nan"}, "--at nan: expected a number from 0 to 1000000"},
                      OptionCase{{"--bot", "--until", "90", "--speed", "32"}, ""},
                      OptionCase{{"--speed", "0"}, "--speed 0: expected a number above 0"},
                      OptionCase{{"--speed", "101"}, "--speed 101: expected a number from 0 to 100"},
                      OptionCase{{"--until", "-5"}, "--until -5: expected a number from 0 to 1000000"},
                      OptionCase{{"--seed"}, "unknown or incomplete argument \"--seed\""},
                      OptionCase{{"--replay", "run.record", "--until", "30"}, ""},
                      OptionCase{{"--watch"}, "unknown or incomplete argument \"--watch\""},
                      OptionCase{{"--replay"}, "unknown or incomplete argument \"--replay\""}));

TEST(CommandLine, KeepsTheNumbersItTakes) {
    std::vector<std::string> args = {"emberwood", "--seed", "4294967295", "--seconds", "2.5"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions(int(argv.size()), argv.data(), o, error)) << error;
    // The top of the range, 2^32 - 1; a detour through float would round it to 4294967296.
    EXPECT_EQ(o.seed, 4294967295u);
    // 2.5 is exact in binary, so plain equality holds.
    EXPECT_EQ(o.seconds, 2.5f);
}

}  // namespace
}  // namespace ember
