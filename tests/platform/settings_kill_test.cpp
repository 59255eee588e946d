// Games killed (SIGKILL) at random moments while they write the settings, one at a time and two
// at once on one file: the file always reads, and the best time never falls, nor below any best
// a game had finished storing. EMBER_SETTINGS_KILLS sets how many games each test kills (300).
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/public/engine/dev_log.h"
#include "platform/public/engine/stored_settings.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

int Kills() {
    const char* n = std::getenv("EMBER_SETTINGS_KILLS");
    return n ? std::atoi(n) : 300;
}

// A game that keeps storing: a better best each time, sent down `done` once stored, if it
// `raises` the best; the volume each time.
[[noreturn]] void Write(const std::string& path, bool raises, int done) {
    try {
        DevLog log;
        log.SetEcho(false);
        StoredSettings s(std::make_unique<FileSettingsStorage>(path), &log);
        for (float best = s.GetFloat("m") + 1;; best += 1) {
            if (raises) {
                s.RaiseFloat("m", best);
                if (::write(done, &best, sizeof best) != sizeof best) ::_exit(2);
            }
            s.SetFloat("volume", best - 2 * std::floor(best / 2));
        }
    } catch (...) {
        ::_exit(3);
    }
}

class KilledGames : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("emberwood-kills-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Game {
        pid_t pid;
        int done;  // the read end of the game's stored bests
    };
    static Game Start(const std::string& path, bool raises) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            Write(path, raises, pipe[1]);
        }
        ::close(pipe[1]);
        return {pid, pipe[0]};
    }
    // Waits until the game has stored a best: from then on a kill lands among its writes.
    void AwaitFirstBest(Game game) {
        float best = 0;
        ASSERT_EQ(::read(game.done, &best, sizeof best), ssize_t(sizeof best))
            << "the game never stored a best";
        stored = std::max(stored, best);
    }
    // Kills the game and takes in the bests it had finished storing.
    void Kill(Game game) {
        ::kill(game.pid, SIGKILL);
        int status = 0;
        ::waitpid(game.pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "a game ended by itself, status " << status;
        float best = 0;
        while (::read(game.done, &best, sizeof best) == sizeof best) stored = std::max(stored, best);
        ::close(game.done);
    }
    // The file as a reader finds it at any moment: whole, and with no lower best than before.
    void Check() {
        std::ifstream in(path);
        if (!in) return;  // not written yet
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object()) << "a torn file";
        for (const auto& [key, value] : j.items())
            ASSERT_TRUE(value.is_number()) << "a torn file: " << j.dump();
        const float best = j.value("m", 0.0f);
        ASSERT_GE(best, seen) << "the best fell";
        seen = best;
    }
    void Pause() { ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random)); }
    void CheckTheEnd() {
        Check();
        EXPECT_GE(seen, stored) << "a stored best was lost";
        DevLog log;
        log.SetEcho(false);
        StoredSettings(std::make_unique<FileSettingsStorage>(path), &log).SetFloat("volume", 1);
        EXPECT_TRUE(log.TakeNew().empty()) << "the file was found damaged";
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "settings.json" || name == "settings.json.lock")
                << name << " was left behind";
        }
    }

    fs::path dir;
    std::string path;
    std::mt19937 random{12};
    float stored = 0;  // the greatest best a killed game had finished storing
    float seen = 0;    // the greatest best read from the file so far
};

TEST_F(KilledGames, OneAtATimeLeaveAFileThatReadsWithEveryBestTheyStored) {
    for (int k = 0; k < Kills(); ++k) {
        const Game game = Start(path, true);
        AwaitFirstBest(game);
        Pause();
        Kill(game);
        Check();
        if (HasFatalFailure()) return;
    }
    CheckTheEnd();
    EXPECT_GT(seen, 0) << "no game ever stored a best: the test proves nothing";
}

// One game beats its best again and again, the other only switches the sound on and off, with
// the best it read at its start: neither tears the file nor takes the best back.
TEST_F(KilledGames, TwoAtOnceOnOneFileNeitherTearItNorLowerTheBest) {
    for (int k = 0; k < Kills(); k += 2) {
        const Game racer = Start(path, true);
        const Game listener = Start(path, false);
        AwaitFirstBest(racer);
        for (int i = 0; i < 5; ++i) {
            Pause();
            Check();
            if (HasFatalFailure()) break;
        }
        Kill(k % 4 ? racer : listener);
        Check();
        Kill(k % 4 ? listener : racer);
        Check();
        if (HasFatalFailure()) return;
    }
    CheckTheEnd();
    EXPECT_GT(seen, 0) << "no game ever stored a best: the test proves nothing";
}

}  // namespace
}  // namespace ember
