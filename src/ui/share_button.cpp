/*
 * Share builds the line, hands it to the engine and puts a note on the button according to the way
 * it went; Update counts the note down and restores the button's words.
 */
#include "ui/share_button.h"

#include "platform/public/engine/engine.h"
#include "report/daily.h"
#include "ui/resume_run.h"

namespace ember {

EMBER_REFLECT(ShareButton) {
    type.Field("report", &ShareButton::report)
        .Field("label", &ShareButton::label)
        .Field("noteSeconds", &ShareButton::noteSeconds)
        .Method("Share", &ShareButton::Share);
}

std::string ShareText(const RunReport& report, std::uint32_t seed) {
    const std::optional<long long> day = DailyDay(seed);
    return std::string("Emberwood") + (day ? " daily " + DateText(*day) : "") + ": " +
           MinutesAndSeconds(report.Seconds()) + ", level " + std::to_string(report.level) + ", " +
           std::to_string(report.kills) + (report.kills == 1 ? " kill" : " kills");
}

void ShareButton::Share() {
    Engine& engine = GetEngine();
    const ShareWay way = engine.Share(ShareText(*report, engine.Rng().Seeded()));
    // The share sheet is its own answer, so the button keeps its words.
    if (way == ShareWay::Sheet) return;
    // Saved only when no note is up: a second press during "Copied!" would otherwise store the
    // note as the button's words. That press still restarts the countdown.
    if (noteLeft_ <= 0) caption_ = label->text;
    label->text = way == ShareWay::Clipboard ? "Copied!" : "Printed";
    noteLeft_ = noteSeconds;
}

void ShareButton::Update() {
    if (noteLeft_ <= 0) return;
    noteLeft_ -= InterfaceFrameTime();
    if (noteLeft_ <= 0) label->text = caption_;
}

}  // namespace ember
