// The scene list that menu buttons load by number: read as it is, or, when damaged, reported
// and refused as a whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/loading/scene_list.h"
#include "platform/public/engine/dev_log.h"

namespace ember::test {
namespace {

struct ListCase {
    const char* name;
    // A missing file and a damaged one are different cases: the first is no error and logs
    // nothing, the second logs one line.
    std::optional<std::string> text;  // nullopt: no file at all
    std::vector<std::string> scenes;
    std::string logged;  // the one line reported, or empty
    // GoogleTest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class SceneList : public ::testing::TestWithParam<ListCase> {};

TEST_P(SceneList, IsReadOrReportedWithItsLine) {
    const ListCase& c = GetParam();
    // Each case has a folder of its own, so the file can keep the name scenes.json, with which the
    // expected messages begin.
    const auto dir = std::filesystem::temp_directory_path() / ("ember_scene_list_" + std::string(c.name));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "scenes.json").string();
    // A run that was cut off may have left its file behind, and the "missing" case would then find
    // one.
    std::filesystem::remove(path);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadSceneList opens it.
    if (c.text) std::ofstream(path) << *c.text;
    DevLog log;
    log.SetEcho(false);
    EXPECT_EQ(ReadSceneList(path, log), c.scenes);
    const std::vector<std::string> lines = log.TakeNew();
    // The whole log is compared, so a second line for the same fault fails as well.
    EXPECT_EQ(lines, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneList,
    ::testing::Values(
        ListCase{"good", "// the menu first\n[\"menu\", \"level\"]", {"menu", "level"}, ""},
        ListCase{"missing", std::nullopt, {}, ""},
        ListCase{"not_json",
                 "[\"menu\",\n \"level\"",
                 {},
                 "error: scenes.json:2: not valid JSON; no scene can be loaded by number"},
        ListCase{"not_a_list",
                 "{\"menu\": 0}",
                 {},
                 "error: scenes.json:1: expected a list of scene names [\"menu\", \"level\"]; no scene can "
                 "be loaded "
                 "by number"},
        ListCase{
            "not_a_name",
            "[\"menu\",\n 2, \"level\"]",
            {},
            "error: scenes.json:2: [1]: expected a scene name, got 2; no scene can be loaded by number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
