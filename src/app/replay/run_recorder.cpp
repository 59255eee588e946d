/*
 * Feeds a RecordWriter one frame at a time: Add holds back the input given before a frame, and
 * EndFrame writes it once the frame has run, with a state hash when a new game second has been
 * reached. Begin or Continue must come first, since without a writer EndFrame does nothing.
 */
#include "app/replay/run_recorder.h"

#include <cmath>

#include "app/replay/replay.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace ember {

void RunRecorder::Begin(Engine& engine, std::uint32_t seed) {
    RecordHeader h;
    h.build = ThisBuild();
    const Scene& scene = *engine.ActiveScene();
    h.scene = scene.Name();
    h.sceneVersion = SceneVersion(scene.SourcePath());
    h.seed = seed;
    h.dev = engine.Log().DeveloperRun();
    h.screen = engine.ScreenSize();
    h.speed = engine.Clock().Speed();
    h.volume = engine.MasterVolume();
    h.clock = engine.Clock().Totals();
    h.settings = engine.Settings().Text();
    writer_ = std::make_unique<RecordWriter>(h);
    start_ = h.clock.time;
    lastSecond_ = 0;
}

void RunRecorder::Continue(const ParsedRecord& record) {
    writer_ = std::make_unique<RecordWriter>(record.header);
    for (const RecordedFrame& f : record.frames) writer_->Add(f.input, f.hash);
    start_ = record.header.clock.time;
    lastSecond_ = ember::LastSecond(record);
}

void RunRecorder::EndFrame(Engine& engine) {
    if (!writer_) return;
    std::optional<SecondHash> hash;
    const long long second = static_cast<long long>(std::floor(engine.Clock().Time() - start_));
    // A frame that leaps over several seconds gets one hash, for the last of them: from second 3
    // to 5.2 it stores 5 and skips 4.
    if (second > lastSecond_ && engine.ActiveScene()) {
        hash = SecondHash{second, RunStateHash(*engine.ActiveScene())};
        lastSecond_ = second;
    }
    writer_->Add(pending_, hash);
}

}  // namespace ember
