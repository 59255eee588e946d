// The scenario runner's command table: every command found by its name, each refusing the
// arguments it cannot take with the one message scenario files have always given.
#include <gtest/gtest.h>

#include "app/scenario.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

using Status = ScenarioRunner::Status;

// `output` has two readings, chosen by `status`: for Ok it is the printed line as it stands,
// otherwise the failure without its place. ExpectFailed is kept apart from Error, but both carry
// the place in front.
struct CommandCase {
    const char* line;
    Status status;
    std::string output;  // what the line prints, or the whole failure after "t.scn:7: "
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.line; }
};

class ScenarioCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ScenarioCommands, RunOrRefuseAsTheyAlwaysHave) {
    const CommandCase& c = GetParam();
    TestScene t(R"({"tags": ["Player"], "objects": [{"name": "a", "tag": "Player", "components": {"Probe": {"counter": 2}},
                                 "children": [{"name": "b", "active": false}, {"name": "c"}]}],
                    "templates": {"Bolt": {}}})");
    ScenarioRunner runner(t.engine());
    const ScenarioRunner::Result r = runner.Execute(c.line, "t.scn:7");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output, c.status == Status::Ok ? c.output : "t.scn:7: " + c.output);
}

// A line whose command is unknown, or whose arguments it cannot take.
CommandCase Refused(const char* line) {
    // The line is quoted whole, and the message is the same for an unknown command, such as "fly
    // 3", and for a known one with wrong arguments, such as "seed x".
    return {line, Status::Error,
            "unknown command or wrong arguments: \"" + std::string(line) + "\" (see emberwood --help)"};
}

// Commands with several forms refuse with their own "expected: ..." text, the others with the
// general message from Refused. A few rows mark a boundary: '#' begins a comment in "frames 2  #
// two frames" but a tag in "#Player.name"; "key Enter" is complete while the axis Horizontal lacks
// its value; a star finds nothing under the childless c or at the head of a path. The screenshot
// is refused because no `capture` is set on this runner.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioCommands,
    ::testing::Values(
        CommandCase{"   # a comment", Status::Ok, ""}, CommandCase{"seed 3", Status::Ok, ""},
        CommandCase{"frames 2  # two frames", Status::Ok, ""},
        CommandCase{"get a:Probe.counter", Status::Ok, "a:Probe.counter = 2"},
        CommandCase{"get #Player.name", Status::Ok, "#Player.name = \"a\""},
        CommandCase{"count objects", Status::Ok, "count objects = 3"},
        CommandCase{"spawn Bolt 1 2", Status::Ok, ""}, CommandCase{"key Enter", Status::Ok, ""},
        CommandCase{"get a/*.name", Status::Ok, "a/*.name = \"c\""},
        CommandCase{"get a/c/*.name", Status::Error, "no object \"a/c/*\""},
        CommandCase{"get */a.name", Status::Error, "no object \"*/a\""},
        CommandCase{"expect a:Probe.counter == 3", Status::ExpectFailed,
                    "expect failed: a:Probe.counter == 3 (actual 2)"},
        CommandCase{"screen 5 0", Status::Error, "expected: screen WIDTH HEIGHT [TOP RIGHT BOTTOM LEFT]"},
        CommandCase{"get", Status::Error, "expected: get OBJ:Component.field, get OBJ.property or get effect TEMPLATE.FIELD"},
        CommandCase{"touch sideways", Status::Error, "expected: touch down X Y, touch move X Y or touch up"},
        CommandCase{"pad stick 1.5 0", Status::Error, "expected: pad stick X Y, each from -1 to 1"},
        CommandCase{"pad down X", Status::Error,
                    "expected: pad stick X Y, pad down BUTTON, pad up BUTTON (A, B, Start, Up, Down, Left, Right) "
                    "or pad unplug"},
        CommandCase{"vibrator maybe", Status::Error, "expected: vibrator on or vibrator off"},
        CommandCase{"count vibrations short", Status::Ok, "count vibrations short = 0"},
        CommandCase{"screenshot f.png", Status::Error,
                    "screenshots need the renderer, which this build does not have"},
        Refused("seed x"), Refused("frame 0"), Refused("run -1"), Refused("frames"), Refused("speed"),
        Refused("load"), Refused("press a b"), Refused("key Horizontal"), Refused("key Space"),
        Refused("spawn Bolt 1"), Refused("log now"), Refused("screen 0 5"), Refused("screenshot"),
        Refused("fly 3")));

// A command added to the table is not noticed here by itself; its usage has to be added to this
// list.
TEST(ScenarioHelp, ListsEveryCommandWithItsArguments) {
    // The blanks and line ends in the expected texts matter: "  frame S " with its blanks cannot
    // be found inside the entry for "frames", and a closing line end shows that nothing follows
    // the arguments on that line.
    const std::string help = ScenarioRunner::Help();
    for (const char* usage :
         {"  seed N ", "  frame S ", "  load NAME ", "  run S ", "  frames N ", "  speed S ",
          "  get OBJ:Component.field | OBJ.property | effect TEMPLATE.FIELD\n", "  set OBJ:Component.field VALUE\n",
          "  call OBJ:Component.method [ARG]\n", "  press OBJ ", "  touch down X Y | move X Y | up\n",
          "  key AXIS VALUE | KEY ", "  spawn TEMPLATE X Y ", "  count tag TAG | children OBJ | objects | effects TEMPLATE | vibrations short|long\n",
          "  pad stick X Y | down BUTTON | up BUTTON | unplug\n", "  vibrator on | off ",
          "  expect LEFT OP RIGHT ", "  log ", "  screen W H ", "  screenshot FILE.png ",
          "  pixel X Y [== #rrggbb | != #rrggbb]\n"})
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
}

}  // namespace
}  // namespace ember::test
