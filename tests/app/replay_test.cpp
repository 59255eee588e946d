// Run records and their replays: the autopilot's run recorded twice from one seed is the same
// record, and a fresh engine replays it to the same state hash every game second, at game
// speed 1 and 32; a controller's run replays too; every input reads back as it was written; a record cut at any byte is refused
// or replays to its last whole frame; a record of another version, of a changed scene, or damaged
// is refused with a clear reason; a replay that parts from its record says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/bot_run.h"
#include "app/focus_pause.h"
#include "app/replay/replay.h"
#include "app/replay/run_recorder.h"
#include "app/replay/state_hash.h"
#include "platform/device/gamepads.h"
#include "player/player_life.h"
#include "support/game_sprites.h"
#include "support/test_scene.h"
#include "ui/resume_progress.h"
#include "ui/watch_panel.h"

namespace ember::test {
namespace {

// The autopilot's record of the level from `seed`, for `seconds` on the survival clock.
std::string Recorded(std::uint32_t seed, float seconds, float speed) {
    TestScene t;
    t.engine().Rng().Seed(seed);
    std::vector<std::string> problems;
    EXPECT_TRUE(t.engine().LoadScene("level", problems));
    BotRun run(GameSprites(), {*ParseProfile("damage"), seed, seconds, speed});
    run.KeepRecord();
    run.Play(t.engine());
    return run.Record().Text();
}

struct Replayed {
    std::size_t frames = 0;  // played
    std::size_t whole = 0;   // in the record
    long long hashes = 0;    // checked and alike
    std::string parted;      // why it stopped before the end, or empty
};

// Takes a record through the whole path: parse it, check its header against a fresh engine, start
// the replay, then run frames until the host stops. Its failures are reported as expectations, so
// a caller gets whatever was reached.
Replayed ReplayOf(const std::string& text) {
    std::string error;
    std::optional<ParsedRecord> record = ParseRecord(text, error);
    EXPECT_TRUE(record) << error;
    // A function that returns a value cannot use ASSERT, and the expectation above lets it run on,
    // so a missing record has to leave here before it is dereferenced.
    if (!record) return {};
    TestScene t;
    // An empty refusal means the header suits this engine. It is read before the record is moved
    // into the replay on the next line.
    EXPECT_EQ(RefusalOf(record->header, t.engine()), "");
    Replay replay(std::move(*record));
    EXPECT_TRUE(replay.Start(t.engine(), error)) << error;
    FocusPause focus;
    ReplayFrames host(replay, focus);
    RunFrames(t.engine(), host);
    return {replay.Played(), replay.Frames(), replay.HashesChecked(), host.Parted()};
}

// A hash stands in the text as " #2:" and its digits, the number being the game second. Counting
// the sign counts the hashes as long as nothing else in the record uses it.
long long HashLines(const std::string& text) { return std::count(text.begin(), text.end(), '#'); }

class SameRun : public ::testing::TestWithParam<float> {};

TEST_P(SameRun, TwiceFromOneSeedAndReplayedToTheSameHashes) {
    const float speed = GetParam();
    const std::string first = Recorded(5, 12, speed);
    EXPECT_EQ(first, Recorded(5, 12, speed)) << "two runs from one seed differ";
    // A floor under the comparison at the end: a record without hashes would otherwise pass with 0
    // on both sides. The first 400 characters are shown on failure, enough to see how the record
    // begins.
    ASSERT_GE(HashLines(first), 11) << first.substr(0, 400);
    const Replayed r = ReplayOf(first);
    EXPECT_EQ(r.parted, "");
    EXPECT_EQ(r.frames, r.whole);
    EXPECT_EQ(r.hashes, HashLines(first));
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, SameRun, ::testing::Values(1.0f, 32.0f));

// A controller's run as a window records it: the stick's steering in the axes the record keeps,
// B as Back, the controller unplugged (the run pauses) and plugged in again.
TEST(RunRecords, AControllersRunReplaysToTheSameHashes) {
    TestScene t;
    Engine& engine = t.engine();
    engine.Rng().Seed(9);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadScene("level", problems));
    RunRecorder recorder;
    recorder.Begin(engine, 9);
    Gamepads pads;
    FocusPause focus;
    for (int i = 0; i < 700; ++i) {
        FrameInput in;
        in.seconds = 0.02f;
        const PadState state{Vec2(std::cos(i * 0.05f), std::sin(i * 0.05f)) * 0.9f, i >= 450 && i < 460 ? kPadEast : 0u};
        if (i == 400) pads.Unplug(0, in.events);
        else if (i != 401) pads.Update(0, state, in.events);
        in.keys = {SteeringAxis({}, pads, "Horizontal"), SteeringAxis({}, pads, "Vertical")};
        recorder.Add(in);
        ApplyFrameInput(in, engine, focus);
        engine.Frame(in.seconds);
        recorder.EndFrame(engine);
        if (i == 400 || i == 450) {
            EXPECT_EQ(engine.Clock().Speed(), i == 400 ? 0 : 1) << "unplugged, then B";
        }
    }
    const std::string text = recorder.Text();
    EXPECT_NE(text.find(" R"), std::string::npos);
    EXPECT_NE(text.find(" B"), std::string::npos);
    const Replayed r = ReplayOf(text);
    EXPECT_EQ(r.parted, "");
    EXPECT_EQ(r.frames, r.whole);
    EXPECT_GE(r.hashes, 10);
    EXPECT_EQ(r.hashes, HashLines(text));
}

TEST(RunRecords, EveryInputReadsBackAsItWasWritten) {
    RecordHeader h;
    h.build = ThisBuild();
    h.scene = "level";
    h.sceneVersion = 0x0123456789abcdefull;
    h.seed = 4294967295u;
    h.dev = true;
    h.screen = {960, 540};
    h.speed = 32;
    h.volume = 0;
    h.clock = {12.345678901234, 12.34, 0.0049999, 20.5, 617};
    h.settings = "{\n  \"m\": 977.336304\n}\n";
    using K = DeviceEventKind;
    std::vector<RecordedFrame> frames(4);
    frames[0].input.seconds = 0.02f;
    frames[0].input.heldSpeed = 32;
    for (K kind : {K::PointerDown, K::PointerMove, K::PointerUp, K::PointerCancel}) {
        DeviceEvent e;
        e.kind = kind;
        e.pointerId = 3;
        e.position = {270.25f, 1.0f / 3.0f};
        frames[0].input.events.push_back(e);
    }
    frames[1].input = frames[0].input;
    frames[1].input.seconds = 1.0f / 60.0f;  // not whole microseconds
    frames[1].input.events.clear();
    for (K kind : {K::Back, K::Confirm, K::FocusNext, K::FocusPrevious, K::FocusLost, K::FocusGained,
                   K::Backgrounded, K::Foregrounded, K::Quit, K::ControllerLost})
        frames[1].input.events.emplace_back().kind = kind;
    frames[1].hash = SecondHash{1, 0xfedcba9876543210ull};
    frames[2].input = frames[1].input;
    frames[2].input.events.clear();
    frames[2].input.keys = {-1, 0.707f};  // a controller's stick
    frames[2].input.insets = {44, 0, 34, 0.5f};
    DeviceEvent choose;
    choose.kind = K::ChooseButton;
    choose.choice = 3;
    DeviceEvent resize;
    resize.kind = K::Resize;
    resize.size = {1170, 2532};
    frames[2].input.events = {choose, resize};
    frames[3].input = frames[2].input;  // nothing new: "="
    frames[3].input.events.clear();
    frames[3].input.heldSpeed = 0;

    RecordWriter w(h);
    for (const RecordedFrame& f : frames) w.Add(f.input, f.hash);
    std::string error;
    const std::optional<ParsedRecord> back = ParseRecord(w.Text(), error);
    ASSERT_TRUE(back) << error << "\n" << w.Text();
    const RecordHeader& b = back->header;
    EXPECT_EQ(b.build, h.build);
    EXPECT_EQ(b.scene, h.scene);
    EXPECT_EQ(b.sceneVersion, h.sceneVersion);
    EXPECT_EQ(b.seed, h.seed);
    EXPECT_EQ(b.dev, h.dev);
    EXPECT_EQ(b.screen, h.screen);
    EXPECT_EQ(b.speed, h.speed);
    EXPECT_EQ(b.volume, h.volume);
    EXPECT_EQ(b.clock.time, h.clock.time);
    EXPECT_EQ(b.clock.physicsTime, h.clock.physicsTime);
    EXPECT_EQ(b.clock.physicsBacklog, h.clock.physicsBacklog);
    EXPECT_EQ(b.clock.interfaceTime, h.clock.interfaceTime);
    EXPECT_EQ(b.clock.frame, h.clock.frame);
    EXPECT_EQ(b.settings, h.settings);
    ASSERT_EQ(back->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const FrameInput& want = frames[i].input;
        const FrameInput& got = back->frames[i].input;
        EXPECT_EQ(got.seconds, want.seconds);
        EXPECT_EQ(got.keys, want.keys);
        EXPECT_TRUE(got.insets == want.insets);
        EXPECT_EQ(got.heldSpeed, want.heldSpeed);
        ASSERT_EQ(got.events.size(), want.events.size());
        for (std::size_t e = 0; e < want.events.size(); ++e) {
            EXPECT_EQ(got.events[e].kind, want.events[e].kind);
            EXPECT_EQ(got.events[e].pointerId, want.events[e].pointerId);
            EXPECT_EQ(got.events[e].position, want.events[e].position);
            EXPECT_EQ(got.events[e].size, want.events[e].size);
            EXPECT_EQ(got.events[e].choice, want.events[e].choice);
        }
        EXPECT_EQ(back->frames[i].hash.has_value(), frames[i].hash.has_value());
    }
    EXPECT_EQ(back->frames[1].hash->hash, frames[1].hash->hash);
    EXPECT_EQ(back->frames[1].hash->second, 1);
}

// Every cut of a short record: refused while its header is incomplete, else read to its last
// whole line; some of them replayed, each to its last whole frame with its hashes alike.
TEST(RunRecords, ACutRecordIsRefusedOrReplaysToItsLastWholeFrame) {
    const std::string text = Recorded(9, 3, 1);
    // The offset just past the header: "frames" and its line break are seven characters. A cut
    // exactly here keeps the header whole and holds no frames, which is accepted.
    const std::size_t header = text.find("frames\n") + 7;
    ASSERT_NE(text.find("frames\n"), std::string::npos);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const std::string part = text.substr(0, cut);
        std::string error;
        const std::optional<ParsedRecord> record = ParseRecord(part, error);
        if (cut < header) {
            EXPECT_FALSE(record);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(record) << error;
        // A frame counts once its line break is inside the cut, so a line cut short is left out
        // however much of it is there.
        const auto whole = std::count(part.begin() + std::ptrdiff_t(header), part.end(), '\n');
        ASSERT_EQ(record->frames.size(), std::size_t(whole));
        // A replay plays the game up to the cut, so just every 97th cut is replayed, along with
        // the last three: two bytes short, one byte short and the full text.
        if (cut % 97 == 0 || cut + 2 >= text.size()) {
            const Replayed r = ReplayOf(part);
            EXPECT_EQ(r.parted, "");
            EXPECT_EQ(r.frames, std::size_t(whole));
        }
    }
}

TEST(RunRecords, RefusesAnotherVersionAChangedSceneAndADamagedRecord) {
    const std::string text = Recorded(2, 1, 1);
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::string version = text.substr(text.find("scene level ") + 12, 16);
    const std::string simulation = ThisBuild().substr(ThisBuild().find('/'));
    struct Case {
        std::string text;
        std::string why;  // empty: replayed
    } cases[] = {
        {with("build " + ThisBuild(), "build web-wasm32/0"), "made by another version of Emberwood (web-wasm32/0"},
        {with("build " + ThisBuild(), "build web-wasm32"), "made by another version of Emberwood (web-wasm32;"},
        {with("build " + ThisBuild(), "build web-wasm32" + simulation), ""},
        {with("build " + ThisBuild(), "build native-arm64" + simulation), ""},
        {with(version, "0000000000000001"), "scene \"level\" has changed since the record was made"},
        {with("scene level", "scene nowhere"), "scene \"nowhere\" is not in this game"},
        {with("\n=\n", "\n= Z9\n"), "the record is damaged at line 13"},
        {with("seed 2", "seed -2"), "the record's header is damaged at line 4"},
        {with("\n=\n", "\n= S540,1e30\n"), "the record is damaged at line 13"},
        {"a shopping list\n", "not a run record of Emberwood"},
        {"", "the record is empty"},
    };
    TestScene t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        const std::optional<ParsedRecord> record = ParseRecord(c.text, error);
        if (record) error = RefusalOf(record->header, t.engine());
        if (c.why.empty()) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// Records whose header holds what no run could have begun from (fuzz/reproducers/records): a
// physics backlog of 1e300 or 1e6 (physics stepped for ever, or for 5e7 steps, in the first
// frame), times beyond the clock's, a screen, speed or volume out of range, settings that are
// not settings, a FIFO or a device as the scene. Each is refused before a frame is played.
TEST(RunRecords, AHeaderNoRunCouldHaveBegunFromIsRefused) {
    TestScene t;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EMBER_FUZZ_DIR "/reproducers/records")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        const std::optional<ParsedRecord> record = ParseRecord(text, error);
        if (record) error = RefusalOf(record->header, t.engine());
        EXPECT_TRUE(error.find("header is damaged") != std::string::npos ||
                    error.find("is not in this game") != std::string::npos)
            << error;
        ++seen;
    }
    EXPECT_GE(seen, 10);
}

// Every float a pointer, the keys or the insets may hold, the extremes among them, reads back bit
// for bit; so do the header's numbers at the ends of their ranges.
TEST(RunRecords, TheExtremesOfAFloatReadBackBitForBit) {
    using Limits = std::numeric_limits<float>;
    RecordHeader h;
    h.build = ThisBuild();
    h.scene = "level";
    h.screen = {32768, 1};
    h.speed = 100;
    h.volume = -0.0f;
    h.clock = {1e10, 0x1p-1074, -1e-6, 0, 1LL << 53};
    const float extremes[] = {Limits::max(),        Limits::lowest(), Limits::min(), Limits::denorm_min(),
                              -Limits::denorm_min(), -0.0f,            0.1f};
    RecordWriter w(h);
    for (float x : extremes) {
        FrameInput in;
        in.seconds = Limits::denorm_min();
        DeviceEvent e;
        e.kind = DeviceEventKind::PointerMove;
        e.position = {x, -x};
        in.events.push_back(e);
        in.keys = {x, 0};
        in.insets = {x, 0, 0, 0};
        in.heldSpeed = x;
        w.Add(in, std::nullopt);
    }
    std::string error;
    const std::optional<ParsedRecord> back = ParseRecord(w.Text(), error);
    ASSERT_TRUE(back) << error << "\n" << w.Text();
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    EXPECT_EQ(back->header.screen, h.screen);
    EXPECT_EQ(back->header.speed, 100);
    EXPECT_EQ(bits(back->header.volume), bits(-0.0f));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->header.clock.physicsTime), 1u) << "the smallest double";
    EXPECT_EQ(back->header.clock.physicsBacklog, -1e-6);
    ASSERT_EQ(back->frames.size(), std::size(extremes));
    for (std::size_t i = 0; i < std::size(extremes); ++i) {
        SCOPED_TRACE(i);
        const FrameInput& got = back->frames[i].input;
        EXPECT_EQ(bits(got.seconds), bits(Limits::denorm_min()));
        EXPECT_EQ(bits(got.events.at(0).position.x), bits(extremes[i]));
        EXPECT_EQ(bits(got.events.at(0).position.y), bits(-extremes[i]));
        EXPECT_EQ(bits(got.keys.x), bits(extremes[i]));
        EXPECT_EQ(bits(got.insets.top), bits(extremes[i]));
        EXPECT_EQ(bits(got.heldSpeed), bits(extremes[i]));
    }
}

TEST(RunRecords, AReplayThatPartsFromItsRecordSaysWhere) {
    std::string text = Recorded(4, 4, 1);
    const std::size_t second = text.find(" #2:");
    ASSERT_NE(second, std::string::npos);
    // " #2:" is four characters, so this is the first digit of the second hash. Swapping 0 for 1,
    // and anything else for 0, changes it whatever it was.
    text[second + 4] = text[second + 4] == '0' ? '1' : '0';
    const Replayed r = ReplayOf(text);
    EXPECT_NE(r.parted.find("(game second 2)"), std::string::npos) << r.parted;
    EXPECT_LT(r.frames, r.whole);
    // The hash of second 1 was left alone and still matches; the next one differs and ends the
    // replay.
    EXPECT_EQ(r.hashes, 1);
}

TEST(StateHash, CountsPlacesAndNumbersButNotTheResumeOrWatchPanel) {
    TestScene t;
    std::vector<std::string> problems;
    ASSERT_TRUE(t.engine().LoadScene("level", problems));
    t.Frames(10);
    const std::uint64_t before = RunStateHash(t.scene());
    EXPECT_EQ(RunStateHash(t.scene()), before);
    Object* mage = t.Find("Player");
    PlayerLife* life = mage->Find<PlayerLife>();
    const float full = life->life;
    life->life = full - 1;
    EXPECT_NE(RunStateHash(t.scene()), before) << "a life lost";
    life->life = full;
    const Vec2 at = mage->LocalPosition();
    mage->SetLocalPosition(at + Vec2(0.001f, 0));
    EXPECT_NE(RunStateHash(t.scene()), before) << "a step aside";
    mage->SetLocalPosition(at);
    EXPECT_EQ(RunStateHash(t.scene()), before);
    t.Find("ResumeCanvas/Resuming")->Find<ResumeProgress>()->Show(0.5f);
    EXPECT_EQ(RunStateHash(t.scene()), before) << "the resume's panel counted";
    t.Find("WatchCanvas/Watching")->Find<WatchPanel>()->Show(0.5f, "0:12 / 1:00", 4);
    EXPECT_EQ(RunStateHash(t.scene()), before) << "the watch's panel counted";
    EXPECT_NE(StateHash(t.scene()), StateHash(t.scene(), {RegisteredType<ResumeProgress>()}));
}

}  // namespace
}  // namespace ember::test
