// A run record: how a run began (the build, the scene and its version, the seed of the run's
// generator, the screen, the game clock's totals, the stored settings) and, frame by frame,
// every input the simulation consumed, with the state hash after each frame that finished a
// game second. It is text, one line a frame, appended as the run goes (docs/run_record.md has
// the format); a record cut anywhere reads up to its last whole frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/frame_input.h"
#include "platform/public/time/game_clock.h"

namespace ember {

// This build: the platform it runs on ("native-x86_64", "web-wasm32") and the simulation's
// version, raised whenever a change makes the game play differently from the same inputs, so
// that runs kept by the older game are refused. Every platform plays a version alike (the
// simulation's maths are its own, see platform/public/engine/math.h), so a record made on one replays on
// every other: only the version must match.
std::string ThisBuild();

struct RecordHeader {
    std::string build;
    std::string scene;               // as the engine names it ("level")
    std::uint64_t sceneVersion = 0;  // SceneVersion of its files when the run began
    std::uint32_t seed = 0;
    bool dev = false;
    Vec2 screen;
    float speed = 1;
    float volume = 1;
    GameClock::Counts clock;
    std::string settings;  // the stored settings' text (empty: none stored)
};

// The state hash after a frame that finished a game second, with that second (game seconds
// since the run began, whole).
struct SecondHash {
    long long second = 0;
    std::uint64_t hash = 0;
};

struct RecordedFrame {
    FrameInput input;
    std::optional<SecondHash> hash;
};

// Appends frames to the text as they come, each line only what changed since the last.
class RecordWriter {
public:
    explicit RecordWriter(const RecordHeader& header);
    void Add(const FrameInput& input, std::optional<SecondHash> hash);
    const std::string& Text() const { return text_; }
    long long Frames() const { return frames_; }

private:
    std::string text_;
    FrameInput last_;
    long long frames_ = 0;
};

struct ParsedRecord {
    RecordHeader header;
    std::vector<RecordedFrame> frames;
};

// The record's header and its whole frames; a last line without its line end (a write cut
// short) is left out. Nullopt and why for a text that is no record, a header cut short or a
// whole line that does not read.
std::optional<ParsedRecord> ParseRecord(std::string_view text, std::string& error);

// A hash of the scene's file and of every file it includes, so that a record of the level
// as it was is refused once its data has changed. 0 when the file cannot be read.
std::uint64_t SceneVersion(const std::string& path);

}  // namespace ember
