// The run history's list on file: games killed (SIGKILL) while they append to it, one at a time
// and two at once on one file, leave a file that reads, with every entry they had finished
// storing; two games appending at once lose none of each other's; a damaged file is kept aside.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/stored_list.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeepAll = 100000;

// A game that keeps appending {"game": G, "n": N}, N counting on from its last stored entry, and
// sends N down `done` once stored; it stops after `count` entries (0: never).
[[noreturn]] void Append(const std::string& path, int game, int count, int done) {
    try {
        DevLog log;
        log.SetEcho(false);
        StoredList list(std::make_unique<FileSettingsStorage>(path), &log);
        int n = 0;
        for (const std::string& e : list.Entries()) {
            const nlohmann::json j = nlohmann::json::parse(e);
            if (j["game"] == game) n = std::max(n, j["n"].get<int>());
        }
        for (int i = 0; count == 0 || i < count; ++i) {
            list.Append(nlohmann::json{{"game", game}, {"n", ++n}}.dump(), kKeepAll);
            if (::write(done, &n, sizeof n) != sizeof n) ::_exit(2);
        }
        ::_exit(log.TakeNew().empty() ? 0 : 4);
    } catch (...) {
        ::_exit(3);
    }
}

class StoredListOnFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("emberwood-history-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "runs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Game {
        pid_t pid;
        int done;
        int game;
    };
    Game Start(int game, int count = 0) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            Append(path, game, count, pipe[1]);
        }
        ::close(pipe[1]);
        return {pid, pipe[0], game};
    }
    void AwaitFirst(const Game& g) {
        int n = 0;
        ASSERT_EQ(::read(g.done, &n, sizeof n), ssize_t(sizeof n)) << "the game never stored an entry";
        stored[g.game] = std::max(stored[g.game], n);
    }
    // Waits for the game's end (killed first when `kill`) and takes in what it had stored.
    void End(const Game& g, bool kill) {
        if (kill) ::kill(g.pid, SIGKILL);
        int status = 0;
        ::waitpid(g.pid, &status, 0);
        if (kill) EXPECT_TRUE(WIFSIGNALED(status)) << "a game ended by itself, status " << status;
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game failed, status " << status;
        int n = 0;
        while (::read(g.done, &n, sizeof n) == sizeof n) stored[g.game] = std::max(stored[g.game], n);
        ::close(g.done);
    }
    // The file reads as a list, and every entry each game had stored is in it, once and in order.
    void Check() {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(StoredList::Reads(text)) << "a torn file: " << text.substr(0, 200);
        std::map<int, int> last;
        for (const nlohmann::json& e : nlohmann::json::parse(text)) {
            const int game = e["game"], n = e["n"];
            ASSERT_EQ(n, last[game] + 1) << "game " << game << " lost an entry or kept one twice";
            last[game] = n;
        }
        for (const auto& [game, n] : stored) ASSERT_GE(last[game], n) << "game " << game << " lost what it stored";
    }
    void Pause() { ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random)); }
    void CheckNothingLeftBehind() {
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "runs.json" || name == "runs.json.lock") << name << " was left behind";
        }
    }

    fs::path dir;
    std::string path;
    std::mt19937 random{29};
    std::map<int, int> stored;  // each game's last entry it had finished storing
};

TEST_F(StoredListOnFile, KilledWhileAppendingOneAtATimeOrTwoAtOnceLosesNoStoredEntry) {
    for (int k = 0; k < 60; ++k) {
        const bool pair = k % 2 == 1;
        const Game first = Start(0);
        const Game second = pair ? Start(1) : Game{};
        AwaitFirst(first);
        if (pair) AwaitFirst(second);
        Pause();
        End(first, true);
        if (pair) End(second, true);
        Check();
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(stored[1], 0) << "the second game never stored: the test proves nothing";
    // The next game to hold the lock clears what the killed ones left.
    End(Start(2, 1), false);
    CheckNothingLeftBehind();
}

TEST_F(StoredListOnFile, TwoGamesOnOneFileKeepEachOthersEntries) {
    const Game a = Start(0, 200), b = Start(1, 200);
    End(a, false);
    End(b, false);
    Check();
    EXPECT_EQ(stored[0], 200);
    EXPECT_EQ(stored[1], 200);
}

TEST_F(StoredListOnFile, KeepsTheNewestAndSetsADamagedFileAside) {
    DevLog log;
    log.SetEcho(false);
    StoredList list(std::make_unique<FileSettingsStorage>(path), &log);
    for (int n = 1; n <= 5; ++n) list.Append(nlohmann::json{{"n", n}}.dump(), 3);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{R"({"n":3})", R"({"n":4})", R"({"n":5})"}));

    std::ofstream(path) << R"([{"n": 1}, 2])";
    EXPECT_TRUE(list.Entries().empty());
    const std::vector<std::string> warnings = log.TakeNew();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kept aside as " + path + ".damaged-"), std::string::npos) << warnings[0];
    list.Append(R"({"n": 6})", 3);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{R"({"n":6})"});
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir)) aside += e.path().filename().string().starts_with("runs.json.damaged-");
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace ember
