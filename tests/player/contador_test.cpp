// The survival clock: its "#.##" pattern, its frames, and the best time it keeps.
#include <gtest/gtest.h>

#include "player/contador.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// Checks the survival clock in two stages. A table feeds single values to TimePattern, the text
// form by itself; then a small scene links a Contador to four labels, and tests read those labels
// after frames have run or stop() was called. A frame is 0.02 s of game time at normal speed, and
// the label is written before the frame's time is added, so it trails fTimer by one frame.
struct PatternCase {
    float seconds;
    const char* shown;
    friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

class ClockPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ClockPattern, RoundsToTwoDecimalsWithoutNeedlessZeros) {
    EXPECT_EQ(TimePattern(GetParam().seconds), GetParam().shown);
}

// Rounding comes before zeros are dropped: 9.999 becomes 10.00 and then "10", while 0.004 rounds
// to nothing and leaves an empty text. The two huge values are beyond 64-bit integers and must
// still print all their whole digits.
INSTANTIATE_TEST_SUITE_P(Table, ClockPattern,
                         ::testing::Values(PatternCase{65.456f, "65.46"}, PatternCase{12.30f, "12.3"},
                                           PatternCase{12, "12"}, PatternCase{0.5f, ".5"},
                                           PatternCase{0, ""}, PatternCase{0.004f, ""},
                                           PatternCase{0.006f, ".01"}, PatternCase{9.999f, "10"},
                                           PatternCase{100.05f, "100.05"}, PatternCase{240.1f, "240.1"},
                                           PatternCase{-2.5f, "-2.5"}, PatternCase{1e20f, "100000002004087734272"},
                                           PatternCase{3.4e38f, "339999995214436424907732413799364296704"}));

const char* kClock = R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Clock", "components": {"Label": {}}},
    {"name": "Alive", "components": {"Label": {}}},
    {"name": "Applied", "components": {"Label": {}}},
    {"name": "Best", "components": {"Label": {}}}]},
  {"name": "Counter", "components": {"Contador": {"textoTiempo": "Canvas/Clock", "dtxt": "Canvas/Alive",
      "wtxt": "Canvas/Applied", "mdtxt": "Canvas/Best"}}}]})";

// The path must name an object that carries a Label, because both lookups are dereferenced
// directly.
std::string Text(TestScene& t, const char* path) { return t.Find(path)->Find<Label>()->text; }

TEST(Contador, ShowsTheLastFramesTimeAndStandsStillWhenHalted) {
    TestScene t(kClock);
    t.Frames(51);  // 50 frames have added up when the 51st writes the label
    EXPECT_EQ(Text(t, "Canvas/Clock"), "1");
    t.engine().Clock().SetSpeed(0);
    // The first halted frame still writes the 51st frame's time, 51 × 0.02 = 1.02; the others add
    // nothing.
    t.Frames(30);
    EXPECT_EQ(Text(t, "Canvas/Clock"), "1.02");
    t.engine().Clock().SetSpeed(32);
    // At speed 32 a frame adds 0.64 s: the first of the two brings 1.02 to 1.66 and the second
    // shows it.
    t.Frames(2);
    EXPECT_EQ(Text(t, "Canvas/Clock"), "1.66");
}

TEST(Contador, StoresTheBestTimeOnlyWhenBeatenAndShowsTheStoredOne) {
    TestScene t(kClock);
    Contador& c = *t.Find("Counter")->Find<Contador>();
    t.Frames(1);
    c.fTimer = 12.5f;
    c.stop();
    EXPECT_EQ(Text(t, "Canvas/Alive"), "Time alive: 12.5");
    EXPECT_EQ(Text(t, "Canvas/Applied"), "Time applied: 12.5");
    EXPECT_EQ(Text(t, "Canvas/Best"), "Best time: 12.5") << "the first run on a device is the best";
    EXPECT_EQ(t.engine().Settings().GetFloat("m"), 12.5f);
    t.Frames(10);
    EXPECT_EQ(c.fTimer, 12.5f) << "a stopped clock stays stopped";

    t.engine().Settings().SetFloat("m", 30);
    c.fTimer = 30;
    // Taken after SetFloat, so the comparison covers only what stop() does.
    const auto before = t.settingsText;
    c.stop();  // equal to the best: nothing is written
    EXPECT_EQ(t.settingsText, before);
    EXPECT_EQ(Text(t, "Canvas/Best"), "Best time: 30");
    // Zero has an empty pattern, so the label ends after its colon, and the best of 30 stays.
    c.fTimer = 0;
    c.stop();
    EXPECT_EQ(Text(t, "Canvas/Alive"), "Time alive: ");
    EXPECT_EQ(c.max, 30);
}

}  // namespace
}  // namespace ember::test
