// The record of the run on, made as it goes: its header when the run's scene has loaded, then
// each frame's input before the frame and, after a frame that finished a game second, the state
// hash with that second.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/replay/run_record.h"

namespace ember {

class Engine;

class RunRecorder {
public:
    // A new record of the scene just loaded, whose generator was seeded with `seed`, from the
    // engine as it stands before the run's first frame.
    void Begin(Engine& engine, std::uint32_t seed);
    // Goes on with a record that was just replayed to its end (a resumed run).
    void Continue(const ParsedRecord& record);
    void Stop() { writer_.reset(); }
    bool On() const { return writer_ != nullptr; }

    void Add(const FrameInput& input) {
        if (writer_) pending_ = input;
    }
    void EndFrame(Engine& engine);

    const std::string& Text() const { return writer_->Text(); }
    long long LastSecond() const { return lastSecond_; }

private:
    std::unique_ptr<RecordWriter> writer_;
    FrameInput pending_;
    double start_ = 0;  // the game clock when the run began
    long long lastSecond_ = 0;
};

}  // namespace ember
