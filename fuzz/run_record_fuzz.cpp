// Any bytes as a run record (a kept run, or --replay's file): the reader reads it or refuses it
// with a reason, never both and never neither; a record that reads is written again to a text
// that reads as the very same record, every number as it was; and a record this game would
// play (its build, its scene as it is now: the seeds from tests/replays) replays its first
// frames on the level. Under AddressSanitizer and UndefinedBehaviorSanitizer, a crash, a hang
// (a header whose clock never finishes a frame) or a sanitizer report is a finding; ./test runs
// it over tests/replays and the reproducers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/focus_pause.h"
#include "app/replay/replay.h"
#include "fuzz_engine.h"

namespace {

// Frames replayed per input: enough to pass the header's clock, speed and screen to the game.
constexpr int kFrames = 25;

std::string Written(const ember::ParsedRecord& record) {
    ember::RecordWriter writer(record.header);
    for (const ember::RecordedFrame& f : record.frames) writer.Add(f.input, f.hash);
    return writer.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ember::ParsedRecord> record = ember::ParseRecord(text, error);
    if (record.has_value() == !error.empty()) std::abort();
    if (!record) return 0;
    const std::string written = Written(*record);
    const std::optional<ember::ParsedRecord> again = ember::ParseRecord(written, error);
    if (!again || Written(*again) != written || again->frames.size() != record->frames.size()) std::abort();

    const std::unique_ptr<ember::Engine> engine = ember::fuzz::NewEngine();
    if (!ember::RefusalOf(record->header, *engine).empty()) return 0;
    ember::Replay replay(std::move(*record));
    if (!replay.Start(*engine, error)) return 0;
    ember::FocusPause focus;
    for (int i = 0; i < kFrames && !replay.Done(); ++i) {
        engine->Frame(replay.BeginFrame(*engine, focus));
        if (!replay.EndFrame(*engine, error)) break;
    }
    return 0;
}
