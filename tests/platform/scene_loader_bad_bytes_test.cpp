// Scene files that once ended the game, hung it or named the wrong place: each is refused (or
// read) with file, line and field. The files lie in fuzz/reproducers/scenes, where the loader's
// fuzz target takes them as seeds too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/test_scene.h"

namespace ember::test {
namespace {

namespace fs = std::filesystem;

const fs::path kReproducers = fs::path(EMBER_FUZZ_DIR) / "reproducers" / "scenes";

// Every file given here must be refused. The check is an EXPECT because GoogleTest's ASSERT macros
// cannot be used in a function that returns a value, and so the problems still reach the caller
// after a failure.
std::vector<std::string> Load(TestScene& t, const fs::path& file) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LoadSceneFile(file.string(), t.engine().NewScene("bad"), problems)) << file;
    return problems;
}

// Joins the problems into one text, so a test can search for a message without knowing its place
// in the list, and can print them all when it fails.
std::string Lines(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

struct BadBytes {
    const char* file;
    const char* expected;  // a part of one reported problem
    friend void PrintTo(const BadBytes& b, std::ostream* os) { *os << b.file; }
};

class SceneLoaderBadBytes : public ::testing::TestWithParam<BadBytes> {};

// Only a part of one problem has to match, so a file may report further problems without failing
// its case.
TEST_P(SceneLoaderBadBytes, AreRefusedWithFileLineAndField) {
    TestScene t;
    const std::vector<std::string> problems = Load(t, kReproducers / GetParam().file);
    EXPECT_NE(Lines(problems).find(GetParam().expected), std::string::npos) << Lines(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderBadBytes,
    ::testing::Values(
        BadBytes{"number_too_large_for_a_double.json",
                 "number_too_large_for_a_double.json:1: x: 1e400 is too large a number"},
        BadBytes{
            "number_too_large_for_a_float.json",
            "number_too_large_for_a_float.json:2: objects[0].position[1]: -3.5e38 is too large a number"},
        BadBytes{"nested_50000_deep.json", "nested_50000_deep.json:1: nested deeper than 256 levels"},
        BadBytes{"nested_257_deep.json", "nested_257_deep.json:1: nested deeper than 256 levels"},
        BadBytes{"nested_256_deep.json",
                 "nested_256_deep.json:1: objects[0].position: expected a vector [x, y]"},
        BadBytes{"nul_byte.json", "nul_byte.json:1: holds a NUL byte"},
        BadBytes{"comment_ended_by_cr.json", "comment_ended_by_cr.json:2: objects[0].tag: expected a text"},
        BadBytes{"cr_line_ends.json", "cr_line_ends.json:4: objects[0].tag: expected a text"},
        BadBytes{"crlf_line_ends.json", "crlf_line_ends.json:4: objects[0].tag: expected a text"},
        BadBytes{"cr_line_ends_not_json.json", "cr_line_ends_not_json.json:3: not valid JSON"},
        BadBytes{"include_name_too_long.json",
                 "include_name_too_long.json:1: include[0]: cannot include \"aaaa"},
        BadBytes{"include_empty_name.json", "include_empty_name.json:1: include[0]: expected a file name"},
        BadBytes{"include_folder.json",
                 "include_folder.json:1: include[0]: cannot include \".\": a folder, not a file"},
        BadBytes{"include_device.json",
                 "include_device.json:1: include[0]: cannot include \"/dev/null\": not a regular file"},
        BadBytes{"animator_comparison_without_number.json",
                 "animator_comparison_without_number.json:2: objects[0].components.Animator: transition \"* -> "
                 "Closing if exit <=\": \"\" is not a number"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so the name is cut
        // at the first dot: "nul_byte.json" becomes "nul_byte".
        const std::string file = info.param.file;
        return file.substr(0, file.find('.'));
    });

// The table's row for this file stops at the start of the quoted name. This test looks for the
// reason, which is the system's own error text.
TEST(SceneLoaderBadBytes, ANameTooLongForTheFileSystemIsNamedAsSuch) {
    TestScene t;
    const std::string all = Lines(Load(t, kReproducers / "include_name_too_long.json"));
    EXPECT_NE(all.find("File name too long"), std::string::npos) << all;
}

TEST(SceneLoaderBadBytes, ManyBadValuesListTheFirstHundredThenCountTheRest) {
    TestScene t;
    const std::vector<std::string> problems = Load(t, kReproducers / "many_bad_elements.json");
    // ASSERT, because the lines below index entries 0 and 100. The list holds 100 problems and one
    // closing line, and that line counts the other 19900 of 20000.
    ASSERT_EQ(problems.size(), 101u);
    EXPECT_NE(problems[0].find("many_bad_elements.json:1: objects[0]: an object needs a \"name\""),
              std::string::npos);
    EXPECT_EQ(problems[100], "... and 19900 more problems");
}

// Each file includes the next one ten times, nine files deep: without a limit, 10^8 loads.
TEST(SceneLoaderBadBytes, AnIncludeBombStopsAtTheLimitOfIncludedFiles) {
    // The process number keeps two test runs at the same time from removing each other's files.
    const fs::path dir = fs::temp_directory_path() / ("emberwood-include-bomb-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Writes f0.json to f7.json, each naming its successor ten times. That makes eight tenfold
    // steps, with f8.json at the end of the chain.
    for (int level = 0; level < 8; ++level) {
        std::string text = "{\"include\": [";
        for (int i = 0; i < 10; ++i)
            text += std::string(i ? ", " : "") + "\"f" + std::to_string(level + 1) + ".json\"";
        std::ofstream(dir / ("f" + std::to_string(level) + ".json")) << text << "]}\n";
    }
    // The last file is valid and includes nothing, so the number of included files is the only
    // thing wrong with the scene.
    std::ofstream(dir / "f8.json") << "{}\n";
    TestScene t;
    const std::string all = Lines(Load(t, dir / "f0.json"));
    EXPECT_NE(all.find("more than 256 files included in one scene"), std::string::npos) << all;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ember::test
