// A run record played again: the scene loaded as the run began, the engine put where it stood
// then, and frame after frame the inputs the run consumed, with the state hash compared every
// game second the record kept one. `emberwood --replay` plays one headless or in the window;
// the window and the browser bring a kept run back with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/replay/run_record.h"
#include "app/run_loop.h"

namespace ember {

class Engine;
class FocusPause;
class Scene;

// The hash a record keeps: the scene's state, the resume's and the watch's panels left out.
std::uint64_t RunStateHash(Scene& scene);

// Why this game cannot replay the record, or empty: made by another build, or of a scene that
// is missing or has changed since.
std::string RefusalOf(const RecordHeader& header, const Engine& engine);

class Replay {
public:
    explicit Replay(ParsedRecord record) : record_(std::move(record)) {}

    // Loads the record's scene and puts the engine as it stood when the run began: the seed,
    // the screen, the game speed, the volume, the clock's totals. False and why otherwise.
    bool Start(Engine& engine, std::string& error);
    // The next frame's input handed to the game; returns the seconds the frame lasted.
    float BeginFrame(Engine& engine, FocusPause& focus);
    // After that frame: false, and where the replay left the record, when its state hash is
    // not the one the run had.
    bool EndFrame(Engine& engine, std::string& error);

    bool Done() const { return next_ >= record_.frames.size(); }
    std::size_t Played() const { return next_; }
    std::size_t Frames() const { return record_.frames.size(); }
    long long HashesChecked() const { return checked_; }
    // Game seconds since the run began, on the engine's clock.
    double Seconds(const Engine& engine) const;
    const ParsedRecord& Record() const { return record_; }

private:
    ParsedRecord record_;
    std::size_t next_ = 0;
    long long checked_ = 0;
};

// How far a kept run had come: the last whole game second it hashed.
long long LastSecond(const ParsedRecord& record);

// The headless replay of --replay and the tests: frames until the record ends, `until` game
// seconds have passed (0: no limit), or the state parts from the record's.
class ReplayFrames : public FrameHost {
public:
    ReplayFrames(Replay& replay, FocusPause& focus, double until = 0) : replay_(replay), focus_(focus), until_(until) {}
    float BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    // Why it stopped before the record's end: empty when it did not.
    const std::string& Parted() const { return parted_; }

private:
    Replay& replay_;
    FocusPause& focus_;
    double until_;
    std::string parted_;
};

// A record played headless from its beginning, as `emberwood --replay` and the page's
// Module.replay play it: in an engine of its own, whose stored settings are the run's as it
// began (the player's own are left alone).
struct HeadlessReplay {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Replay> replay;
};

// The record's engine, put where the run began; null, and why, when the record is damaged, of
// another version, or its scene does not load.
HeadlessReplay StartReplay(std::string_view text, const std::string& dataDir, std::string& error);
// Frames until the record ends or `until` game seconds have passed (0: no limit). Empty when
// every state hash held, otherwise where the replay parted; `summary` says what was played.
std::string PlayHeadless(HeadlessReplay& r, double until, std::string& summary);

}  // namespace ember
