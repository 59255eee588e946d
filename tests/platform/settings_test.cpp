// Stored settings: defaults, round trips through a real file, and damaged files kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/dev_log.h"
#include "platform/stored_settings.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("emberwood-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "sub" / "settings.json").string();
        log.SetEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    StoredSettings Open() { return StoredSettings(std::make_unique<FileSettingsStorage>(path), &log); }

    fs::path dir;
    std::string path;
    DevLog log;
};

TEST_F(SettingsFile, ANeverStoredKeyReadsZeroAndValuesSurviveAReopenWithEveryDigit) {
    {
        StoredSettings s = Open();
        EXPECT_EQ(s.GetFloat("m"), 0);
        s.SetFloat("m", 65.4561234f);
        s.SetFloat("volume", 0);
    }
    StoredSettings again = Open();
    EXPECT_EQ(again.GetFloat("m"), 65.4561234f);
    EXPECT_EQ(again.GetFloat("volume"), 0);
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed into place";
}

TEST_F(SettingsFile, ADamagedFileIsKeptAsideWithAWarningAndNeverOverwritten) {
    fs::create_directories(fs::path(path).parent_path());
    const char* damaged = "{\"m\": 12.5, \"volume\": ";
    std::ofstream(path) << damaged;
    StoredSettings s = Open();
    EXPECT_EQ(s.GetFloat("m"), 0) << "defaults are used";
    const auto lines = log.TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    s.SetFloat("m", 3);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
        if (e.path().string().find(".damaged-") == std::string::npos) continue;
        ++aside;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, damaged);
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(Open().GetFloat("m"), 3);
}

TEST(SettingsPath, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keep = oldXdg ? oldXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/tmp/xdg/emberwood/settings.json");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/home/player/.local/share/emberwood/settings.json");
    if (oldXdg) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace ember
