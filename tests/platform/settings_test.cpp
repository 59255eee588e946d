// Stored settings: defaults, round trips through a real file, damaged files kept aside, two
// games sharing one file, and the file system's odd corners (links, leftovers, read-only
// folders).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/stored_settings.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

// Runs the settings store against a real file, with a temporary folder for each test of this
// fixture, named after the process and the test. Open() builds a new store on the same path at
// each call, so a value read through a later Open() has come back from the file and not from
// memory. Warnings gather in the one shared log, which tests empty with TakeNew(). Tests that
// plant a file, a link or a FIFO must create its parent folder first, because SetUp leaves it
// absent. The last tests leave the disk: one uses a scripted storage, one changes environment
// variables.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A table's case is named "Case/3": the slash would leave an empty folder behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps two runs at the same time from deleting each other's folders.
        dir = fs::temp_directory_path() / ("emberwood-settings-" + std::to_string(::getpid()) + "-" + name);
        // An aborted run never reaches TearDown, and process ids come round again, so an old
        // folder may still be here.
        fs::remove_all(dir);
        // "sub" is not created, so a test that stores without preparing it also checks that saving
        // makes the missing folders.
        path = (dir / "sub" / "settings.json").string();
        log.SetEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The store gets a plain pointer to the fixture's log, so it must not outlive the test.
    StoredSettings Open() { return StoredSettings(std::make_unique<FileSettingsStorage>(path), &log); }

    fs::path dir;
    std::string path;
    DevLog log;
};

TEST_F(SettingsFile, ANeverStoredKeyReadsZeroAndValuesSurviveAReopenWithEveryDigit) {
    {
        // The inner scope ends the first store before the second opens, as a game's exit and
        // restart would.
        StoredSettings s = Open();
        EXPECT_EQ(s.GetFloat("m"), 0);
        // Needs more than the usual six digits: written as 65.4561 it would read back as a
        // different float.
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
    // Cut off after a complete "m", so reading 0 below shows that nothing is salvaged from the
    // intact half.
    const char* damaged = "{\"m\": 12.5, \"volume\": ";
    std::ofstream(path) << damaged;
    StoredSettings s = Open();
    EXPECT_EQ(s.GetFloat("m"), 0) << "defaults are used";
    const auto lines = log.TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    // Storing after the damage must create a new file and leave the set-aside copy alone; the loop
    // and the final Open() check one each.
    s.SetFloat("m", 3);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
        // The search covers the whole path, so a test's name, which is part of its folder, must
        // not contain ".damaged-".
        if (e.path().string().find(".damaged-") == std::string::npos) continue;
        ++aside;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, damaged);
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(Open().GetFloat("m"), 3);
}

// Reads the file byte for byte, whitespace included. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Throws if the folder does not exist. The order of a directory listing is unspecified, so callers
// expect one entry or sort what they read.
std::vector<fs::path> Aside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
    return found;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class DamagedText : public SettingsFile, public ::testing::WithParamInterface<const char*> {};

// The table covers broken syntax, valid JSON of the wrong shape (a list, a number in quotes) and
// numbers out of range: 1e39 fits a double but not a float, whose largest is about 3.4e38, and
// 1e400 fits neither. NaN and Infinity are not JSON at all.
TEST_P(DamagedText, IsKeptAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << GetParam();
    EXPECT_EQ(Open().GetFloat("m"), 0);
    // An assertion, because the next line takes element 0.
    ASSERT_EQ(Aside(fs::path(path).parent_path()).size(), 1u);
    EXPECT_EQ(Text(Aside(fs::path(path).parent_path())[0]), GetParam());
}

// A number beyond a float would read as infinity: "Best time: inf", and never beaten.
INSTANTIATE_TEST_SUITE_P(Table, DamagedText,
                         ::testing::Values("{\"m\": 12.5, \"volume\": ", "[12.5]", "{\"m\": \"12.5\"}",
                                           "{\"m\": 1e39}", "{\"m\": -1e39}", "{\"m\": 1e400}",
                                           "{\"m\": NaN}", "{\"m\": Infinity}"));

// The two openings follow each other at once, so a name built from the time in seconds alone would
// be the same for both, and the second file would replace the first.
TEST_F(SettingsFile, TwoDamagedFilesWithinOneSecondAreBothKept) {
    fs::create_directories(fs::path(path).parent_path());
    for (const char* damaged : {"{\"m\": ", "{\"volume\": "}) {
        std::ofstream(path) << damaged;
        // Opening a store and dropping it is enough to set the file aside; no value is read or
        // stored.
        Open();
    }
    std::vector<std::string> texts;
    for (const fs::path& p : Aside(fs::path(path).parent_path())) texts.push_back(Text(p));
    // Sorted because the listing may come in either order.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"m\": ", "{\"volume\": "}));
}

TEST_F(SettingsFile, ALeftoverTemporaryFolderDoesNotStopTheSaves) {
    // A folder sits on the name path + ".tmp", where a file of that name could not be opened for
    // writing.
    fs::create_directories(path + ".tmp");
    Open().SetFloat("m", 12);
    EXPECT_EQ(Open().GetFloat("m"), 12);
}

TEST_F(SettingsFile, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    const fs::path real = dir / "synced" / "emberwood.json";
    fs::create_directories(real.parent_path());
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(real) << "{\"m\": 3}";
    // A relative target counts from the folder that holds the link, here "sub", not from the
    // working directory; resolved otherwise, the write would miss the file in "synced".
    fs::create_symlink("../synced/emberwood.json", path);
    Open().RaiseFloat("m", 12);
    // Renaming a temporary file onto the link's own path would turn the link into a regular file.
    // symlink_status looks at the link itself, where status would follow it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    // Opened by its real path, so the 12 is shown to have reached the target.
    EXPECT_EQ(StoredSettings(std::make_unique<FileSettingsStorage>(real.string()), &log).GetFloat("m"), 12);
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("settings.json.tmp")) << e.path();
}

// Two games on one file (a second window): each write takes in what the other stored. The best
// stays the greatest of both, the volume is the last one written.
TEST_F(SettingsFile, TwoGamesSharingTheFileKeepTheGreaterBestAndTheLastVolume) {
    // Both open before anything is stored, so each later write starts from a view that the other
    // game may have made stale.
    StoredSettings first = Open();
    StoredSettings second = Open();
    first.RaiseFloat("m", 50);
    second.SetFloat("volume", 0);  // the second game never saw the 50
    EXPECT_EQ(Open().GetFloat("m"), 50);
    // 40 is less than the 50 on file, so the file keeps 50 and this store takes that value over.
    second.RaiseFloat("m", 40);
    EXPECT_EQ(second.GetFloat("m"), 50) << "the second game shows the first one's better best";
    first.SetFloat("volume", 1);
    StoredSettings again = Open();
    EXPECT_EQ(again.GetFloat("m"), 50);
    EXPECT_EQ(again.GetFloat("volume"), 1);
}

TEST_F(SettingsFile, ANumberThatJsonCannotHoldIsNotStored) {
    StoredSettings s = Open();
    s.RaiseFloat("m", 12);
    // Infinity is greater than 12, so keeping the greater value would not be enough to refuse it.
    // Written out, it would make the whole file unreadable at the next start.
    s.RaiseFloat("m", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Open().GetFloat("m"), 12);
    EXPECT_TRUE(Aside(fs::path(path).parent_path()).empty()) << "the file still reads";
}

// The largest float as another writer spelt it (3.4028234663852886e38) reads; the extremes of a
// float, stored beside it, read back from the file bit for bit, the largest one too.
TEST_F(SettingsFile, TheExtremesOfAFloatReadBackBitForBit) {
    using Limits = std::numeric_limits<float>;
    fs::create_directories(fs::path(path).parent_path());
    // Read as a double, this is exactly the largest float. The shorter spelling 3.4028235e38
    // rounds to the same float but as a double lies slightly above it, so a range check on the
    // double must allow for rounding.
    std::ofstream(path) << "{\"m\": 3.4028234663852886e38}";
    const float extremes[] = {Limits::lowest(),      Limits::min(), Limits::denorm_min(),
                              -Limits::denorm_min(), -0.0f,         0.1f};
    // Compares bits because -0.0f == 0.0f holds, and a lost sign would go unnoticed.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    {
        StoredSettings s = Open();
        EXPECT_EQ(s.GetFloat("m"), Limits::max());
        // Each of these saves must also carry "m" along unchanged, though it is never set here.
        for (std::size_t i = 0; i < std::size(extremes); ++i) s.SetFloat("k" + std::to_string(i), extremes[i]);
    }
    StoredSettings back = Open();
    EXPECT_EQ(back.GetFloat("m"), Limits::max()) << Text(path);
    for (std::size_t i = 0; i < std::size(extremes); ++i)
        EXPECT_EQ(bits(back.GetFloat("k" + std::to_string(i))), bits(extremes[i])) << Text(path);
    EXPECT_TRUE(Aside(fs::path(path).parent_path()).empty());
    EXPECT_TRUE(log.TakeNew().empty());
}

// A folder or a FIFO where the settings file should be: nothing is read from it (a FIFO would
// never answer), written over it, removed or set aside; the game goes on from its defaults.
class NotAFile : public SettingsFile, public ::testing::WithParamInterface<bool> {};

// Goes through the store first, then calls the storage directly, since removing and setting aside
// must refuse by themselves. The type noted beforehand shows that the entry is still what it was.
TEST_P(NotAFile, IsNeitherReadNorReplacedNorRemovedNorSetAside) {
    const bool fifo = GetParam();
    fs::create_directories(fs::path(path).parent_path());
    if (fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        fs::create_directories(path);
        // A file inside shows whether the folder's contents survive, which the folder's type alone
        // would not.
        std::ofstream(path + "/keep") << "mine";
    }
    const fs::file_type type = fs::symlink_status(path).type();
    {
        StoredSettings s = Open();
        EXPECT_EQ(s.GetFloat("m"), 0);
        s.RaiseFloat("m", 12);
        const auto lines = log.TakeNew();
        // One line for the whole session: the failed store warns, and opening adds no warning of
        // its own.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("could not be stored"), std::string::npos) << lines[0];
    }
    FileSettingsStorage storage(path);
    EXPECT_FALSE(storage.Remove());
    std::string why;
    EXPECT_FALSE(storage.SetAside(why));
    EXPECT_NE(why.find(fifo ? "not a regular file" : "a folder, not a file"), std::string::npos) << why;
    EXPECT_EQ(fs::symlink_status(path).type(), type);
    if (!fifo) {
        EXPECT_EQ(Text(path + "/keep"), "mine");
    }
    EXPECT_TRUE(Aside(fs::path(path).parent_path()).empty());
}

// Bool() yields false and then true, so the folder runs first. The names replace the index in the
// test's name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FolderAndFifo, NotAFile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fifo" : "Folder"; });

// Runs `check` as a user without the right to change `folder` (root may rename anything, so as
// root it runs in a child that has become "nobody"); returns what `check` returned.
std::string WithoutWriteRights(const fs::path& folder, const std::function<std::string()>& check) {
    // Mode 0555: listing and entering stay possible, creating and renaming entries do not. Group
    // and others need their bits because "nobody" does not own the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string result;
    if (::getuid() != 0) {
        result = check();
    } else {
        // The child works on a copy of the memory, so what `check` changes there, the log
        // included, is lost to the parent. Its text comes back through this pipe.
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The group goes first: once the user id is no longer root's, the process may not
            // change its group. _exit skips the exit handlers and stream buffers inherited from
            // the test runner.
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(1);
            const std::string text = check();
            ::_exit(::write(out[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1);
        }
        ::close(out[1]);
        char buffer[4096];
        // Read to the end before waiting: a child with more text than the pipe holds would block
        // in write while the parent waited for it. The end comes only because the parent has
        // closed its own writing end.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            result.append(buffer, std::size_t(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Gives the owner write access again, without which TearDown could not empty the folder.
    fs::permissions(folder, fs::perms::owner_all);
    return result;
}

TEST_F(SettingsFile, ADamagedFileThatCannotMoveIsReportedSoAndNeverOverwritten) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder);
    std::ofstream(path) << "{\"m\": ";
    // The log is emptied inside the lambda because, run as root, the lines exist only in the
    // child.
    const std::string warnings = WithoutWriteRights(folder, [&] {
        StoredSettings s = Open();
        s.SetFloat("volume", 1);
        std::string all;
        for (const std::string& line : log.TakeNew()) all += line + "\n";
        return all;
    });
    EXPECT_NE(warnings.find("could not be kept aside"), std::string::npos) << warnings;
    // "could not be kept aside" does not contain "kept aside as", so this catches a false report
    // of success beside the true one.
    EXPECT_EQ(warnings.find("kept aside as"), std::string::npos) << warnings;
    EXPECT_EQ(Text(path), "{\"m\": ");
    EXPECT_TRUE(Aside(folder).empty());
}

// Two games start at once on a damaged file: the first to hold the others off keeps it aside and
// stores anew, the second finds that new file when it looks again under the lock.
class ReplacedWhileWaiting : public SettingsStorage {
public:
    // The text is cut short until the lock is asked for and whole afterwards, so a store that
    // trusts its first read sees damage.
    std::optional<std::string> Read() override { return held ? "{\"m\": 7}" : "{\"m\": "; }
    bool Write(const std::string&) override { return true; }
    std::optional<std::string> SetAside(std::string&) override {
        ++asides;
        return "aside";
    }
    // There is nothing to lock; the call itself marks the moment when the other game has finished.
    // The store has to cope with a null lock.
    std::unique_ptr<SettingsLock> HoldOthersOff() override {
        held = true;
        return nullptr;
    }
    bool held = false;
    int asides = 0;
};

TEST(StoredSettings, ADamagedFileThatAnotherGameReplacedIsReadAgainNotKeptAside) {
    auto storage = std::make_unique<ReplacedWhileWaiting>();
    // Taken before the pointer moves into the store. The object itself stays put, so the reference
    // holds as long as `s` lives.
    ReplacedWhileWaiting& seen = *storage;
    DevLog log;
    log.SetEcho(false);
    StoredSettings s(std::move(storage), &log);
    EXPECT_EQ(s.GetFloat("m"), 7);
    EXPECT_EQ(seen.asides, 0);
    EXPECT_TRUE(log.TakeNew().empty());
}

TEST(SettingsPath, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied, because a later setenv may invalidate the pointer from getenv; after that `oldXdg`
    // serves only to tell whether the variable was set.
    const std::string keep = oldXdg ? oldXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/tmp/xdg/emberwood/settings.json");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/home/player/.local/share/emberwood/settings.json");
    // Restored only if it was set, since an empty variable is not the same as an absent one.
    if (oldXdg) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace ember
