// The run kept as it goes and brought back: the title offers a kept run with how far it came,
// a resume plays it again, silent, under its progress panel and hands it over paused at the state
// it was saved in, with its music, and its record goes on so that the whole run still replays; a run that ends forgets
// its record; a record that cannot be resumed is put aside with a warning and the title offers
// a new run.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "app/autopilot/autopilot.h"
#include "app/device_events.h"
#include "app/focus_pause.h"
#include "app/replay/replay.h"
#include "app/replay/run_keeper.h"
#include "platform/public/components/sound_player.h"
#include "platform/public/widgets/button.h"
#include "player/contador.h"
#include "player/joystick_movement.h"
#include "support/game_sprites.h"
#include "support/test_scene.h"
#include "ui/resume_run.h"

namespace ember::test {
namespace {

// What the game asks the speaker to play.
class Speaker : public SoundPlayer {
public:
    Voice Play(std::string_view clip, float, bool loop) override {
        played.push_back(std::string(clip) + (loop ? " (looping)" : ""));
        return Voice(played.size());
    }
    void SetVolume(Voice, float) override {}
    void Stop(Voice) override {}
    void SetPaused(Voice, bool) override {}
    void SetMasterVolume(float) override {}
    void SetGroupVolumes(float, float) override {}
    void StopAll() override {}
    std::vector<std::string> played;
};

// A game as the window plays it, without the window: frames of 0.02 s whose input (the
// autopilot's thumb while a run is on, if it plays) goes through the run keeper.
class KeptGame {
public:
    using Storage = std::function<std::unique_ptr<SettingsStorage>(Engine&)>;
    explicit KeptGame(std::optional<std::string>& kept)
        : KeptGame([&](Engine&) { return std::make_unique<MemorySettings>(&kept); }) {}
    // `first`: the scene it starts in, seeded with 7.
    explicit KeptGame(const Storage& storage, const std::string& first = "menu") {
        std::vector<std::string> problems;
        t.engine().Rng().Seed(7);
        EXPECT_TRUE(t.engine().LoadScene(first, problems));
        keeper = std::make_unique<RunKeeper>(t.engine(), storage(t.engine()), 7);
    }

    void Frame(bool play = false) {
        FrameInput input;
        input.seconds = 0.02f;
        if (play && RunIsOn(t.engine()) && !keeper->Resuming()) pilot.Act(t.scene(), 0.02f, input.events);
        input.events.insert(input.events.begin(), next.begin(), next.end());
        next.clear();
        t.engine().Frame(keeper->BeginFrame(std::move(input), focus));
        keeper->EndFrame();
    }
    // Play on the title (Enter on its ringed button), then frames until the level is on.
    void StartRun() {
        next.emplace_back().kind = DeviceEventKind::Confirm;
        for (int i = 0; i < 500 && !RunIsOn(t.engine()); ++i) Frame();
        ASSERT_TRUE(RunIsOn(t.engine())) << "Play never started the level";
    }
    // The title's resume pressed, and frames until the run is back.
    void Resume() {
        Press("Canvas/Resume");
        for (int i = 0; i < 20000 && (i == 0 || keeper->Resuming()); ++i) Frame();
    }
    void Press(const std::string& path) {
        Button* b = t.Find(path)->Find<Button>();
        t.scene().RunStep(b, "press", [&] { b->Click(); });
    }

    TestScene t;
    std::unique_ptr<RunKeeper> keeper;
    FocusPause focus;
    Autopilot pilot{GameSprites(), *ParseProfile("damage"), 3};
    std::vector<DeviceEvent> next;  // device events for the next frame
};

TEST(KeptRuns, AResumeComesBackPausedWhereTheRunWasSavedAndItsRecordGoesOn) {
    std::optional<std::string> kept;
    std::uint64_t savedHash = 0;
    long long savedFrames = 0;
    {
        KeptGame game(kept);
        game.StartRun();
        ASSERT_TRUE(kept) << "a run began without its record";
        std::optional<std::string> seen = kept;
        for (int i = 0; i < 450; ++i) {  // 9 s: saves at 3 and 6 s, and more
            game.Frame(true);
            if (kept != seen) {
                seen = kept;
                savedHash = RunStateHash(game.t.scene());
                std::string error;
                savedFrames = ParseRecord(*kept, error)->frames.size();
            }
        }
        ASSERT_GT(savedFrames, 250);
    }  // the game is gone, as a killed one

    KeptGame game(kept);
    game.Frame();
    Object* resume = game.t.Find("Canvas/Resume");
    ASSERT_TRUE(resume->ActiveSelf()) << "the title does not offer the kept run";
    EXPECT_EQ(resume->Find<ResumeRun>()->label->text, "Resume run (0:0" + std::to_string(savedFrames / 50) + ")");
    Speaker speaker;
    game.t.engine().SetSound(&speaker);
    game.Press("Canvas/Resume");
    game.Frame();
    ASSERT_TRUE(game.keeper->Resuming());
    EXPECT_TRUE(game.t.Find("ResumeCanvas/Resuming")->ActiveSelf()) << "no progress shown";
    for (int i = 0; i < 10000 && game.keeper->Resuming(); ++i) game.Frame();
    ASSERT_FALSE(game.keeper->Resuming());
    // Only what loops on comes back (the music, the mage's steps): no shot or hit of the replay.
    EXPECT_NE(std::find(speaker.played.begin(), speaker.played.end(), "music_z (looping)"), speaker.played.end())
        << "the music is not back";
    for (const std::string& sound : speaker.played)
        EXPECT_NE(sound.find("(looping)"), std::string::npos) << "the replay was heard: " << sound;
    EXPECT_EQ(RunStateHash(game.t.scene()), savedHash) << "resumed elsewhere than saved";
    EXPECT_FALSE(game.t.Find("ResumeCanvas/Resuming")->ActiveSelf());
    game.t.engine().SetScreenSize({960, 540});  // as if the run had been laid out on another screen
    game.Frame();
    EXPECT_TRUE(game.t.Find("Canvas/PausePanel")->ActiveSelf()) << "the resumed run is not paused";
    EXPECT_EQ(game.t.engine().Clock().Speed(), 0);
    EXPECT_EQ(game.t.Find("Canvas/Joystick")->Find<JoystickMovement>()->joystickVec, Vec2())
        << "the record's thumb still steers";
    EXPECT_EQ(game.t.engine().ScreenSize(), Vec2(540, 960)) << "the screen of the device is not the run's";

    game.next.emplace_back().kind = DeviceEventKind::Back;  // Back on the pause panel resumes
    for (int i = 0; i < 200; ++i) game.Frame(true);
    EXPECT_FALSE(game.t.Find("Canvas/PausePanel")->ActiveSelf());
    ASSERT_TRUE(kept);
    std::string error;
    std::optional<ParsedRecord> whole = ParseRecord(*kept, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_GT(whole->frames.size(), std::size_t(savedFrames));
    TestScene again;
    Replay replay(std::move(*whole));
    ASSERT_TRUE(replay.Start(again.engine(), error)) << error;
    FocusPause focus;
    ReplayFrames host(replay, focus);
    RunFrames(again.engine(), host);
    EXPECT_EQ(host.Parted(), "") << "the resumed run's record does not replay";
    EXPECT_TRUE(replay.Done());
}

TEST(KeptRuns, ARunThatEndsForgetsItsRecord) {
    const std::function<void(KeptGame&)> endings[] = {
        [](KeptGame& g) {  // the mage falls, or the level ends: the clock stops
            Contador* clock = nullptr;
            for (Object* o : g.t.scene().Roots())
                if (!clock) clock = o->Find<Contador>();
            ASSERT_TRUE(clock);
            g.t.scene().RunStep(clock, "stop", [&] { clock->stop(); });
        },
        [](KeptGame& g) { g.t.engine().RequestLoad("menu"); },  // Menu on the pause panel
    };
    for (const auto& end : endings) {
        std::optional<std::string> kept;
        KeptGame game(kept);
        game.StartRun();
        for (int i = 0; i < 200; ++i) game.Frame(true);
        ASSERT_TRUE(kept);
        end(game);
        game.Frame();
        EXPECT_FALSE(kept) << "an ended run is still kept";
    }
}

TEST(KeptRuns, ARecordThatCannotResumeIsPutAsideAndTheTitleOffersANewRun) {
    std::optional<std::string> good;
    {
        KeptGame game(good);
        game.StartRun();
        for (int i = 0; i < 200; ++i) game.Frame(true);
    }
    ASSERT_TRUE(good);
    std::string parting = *good;
    const std::size_t hash = parting.find(" #2:");
    ASSERT_NE(hash, std::string::npos);
    parting[hash + 4] = parting[hash + 4] == '0' ? '1' : '0';
    // A physics backlog of 1e300 in the clock line: the first frame would never end.
    std::string hanging = *good;
    const std::size_t clock = hanging.find("\nclock ");
    ASSERT_NE(clock, std::string::npos);
    std::size_t backlog = clock;
    for (int word = 0; word < 3; ++word) backlog = hanging.find(' ', backlog + 1);
    hanging.replace(backlog + 1, hanging.find(' ', backlog + 1) - backlog - 1, "0x1.7e43c8800759cp+996");
    struct Case {
        std::string text;
        std::string why;
        bool resumes;  // offered, and found wrong only as it is played
    } cases[] = {
        {good->substr(0, 40), "the record's header is cut short", false},
        {"emberwood run 1\nbuild web-wasm32/0\n" + good->substr(good->find("scene ")), "another version", false},
        {parting, "the replay parted from the record at", true},
        {hanging, "the record's header is damaged at line 9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::optional<std::string> kept = c.text;
        KeptGame game(kept);
        game.Frame();
        EXPECT_EQ(game.t.Find("Canvas/Resume")->ActiveSelf(), c.resumes);
        if (c.resumes) {
            game.Press("Canvas/Resume");
            for (int i = 0; i < 1000 && (i == 0 || game.keeper->Resuming() || game.t.scene().Name() != "menu"); ++i)
                game.Frame();
            EXPECT_EQ(game.t.scene().Name(), "menu");
            game.Frame();
            EXPECT_FALSE(game.t.Find("Canvas/Resume")->ActiveSelf());
        }
        EXPECT_FALSE(kept) << "the damaged record was not put aside";
        bool warned = false;
        for (const std::string& line : game.t.Log())
            warned = warned || (line.find("warning: the kept run cannot be resumed") == 0 &&
                                line.find(c.why) != std::string::npos && line.find("(aside)") != std::string::npos);
        EXPECT_TRUE(warned);
    }
}

// A game killed while it saved leaves its temporary file beside the record; the next game
// removes it as it starts, and leaves the other files of the folder alone.
TEST(KeptRuns, TheTemporaryFilesOfKilledSavesAreRemovedAtStart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("emberwood-leftovers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string record = (dir / "run.record").string();
    for (const char* name :
         {"run.record.tmp-a1B2c3", "run.record.tmp-zzzzzz", "settings.json", "run.record.tmp-mine"})
        std::ofstream(dir / name) << "left";
    KeptGame game([&](Engine&) { return std::make_unique<FileSettingsStorage>(record); });
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"run.record.lock", "run.record.tmp-mine", "settings.json"}));
    std::filesystem::remove_all(dir);
}

// The file keeper of a game that says, down a pipe and before each save, how many frames the
// record it saves holds and the state hash the game has then.
class TellingStorage : public FileSettingsStorage {
public:
    struct Told {
        long long frames;
        std::uint64_t hash;
    };
    TellingStorage(std::string path, int pipe, Engine& engine) : FileSettingsStorage(std::move(path)), pipe_(pipe), engine_(engine) {}
    bool Write(const std::string& text) override {
        std::string error;
        const Told told{static_cast<long long>(ParseRecord(text, error)->frames.size()), RunStateHash(*engine_.ActiveScene())};
        if (::write(pipe_, &told, sizeof told) != sizeof told) ::_exit(2);
        return FileSettingsStorage::Write(text);
    }

private:
    int pipe_;
    Engine& engine_;
};

// The native game's run keeper killed (SIGKILL) at random moments while the autopilot plays
// and the run is saved every few seconds: the title always offers the run, and the resume comes
// back to the very state the game had when it saved what the file holds. EMBER_RESUME_KILLS
// sets how many games are killed (6).
TEST(KeptRuns, AKilledGameResumesToTheStateOfItsLastSave) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("emberwood-resume-kills-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "run.record").string();
    const char* n = std::getenv("EMBER_RESUME_KILLS");
    const int kills = n ? std::atoi(n) : 6;
    std::mt19937 random(11);
    GameSprites();  // packed once, before the games are forked
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("game " + std::to_string(k));
        fs::remove(path);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            KeptGame game([&](Engine& e) { return std::make_unique<TellingStorage>(path, pipe[1], e); }, "level");
            for (;;) game.Frame(true);
        }
        ::close(pipe[1]);
        // The first save comes with the run's start; the kill lands a while after it.
        TellingStorage::Told told{};
        ASSERT_EQ(::read(pipe[0], &told, sizeof told), ssize_t(sizeof told)) << "the game never saved";
        ::usleep(std::uniform_int_distribution<unsigned>(300000, 3000000)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;
        std::vector<TellingStorage::Told> saves{told};
        while (::read(pipe[0], &told, sizeof told) == sizeof told) saves.push_back(told);
        ::close(pipe[0]);

        const std::optional<std::string> text = FileSettingsStorage(path).Read();
        ASSERT_TRUE(text) << "no run kept";
        std::string error;
        const std::optional<ParsedRecord> record = ParseRecord(*text, error);
        ASSERT_TRUE(record) << error;
        const auto save = std::find_if(saves.begin(), saves.end(), [&](const TellingStorage::Told& s) {
            return s.frames == static_cast<long long>(record->frames.size());
        });
        ASSERT_NE(save, saves.end()) << "the file holds a record no save wrote";
        KeptGame game([&](Engine&) { return std::make_unique<FileSettingsStorage>(path); });
        game.Frame();
        ASSERT_TRUE(game.t.Find("Canvas/Resume")->ActiveSelf()) << "the title does not offer the run";
        game.Resume();
        EXPECT_EQ(RunStateHash(game.t.scene()), save->hash) << "resumed elsewhere than saved, after "
                                                             << record->frames.size() << " frames";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ember::test
