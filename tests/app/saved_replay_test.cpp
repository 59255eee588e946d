// Saved replays: a record packed and read back is the very same text, and a packed file that was
// cut, damaged, made larger than any run, or is no file at all is refused with its reason and
// its one line for the title; a saved run watched plays to its end with every state hash
// matched, at 1× or 4×, and one whose inputs were tampered with stops where its state parts;
// "Save replay" on a run's end panel hands its host the run's record, packed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/bot_run.h"
#include "app/replay/record_file.h"
#include "app/replay/run_keeper.h"
#include "app/replay/run_watch.h"
#include "platform/files/packed_text.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/label.h"
#include "player/contador.h"
#include "support/game_sprites.h"
#include "support/test_scene.h"
#include "ui/save_replay.h"

namespace ember::test {
namespace {

namespace fs = std::filesystem;

// The autopilot's record of `seconds` of the level, as a run that the window kept would be.
const std::string& Record() {
    // The run is played once, at the first call, and each test then shares that one text, so all
    // compare against the same record. Engine and player are both seeded with 5, and the 12
    // seconds asked for here are what the end label "The end: 0:12" relies on further down.
    static const std::string text = [] {
        TestScene t;
        t.engine().Rng().Seed(5);
        std::vector<std::string> problems;
        EXPECT_TRUE(t.engine().LoadScene("level", problems));
        BotRun run(GameSprites(), {*ParseProfile("damage"), 5, 12, 1});
        run.KeepRecord();
        run.Play(t.engine());
        return run.Record().Text();
    }();
    return text;
}

// gtest makes a new fixture object for each test, so each one starts with an empty folder and
// loses it afterwards. The process id in the folder's name keeps test programs that run side by
// side out of each other's files.
class SavedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ember_saved_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before the path is returned. Writing a name a second time replaces the file; binary mode
    // keeps packed bytes unaltered.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(SavedFiles, APackedRecordReadsBackAsTheSameTextAndAPlainOneAsItIs) {
    const std::string packed = PackedRecord(Record());
    EXPECT_LT(packed.size() * 2, Record().size()) << "packed to " << packed.size() << " of " << Record().size();
    // Both forms go through the same reader under the same file name, so it has to tell packed
    // from plain by the bytes and not by the extension.
    for (const std::string& bytes : {packed, Record()}) {
        std::string text, why;
        ASSERT_TRUE(ReadRecordFile(Write("run.replay", bytes), text, why)) << why;
        EXPECT_EQ(text, Record());
    }
    std::string empty, why;
    ASSERT_TRUE(UnpackText(PackText(""), 10, empty, why)) << why;
    EXPECT_EQ(empty, "");
    // The name is in UTC: 1799120530 is 4 days, 3 h, 42 min and 10 s after the start of 2027,
    // whatever time zone the machine is in.
    EXPECT_EQ(SavedReplayName(1799120530), "emberwood-2027-01-05-034210.replay");
}

TEST_F(SavedFiles, RefusesWhatIsNoRunOrTooLargeBeforePlayingIt) {
    const std::string packed = PackedRecord(Record());
    std::string flipped = packed;
    // Flips a single bit of the middle byte and leaves the length as it was, so only a check of
    // the contents can notice it.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string otherVersion = Record();
    // Looks for the first slash after "build " and replaces it and one character after it, so "/7"
    // would become "/999". If the record's heading lost that slash, replace would throw
    // std::out_of_range.
    otherVersion.replace(otherVersion.find('/', otherVersion.find("build ")), 2, "/999");
    // One byte over the limit, used in two ways: written plainly, the file itself is too large;
    // packed, it is the text coming out that is too large, so the limit has to hold while
    // unpacking as well.
    const std::string huge(kMaxRecordBytes + 1, '=');
    struct Case {
        const char* name;
        std::string path;
        const char* why;   // a part of the reason
        const char* line;  // what the title says
    };
    // The files are written while this array is filled, so all of them exist before the first is
    // opened. /dev/zero never comes to an end, so it must be refused for what it is before
    // anything tries to read it whole.
    const Case cases[] = {
        {"cut short", Write("cut.replay", packed.substr(0, packed.size() / 2)), "damaged", "Damaged: not a replay this game can play"},
        {"a byte damaged", Write("flipped.replay", flipped), "damaged", "Damaged: not a replay this game can play"},
        {"not a record", Write("notes.txt", "dear diary\n"), "", "Damaged: not a replay this game can play"},
        {"of another version", Write("old.replay", PackedRecord(otherVersion)), "another version of Emberwood", "Made by another version of Emberwood"},
        {"larger than a run", Write("large.replay", huge), "larger than", "Too large for a replay"},
        {"unpacking larger", Write("bomb.replay", PackText(huge)), "larger than", "Too large for a replay"},
        {"a folder", dir_.string(), "a folder", "Not a file"},
        {"a device", "/dev/zero", "not a regular file", "Not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(RunWatch::Open(c.path, EMBER_DATA_DIR, why), nullptr);
        // An empty `why` in the table is found in any text, so the "not a record" case checks only
        // the refusal and the title's line.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // The title's line is worked out from the reason's text alone, so rewording a reason can
        // change what the player reads.
        EXPECT_EQ(RefusalLine(why), c.line) << why;
    }
}

// Frames of a sixtieth of a second until the watch ends, stops, or has played `most` of them.
int Watch(RunWatch& w, int most, std::vector<DeviceEvent> first = {}) {
    int shown = 0;
    for (; shown < most && !w.AtItsEnd() && w.Stopped().empty(); ++shown) {
        EXPECT_TRUE(w.Frame(first, 1.0 / 60, w.GetEngine().ScreenSize()));
        // The events belong to the first frame only; kept, a Confirm would be pressed again in
        // each frame that follows.
        first.clear();
    }
    return shown;
}

TEST_F(SavedFiles, AWatchedRunPlaysToItsEndWithEveryHashAtEitherPace) {
    const std::string path = Write("run.replay", PackedRecord(Record()));
    // Each '#' in the record's text is taken as one state hash. Were that sign to appear in the
    // text for something else, this count would no longer equal HashesChecked.
    const long long hashes = std::count(Record().begin(), Record().end(), '#');
    int shownAt[2] = {};
    for (const bool fast : {false, true}) {
        std::string why;
        const std::unique_ptr<RunWatch> w = RunWatch::Open(path, EMBER_DATA_DIR, why);
        ASSERT_TRUE(w) << why;
        std::vector<DeviceEvent> enter;
        if (fast) enter.emplace_back().kind = DeviceEventKind::Confirm;
        // `fast` serves as the index, 0 for the plain pace and 1 for the fast one. The 100000
        // frames, over 27 minutes at a sixtieth of a second, only keep a watch that never ends
        // from hanging the test.
        shownAt[fast] = Watch(*w, 100000, enter);
        EXPECT_TRUE(w->AtItsEnd());
        EXPECT_EQ(w->Stopped(), "");
        EXPECT_EQ(w->HashesChecked(), hashes);
        EXPECT_EQ(w->Pace(), fast ? RunWatch::kFast : 1);
        const Scene& shown = *w->GetEngine().ActiveScene();
        EXPECT_TRUE(shown.FindByPath("WatchCanvas/Watching")->ActiveSelf());
        EXPECT_EQ(shown.FindByPath("WatchCanvas/Watching/Time")->Find<Label>()->text, "The end: 0:12");
        std::vector<DeviceEvent> back(1);
        back[0].kind = DeviceEventKind::Back;
        EXPECT_FALSE(w->Frame(back, 0, w->GetEngine().ScreenSize())) << "Back did not close the watch";
    }
    // The same run at the fast pace takes that many times fewer frames: 720 against 180 would give
    // 4. The margin of 0.1 allows for a last frame that is only partly filled, and the cast avoids
    // a whole-number division.
    EXPECT_NEAR(double(shownAt[0]) / shownAt[1], RunWatch::kFast, 0.1) << shownAt[0] << " and " << shownAt[1] << " frames";
}

TEST_F(SavedFiles, ATamperedRunStopsWhereItsStatePartsAndPlaysNoFurther) {
    std::string text = Record();
    const std::size_t touch = text.find(" D1,");  // the autopilot's thumb comes down elsewhere
    ASSERT_NE(touch, std::string::npos);
    // " D1," is four characters long, so touch + 4 is the first character of the touch's position.
    // It becomes '1', or '2' where it was '1' already, so the text differs in every case.
    text[touch + 4] = text[touch + 4] == '1' ? '2' : '1';
    std::string why;
    const std::unique_ptr<RunWatch> w = RunWatch::Open(Write("tampered.replay", PackedRecord(text)), EMBER_DATA_DIR, why);
    // The altered record still opens, since it is well formed and packed anew; only the state
    // hashes met while playing can give it away.
    ASSERT_TRUE(w) << why;
    Watch(*w, 100000);
    EXPECT_FALSE(w->AtItsEnd());
    EXPECT_NE(w->Stopped().find("parted from the record"), std::string::npos) << w->Stopped();
    const double at = w->GetEngine().Clock().Time();
    // A whole second is offered after the stop: the watch stays open, as true says, but the
    // engine's clock must not move.
    EXPECT_TRUE(w->Frame({}, 1, w->GetEngine().ScreenSize()));
    EXPECT_EQ(w->GetEngine().Clock().Time(), at) << "the run went on after it parted";
}

TEST(SaveReplay, TheEndPanelsButtonHandsItsHostTheRunsRecordPacked) {
    for (const bool withSaver : {true, false}) {
        // MemorySettings is given this variable's address, so it is declared ahead of the keeper
        // and outlives it.
        std::optional<std::string> kept;
        TestScene t;
        std::vector<std::string> problems;
        t.engine().Rng().Seed(3);
        ASSERT_TRUE(t.engine().LoadScene("level", problems));
        RunKeeper keeper(t.engine(), std::make_unique<MemorySettings>(&kept), 3);
        std::string name, bytes;
        if (withSaver)
            keeper.SaveReplaysWith([&](const std::string& n, const std::string& b) {
                name = n;
                bytes = b;
                return std::string("Saved");
            });
        FocusPause focus;
        // The keeper stands on both sides of the engine's frame: BeginFrame takes the input and
        // returns what the engine is to play, and EndFrame closes the frame once it has been
        // played.
        const auto frame = [&] {
            FrameInput input;
            input.seconds = 0.02f;
            t.engine().Frame(keeper.BeginFrame(std::move(input), focus));
            keeper.EndFrame();
        };
        for (int i = 0; i < 100; ++i) frame();
        Contador* clock = t.Find("Clock")->Find<Contador>();
        t.scene().RunStep(clock, "stop", [&] { clock->stop(); });  // the run ends
        frame();
        SaveReplay* save = t.Find("Canvas/DeathPanel/Card/Save")->Find<SaveReplay>();
        save->Ask();
        // Ask only sets the request; it is answered in the course of the next frame, which clears
        // `asked` and puts the host's reply, or "Not saved" without a host, on the label.
        frame();
        EXPECT_FALSE(save->asked);
        EXPECT_EQ(save->label->text, withSaver ? "Saved" : "Not saved");
        if (!withSaver) continue;
        EXPECT_TRUE(name.starts_with("emberwood-") && name.ends_with(".replay")) << name;
        std::string text, why;
        ASSERT_TRUE(RecordText(bytes, text, why)) << why;
        std::optional<ParsedRecord> record = ParseRecord(text, why);
        ASSERT_TRUE(record) << why;
        // 100 frames before the clock stopped and the one after it make 101. The frame that
        // answered the button came after the run's end and is not in the record.
        EXPECT_EQ(record->frames.size(), 101u) << "the record of every frame of the run";
    }
}

}  // namespace
}  // namespace ember::test
