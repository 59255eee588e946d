// Reading scene files: what a good file builds, and what every kind of bad file reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/public/widgets/button.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// One scene uses each way to write a reference: a path from the root ("Canvas/Clock"), a child of
// the object itself ("./Wand"), its parent ("..") and the name of a template ("Bolt"). Hero stands
// before its child Wand and refers to it, so references must also reach objects that come later in
// the file.
TEST(SceneLoader, BuildsObjectsTemplatesAndResolvesEveryKindOfReference) {
    TestScene t(R"({
      // comments are allowed
      "tags": ["Player", "Fire"],
      "objects": [
        {"name": "Canvas", "children": [
          {"name": "Clock", "components": {"Label": {"text": "0", "fontSize": 20}}}]},
        {"name": "Hero", "tag": "Player", "position": [1, 2], "active": true,
         "components": {"Probe": {"name": "hero", "other": "Canvas/Clock", "peer": "./Wand",
                                   "spawn": "Bolt", "wait": 2.5, "counter": 3}},
         "children": [{"name": "Wand", "components": {"Probe": {"other": ".."}}}]}
      ],
      "templates": {
        "Bolt": {"tag": "Fire", "components": {"Probe": {"other": "./Spark", "peer": "Hero"}},
                 "children": [{"name": "Spark", "active": false}]}
      }
    })");
    Object* hero = t.Find("Hero");
    // ASSERT, because hero is dereferenced straight away.
    ASSERT_NE(hero, nullptr);
    const Probe& p = *hero->Find<Probe>();
    EXPECT_EQ(p.name, "hero");
    EXPECT_EQ(p.other.Get(), t.Find("Canvas/Clock"));
    // `other` refers to an object but `peer` to a component: its path names an object, and the
    // field receives the Probe on that object. The table below has the case where the object named
    // has none.
    EXPECT_EQ(p.peer.Get(), t.Find("Hero/Wand")->Find<Probe>());
    EXPECT_EQ(t.Find("Hero/Wand")->Find<Probe>()->other.Get(), hero);
    EXPECT_FLOAT_EQ(p.wait, 2.5f);
    EXPECT_EQ(p.counter, 3);
    EXPECT_EQ(hero->Position(), Vec2(1, 2));
    EXPECT_EQ(hero->Tag(), "Player");
    // References inside a template must follow the copy: "./Spark" has to lead to this bolt's own
    // child, or all bolts would share one. "Hero" lies outside the template, so it still means the
    // Hero of the scene.
    const ObjectRef bolt = t.scene().Instantiate(p.spawn, {0, 0});
    EXPECT_EQ(bolt->Tag(), "Fire");
    EXPECT_EQ(bolt->Find<Probe>()->other.Get(), bolt->FindChild("Spark"));
    EXPECT_EQ(bolt->Find<Probe>()->peer.Get(), &p) << "a reference out of the template stays";
    EXPECT_FALSE(bolt->FindChild("Spark")->ActiveSelf());
}

// A row of the table: the scene text, and a part of what must be reported for it. The part usually
// includes the line, and some rows check the wording alone.
struct BadFile {
    const char* name;
    const char* json;
    const char* expected;  // a part of one reported problem, with its line
    friend void PrintTo(const BadFile& c, std::ostream* os) {
        *os << c.name << " (expects: " << c.expected << ")";
    }
};

class SceneLoaderProblems : public ::testing::TestWithParam<BadFile> {};

// The text is loaded from memory, and "level.json" is only the name that the problems carry. Two
// things must hold for each row: the load returns false, and the expected part appears somewhere
// in the joined problems. Further problems do not fail the case.
TEST_P(SceneLoaderProblems, AreReportedWithFileLineAndFieldAndTheSceneIsRefused) {
    TestScene t;
    std::vector<std::string> problems;
    Scene& s = t.engine().NewScene("bad");
    EXPECT_FALSE(LoadSceneText(GetParam().json, "level.json", s, problems));
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderProblems,
    ::testing::Values(
        BadFile{"wrong_type", "{\"templates\": {\"Orc\": {\"components\": {\n\"Probe\": {\"wait\": \"fast\"}}}}}",
                "level.json:2: templates.Orc.components.Probe.wait: expected a number, got \"fast\""},
        BadFile{"unknown_component", "{\"objects\": [{\"name\": \"a\",\n \"components\": {\"Nope\": {}}}]}",
                "level.json:2: objects[0].components.Nope: unknown component \"Nope\""},
        BadFile{"unknown_field", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {\n\"speed\": 1}}}]}",
                "level.json:2: objects[0].components.Probe.speed: Probe has no field \"speed\""},
        BadFile{"dangling_object", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {\n\n\"other\": \"Nowhere/X\"}}}]}",
                "level.json:3: objects[0].components.Probe.other: no object \"Nowhere/X\""},
        BadFile{"dots_in_a_path_from_the_root", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {\"other\": \"a/..\"}}}]}",
                "no object \"a/..\""},
        BadFile{"dangling_template", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {\"spawn\": \"Ghost\"}}}]}",
                "no template \"Ghost\""},
        BadFile{"missing_component", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {\"peer\": \"b\"}}}, {\"name\": \"b\"}]}",
                "\"b\" has no Probe"},
        BadFile{"duplicate_name", "{\"objects\": [{\"name\": \"a\"},\n {\"name\": \"a\"}]}",
                "level.json:2: objects[1]: duplicate name \"a\""},
        BadFile{"duplicate_key", "{\"objects\": [{\"name\": \"a\",\n \"tag\": \"x\", \"tag\": \"y\"}]}",
                "level.json:2: objects/0/tag: given twice"},
        BadFile{"not_json", "{\"objects\": [\n\n  {\"name\": }]}", "level.json:3: not valid JSON"},
        BadFile{"wrong_shape", "[1, 2]", "level.json:1: a scene file holds one object"},
        BadFile{"unknown_key", "{\"objects\": [{\"name\": \"a\", \"colour\": 1}]}", "unknown key \"colour\""},
        BadFile{"working_state", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Button\": {\"pressed\": true}}}]}",
                "\"pressed\" is working state of Button"},
        BadFile{"bad_action", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {}, \"Button\": {\"onClick\": [\n{\"target\": \"a\", \"call\": \"Probe.Fly\"}]}}}]}",
                "level.json:2: objects[0].components.Button.onClick[0].call: Probe has no method Fly"},
        BadFile{"bad_argument", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Probe\": {}, \"Button\": {\"onClick\": [{\"target\": \"a\", \"call\": \"Probe.Add\", \"arg\": true}]}}}]}",
                "Probe.Add takes a whole number"},
        BadFile{"undeclared_tag", "{\"tags\": [\"Player\"], \"objects\": [{\"name\": \"a\",\n \"tag\": \"Ghost\"}]}",
                "level.json:2: objects[0].tag: the tag \"Ghost\" is not declared in the scene's \"tags\""},
        BadFile{"undeclared_code_tag", "{\"objects\": [{\"name\": \"a\", \"components\": {\n\"TagSeeker\": {}}}]}",
                "level.json:2: objects[0].components.TagSeeker: TagSeeker looks for the tag \"Seeker\", which the "
                "scene's \"tags\" does not declare"},
        BadFile{"bad_tags", "{\"tags\": [\"Player\",\n 3]}", "level.json:2: tags[1]: expected a tag name"},
        BadFile{"bad_transition", "{\"objects\": [{\"name\": \"a\", \"components\": {\"Animator\": {\"states\": [\"Idle = x/idle\"], \"transitions\": [\"Idle -> Run if Run > 1\"]}}}]}",
                "no state \"Run\""},
        BadFile{"bad_start_state",
                "{\"objects\": [{\"name\": \"a\", \"components\": {\n"
                "\"Animator\": {\"states\": [\"Idle = x/idle\"], \"start\": \"Idel\"}}}]}",
                "level.json:2: objects[0].components.Animator: start: no state \"Idel\""},
        BadFile{"time_as_parameter",
                "{\"objects\": [{\"name\": \"a\", \"components\": {\"Animator\": {\"states\": [\"Idle\"], "
                "\"parameters\": {\"time\": 0}}}}]}",
                "\"time\" is the seconds in the current state, not a parameter"},
        BadFile{"time_compared_for_equality",
                "{\"objects\": [{\"name\": \"a\", \"components\": {\"Animator\": {\"states\": [\"Idle\", \"Run\"], "
                "\"transitions\": [\"Idle -> Run if time = 1\"]}}}]}",
                "time is compared with < or >"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tag may be declared in any file of the scene: a part declares the tags it uses.
TEST(SceneLoader, ATagDeclaredInAnIncludedPartCountsForTheWholeScene) {
    // The included part has to be a real file, because the loader reads it from disk. Only the
    // main scene's text is passed in memory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ember_tags_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prey.json") << R"({"tags": ["Seeker"], "objects": [{"name": "Prey", "tag": "Seeker"}]})";
    TestScene t;
    std::vector<std::string> problems;
    // scene.json is never written. Its path is passed because "prey.json" is looked up in the
    // folder of the file that includes it. Hunter's TagSeeker needs the tag "Seeker", which this
    // text does not declare itself, so the load succeeds only if the tags of the included part
    // count too. The failure message checks for an empty list first, since problems[0] would not
    // exist then.
    EXPECT_TRUE(LoadSceneText(R"({"include": ["prey.json"], "objects": [{"name": "Hunter", "components": {"TagSeeker": {}}}]})",
                              (dir / "scene.json").string(), t.scene(), problems))
        << (problems.empty() ? "" : problems[0]);
    // The seeker's result is read after one frame has run, not straight after loading. It must
    // then hold Prey, an object that came from the other file.
    t.Frames(1);
    EXPECT_EQ(t.Find("Hunter")->Find<TagSeeker>()->found.Get(), t.Find("Prey"));
    std::filesystem::remove_all(dir);
}

// The two actions cover a call with an argument and a call without one. The counter must reach 6,
// which takes both of them: 5 from the argument of Probe.Add and one more from Probe.Count. If
// only the first entry of onClick ran, it would stop at 5.
TEST(SceneLoader, AButtonActionCallsItsBoundMethodWithItsArgument) {
    TestScene t(R"({"objects": [{"name": "a", "components": {
        "Probe": {},
        "Button": {"onClick": [{"target": "a", "call": "Probe.Add", "arg": 5},
                               {"target": "a", "call": "Probe.Count"}]}}}]})");
    t.Frames(1);
    t.Find("a")->Find<Button>()->Click();
    EXPECT_EQ(t.Find("a")->Find<Probe>()->counter, 6);
}

}  // namespace
}  // namespace ember::test
