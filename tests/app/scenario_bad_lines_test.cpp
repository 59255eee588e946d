// Scenario lines that once ended the runner, hung it or ran on undefined numbers: each is refused
// with the line and, for a number, the range it may take.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenario.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

using Status = ScenarioRunner::Status;

// Roster is the field kinds' test component: a struct field, `single`.
const char* kScene = R"({"objects": [{"name": "a", "components": {"Probe": {}, "Sprite": {}}},
                                     {"name": "r", "components": {"Roster": {}}}],
                         "templates": {"Bolt": {}}})";

// The message is compared whole, so changing a command's wording or a limit means changing its row
// here too.
struct BadLine {
    const char* line;
    const char* refusal;  // the whole message after "t.scn:3: "
    // gtest finds this by the argument's type and names a failing case by its scenario line
    // instead of dumping the struct's bytes.
    friend void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }
};

class ScenarioBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioBadLines, AreRefusedWithTheLineAndTheRange) {
    TestScene t(kScene);
    ScenarioRunner runner(t.engine());
    // The pixel commands need a picture, and this stands in for the renderer: 4 by 4 pixels of 4
    // bytes each, 64 in all. Its size is the "4 x 4 screen" named in their refusals.
    runner.capture = [](Image& frame, std::string&) {
        frame = Image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4)};
        return true;
    };
    // The second argument is the place that Execute puts in front of a refusal; no file of that
    // name is read.
    const ScenarioRunner::Result r = runner.Execute(GetParam().line, "t.scn:3");
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_EQ(r.output, std::string("t.scn:3: ") + GetParam().refusal);
}

// The values are chosen to pass as text but not as the type behind them. 1e39 is an ordinary
// double but exceeds the largest float, 3.40282347e+38; 1e10 exceeds the largest int, 2147483647;
// and NaN compares false with both ends of a range, so a plain "below or above" test would let it
// through. The path cases end in an empty name, or try to go on through a struct, a number or an
// empty reference.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioBadLines,
    ::testing::Values(BadLine{"set a:Sprite.tint (", "expected a colour (r, g, b, a) or #rrggbb"},
                      BadLine{"pixel 1 1 == (", "expected: pixel X Y, or pixel X Y == #rrggbb (or !=)"},
                      BadLine{"get a:Probe.", "an empty name in the field path \"Probe.\""},
                      BadLine{"set a:Probe..wait 1", "an empty name in the field path \"Probe..wait\""},
                      BadLine{"get a:Probe", "expected OBJ:Component.field or OBJ.property"},
                      BadLine{"get r:Roster.single.cap",
                              "\"single\" is an object {\"at\": ..., \"cap\": ..., \"weight\": ...}, not a "
                              "reference: a field path goes no further into it (get or set \"single\" whole)"},
                      BadLine{"set a:Probe.wait.x 1", "\"wait\" is a number, not a reference: a field path goes no "
                                                      "further into it (get or set \"wait\" whole)"},
                      BadLine{"get a:Probe.other.name", "\"other\" is an empty reference: the path has nowhere to go on"},
                      BadLine{"speed nan", "\"speed nan\": out of range (0 to 100)"},
                      BadLine{"frames 1e10", "\"frames 1e10\": out of range (0 to 2147483647)"},
                      BadLine{"run inf", "\"run inf\": out of range (0 to 42949672)"},
                      BadLine{"run 1e12", "\"run 1e12\": out of range (0 to 42949672)"},
                      BadLine{"frame 1e39", "\"frame 1e39\": out of range (0 to 60)"},
                      BadLine{"seed -1", "\"seed -1\": out of range (0 to 4294967295)"},
                      BadLine{"call a:Probe.Add 1e20",
                              "1e20 is out of range for a whole number (-2147483648 to 2147483647)"},
                      BadLine{"call a:Probe.Add nan",
                              "nan is out of range for a number (-3.40282347e+38 to 3.40282347e+38)"},
                      BadLine{"pixel nan nan", "pixel nan nan is outside the 4 x 4 screen"},
                      BadLine{"pixel 1e10 1", "pixel 1e10 1 is outside the 4 x 4 screen"},
                      BadLine{"spawn Bolt nan 0",
                              "\"spawn Bolt nan 0\": out of range (-3.40282347e+38 to 3.40282347e+38)"},
                      BadLine{"touch down 1 1e39",
                              "\"touch down 1 1e39\": out of range (-3.40282347e+38 to 3.40282347e+38)"},
                      BadLine{"key Horizontal inf",
                              "\"key Horizontal inf\": out of range (-3.40282347e+38 to 3.40282347e+38)"},
                      BadLine{"screen 1e10 5", "\"screen 1e10 5\": out of range (1 to 8192)"},
                      BadLine{"set a:Probe.wait nan", "expected a number"},
                      BadLine{"set a.position (nan, 1)", "cannot set \"position\" to (nan, 1)"},
                      BadLine{"set a.rotation 1e39", "cannot set \"rotation\" to 1e39"}));

// Speed differs from the other numbers: a value beyond its range is brought to the nearest end and
// accepted, as 1e30 becomes 100 and -3 becomes 0, while 32 stays as it is. Only NaN, which has no
// nearest end, is refused.
TEST(ScenarioSpeed, IsKeptWithinZeroAndAHundredSoThatAFrameEnds) {
    TestScene t(kScene);
    ScenarioRunner runner(t.engine());
    // The first pair is spelled out to give the list its element type; the other two take theirs
    // from it.
    for (const auto& [line, speed] :
         {std::pair{"speed 1e30", 100.0f}, {"speed -3", 0.0f}, {"speed 32", 32.0f}}) {
        EXPECT_EQ(runner.Execute(line, "t.scn:1").status, Status::Ok) << line;
        EXPECT_EQ(t.engine().Clock().Speed(), speed) << line;
    }
    // Infinity is accepted here, though "run inf" is refused in the table above, and the frame
    // that follows has to finish at the speed it leaves behind.
    EXPECT_EQ(runner.Execute("speed inf", "t.scn:2").status, Status::Ok);
    EXPECT_EQ(runner.Execute("frames 1", "t.scn:3").status, Status::Ok)
        << "a frame at the fastest speed ends";
    EXPECT_EQ(runner.Execute("speed nan", "t.scn:4").status, Status::Error);
    // The loop left the speed at 32, so 100 shows two things: infinity was brought down to the
    // upper end, and the refused NaN did not touch it.
    EXPECT_EQ(t.engine().Clock().Speed(), 100) << "NaN changes nothing";
}

TEST(ScenarioFile, AFolderIsNoScenarioFile) {
    TestScene t(kScene);
    ScenarioRunner runner(t.engine());
    // Capturing has to begin before RunFile, which reports on stderr and returns an exit code,
    // here 2, instead of a Result. GetCapturedStderr then ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.RunFile(std::filesystem::temp_directory_path().string()), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the scenario file (not a file)"),
              std::string::npos);
}

}  // namespace
}  // namespace ember::test
